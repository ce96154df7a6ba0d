#pragma once
// The activity select carousel: one large picture per activity in the middle,
// arrows that slide the pictures in and out, a tap on the middle picture to
// start that activity, a home button back to the title and a more-games
// button. It opens on the activity in isSelectedLevel, so a player coming
// back from an activity sees it again.

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class ParticleNode;
class Scene;
class Sprite;
}  // namespace engine

class NA_LevelScreen : public ScreenLayer {
 public:
  /// A scene holding a new activity select screen.
  static std::unique_ptr<engine::Scene> createScene();
  NA_LevelScreen();

  /// Fades back to the title screen.
  void Replace_MainScreen();
  /// Asks for an interstitial, then opens the activity isSelectedLevel.
  void Replace_PlayArea();

 private:
  void buildPictures();
  void buildIconFrame();
  void buildArrows();
  void onTouchBegan();
  bool tapHome();
  bool tapNext();
  bool tapPrevious();
  void tapPicture();
  void slide(engine::Sprite& arrow, engine::Sprite& otherArrow, engine::Vec2 leaveTo, int step);
  engine::Sprite* pictureOf(int level) const;

  engine::Sprite* background_ = nullptr;
  engine::Sprite* iconFrame_ = nullptr;
  engine::Sprite* moreGames_ = nullptr;
  engine::Vec2 touchPoint_;
  engine::Sprite* home_ = nullptr;
  engine::ParticleNode* burst_ = nullptr;
  std::array<engine::Sprite*, 5> pictures_{};  // by activity number; 0 stays empty
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
};
