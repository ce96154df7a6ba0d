#pragma once
// The rewarded unlock: a popup that offers a video for a locked category, the
// keys that remember an unlock for good, and the rule that decides which
// items show a lock.
//
// Three screens (the nail studio, the painting scene, the hand spa) host the
// same popup inside themselves and are themselves the reward listener, so the
// popup is written once here as a second base they derive from beside their
// layer. A host says only what is its own: which key its current category
// unlocks and how to hide its lock markers.
//
// While no video is available (LockManage false) nothing is locked: a child is
// never shown a lock that cannot be opened.

#include <string>

#include "engine/ui/button.h"
#include "game/shell/Quorvix.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

/// The key that unlocks a category of the nail studio (1 backgrounds, 2 skin tones,
/// 3 nail shapes, 5 rings): "Nail_Art_%d".
std::string nailArtUnlockKey(int category);
/// The key that unlocks a tool of the painting scene (1, 2 polish, 3 full patterns,
/// 4 half patterns, 5 stickers): "Nail_finger_%d".
std::string nailFingerUnlockKey(int tool);
/// The key that unlocks every wax strip of the hand spa.
inline constexpr const char* kHandSpaStripKey = "HandSpaStrip";

/// True once the store holds the integer 1 under `key` (anything else is locked).
bool isUnlocked(const std::string& key);
/// The lock display rule: items 1 and 2 never show a lock; any other item shows one exactly
/// while a rewarded video is available and `key` is not unlocked.
bool showsLock(int item, const std::string& key);

class WatchPopupHost : public QuorvixRewardListener {
 public:
  /// Tags of the popup's two buttons.
  static constexpr int kWatchTag = 1;
  static constexpr int kCloseTag = 2;

  /// What the unlock does last, besides stopping to listen.
  enum class IconAd { Keep, Hide };

  /// The nail hosts hide their icon advert once the unlock is done; the hand spa keeps it.
  explicit WatchPopupHost(IconAd afterUnlock = IconAd::Keep) : afterUnlock_(afterUnlock) {}
  /// A host that leaves before its reward arrives stops listening, so the host's
  /// callback cannot reach a screen that is gone.
  ~WatchPopupHost() override;
  WatchPopupHost(const WatchPopupHost&) = delete;
  WatchPopupHost& operator=(const WatchPopupHost&) = delete;

  /// Full-screen shade behind the popup; far off-screen while closed.
  engine::Button* Watch_Popup_Shade = nullptr;
  /// The popup's container, scaled from 0 to 1 when it opens.
  engine::Layer* Watch_Popup_Layer = nullptr;
  engine::Sprite* Watch_Popup_Panel = nullptr;
  engine::Button* Watch_Ad_Btn = nullptr;
  engine::Button* Watch_Close_Btn = nullptr;
  /// Tag of the popup button released last (0 before any).
  int Popup_Btn_Tag = 0;

  /// Builds the closed popup into `host` (shade at z 1000, popup at z 1100). The host's
  /// build has already dropped any registered listener, as every activity's build does.
  void watchPopupBuild(engine::Node& host);
  /// Opens it: the shade covers the screen, then the popup pops in.
  void watchPopupOpen();
  /// The closing animation.
  void watchPopupClose();
  /// Handler of both popup buttons; only a completed tap counts.
  void OnButtonClick1(engine::Button* sender, engine::TouchEventType event);

  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  /// Stores the unlock for good, hides every lock marker at once, stops listening.
  void onUserEarnedReward() override;

 protected:
  /// The key the reward writes: the one of the category the host shows now.
  virtual std::string watchUnlockKey() const = 0;
  /// Hides every lock marker of the host, whatever its category.
  virtual void hideLockMarkers() = 0;

 private:
  IconAd afterUnlock_;
};
