/*
 * Walks one player's path through the real game: splash, title, carousel, back to the title,
 * carousel again, home, and out. Each step starts from the state the last one left, so the waits
 * and taps cannot be reordered. The global `isSelectedLevel` carries the choice from one carousel
 * visit to the next.
 */
#include <gtest/gtest.h>

#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/shell/Globals.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Vec2;

TEST(FrontEndFlow, FromLaunchThroughTheTitleToTheCarouselAndOut) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  ASSERT_TRUE(showing<Loding_Screen_Zembrix>(h));
  ASSERT_GT(secondsUntil(
                h, [&h] { return showing<NA_Main_Screen>(h); }, 10),
            0);

  // The title ignores input during its first second, so an earlier tap would be lost.
  h.advanceSeconds(1.1);
  h.tap({902, 292});
  ASSERT_GT(secondsUntil(
                h, [&h] { return showing<NA_LevelScreen>(h); }, 1.2),
            0);
  h.advanceSeconds(2.1);  // the fade, then the carousel's own first second
  EXPECT_EQ(h.findByPicture("NA_LS_Level_1.png")->position(), Vec2(512, 413));

  // This tap picks activity 2, which the second visit must then show at the centre, (512, 413).
  h.tap({853, 398});
  EXPECT_EQ(isSelectedLevel, 2);
  h.advanceSeconds(1.1);
  h.back();
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  h.advanceSeconds(2.1);
  h.tap({902, 292});
  ASSERT_GT(secondsUntil(
                h, [&h] { return showing<NA_LevelScreen>(h); }, 1.2),
            0);
  h.advanceSeconds(1.1);
  EXPECT_EQ(h.findByPicture("NA_LS_Level_2.png")->position(), Vec2(512, 413))
      << "the carousel opens on the activity chosen last";

  h.tap({61, 641});
  ASSERT_GT(secondsUntil(
                h, [&h] { return showing<NA_Main_Screen>(h); }, 0.6),
            0);
  h.advanceSeconds(2.1);
  h.back();
  EXPECT_TRUE(h.engine().scenes().hasEnded());
}

}  // namespace
}  // namespace frontend_test
