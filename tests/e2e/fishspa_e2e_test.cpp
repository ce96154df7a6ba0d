// The fish spa played from launch: splash, title, the carousel's second
// picture, the six tools and the cream by finger, the celebration, and the
// next button through the loading screen towards the nail studio.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/shell/Globals.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

constexpr Vec2 kTitlePlay{902, 292};
constexpr Vec2 kCarouselNext{853, 398};
constexpr Vec2 kCarouselPicture{512, 413};

template <class Screen>
bool showing(const GameHarness& h) {
  return dynamic_cast<Screen*>(h.screen()) != nullptr;
}

// True when `wanted` occurs in `seen` in this order (other entries may come between).
bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
  auto at = seen.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, seen.end(), w);
    if (at == seen.end()) return false;
    ++at;
  }
  return true;
}

// Every picture, effect and sound on the way was there to load.
void expectNothingMissing(GameHarness& h) {
  for (const std::string& line : h.logLines())
    EXPECT_EQ(line.find(": no file "), std::string::npos) << line;
  for (const engine::AudioCall& call : h.audio().calls()) {
    if (call.file.empty()) continue;
    EXPECT_FALSE(h.files().resolve(call.file).empty()) << call.file;
  }
}

TEST(FishSpaEndToEnd, FromLaunchThroughEveryToolToTheLoadingScreenAfterIt) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  ASSERT_TRUE(waitFor(
      h, [&h] { return showing<NA_Main_Screen>(h); }, 15));
  h.advanceSeconds(1.1);
  h.tap(kTitlePlay);
  ASSERT_TRUE(waitFor(
      h, [&h] { return showing<NA_LevelScreen>(h); }, 3));
  ASSERT_TRUE(waitFor(
      h, [&h] { return !h.engine().scenes().fade().has_value(); }, 2));
  h.advanceSeconds(1.1);

  h.tap(kCarouselNext);
  ASSERT_EQ(isSelectedLevel, 2);
  h.advanceSeconds(1.05);
  const std::size_t beforeSpa = h.hostMethods().size();
  h.tap(kCarouselPicture);
  ASSERT_TRUE(waitFor(
      h, [&h] { return runningFishSpa(h) != nullptr; }, 2));
  View_2_FishSpa& view = *runningFishSpa(h);
  const std::vector<std::string> host = h.hostMethods();
  EXPECT_TRUE(inOrder(
      {host.begin() + static_cast<long>(beforeSpa), host.end()},
      {"interstitialAd", "rectangleBannerHide", "bannerAdTop", "showIconAd", "bannerHeight"}))
      << "an interstitial on the way in, then the spa's own banners";
  h.advanceSeconds(kPanelReady);

  ASSERT_TRUE(playFishSpa(h, view));
  h.advanceSeconds(2.5);
  EXPECT_TRUE(
      inOrder(h.effectsPlayed(),
              {"tool_pick_up.mp3", "Popup_close.mp3", "bubbling sound.mp3", "Fish_eat_carrot.mp3",
               "character give star.mp3", "MP_towel rub.mp3", "MIx_stir.mp3", "Fillt_jar.mp3",
               "close_bottle_lid.mp3", "cream apply.mp3", "injection.mp3", "ouch.mp3",
               "na_windcup.mp3", "na_stress_ball.mp3", "View_Complete_Sfx.mp3"}));

  engine::PictureMenuItem* next = view.controlPanel()->nextButton();
  ASSERT_TRUE(next->isVisible());
  h.tap(GameHarness::worldBox(*next).center());
  EXPECT_EQ(isSelectedLevel, 3);
  ASSERT_TRUE(showing<Loading_AD>(h));
  EXPECT_EQ(h.effectsPlayed().back(), "button_tap_new.mp3");
  h.advanceSeconds(8);
  EXPECT_TRUE(showing<Loading_AD>(h)) << "the nail studio has no scene yet";
  expectNothingMissing(h);
}

}  // namespace
}  // namespace fishspa_test
