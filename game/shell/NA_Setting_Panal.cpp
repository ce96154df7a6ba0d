/*
 * Builds three buttons, each in its own menu holder, and routes their taps to the host, the exit
 * popup or a scene change. The constructor wires them and holds input for a second;
 * Level_Complatestn later reveals the next button, whose tap raises the shared isSelectedLevel and
 * asks for the loading scene. A scene is replaced only when the route function returns one, so a
 * null leaves the current screen in place.
 */
#include "game/shell/NA_Setting_Panal.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/services/audio_engine.h"
#include "engine/ui/picture_menu.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_routes.h"
#include "game/shell/scene_with.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr int kLastActivity = 4;

engine::SceneManager& scenes() { return engine::Engine::current().scenes(); }

}  // namespace

NA_Setting_Panal::NA_Setting_Panal() {
  menuHolder_ = addHolder("NA_btn_menu.png", {964 + IPHONEHEIGHT, 662},
                          &NA_Setting_Panal::levelAction, &menuButton_);
  moreHolder_ = addHolder("NA_btn_MoreGame.png", {839 + IPHONEHEIGHT, 662},
                          &NA_Setting_Panal::MoreAction, &moreButton_);
  nextHolder_ = addHolder("NA_btn_Next.png", {964 + IPHONEHEIGHT, 518},
                          &NA_Setting_Panal::NextAction, &nextButton_);
  // Level_Complatestn has to show this button as well as its holder, because the hiding is done on
  // the button itself.
  nextButton_->setVisible(false);
  nextButton_->runAction(
      engine::forever(engine::chain(engine::scaleTo(0.5f, 0.9f), engine::scaleTo(0.5f, 1.0f))));

  scheduleOnce("KeyBackON", 2.0f, [this](float) { KeyBackON(); });
  // The empty handler means a key release does nothing through this panel. Registering must come
  // before holdInputFor below, whose Touch_Disable skips a listener that does not exist yet and
  // would leave a later one switched on.
  listenBackKey([] {});
  Exit_PopUp_Ad_View::keepLoadedFor(*this);

  // The activity under the panel must still hear every touch: record, claim, never swallow.
  engine::TouchListener* listener = engine::Engine::current().input().addTouchListener(*this);
  listener->onBegan = [this](const engine::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    return true;
  };

  holdInputFor(1.0f);
}

// Wraps one button in a menu, adds that menu to the panel and returns it, while the button itself
// goes out through `item`. The raw pointer is taken before std::move hands the button to the menu,
// after which `button` no longer holds it.
engine::PictureMenu* NA_Setting_Panal::addHolder(const char* file, engine::Vec2 position,
                                                 void (NA_Setting_Panal::*action)(),
                                                 engine::PictureMenuItem** item) {
  auto button = engine::PictureMenuItem::create(
      file, file, [this, action](engine::PictureMenuItem*) { (this->*action)(); });
  button->setScale(1.0f);
  *item = button.get();
  auto holder = engine::PictureMenu::createWithItem(std::move(button));
  holder->setPosition(position);
  return addChild(std::move(holder));
}

std::unique_ptr<NA_Setting_Panal> NA_Setting_Panal::create() {
  return std::make_unique<NA_Setting_Panal>();
}

std::unique_ptr<engine::Scene> NA_Setting_Panal::createScene() {
  return sceneWith(create());
}

NA_Setting_Panal* NA_Setting_Panal::attachTo(engine::Node& activity, int z) {
  NA_Setting_Panal* panel = activity.addChild(create(), z);
  // The holder is moved rather than removed, so moreHolder() and moreButton() stay usable.
  panel->moreHolder()->setPosition(kMoreGamesAway);
  return panel;
}

void NA_Setting_Panal::levelAction() {
  BUTTON_TAPSOUND();
  Exit_PopUp_Ad_View::openOn(*this);
  playEffectOnce("button_tap_new.mp3");
}

void NA_Setting_Panal::MoreAction() {
  BUTTON_TAPSOUND();
  Quorvix::showMoreApps();
  // MoreCall is the last link of the chain, so it runs after 0.1 s down to 0.9 and 0.1 s back to
  // 1.0.
  moreButton_->runAction(engine::chain(engine::scaleTo(0.1f, 0.9f), engine::scaleTo(0.1f, 1.0f),
                                       engine::call([this] { MoreCall(); })));
}

// This reaches beyond the panel: it also ends a Touch_Disable made by another screen.
void NA_Setting_Panal::MoreCall() { Touch_Enable(); }

void NA_Setting_Panal::NextAction() {
  // The number moves on before the loading scene is requested, so code that reads it while that
  // scene is built sees the following activity: 2 has become 3.
  ++isSelectedLevel;
  BUTTON_TAPSOUND();
  if (auto loading = frontScene(FrontScreen::Loading)) scenes().replaceScene(std::move(loading));
}

void NA_Setting_Panal::Level_Complatestn() {
  // At 3 the button still appears; from 4 on the call changes nothing.
  if (isSelectedLevel >= kLastActivity) return;
  nextHolder_->setVisible(true);
  nextButton_->setVisible(true);
}

void NA_Setting_Panal::replace_level() {
  // Stopping comes before the tap sound, which would otherwise be cut off with the rest.
  gameAudio().stopAllEffects();
  playEffectOnce("button_tap_new.mp3");
  if (auto select = frontScene(FrontScreen::ActivitySelect))
    scenes().replaceScene(std::move(select));
}

void NA_Setting_Panal::replace_PlayeAre() {
  gameAudio().stopAllEffects();
  playEffectOnce("button_tap_new.mp3");
  // Unlike NextAction, this takes isSelectedLevel as it stands and goes straight to the activity,
  // without the loading screen.
  if (auto activity = activityScene(isSelectedLevel))
    scenes().replaceSceneWithFade(0.5f, std::move(activity));
}
