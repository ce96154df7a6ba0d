// The fish spa played from launch: splash, title, the carousel's second
// picture, the six tools and the cream by finger, the celebration, and the
// next button through the loading screen towards the nail studio.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/nailart/Nail_Art_View.h"
#include "game/shell/Globals.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

using e2e_test::inOrder;
using e2e_test::showing;

// Drives the game by taps and simulated time from launch to the nail studio, and judges it by what
// the harness recorded: host calls, sounds and the screen now showing. The logs only grow, so
// their length is noted before a tap and the later check reads only what came after it. Each stage
// starts from the state the one before left, so the steps can't be reordered.
TEST(FishSpaEndToEnd, FromLaunchThroughEveryToolToTheLoadingScreenAfterIt) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  // A failed ASSERT inside reachCarousel returns only from that helper, so the test has to stop
  // itself here.
  if (HasFatalFailure()) return;

  h.tap(e2e_test::kCarouselNext);
  ASSERT_EQ(isSelectedLevel, 2);
  h.advanceSeconds(1.05);
  const std::size_t beforeSpa = h.hostMethods().size();
  h.tap(e2e_test::kCarouselPicture);
  ASSERT_TRUE(h.advanceUntil([&h] { return runningFishSpa(h) != nullptr; }, 2));
  View_2_FishSpa& view = *runningFishSpa(h);
  const std::vector<std::string> host = h.hostMethods();
  EXPECT_TRUE(inOrder(
      {host.begin() + static_cast<long>(beforeSpa), host.end()},
      {"interstitialAd", "rectangleBannerHide", "bannerAdTop", "showIconAd", "bannerHeight"}))
      << "an interstitial on the way in, then the spa's own banners";
  h.advanceSeconds(kPanelReady);

  ASSERT_TRUE(playFishSpa(h, view));
  h.advanceSeconds(2.5);
  // inOrder lets other sounds come between, so this proves the sequence but not how often a sound
  // played; the stars are therefore counted separately below.
  EXPECT_TRUE(
      inOrder(h.effectsPlayed(),
              {"tool_pick_up.mp3", "Popup_close.mp3", "bubbling sound.mp3", "Fish_eat_carrot.mp3",
               "character give star.mp3", "MP_towel rub.mp3", "MIx_stir.mp3", "Fillt_jar.mp3",
               "close_bottle_lid.mp3", "cream apply.mp3", "injection.mp3", "ouch.mp3",
               "na_windcup.mp3", "na_stress_ball.mp3", "View_Complete_Sfx.mp3"}));
  EXPECT_EQ(timesPlayed(h, "character give star.mp3"), 6) << "one star per tool";

  engine::PictureMenuItem* next = view.controlPanel()->nextButton();
  ASSERT_TRUE(next->isVisible());
  const std::size_t callsBeforeNext = h.hostMethods().size();
  // The tap point comes from the button's own box, so it follows the button if the layout moves.
  h.tap(GameHarness::worldBox(*next).center());
  EXPECT_EQ(isSelectedLevel, 3);
  ASSERT_TRUE(showing<Loading_AD>(h));
  // Read before time moves on, while the tap's sound is still the last one.
  EXPECT_EQ(h.effectsPlayed().back(), "button_tap_new.mp3");
  h.advanceSeconds(8);
  const std::vector<std::string> all = h.hostMethods();
  EXPECT_TRUE(inOrder({all.begin() + static_cast<long>(callsBeforeNext), all.end()},
                      {"hideBanner", "interstitialAd"}))
      << "the banner goes and an interstitial shows on the way out";
  EXPECT_TRUE(showing<Nail_Art_View>(h)) << "the loading screen opens the nail studio";
  // Left to the end so that it covers the logs of the whole run, the nail studio's opening
  // included.
  e2e_test::expectEveryFileThere(h);
}

}  // namespace
}  // namespace fishspa_test
