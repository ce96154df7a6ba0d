/*
 * Puts a modal layer of five picture buttons over a running activity and holds it frozen until a
 * yes or no. Opening pauses effects, music and the scene manager before the layer is built, and
 * the constructor swaps the banner advert for the rectangle one. Yes and no each hide that advert,
 * resume the scene manager and music, and clear open_check, the global that openOn tests to refuse
 * a second popup. The more-games button changes none of this state.
 */
#include "game/shell/Exit_PopUp_Ad_View.h"

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/services/audio_engine.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_routes.h"
#include "game/shell/scene_with.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr int kPopupZ = 100;
constexpr float kAboveActivity = 1;
constexpr engine::Vec2 kOffScreen{10000, 10000};
constexpr int kRectangleBannerPosition = 4;

constexpr const char* kBlockerFile = "Common_Tranferent.png";
constexpr const char* kMessageFile = "NA_btn_popupp.png";
constexpr const char* kYesFile = "NA_btn_yes.png";
constexpr const char* kNoFile = "NA_btn_no.png";
constexpr const char* kMoreFile = "NA_btn_MoreGame.png";

engine::SceneManager& scenes() { return engine::Engine::current().scenes(); }

}  // namespace

Exit_PopUp_Ad_View::Exit_PopUp_Ad_View() {
  windowSize_ = scenes().windowSize();
  // Ratio of the window to the 1024 x 768 design space, applied to positions only and not to
  // picture sizes. A 2048 x 1536 window gives 2 and 2, so the yes button at 955, 600 lands at
  // 1910, 1200.
  scale_ = {windowSize_.width / 1024, windowSize_.height / 768};
  // Set here and not in openOn, so a popup made through create or scene counts as open too.
  open_check = 1;

  Quorvix::hideBannerAds();
  Quorvix::showRectangleBanner(
      static_cast<Quorvix::rectangleBannerPostion>(kRectangleBannerPosition));

  blocker_ = addPiece(kBlockerFile, 512, 384);
  message_ = addPiece(kMessageFile, 512, 95);
  yes_ = addPiece(kYesFile, 955, 600);
  no_ = addPiece(kNoFile, 955, 450);
  more_ = addPiece(kMoreFile, 955, 300);

  using engine::Button;
  using engine::TouchEventType;
  blocker_->addTouchEventListener(
      [this](Button* sender, TouchEventType event) { touchEvent(sender, event); });
  yes_->addTouchEventListener(
      [this](Button* sender, TouchEventType event) { Yes_touchEvent(sender, event); });
  no_->addTouchEventListener(
      [this](Button* sender, TouchEventType event) { No_touchEvent(sender, event); });
  more_->addTouchEventListener(
      [this](Button* sender, TouchEventType event) { More_touchEvent(sender, event); });

  engine::TouchListener* listener = engine::Engine::current().input().addTouchListener(*this);
  listener->onBegan = [this](const engine::Touch& touch) {
    touchPoint_ = touch.location;
    return true;
  };
  listener->onMoved = [this](const engine::Touch& touch) { touchPoint_ = touch.location; };
  listener->onEnded = [this](const engine::Touch& touch) { touchPoint_ = touch.location; };
}

// The layer takes ownership of the button, and the returned pointer only refers to it. Coordinates
// are in design units and are scaled here, so callers must not scale them first.
engine::Button* Exit_PopUp_Ad_View::addPiece(const char* file, float x, float y) {
  auto button = engine::Button::create(file, file);
  button->setPosition(x * scale_.x, y * scale_.y);
  button->setGlobalZOrder(kAboveActivity);
  return addChild(std::move(button), kPopupZ);
}

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
  return std::make_unique<Exit_PopUp_Ad_View>();
}

std::unique_ptr<engine::Scene> Exit_PopUp_Ad_View::scene() {
  return sceneWith(create());
}

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::openOn(engine::Node& owner) {
  // This test has to precede create, whose constructor sets open_check to 1. Returning here leaves
  // sound, scenes and the current touch as they were.
  if (open_check != 0) return nullptr;
  engine::AudioEngine& audio = gameAudio();
  audio.pauseAllEffects();
  audio.pauseMusic();
  scenes().pause();
  // A finger still down on the screen under the popup must not land there as a tap.
  engine::Engine::current().input().cancelTouch();
  return owner.addChild(create(), kPopupZ);
}

void Exit_PopUp_Ad_View::keepLoadedFor(ScreenLayer& opener) {
  // These are the same five constants the constructor uses; a picture added there needs adding
  // here too, or it is not preloaded.
  for (const char* file : {kBlockerFile, kMessageFile, kYesFile, kNoFile, kMoreFile}) opener.keepLoaded(file);
}

void Exit_PopUp_Ad_View::Yes_touchEvent(engine::Button*, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Began) return;
  Quorvix::hideRectangleBanner();
  Quorvix::showInterstitialAds();
  open_check = 0;
  engine::AudioEngine& audio = gameAudio();
  // Effects are stopped, not resumed, because the activity is being left. This comes before the
  // tap sound, which it would otherwise cut off.
  audio.stopAllEffects();
  scenes().resume();
  audio.resumeMusic();
  playEffectOnce("button_tap_new.mp3");
  // Nothing of the activity may stay under the carousel, not even a scene it pushed.
  if (auto next = frontScene(FrontScreen::ActivitySelect))
    scenes().replaceAllScenes(std::move(next));
}

void Exit_PopUp_Ad_View::No_touchEvent(engine::Button*, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Began) return;
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  open_check = 0;
  engine::AudioEngine& audio = gameAudio();
  // The activity goes on, so the effects openOn paused continue here, where the yes answer stops
  // them.
  audio.resumeAllEffects();
  audio.resumeMusic();
  scenes().resume();
  // Moving the pieces instead of removing them keeps all five member pointers valid, including
  // no_, whose handler is running at this moment.
  for (engine::Button* piece : {blocker_, yes_, no_, more_, message_})
    piece->setPosition(kOffScreen);
}

// Neither open_check nor the pause is touched, so the activity stays frozen until yes or no is
// pressed.
void Exit_PopUp_Ad_View::More_touchEvent(engine::Button*, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Began) return;
  playEffectOnce("button_tap_new.mp3");
  Quorvix::showMoreApps();
}

void Exit_PopUp_Ad_View::touchEvent(engine::Button*, engine::TouchEventType) {}
