// The two spas played one after the other: the hand spa opened from the
// carousel and played to its end, its next button through the loading screen
// into the fish spa, and the fish spa played to its own end.

#include <gtest/gtest.h>

#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/shell/Globals.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/fishspa/fishspa_play.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace {

using e2e_test::showing;
using game_test::GameHarness;

TEST(SpasEndToEnd, TheHandSpasNextButtonLeadsIntoTheFishSpaWhichPlaysToItsEnd) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  if (HasFatalFailure()) return;

  ASSERT_EQ(isSelectedLevel, 1);
  h.tap(e2e_test::kCarouselPicture);
  ASSERT_TRUE(h.advanceUntil([&h] { return handspa_test::runningHandSpa(h) != nullptr; }, 2));
  View_1_HandSpa* hands = handspa_test::runningHandSpa(h);
  h.advanceSeconds(handspa_test::kSettle);
  handspa_test::playToTheEnd(h, *hands);
  ASSERT_TRUE(h.advanceUntil(
      [&h] {
        return stn_View_1_HandSpa != nullptr && stn_View_1_HandSpa->nextButton()->isVisible();
      },
      4));
  h.advanceSeconds(1.0);

  h.tap(GameHarness::worldBox(*stn_View_1_HandSpa->nextButton()).center());
  ASSERT_TRUE(showing<Loading_AD>(h));
  EXPECT_EQ(isSelectedLevel, 2);
  ASSERT_TRUE(h.advanceUntil([&h] { return fishspa_test::runningFishSpa(h) != nullptr; }, 9))
      << "the loading screen opens the fish spa";
  View_2_FishSpa& fish = *fishspa_test::runningFishSpa(h);
  EXPECT_EQ(hnd_View_1_HandSpa[1], nullptr) << "the hand spa's handles went with it";
  EXPECT_EQ(stn_View_2_FishSpa, fish.controlPanel());
  h.advanceSeconds(fishspa_test::kPanelReady);

  ASSERT_TRUE(fishspa_test::playFishSpa(h, fish));
  ASSERT_TRUE(
      h.advanceUntil([&fish] { return fish.controlPanel()->nextButton()->isVisible(); }, 3));
  e2e_test::expectEveryFileThere(h);
}

}  // namespace
