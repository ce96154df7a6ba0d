/*
 * Offers a rewarded video in a popup and records the reward as a permanent unlock. The popup is
 * built once into a host node, after which opening and closing merely animate the shade and the
 * container. A tap on the watch button leads through the shared quorvixRewardListener pointer to
 * onUserEarnedReward, which saves the unlock, hides the markers and gives up the listener role.
 * The lock rule reads the same saved value back.
 */
#include "game/shell/Watch_Popup.h"

#include <cstdio>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/services/key_value_store.h"
#include "game/shell/Game_Services.h"
#include "game/shell/Globals.h"
#include "game/shell/Sound_Cues.h"

namespace {

constexpr int kShadeZ = 1000;
// The popup needs the higher z so that it is drawn over its own shade.
constexpr int kPopupZ = 1100;
constexpr int kFirstLockable = 3;
constexpr engine::Vec2 kShadeParked{5120, 3840};
// The shade rests here after a close, and at kShadeParked before the first opening; both are well
// outside the screen.
constexpr engine::Vec2 kShadeClosed{38400, 51200};
constexpr engine::Vec2 kScreenCentre{512, 384};

// `format` must take exactly one int. snprintf would cut a key after 31 characters, but the
// longest one made here, "Nail_finger_-2147483648", has 23.
std::string numberedKey(const char* format, int number) {
  char key[32];
  std::snprintf(key, sizeof key, format, number);
  return key;
}

// A zero offset makes this a hop on the spot, 100 high, that can run together with a scale without
// shifting the popup.
std::unique_ptr<engine::Action> popJump(float seconds) {
  return engine::jumpBy(seconds, {0, 0}, 100, 1);
}

}  // namespace

// The result is a storage key, for example "Nail_Art_3" for category 3, so its spelling must stay
// stable for saved unlocks to be found.
std::string Nail_Art_Unlock_Key(int category) { return numberedKey("Nail_Art_%d", category); }

std::string Nail_Finger_Unlock_Key(int tool) { return numberedKey("Nail_finger_%d", tool); }

bool Is_Unlocked(const std::string& key) {
  const engine::KeyValueStore* store = Game_Store();
  // Locked is the answer in doubt: no store, no value, or any value other than 1.
  return store != nullptr && store->getInt(key, 0) == 1;
}

bool Shows_Lock(int item, const std::string& key) {
  // The cheap tests come first, so the store is read just for items from 3 up while LockManage is
  // true.
  return item >= kFirstLockable && LockManage && !Is_Unlocked(key);
}

Watch_Popup_Host::~Watch_Popup_Host() {
  // The pointer is cleared only if it still refers to this host, which leaves a newer host's
  // registration intact.
  if (quorvixRewardListener == this) Quorvix::removeQuorvixRewardListener();
}

void Watch_Popup_Host::Watch_Popup_Build(engine::Node& host) {
  using engine::Button;
  using engine::TouchEventType;
  // The lambda is copied into both buttons, and OnButtonClick1 separates them by the tags given to
  // addChild below. It holds a raw pointer to this object, which must therefore outlive their use.
  auto onClick = [this](Button* sender, TouchEventType event) { OnButtonClick1(sender, event); };

  auto shade = Button::create("exit_popup_tranperent_bg.png");
  shade->setPosition(kShadeParked);
  shade->setScale(1.0f);
  // Zero opacity here is the starting point for the fade to 255 in Watch_Popup_Open.
  shade->setOpacity(0);
  shade->setZoomScale(0);
  Watch_Popup_Shade = host.addChild(std::move(shade), kShadeZ);

  auto layer = std::make_unique<engine::Layer>();
  // The container holds the panel and both buttons, so scaling it from 0 shows or hides all three
  // together.
  layer->setScale(0);
  layer->setPosition(0, 0);
  Watch_Popup_Layer = host.addChild(std::move(layer), kPopupZ);

  auto panel = engine::Sprite::create("Watch_Pop_panel.png");
  panel->setPosition(kScreenCentre);
  panel->setScale(1.0f);
  Watch_Popup_Panel = Watch_Popup_Layer->addChild(std::move(panel));

  auto watch = Button::create("Watch_Ad_button.png");
  watch->setPosition(534, 207);
  watch->setScale(1.0f);
  watch->addTouchEventListener(onClick);
  watch->runAction(
      engine::forever(engine::chain(engine::scaleTo(0.5f, 0.9f), engine::scaleTo(0.5f, 1.0f))));
  Watch_Ad_Btn = Watch_Popup_Layer->addChild(std::move(watch), 0, kWatchTag);

  auto close = Button::create("Watch_close_button.png");
  close->setPosition(730, 550);
  close->setScale(1.0f);
  close->addTouchEventListener(onClick);
  Watch_Close_Btn = Watch_Popup_Layer->addChild(std::move(close), 0, kCloseTag);
}

void Watch_Popup_Host::Watch_Popup_Open() {
  // Placing comes first so that the fade is visible on screen. The container starts 0.2 s later,
  // when the shade is fully opaque, and takes 0.3 s to grow.
  Watch_Popup_Shade->runAction(
      engine::chain(engine::place(kScreenCentre), engine::fadeTo(0.2f, 255)));
  Watch_Popup_Layer->runAction(engine::chain(
      engine::delay(0.2f), engine::together(engine::scaleTo(0.3f, 1.0f), popJump(0.3f))));
}

void Watch_Popup_Host::Watch_Popup_Close() {
  // The delay matches the container's 0.2 s shrink, so the shade outlasts it; the final place at
  // about 0.3 s gets the transparent shade out of the way.
  Watch_Popup_Shade->runAction(
      engine::chain(engine::delay(0.2f), engine::fadeTo(0.1f, 0), engine::place(kShadeClosed)));
  Watch_Popup_Layer->runAction(engine::together(engine::scaleTo(0.2f, 0), popJump(0.2f)));
}

void Watch_Popup_Host::OnButtonClick1(engine::Button* sender, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Ended) return;
  Popup_Btn_Tag = sender->tag();
  if (Popup_Btn_Tag == kCloseTag) {
    Play_Effect_Once("button_sound.mp3");
    Watch_Popup_Close();
  } else if (Popup_Btn_Tag == kWatchTag) {
    Play_Effect_Once("button_touch123k.mp3");
    Watch_Popup_Close();
    // The listener is set before the video is requested, because a callback made during that
    // request would otherwise miss this host.
    Quorvix::setQuorvixRewardListener(this);
    Quorvix::showRewardAds();
  }
}

void Watch_Popup_Host::onUserEarnedReward() {
  // Saving is skipped when there is no store, while the steps below still run. Watch_Unlock_Key is
  // evaluated at this moment, so the category shown now is the one unlocked.
  if (engine::KeyValueStore* store = Game_Store()) {
    store->setInt(Watch_Unlock_Key(), 1);
    store->flush();
  }
  Hide_Lock_Markers();
  // Each reward ends the registration; another tap on the watch button sets it again.
  Quorvix::removeQuorvixRewardListener();
  if (afterUnlock_ == Icon_Ad::Hide) Quorvix::hideIconAd();
}
