// The rewarded unlock popup on a host screen: built closed, opened by a
// locked item, closed by either button, and the unlock when the host reports
// the reward.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/services/key_value_store.h"
#include "game/shell/Globals.h"
#include "tests/game/shell/overlay_fixture.h"
#include "tests/game/shell/unlock_fixture.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using game_test::Reward;
using overlay_test::timesPlayed;
using unlock_test::runUnlockHost;
using unlock_test::TestUnlockHost;

// Drives the popup with taps, frame steps and simulated rewards, then reads the host's nodes, the
// stored key, the recorded host calls and the global quorvixRewardListener. On the full path a
// locked item opens the popup, the watch button closes it, registers the host as listener and asks
// for the video, and an earned reward writes the key, hides the locks and clears the listener. The
// two points below are the button positions, used both for tapping and for checking the layout.
constexpr Vec2 kWatch{534, 207};
constexpr Vec2 kClose{730, 550};

class UnlockPopup : public ::testing::Test {
 protected:
  // The reward message has to come before the host is built, since the host applies the lock rule
  // in its constructor. IconAd::Hide makes an earned reward call showIconAd as well, which the
  // reward test below counts.
  UnlockPopup() {
    h.deliverReward(Reward::Loaded);  // a video is available: items 3 on are locked
    host = runUnlockHost(h, "Nail_Art_2", WatchPopupHost::IconAd::Hide);
  }

  void openByItem(int n) {
    h.tap(TestUnlockHost::itemPosition(n));
    h.advanceSeconds(0.6);
  }
  // True only once the opening has finished. A false result does not mean closed, because it is
  // also false while the popup is still growing or shrinking.
  bool isOpen() const {
    return host->Watch_Popup_Layer->scaleX() == 1.0f &&
           host->Watch_Popup_Shade->position() == Vec2(512, 384) &&
           host->Watch_Popup_Shade->opacity() == 255;
  }

  GameHarness h;
  TestUnlockHost* host = nullptr;
};

TEST_F(UnlockPopup, BuiltClosedWithItsPiecesInPlace) {
  engine::Button& shade = *host->Watch_Popup_Shade;
  EXPECT_EQ(shade.normalFile(), "exit_popup_tranperent_bg.png");
  EXPECT_TRUE(shade.pressedFile().empty());
  // While closed, the shade is parked at ten times the centre (512, 384), far outside the screen,
  // where it cannot cover the items.
  EXPECT_EQ(shade.position(), Vec2(5120, 3840));
  EXPECT_EQ(shade.opacity(), 0);
  EXPECT_EQ(shade.zoomScale(), 0);
  // The shade lies above the items but below the popup layer, 1000 against 1100, so it can block
  // the items without blocking the popup's own buttons.
  EXPECT_EQ(shade.localZOrder(), 1000);
  EXPECT_EQ(host->Watch_Popup_Layer->localZOrder(), 1100);
  EXPECT_EQ(host->Watch_Popup_Layer->scaleX(), 0);
  EXPECT_EQ(host->Watch_Popup_Panel->pictureFile(), "Watch_Pop_panel.png");
  EXPECT_EQ(host->Watch_Popup_Panel->position(), Vec2(512, 384));
  EXPECT_EQ(host->Watch_Ad_Btn->normalFile(), "Watch_Ad_button.png");
  EXPECT_EQ(host->Watch_Ad_Btn->position(), kWatch);
  EXPECT_EQ(host->Watch_Ad_Btn->tag(), 1);
  EXPECT_EQ(host->Watch_Close_Btn->normalFile(), "Watch_close_button.png");
  EXPECT_EQ(host->Watch_Close_Btn->position(), kClose);
  EXPECT_EQ(host->Watch_Close_Btn->tag(), 2);
  h.advanceSeconds(0.5 - engine::kFrameSeconds);  // the host ran one frame already
  EXPECT_NEAR(host->Watch_Ad_Btn->scaleX(), 0.9f, 1e-3) << "the watch button pulses";

  // Closed, it takes no touch: not even at the point its pieces shrink to.
  for (Vec2 p : {kWatch, kClose, Vec2{512, 384}}) h.tap(p);
  EXPECT_TRUE(h.effectsPlayed().empty());
  EXPECT_TRUE(h.hostMethods().empty());
}

