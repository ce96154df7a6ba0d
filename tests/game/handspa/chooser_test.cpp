// The wax-strip chooser: its pages and arrows, which designs are locked, the
// popup a locked design opens, and the reward that opens them all for good.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/button.h"
#include "game/shell/Quorvix.h"
#include "game/shell/WatchPopupHost.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

using game_test::Reward;

// Works the wax-strip chooser through real taps and checks pages, locks, the popup and the stored
// unlock. The fixture's open() sets the conditions for locking and opens the spa; reachChooser()
// then plays the eight panel tools, which is needed only where a test touches the chooser itself.
// Lock and reward tests can skip it, as the locks are set when the spa opens and a reward can be
// delivered straight to the view. The two points here are where the popup's watch and close
// buttons are tapped.
constexpr Vec2 kWatch{534, 207};
constexpr Vec2 kClose{730, 550};

// The hand spa with the chooser in (all eight panel tools done).
class HandSpaChooser : public ::testing::Test {
 protected:
  // Both settings must be in place before openHandSpa, because the locks are already decided when
  // it returns. LockManage is a global, so it is set on each call and no value carries over from
  // another test.
  void open(bool videoReady, int storedUnlock) {
    LockManage = videoReady;
    // Zero leaves the key unwritten, as on a first visit.
    if (storedUnlock != 0) h.store().setInt("HandSpaStrip", storedUnlock);
    view = openHandSpa(h);
    ASSERT_NE(view, nullptr);
  }
  void reachChooser() {
    for (int n = 1; n <= 8; ++n) useTool(h, *view, n);
    // Waits for the panel and the last tool to come to rest, since thumbnail centres read during a
    // slide would be out of date by the time of the tap.
    ASSERT_TRUE(h.advanceUntil(
        [&] {
          return view->Tool_No == 9 && view->Wex_Panel->numberOfRunningActions() == 0 &&
                 view->Tool_Sprite->numberOfRunningActions() == 0;
        },
        6));
  }
  // Visibility alone is not enough, because thumbnails change size while a page turns; one counts
  // only at nearly full scale. The list comes out in ascending order, so it can be compared with a
  // literal one.
  std::vector<int> shownDesigns() const {
    std::vector<int> shown;
    for (int d = 1; d <= View::kStrips; ++d)
      if (view->Wex_Thumb[d]->isVisible() && view->Wex_Thumb[d]->scaleX() > 0.99f)
        shown.push_back(d);
    return shown;
  }
  // Looks at the lock's own flag whatever page is showing, so designs 5 to 11 are counted even
  // while page 1 is up.
  std::vector<int> lockedDesigns() const {
    std::vector<int> locked;
    for (int d = 1; d <= View::kStrips; ++d)
      if (view->Wex_Lock[d]->isVisible()) locked.push_back(d);
    return locked;
  }
  bool popupOpen() const { return view->Watch_Popup_Layer->scaleX() > 0.99f; }

  GameHarness h;
  View* view = nullptr;
};

