#pragma once
// The confirmation that stands between a child and leaving an activity. It
// freezes the activity under it (the opener pauses the scene manager and the
// sound), shows the host's rectangle advert and offers yes (back to the
// activity select screen), no (carry on exactly where it froze) and more games.
//
// Its buttons sit at global z 1, above everything of the activity, and a
// full-screen blocker swallows every other touch, so nothing reaches the frozen
// scene. The answers act on touch-down: a small finger that slides off the
// button afterwards must not undo the choice.
//
// After "no" the popup only moves its pieces off-screen and stays, empty, on
// its owner until the activity is left; a later opening adds a fresh one.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/layer.h"
#include "engine/ui/button.h"

class ScreenLayer;

class Exit_PopUp_Ad_View : public engine::Layer {
 public:
  /// Builds the popup and marks it open (open_check 1); the caller adds it to itself.
  Exit_PopUp_Ad_View();
  /// The static factory: a new, built popup with no scene.
  static std::unique_ptr<Exit_PopUp_Ad_View> create();
  /// A scene holding only a popup.
  static std::unique_ptr<engine::Scene> scene();

  /// How every activity (and the control panel's menu button) opens the popup: unless one
  /// is open already, freezes the game and the sound and adds a new popup to `owner` at
  /// z 100. The touch in progress, if any, reaches the screen under it as cancelled.
  /// Returns it, or null when one was already open.
  static Exit_PopUp_Ad_View* openOn(engine::Node& owner);
  /// Decodes the popup's pictures while a screen that opens it is built, and keeps them
  /// while it lives: opening the popup then costs no frame of decoding.
  static void keepLoadedFor(ScreenLayer& opener);

  /// Leaves for the activity select screen.
  void Yes_touchEvent(engine::Button* sender, engine::TouchEventType event);
  /// Closes the popup and lets the activity go on.
  void No_touchEvent(engine::Button* sender, engine::TouchEventType event);
  /// Opens the host's more-games page; the popup stays.
  void More_touchEvent(engine::Button* sender, engine::TouchEventType event);
  /// The blocker's handler: it only has to catch the touch.
  void touchEvent(engine::Button* sender, engine::TouchEventType event);

  // ---- What tests may look at ----

  engine::Button* blocker() const { return blocker_; }
  engine::Button* yesButton() const { return yes_; }
  engine::Button* noButton() const { return no_; }
  engine::Button* moreButton() const { return more_; }
  engine::Button* message() const { return message_; }
  /// Where the last touch on the popup's own listener was, in window coordinates.
  engine::Vec2 touchPoint() const { return touchPoint_; }

 private:
  engine::Button* addPiece(const char* file, float x, float y);

  engine::Size windowSize_;
  engine::Vec2 scale_;
  engine::Vec2 touchPoint_;
  engine::Button* blocker_ = nullptr;
  engine::Button* yes_ = nullptr;
  engine::Button* no_ = nullptr;
  engine::Button* more_ = nullptr;
  engine::Button* message_ = nullptr;
};
