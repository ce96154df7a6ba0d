#pragma once
// The small panel of buttons in an activity's top-right corner: menu (asks
// whether to leave, through the exit popup), more games, and next, which shows
// once the activity is finished and leads through the loading screen to the
// next activity. The last activity offers no next.
//
// Building it deafens the whole game for a second (the event dispatch is one
// switch), so an activity cannot be left by a tap that was meant for the
// screen before it.

#include <memory>

#include "engine/core/geometry.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class PictureMenu;
class PictureMenuItem;
}  // namespace engine

class NA_Setting_Panal : public ScreenLayer {
 public:
  /// Where an activity puts the more-games button it never shows.
  static constexpr engine::Vec2 kMoreGamesAway{100000000, 100000000};

  /// Builds the panel: menu, more games, hidden next; input off for the first second.
  NA_Setting_Panal();
  /// A new panel (the usual way to make one).
  static std::unique_ptr<NA_Setting_Panal> create();
  /// A scene holding only a panel.
  static std::unique_ptr<engine::Scene> createScene();
  /// How an activity adds its panel: at local z `z`, with the more-games button moved far
  /// off-screen. Returns the panel (owned by `activity`) for the activity's handle.
  static NA_Setting_Panal* attachTo(engine::Node& activity, int z);

  /// The menu button: opens the exit popup unless one is open; a tap is heard twice.
  void levelAction();
  /// The more-games button: asks the host for its page, then pulses and re-enables input.
  void MoreAction();
  /// Turns the back key and the game's input on again after the more-games pulse.
  void MoreCall();
  /// The next button: the following activity, through the loading screen.
  void NextAction();
  /// The activity is finished: shows the pulsing next button, except after the last one.
  void Level_Complatestn();
  /// To the activity select screen at once (no screen uses it).
  void replace_level();
  /// To activity isSelectedLevel through a 0.5 s fade (no screen uses it).
  void replace_PlayeAre();

  // ---- What tests and the activities may look at ----

  engine::PictureMenu* menuHolder() const { return menuHolder_; }
  engine::PictureMenuItem* menuButton() const { return menuButton_; }
  engine::PictureMenu* moreHolder() const { return moreHolder_; }
  engine::PictureMenuItem* moreButton() const { return moreButton_; }
  engine::PictureMenu* nextHolder() const { return nextHolder_; }
  engine::PictureMenuItem* nextButton() const { return nextButton_; }
  /// Where the last touch went down, in the panel's space.
  engine::Vec2 touchPoint() const { return touchPoint_; }

 private:
  engine::PictureMenu* addHolder(const char* file, engine::Vec2 position,
                                 void (NA_Setting_Panal::*action)(),
                                 engine::PictureMenuItem** item);

  engine::Vec2 touchPoint_;
  engine::PictureMenu* menuHolder_ = nullptr;
  engine::PictureMenuItem* menuButton_ = nullptr;
  engine::PictureMenu* moreHolder_ = nullptr;
  engine::PictureMenuItem* moreButton_ = nullptr;
  engine::PictureMenu* nextHolder_ = nullptr;
  engine::PictureMenuItem* nextButton_ = nullptr;
};