TEST_F(HandSpaChooser, TheArrowsTurnThroughThreePagesAndRestAtTheEnds) {
  open(false, 0);
  reachChooser();
  EXPECT_EQ(shownDesigns(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(view->Wex_Up->opacity(), 150);
  EXPECT_EQ(view->Wex_Down->opacity(), 255);

  h.tap(centreOf(*view->Wex_Up));
  EXPECT_EQ(view->Wex_Page, 1) << "up does nothing on page 1";

  h.tap(centreOf(*view->Wex_Down));
  EXPECT_EQ(view->Wex_Page, 2);
  h.advanceSeconds(0.3);
  // This tap comes 0.3 s after the accepted turn and is dropped; the 0.2 s that follows completes
  // the half second, so the next tap counts.
  h.tap(centreOf(*view->Wex_Down));
  EXPECT_EQ(view->Wex_Page, 2) << "a second turn within 0.5 s is ignored";
  h.advanceSeconds(0.2);
  EXPECT_EQ(shownDesigns(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(view->Wex_Up->opacity(), 255);

  h.tap(centreOf(*view->Wex_Down));
  EXPECT_EQ(view->Wex_Page, 3);
  h.advanceSeconds(0.6);
  EXPECT_EQ(shownDesigns(), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(view->Wex_Down->opacity(), 150);
  h.tap(centreOf(*view->Wex_Down));
  EXPECT_EQ(view->Wex_Page, 3) << "down does nothing on page 3";

  h.tap(centreOf(*view->Wex_Up));
  EXPECT_EQ(view->Wex_Page, 2);
  // Three turns were accepted: 1 to 2, 2 to 3 and 3 to 2. The taps at either end and the early one
  // were silent.
  EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 3);
}

struct LockCase {
  const char* name;
  bool videoReady;
  int storedUnlock;
  std::vector<int> locked;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in ::testing::Test a
// second time beside the fixture's own.
class HandSpaLocks : public HandSpaChooser, public ::testing::WithParamInterface<LockCase> {};

TEST_P(HandSpaLocks, DesignsThreeToElevenWaitForAVideoOnlyWhileOneCanBeWatched) {
  open(GetParam().videoReady, GetParam().storedUnlock);
  EXPECT_EQ(lockedDesigns(), GetParam().locked);
}

// Without a video nothing is locked. With one, only a stored value of exactly 1 opens the designs;
// 2 is treated like no unlock at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandSpaLocks,
    ::testing::Values(LockCase{"NoVideo", false, 0, {}},
                      LockCase{"VideoReady", true, 0, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
                      LockCase{"VideoReadyAndWatchedBefore", true, 1, {}},
                      LockCase{"VideoReadyAndAStrangeStoredValue", true, 2,
                               {3, 4, 5, 6, 7, 8, 9, 10, 11}}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(HandSpaChooser, ALockedDesignOpensThePopupAndClosePicksNothing) {
  open(true, 0);
  reachChooser();
  h.tap(centreOf(*view->Wex_Thumb[3]));
  EXPECT_FALSE(view->Tool_In_Hand);
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 9) << "eight tools and the locked design";
  h.advanceSeconds(0.6);
  EXPECT_TRUE(popupOpen());

  // Design 1 is never locked, so only the popup's shade can be what stops this touch.
  h.tap(centreOf(*view->Wex_Thumb[1]));
  EXPECT_FALSE(view->Tool_In_Hand) << "the shade catches touches behind the popup";

  h.tap(kClose);
  EXPECT_EQ(view->Popup_Btn_Tag, 2);
  h.advanceSeconds(0.5);
  EXPECT_FALSE(popupOpen());
  EXPECT_EQ(lockedDesigns().size(), 9u);
  // Closing must neither ask the host for a video nor leave a listener registered.
  EXPECT_TRUE(h.host().callsTo("RewardVideoAD").empty());
  EXPECT_EQ(quorvixRewardListener, nullptr);
}

TEST_F(HandSpaChooser, AWatchedVideoOpensEveryDesignForThisAndLaterVisits) {
  open(true, 0);
  reachChooser();
  h.tap(centreOf(*view->Wex_Thumb[4]));
  h.advanceSeconds(0.6);
  h.tap(kWatch);
  // Tapping watch registers the view as listener and calls the host once; the unlock, its storing
  // and the listener's removal are checked after the reward arrives.
  EXPECT_EQ(quorvixRewardListener, static_cast<QuorvixRewardListener*>(view));
  EXPECT_EQ(h.host().callsTo("RewardVideoAD").size(), 1u);
  h.advanceSeconds(0.5);
  h.deliverReward(Reward::Earned);
  EXPECT_TRUE(lockedDesigns().empty());
  EXPECT_EQ(h.store().getInt("HandSpaStrip", 0), 1);
  EXPECT_EQ(quorvixRewardListener, nullptr);

  // Design 4 was locked before, so laying it on hand 1 proves that it can really be used.
  layStrip(h, *view, 4, 1);
  EXPECT_EQ(view->Wex_Strip[1]->pictureFile(), "V1_WexUse_4.png");

  // The same harness keeps the same store and LockManage is still true, so only the stored 1 can
  // explain the missing locks.
  View* again = openHandSpa(h);
  ASSERT_NE(again, nullptr);
  // The helpers read the member `view`, which must follow the new screen.
  view = again;
  EXPECT_TRUE(lockedDesigns().empty()) << "the unlock is kept";
}

TEST_F(HandSpaChooser, ARewardEarnedWhileThePopupIsClosedStillUnlocks) {
  open(true, 0);
  // Registers the view directly, without popup or tap, so the reward alone has to do the
  // unlocking.
  Quorvix::setQuorvixRewardListener(view);
  h.deliverReward(Reward::Earned);
  EXPECT_TRUE(lockedDesigns().empty());
  EXPECT_EQ(h.store().getInt("HandSpaStrip", 0), 1);
}

TEST_F(HandSpaChooser, ARewardAfterTheListenerWasRemovedUnlocksNothing) {
  open(true, 0);
  Quorvix::setQuorvixRewardListener(view);
  Quorvix::removeQuorvixRewardListener();
  h.deliverReward(Reward::Earned);
  EXPECT_EQ(lockedDesigns().size(), 9u);
  EXPECT_EQ(h.store().getInt("HandSpaStrip", 0), 0);
}

TEST_F(HandSpaChooser, AFailedOrUnfinishedVideoLeavesTheLocks) {
  open(true, 0);
  Quorvix::setQuorvixRewardListener(view);
  h.deliverReward(Reward::FailedToLoad);
  h.deliverReward(Reward::Loaded);
  EXPECT_EQ(lockedDesigns().size(), 9u);
  EXPECT_EQ(h.store().getInt("HandSpaStrip", 0), 0);
}

}  // namespace
}  // namespace handspa_test