TEST_F(UnlockPopup, ALockedItemOpensThePopupAndAnOpenItemDoesNot) {
  EXPECT_FALSE(host->Locked(2));
  EXPECT_TRUE(host->Locked(3));
  h.tap(TestUnlockHost::itemPosition(2));
  h.advanceSeconds(0.6);
  EXPECT_FALSE(isOpen());

  h.tap(TestUnlockHost::itemPosition(3));
  // The shade is already in place while its fade is still running: a tenth of a second later its
  // opacity is about 160 of 255.
  EXPECT_EQ(host->Watch_Popup_Shade->position(), Vec2(512, 384));
  h.advanceSeconds(0.1);
  EXPECT_NEAR(host->Watch_Popup_Shade->opacity(), 160, 12);
  EXPECT_EQ(host->Watch_Popup_Layer->scaleX(), 0) << "the popup waits for the shade";
  h.advanceSeconds(0.25);
  EXPECT_GT(host->Watch_Popup_Layer->scaleX(), 0);
  EXPECT_NEAR(host->Watch_Popup_Layer->position().y, 100, 6) << "half way up its hop as it grows";
  h.advanceSeconds(0.25);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(host->Watch_Popup_Layer->position(), Vec2(0, 0));
}

TEST_F(UnlockPopup, WhileOpenTheShadeCatchesTouchesMeantForTheItems) {
  openByItem(4);
  // The count already includes the tap that opened the popup, so it is compared with itself and
  // not with zero.
  const int taps = host->itemTaps;
  h.tap(TestUnlockHost::itemPosition(2));
  EXPECT_EQ(host->itemTaps, taps);
}

TEST_F(UnlockPopup, CloseAsksForNoVideoAndWritesNoKey) {
  openByItem(3);
  // From here the records hold just what the close button causes.
  h.clearRecords();
  h.tap(kClose);
  EXPECT_EQ(host->Popup_Btn_Tag, 2);
  EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"button_sound.mp3"});
  h.advanceSeconds(0.2);
  EXPECT_EQ(host->Watch_Popup_Layer->scaleX(), 0);
  EXPECT_EQ(host->Watch_Popup_Shade->position(), Vec2(512, 384)) << "the shade lingers";
  h.advanceSeconds(0.15);
  EXPECT_EQ(host->Watch_Popup_Shade->opacity(), 0);
  // The shade is parked off the screen again, but not at the (5120, 3840) where it was built, so
  // code that asks whether it is away cannot compare with one fixed place.
  EXPECT_EQ(host->Watch_Popup_Shade->position(), Vec2(38400, 51200));
  EXPECT_TRUE(h.hostMethods().empty());
  EXPECT_EQ(quorvixRewardListener, nullptr);
  // The default of -7 comes back only if nothing was stored; a default of 0 could not tell a
  // missing key from a stored 0.
  EXPECT_EQ(h.store().getInt("Nail_Art_2", -7), -7);

  const int taps = host->itemTaps;
  h.tap(TestUnlockHost::itemPosition(2));
  EXPECT_EQ(host->itemTaps, taps + 1) << "the items answer again";
}

TEST_F(UnlockPopup, OnlyACompletedTapOnAButtonCounts) {
  openByItem(3);
  h.clearRecords();
  // The finger goes down on the button but lifts away from it, so the press never becomes a tap
  // and Popup_Btn_Tag keeps its 0.
  h.touchDown(kWatch);
  h.touchMove({300, 650});
  h.touchUp({300, 650});
  EXPECT_EQ(host->Popup_Btn_Tag, 0);
  EXPECT_TRUE(h.effectsPlayed().empty());
  EXPECT_TRUE(isOpen());
}

TEST_F(UnlockPopup, WatchClosesThePopupListensAndAsksForTheVideo) {
  openByItem(3);
  h.clearRecords();
  h.tap(kWatch);
  EXPECT_EQ(host->Popup_Btn_Tag, 1);
  EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"button_touch123k.mp3"});
  // The cast gives the address of the listener part of the host, which can differ from the address
  // of the host itself because it has several base classes.
  EXPECT_EQ(quorvixRewardListener, static_cast<QuorvixRewardListener*>(host));
  EXPECT_EQ(h.hostMethods(), std::vector<std::string>{"RewardVideoAD"});
  h.advanceSeconds(0.35);
  EXPECT_EQ(host->Watch_Popup_Layer->scaleX(), 0);
  EXPECT_EQ(host->Watch_Popup_Shade->position(), Vec2(38400, 51200));
}

TEST_F(UnlockPopup, AFailedVideoChangesNothing) {
  openByItem(3);
  h.tap(kWatch);
  // Removes the video request made by the tap, so the empty list below shows that a failure does
  // not ask again.
  h.clearRecords();
  h.deliverReward(Reward::FailedToLoad);
  // A video that becomes available is not a reward, so this message must not unlock anything
  // either.
  h.deliverReward(Reward::Loaded);
  EXPECT_EQ(h.store().getInt("Nail_Art_2", -7), -7);
  for (int n = 3; n <= TestUnlockHost::kItems; ++n) EXPECT_TRUE(host->Locked(n)) << n;
  EXPECT_TRUE(h.hostMethods().empty());
  // The host is still registered after the failure, so a reward earned later would reach it.
  EXPECT_EQ(quorvixRewardListener, static_cast<QuorvixRewardListener*>(host));
}

