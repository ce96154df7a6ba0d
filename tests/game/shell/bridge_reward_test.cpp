// The reward listener slot and the three exported natives.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/quorvix_natives.h"
#include "tests/game/harness/game_harness.h"

using game_test::GameHarness;
using game_test::Reward;

namespace {

class Screen : public QuorvixRewardListener {
 public:
  void onRewardAdLoaded() override {
    heard.push_back(LockManage ? "loaded (locks shown)" : "loaded");
  }
  void onRewardAdFailedToLoad() override { heard.push_back("failed"); }
  void onUserEarnedReward() override { heard.push_back("earned"); }
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace

TEST(BridgeReward, EachResultReachesTheRegisteredListener) {
  GameHarness game;
  game.clearRecords();
  Screen screen;
  Quorvix::setQuorvixRewardListener(&screen);
  EXPECT_EQ(quorvixRewardListener, &screen);
  EXPECT_FALSE(LockManage);

  game.deliverReward(Reward::FailedToLoad);
  EXPECT_FALSE(LockManage);
  game.deliverReward(Reward::Loaded);
  game.deliverReward(Reward::Earned);

  EXPECT_TRUE(LockManage);
  EXPECT_EQ(screen.heard, (Heard{"failed", "loaded (locks shown)", "earned"}));
  EXPECT_TRUE(game.host().calls().empty());  // registering is not a host call
}

TEST(BridgeReward, ASecondListenerReplacesTheFirst) {
  GameHarness game;
  Screen first, second;
  Quorvix::setQuorvixRewardListener(&first);
  Quorvix::setQuorvixRewardListener(&second);
  game.deliverReward(Reward::Loaded);
  game.deliverReward(Reward::Earned);
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard, (Heard{"loaded (locks shown)", "earned"}));
}

TEST(BridgeReward, AfterRemovalResultsAreDroppedButTheLoadedFlagIsStillRaised) {
  GameHarness game;
  Screen screen;
  Quorvix::setQuorvixRewardListener(&screen);
  Quorvix::removeQuorvixRewardListener();
  EXPECT_EQ(quorvixRewardListener, nullptr);

  game.deliverReward(Reward::Earned);
  game.deliverReward(Reward::FailedToLoad);
  EXPECT_FALSE(LockManage);
  game.deliverReward(Reward::Loaded);

  EXPECT_TRUE(screen.heard.empty());
  EXPECT_TRUE(LockManage);
}

TEST(BridgeReward, AResultWaitsForTheStartOfTheNextFrame) {
  GameHarness game;
  Screen screen;
  Quorvix::setQuorvixRewardListener(&screen);
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(nullptr, nullptr);
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(nullptr, nullptr);
  EXPECT_FALSE(LockManage);
  EXPECT_TRUE(screen.heard.empty());

  game.advanceFrames(1);
  EXPECT_EQ(screen.heard, (Heard{"loaded (locks shown)", "earned"}));
}

TEST(BridgeReward, AResultQueuedBeforeTheListenerLeftReachesNoOne) {
  GameHarness game;
  Screen screen;
  Quorvix::setQuorvixRewardListener(&screen);
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(nullptr, nullptr);
  Quorvix::removeQuorvixRewardListener();  // the player left the screen meanwhile
  game.advanceFrames(1);
  EXPECT_TRUE(screen.heard.empty());
}

TEST(BridgeReward, InTheBackgroundResultsWaitForTheFirstFrameBack) {
  GameHarness game;
  Screen screen;
  Quorvix::setQuorvixRewardListener(&screen);
  game.background();  // the video covers the game
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(nullptr, nullptr);
  game.advanceFrames(3);
  EXPECT_TRUE(screen.heard.empty());
  game.foreground();
  game.advanceFrames(1);
  EXPECT_EQ(screen.heard, (Heard{"earned"}));
}

TEST(BridgeReward, ANewSessionDoesNotHearTheLastOnesResults) {
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(nullptr, nullptr);
  GameHarness game;
  game.advanceFrames(1);
  EXPECT_FALSE(LockManage);
}

TEST(BridgeReward, ResultsFromTheSdksThreadReachTheListenerOnTheGamesThread) {
  GameHarness game;
  struct Counting : QuorvixRewardListener {
    void onRewardAdLoaded() override { hear(); }
    void onRewardAdFailedToLoad() override { hear(); }
    void onUserEarnedReward() override { hear(); }
    void hear() {
      ++heard;
      if (std::this_thread::get_id() != game) ++elsewhere;
    }
    std::thread::id game = std::this_thread::get_id();
    int heard = 0;
    int elsewhere = 0;
  } screen;
  Quorvix::setQuorvixRewardListener(&screen);

  constexpr int kResults = 10000;
  std::atomic<bool> done = false;
  using Native = void (*)(JNIEnv*, jobject);
  const Native natives[] = {
      &Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded,
      &Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad,
      &Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward};
  std::thread sdk([&] {
    for (int i = 0; i < kResults; ++i) natives[i % 3](nullptr, nullptr);
    done = true;
  });
  // The splash plays on meanwhile, for a second at most: the title after it lets the
  // listener go, and a thread the machine starts late must still be heard.
  constexpr int kFramesOnTheSplash = 60;
  for (int frame = 0; !done && frame < kFramesOnTheSplash; ++frame) game.advanceFrames(1);
  sdk.join();
  game.advanceFrames(1);

  EXPECT_EQ(screen.heard, kResults);
  EXPECT_EQ(screen.elsewhere, 0);
  EXPECT_TRUE(LockManage);
}
