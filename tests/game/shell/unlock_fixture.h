#pragma once
// A stand-in for the screens that host the rewarded unlock: a column of item
// buttons with lock markers, filled by the shared lock rule for the category
// shown, and the shared popup built into it.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "game/shell/Quorvix.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/WatchPopupHost.h"
#include "tests/game/harness/game_harness.h"

namespace unlock_test {

class TestUnlockHost : public ScreenLayer, public WatchPopupHost {
 public:
  static constexpr int kItems = 6;

  /// Item n sits at itemPosition(n).
  static engine::Vec2 itemPosition(int n) { return {100, 100.0f * static_cast<float>(n)}; }

  TestUnlockHost(std::string key, IconAd afterUnlock)
      : WatchPopupHost(afterUnlock), key_(std::move(key)) {
    Quorvix::removeQuorvixRewardListener();
    for (int n = 1; n <= kItems; ++n) {
      auto item = engine::Button::create("Watch_close_button.png");
      item->setPosition(itemPosition(n));
      item->addTouchEventListener([this, n](engine::Button*, engine::TouchEventType event) {
        if (event != engine::TouchEventType::Ended) return;
        ++itemTaps;
        if (Lock[n]->isVisible()) watchPopupOpen();
      });
      engine::Button* button = addChild(std::move(item));
      Lock[n] = button->addChild(engine::Sprite::create("BA_watch_lock_smfp.png"));
      Lock[n]->setPosition(45, 25);
    }
    watchPopupBuild(*this);
    Fill();
  }

  /// Shows the category whose unlock key is `key` and fills the item panel again.
  void showCategory(std::string key) {
    key_ = std::move(key);
    Fill();
  }
  void Fill() {
    for (int n = 1; n <= kItems; ++n) Lock[n]->setVisible(showsLock(n, key_));
  }
  bool Locked(int n) const { return Lock[n]->isVisible(); }

  std::array<engine::Sprite*, kItems + 1> Lock{};
  int itemTaps = 0;

 protected:
  std::string watchUnlockKey() const override { return key_; }
  void hideLockMarkers() override {
    for (int n = 1; n <= kItems; ++n) Lock[n]->setVisible(false);
  }

 private:
  std::string key_;
};

/// Runs a new host in its own scene, forgets what came before, and returns it.
inline TestUnlockHost* runUnlockHost(
    game_test::GameHarness& h, const std::string& key,
    WatchPopupHost::IconAd afterUnlock = WatchPopupHost::IconAd::Keep) {
  auto scene = std::make_unique<engine::Scene>();
  auto* host = scene->addChild(std::make_unique<TestUnlockHost>(key, afterUnlock));
  h.engine().scenes().replaceScene(std::move(scene));
  h.advanceFrames(1);
  h.clearRecords();
  return host;
}

}  // namespace unlock_test
