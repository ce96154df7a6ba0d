// Every frame of the real game, drawn again only where it changed, is the frame
// drawn whole, byte for byte: a stretch of every screen and activity, played by
// finger, every frame compared.

#include <gtest/gtest.h>

#include <functional>

#include "game/frontend/NA_LevelScreen.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/dressup/dressup_fixture.h"
#include "tests/game/fishspa/fishspa_play.h"
#include "tests/game/handspa/handspa_fixture.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace {

using game_test::GameHarness;
using game_test::HarnessOptions;

void handSpa(GameHarness& h) {
  handspa_test::View& view = *handspa_test::openHandSpa(h);
  for (int tool = 1; tool <= 3; ++tool) handspa_test::useTool(h, view, tool);
  h.advanceSeconds(1);
}

// The ASSERT macros return from this helper alone. A failed step therefore cuts the stretch short,
// and it is the test's own HasFatalFailure check that stops the run.
void fishSpa(GameHarness& h) {
  View_2_FishSpa& view = *fishspa_test::openFishSpa(h);
  ASSERT_TRUE(fishspa_test::treatEveryCrack(h, view));
  ASSERT_TRUE(fishspa_test::wipeEveryDrop(h, view));
  ASSERT_TRUE(fishspa_test::makeCream(h, view));
  h.advanceSeconds(1);
}

void nailArt(GameHarness& h) {
  nailart_test::openPainting(h, 1);
  nailart_test::rubBand(h, nailart_test::kNailCentre.y - 60, nailart_test::kNailCentre.y + 60, 3);
  h.tap(nailart_test::kApplySingle);
  h.advanceSeconds(1.5);
}

void dressUp(GameHarness& h) {
  DressUp_View& view = *dressup_test::openDressUp(h);
  h.advanceSeconds(1.05);
  // Starts at 1 and stops short of kCategories, whose icon is tapped on its own below.
  for (int n = 1; n < DressUp_View::kCategories; ++n) dressup_test::changeCategory(h, view, n);
  dressup_test::tapIcon(h, view, DressUp_View::kCategories);
  h.advanceSeconds(3);  // the completion burst
}

void carouselAndExitPopup(GameHarness& h) {
  h.tap(e2e_test::kCarouselNext);
  h.advanceSeconds(1.5);
  h.back();
  h.advanceSeconds(2);
}

// One game plays the stretches in turn, so each helper starts from wherever the one before left
// the game. The order of the table matters: the second stretch, for instance, taps the carousel
// that the first one reaches.
TEST(RedrawEndToEnd, EveryFrameDrawnInPartIsTheFrameDrawnWhole) {
  struct Stretch {
    const char* name;
    std::function<void(GameHarness&)> play;
  };
  const Stretch stretches[] = {
      {"splash, title and carousel", e2e_test::reachCarousel},
      {"carousel and exit popup", carouselAndExitPopup},
      {"hand spa", handSpa},
      {"fish spa", fishSpa},
      {"nail art", nailArt},
      {"dress-up", dressUp},
  };
  HarnessOptions options;
  options.compareEveryFrame = true;
  GameHarness h(options);
  h.host().setAnswer("isLoadinterstitialAd", "YES");  // the splash hurries on
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.name);
    // Taken by value, because the counts run on through the whole game and only the difference
    // from this snapshot belongs to the stretch.
    const game_test::FrameCheck before = h.frameCheck();
    s.play(h);
    if (HasFatalFailure()) return;
    const game_test::FrameCheck& after = h.frameCheck();
    // Zero differing frames would also come out of a stretch that compared nothing or drew every
    // frame whole. The two lower bounds rule that out by asking for at least 61 frames compared
    // and 21 drawn in part.
    EXPECT_GT(after.compared - before.compared, 60u);
    EXPECT_GT(after.drawnInPart - before.drawnInPart, 20u);
    EXPECT_EQ(after.differing - before.differing, 0u)
        << "of " << after.compared - before.compared << ", the first at engine frame " << after.firstDiffering;
  }
}

}  // namespace
