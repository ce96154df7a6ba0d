/*
 * Runs the popup that trades a rewarded video for a stored unlock. watchPopupBuild must come
 * first, since opening and closing animate the nodes it creates. The watch button closes the
 * popup, registers this object as reward listener and requests the video; onUserEarnedReward later
 * stores the 1 that isUnlocked looks for. showsLock combines that stored value with the shared
 * LockManage flag.
 */
#include "game/shell/WatchPopupHost.h"

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/services/key_value_store.h"
#include "game/shell/Globals.h"
#include "game/shell/game_services.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr int kShadeZ = 1000;
// Must stay above kShadeZ, or the shade would cover the popup's buttons.
constexpr int kPopupZ = 1100;
constexpr int kFirstLockable = 3;
// Both parking places lie far from the screen centre at (512, 384). The shade starts at this one
// and goes to kShadeClosed after a close.
constexpr engine::Vec2 kShadeParked{5120, 3840};
constexpr engine::Vec2 kShadeClosed{38400, 51200};
constexpr engine::Vec2 kScreenCentre{512, 384};

// The jump has no offset, so it adds one hop of height 100 to the scaling and ends where it began.
std::unique_ptr<engine::Action> popJump(float seconds) {
  return engine::jumpBy(seconds, {0, 0}, 100, 1);
}

}  // namespace

// Saved unlocks are found by this exact text, so changing the format would make earlier ones read
// as locked.
std::string nailArtUnlockKey(int category) { return parts::numberedName("Nail_Art_%d", category); }

std::string nailFingerUnlockKey(int tool) { return parts::numberedName("Nail_finger_%d", tool); }

bool isUnlocked(const std::string& key) {
  const engine::KeyValueStore* store = gameStore();
  // A missing store counts as locked, as does a missing key through the default of 0.
  return store != nullptr && store->getInt(key, 0) == 1;
}

bool showsLock(int item, const std::string& key) {
  // Item 3 with LockManage true and no stored unlock gives true. Item 2, or a false LockManage,
  // gives false before the store is read.
  return item >= kFirstLockable && LockManage && !isUnlocked(key);
}

WatchPopupHost::~WatchPopupHost() {
  // Another host may have registered since, and its registration must survive this destructor.
  if (quorvixRewardListener == this) Quorvix::removeQuorvixRewardListener();
}

void WatchPopupHost::watchPopupBuild(engine::Node& host) {
  using engine::Button;
  using engine::TouchEventType;
  // One handler serves both buttons and tells them apart by tag. It captures this object, so the
  // buttons must not be tapped after it is gone.
  auto onClick = [this](Button* sender, TouchEventType event) { OnButtonClick1(sender, event); };

  auto shade = Button::create("exit_popup_tranperent_bg.png");
  shade->setPosition(kShadeParked);
  shade->setScale(1.0f);
  shade->setOpacity(0);
  shade->setZoomScale(0);
  Watch_Popup_Shade = host.addChild(std::move(shade), kShadeZ);

  auto layer = std::make_unique<engine::Layer>();
  // Scale 0 keeps the popup out of sight until watchPopupOpen scales it up.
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

void WatchPopupHost::watchPopupOpen() {
  // The shade is placed while still transparent, then fades in. The popup waits out those 0.2 s
  // and reaches full size at 0.5 s.
  Watch_Popup_Shade->runAction(
      engine::chain(engine::place(kScreenCentre), engine::fadeTo(0.2f, 255)));
  Watch_Popup_Layer->runAction(engine::chain(
      engine::delay(0.2f), engine::together(engine::scaleTo(0.3f, 1.0f), popJump(0.3f))));
}

void WatchPopupHost::watchPopupClose() {
  // The shade waits 0.2 s while the popup shrinks, fades for 0.1 s and moves away last; moving it
  // sooner would hide the fade.
  Watch_Popup_Shade->runAction(
      engine::chain(engine::delay(0.2f), engine::fadeTo(0.1f, 0), engine::place(kShadeClosed)));
  Watch_Popup_Layer->runAction(engine::together(engine::scaleTo(0.2f, 0), popJump(0.2f)));
}

void WatchPopupHost::OnButtonClick1(engine::Button* sender, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Ended) return;
  Popup_Btn_Tag = sender->tag();
  if (Popup_Btn_Tag == kCloseTag) {
    playEffectOnce("button_sound.mp3");
    watchPopupClose();
  } else if (Popup_Btn_Tag == kWatchTag) {
    playEffectOnce("button_touch123k.mp3");
    watchPopupClose();
    // Registration precedes the request, so a reward that arrives during the call already has its
    // receiver.
    Quorvix::setQuorvixRewardListener(this);
    Quorvix::showRewardAds();
  }
}

void WatchPopupHost::onUserEarnedReward() {
  // Without a store nothing is saved, but the markers are still hidden. The key is asked for now
  // rather than at the tap, so it follows the category shown when the reward arrives.
  if (engine::KeyValueStore* store = gameStore()) {
    store->setInt(watchUnlockKey(), 1);
    store->flush();
  }
  hideLockMarkers();
  Quorvix::removeQuorvixRewardListener();
  if (afterUnlock_ == IconAd::Hide) Quorvix::hideIconAd();
}
