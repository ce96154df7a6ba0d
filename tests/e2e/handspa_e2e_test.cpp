// The hand spa played from launch: splash, title, the carousel's first
// picture, the ten tools by finger, the completion burst, the next button and
// the loading screen that leads on to the fish spa.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

// Plays the hand spa by taps and simulated time from launch until the loading screen has given way
// to the next activity. The harness's host calls and sounds are copied at each stage and cut at a
// length noted earlier, so a check sees only its own stage. The view and the global handles are
// read while the spa is still running, before the tap on this point leaves it.
constexpr Vec2 kNext{964, 518};

using e2e_test::inOrder;
using e2e_test::kCarouselPicture;
using e2e_test::showing;

// Used only for failure messages: it puts the recorded names on one line, so a wrong order can be
// read from the test's output.
std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += s + " ";
  return out;
}

TEST(HandSpaEndToEnd, FromLaunchThroughEveryToolToTheLoadingScreen) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  // The ASSERTs in reachCarousel end only that helper; without this check the test would go on
  // from the wrong screen.
  if (HasFatalFailure()) return;

  ASSERT_EQ(isSelectedLevel, 1);
  const std::size_t hostCallsBefore = h.hostMethods().size();
  h.tap(kCarouselPicture);
  ASSERT_TRUE(h.advanceUntil([&h] { return runningHandSpa(h) != nullptr; }, 2));
  View& view = *runningHandSpa(h);
  const std::vector<std::string> methods = h.hostMethods();
  // With 12 calls before the tap and 15 now, this keeps entries 12 to 14. The earlier length must
  // come from the same log, or the range would be wrong.
  const std::vector<std::string> onTheWayIn(methods.begin() + hostCallsBefore, methods.end());
  EXPECT_TRUE(inOrder(onTheWayIn, {"interstitialAd", "rectangleBannerHide", "bannerAdTop"}))
      << joined(onTheWayIn);
  h.advanceSeconds(kSettle);

  const std::size_t soundsBefore = h.effectsPlayed().size();
  playToTheEnd(h, view);
  // playToTheEnd can return before Tool_No reaches 12, so the test allows up to 3 more seconds
  // before it looks at the burst and the next button.
  ASSERT_TRUE(h.advanceUntil([&] { return view.Tool_No == 12; }, 3));
  h.advanceSeconds(0.3);
  // Fatal on null, because the next line calls through this pointer.
  ASSERT_NE(hnd_View_1_HandSpa[1]->activityBurst(), nullptr);
  EXPECT_TRUE(hnd_View_1_HandSpa[1]->activityBurst()->isActive());
  EXPECT_TRUE(stn_View_1_HandSpa->nextButton()->isVisible());

  const std::vector<std::string> played = h.effectsPlayed();
  const std::vector<std::string> sounds(played.begin() + soundsBefore, played.end());
  // Each name must be matched by a later sound than the one before it, so repeated names need
  // repeated plays. Sounds not listed are skipped over.
  EXPECT_TRUE(inOrder(
      sounds, {"tool_pick_up.mp3",        "water_bowl.mp3",          "fix_success.mp3",
               "character give star.mp3", "tool_pick_up.mp3",        "dryer.mp3",
               "Tool_Exit.mp3",           "character give star.mp3", "tool_pick_up.mp3",
               "creamrubbing.mp3",        "character give star.mp3", "tool_pick_up.mp3",
               "Nailpolish_remover.mp3",  "character give star.mp3", "tool_pick_up.mp3",
               "nail_clipper.mp3",        "character give star.mp3", "tool_pick_up.mp3",
               "nail_Yellowbrush.mp3",    "character give star.mp3", "tool_pick_up.mp3",
               "Nailpolish_remover.mp3",  "character give star.mp3", "tool_pick_up.mp3",
               "cream apply.mp3",         "Panel_Entry.mp3",         "character give star.mp3",
               "tool_pick_up.mp3",        "Sticker_Puct.mp3",        "tool_pick_up.mp3",
               "Sticker_Puct.mp3",        "clock_ticking.mp3",       "Sticker_Pick.mp3",
               "Sticker_Pick.mp3",        "character give star.mp3", "View_Complete_Sfx.mp3"}))
      << joined(sounds);
  // The list above names the clipper once, which a single play would satisfy; only this count
  // shows all ten.
  EXPECT_EQ(timesPlayed(h, "nail_clipper.mp3"), 10);
  // The list above holds this sound nine times too, so the exact count rules out any extra star.
  EXPECT_EQ(timesPlayed(h, "character give star.mp3"), 9) << "eight tools and the end";

  h.advanceSeconds(1.0);
  // Noted after the wait and right before the tap, so calls made while the spa was still running
  // don't count as the way out.
  const std::size_t callsBeforeNext = h.hostMethods().size();
  h.tap(kNext);
  ASSERT_TRUE(showing<Loading_AD>(h));
  const std::vector<std::string> all = h.hostMethods();
  const std::vector<std::string> onTheWayOut(all.begin() + callsBeforeNext, all.end());
  EXPECT_TRUE(inOrder(onTheWayOut, {"hideBanner", "interstitialAd"})) << joined(onTheWayOut);
  EXPECT_EQ(isSelectedLevel, 2);
  h.advanceSeconds(8);
  // The spa is no longer running by now, so view must not be used from here on.
  EXPECT_EQ(runningHandSpa(h), nullptr) << "the loading screen leads on to activity 2";

  // Checked last, so that files asked for during the loading screen and after it count too.
  e2e_test::expectEveryFileThere(h);
}

}  // namespace
}  // namespace handspa_test