TEST_F(UnlockPopup, TheRewardUnlocksTheCategoryForGoodAndHidesEveryLockAtOnce) {
  openByItem(5);
  h.tap(kWatch);
  h.clearRecords();
  h.deliverReward(Reward::Earned);
  EXPECT_EQ(h.store().getInt("Nail_Art_2", 0), 1);
  EXPECT_TRUE(h.store().inSync()) << "flushed at once";
  for (int n = 1; n <= TestUnlockHost::kItems; ++n) EXPECT_FALSE(host->Locked(n)) << n;
  EXPECT_EQ(quorvixRewardListener, nullptr);
  // One call with four zeros comes from IconAd::Hide; the hand spa test below uses Keep and
  // expects none.
  const auto icon = h.host().callsTo("showIconAd");
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon.front().args, (std::vector<engine::HostArg>{0, 0, 0, 0}));

  // Another category's locks were hidden too; filling its panel brings them back.
  host->showCategory("Nail_Art_3");
  EXPECT_FALSE(host->Locked(2));
  EXPECT_TRUE(host->Locked(3));
  host->showCategory("Nail_Art_2");
  EXPECT_FALSE(host->Locked(3));

  // A second reward reaches nobody.
  h.clearRecords();
  h.deliverReward(Reward::Earned);
  EXPECT_TRUE(h.hostMethods().empty());

  h.relaunch();
  // Locks show only while LockManage is true, so it is set again after the relaunch. Otherwise
  // item 3 would look unlocked whatever the store held; the locked item 3 of Nail_Art_1 confirms
  // that the rule is active.
  LockManage = true;
  TestUnlockHost* rebuilt = runUnlockHost(h, "Nail_Art_2");
  EXPECT_FALSE(rebuilt->Locked(3));
  rebuilt->showCategory("Nail_Art_1");
  EXPECT_TRUE(rebuilt->Locked(3));
}

TEST(UnlockPopupHandSpa, TheRewardKeepsTheIconAdvertAndWorksWithThePopupClosed) {
  GameHarness h;
  h.deliverReward(Reward::Loaded);
  TestUnlockHost* host = runUnlockHost(h, kHandSpaStripKey);
  // Registers the host by hand instead of tapping the watch button. This has to follow
  // runUnlockHost, because the host's constructor removes the current listener.
  Quorvix::setQuorvixRewardListener(host);
  h.deliverReward(Reward::Earned);
  EXPECT_EQ(h.store().getInt("HandSpaStrip", 0), 1);
  EXPECT_FALSE(host->Locked(3));
  EXPECT_EQ(quorvixRewardListener, nullptr);
  EXPECT_EQ(h.hostMethods(), std::vector<std::string>{});
}

TEST(UnlockPopupNoVideo, WithoutAVideoNoLockShowsAndNoItemOpensThePopup) {
  GameHarness h;
  TestUnlockHost* host = runUnlockHost(h, "Nail_finger_1");
  for (int n = 1; n <= TestUnlockHost::kItems; ++n) {
    EXPECT_FALSE(host->Locked(n)) << n;
    h.tap(TestUnlockHost::itemPosition(n));
  }
  h.advanceSeconds(0.6);
  // Six counted taps show that the items were really hit, so the popup stayed closed because of
  // the missing locks and not because the taps went astray.
  EXPECT_EQ(host->itemTaps, TestUnlockHost::kItems);
  EXPECT_EQ(host->Watch_Popup_Layer->scaleX(), 0);
  EXPECT_EQ(host->Watch_Popup_Shade->opacity(), 0);
}

TEST(UnlockPopupLeaving, AHostThatLeavesBeforeItsRewardIsNoLongerReached) {
  GameHarness h;
  h.deliverReward(Reward::Loaded);
  TestUnlockHost* host = runUnlockHost(h, "Nail_finger_3");
  h.tap(TestUnlockHost::itemPosition(3));
  h.advanceSeconds(0.6);
  h.tap(kWatch);
  ASSERT_EQ(quorvixRewardListener, static_cast<QuorvixRewardListener*>(host));

  // The host pointer is not used after this call, since the host may be destroyed along with its
  // scene.
  overlay_test::runTestActivity(h);  // the player leaves while the video loads
  h.advanceFrames(1);
  EXPECT_EQ(quorvixRewardListener, nullptr);
  h.deliverReward(Reward::Earned);
  // With no listener left the reward reaches nobody, so the key stays unwritten even though the
  // video was asked for.
  EXPECT_EQ(h.store().getInt("Nail_finger_3", 0), 0);
}

}  // namespace
