// The two spas played one after the other: the hand spa opened from the
// carousel and played to its end, its next button through the loading screen
// into the fish spa, and the fish spa played to its own end.

#include <gtest/gtest.h>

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
#include "tests/game/handspa/handspa_fixture.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr Vec2 kTitlePlay{902, 292};
constexpr Vec2 kCarouselPicture{512, 413};

template <class Screen>
bool showing(const GameHarness& h) {
  return dynamic_cast<Screen*>(h.screen()) != nullptr;
}

TEST(SpasEndToEnd, TheHandSpasNextButtonLeadsIntoTheFishSpaWhichPlaysToItsEnd) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&h] { return showing<NA_Main_Screen>(h); }, 15));
  h.advanceSeconds(1.1);
  h.tap(kTitlePlay);
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&h] { return showing<NA_LevelScreen>(h); }, 3));
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&h] { return !h.engine().scenes().fade().has_value(); }, 2));
  h.advanceSeconds(1.1);
  ASSERT_EQ(isSelectedLevel, 1);
  h.tap(kCarouselPicture);
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&h] { return handspa_test::runningHandSpa(h) != nullptr; }, 2));
  View_1_HandSpa* hands = handspa_test::runningHandSpa(h);
  h.advanceSeconds(handspa_test::kSettle);
  handspa_test::playToTheEnd(h, *hands);
  ASSERT_TRUE(fishspa_test::waitFor(
      h,
      [&h] {
        return stn_View_1_HandSpa != nullptr && stn_View_1_HandSpa->nextButton()->isVisible();
      },
      4));
  h.advanceSeconds(1.0);

  h.tap(GameHarness::worldBox(*stn_View_1_HandSpa->nextButton()).center());
  ASSERT_TRUE(showing<Loading_AD>(h));
  EXPECT_EQ(isSelectedLevel, 2);
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&h] { return fishspa_test::runningFishSpa(h) != nullptr; }, 9))
      << "the loading screen opens the fish spa";
  View_2_FishSpa& fish = *fishspa_test::runningFishSpa(h);
  EXPECT_EQ(hnd_View_1_HandSpa[1], nullptr) << "the hand spa's handles went with it";
  EXPECT_EQ(stn_View_2_FishSpa, fish.controlPanel());
  h.advanceSeconds(fishspa_test::kPanelReady);

  ASSERT_TRUE(fishspa_test::playFishSpa(h, fish));
  ASSERT_TRUE(fishspa_test::waitFor(
      h, [&fish] { return fish.controlPanel()->nextButton()->isVisible(); }, 3));
  for (const std::string& line : h.logLines())
    EXPECT_EQ(line.find(": no file "), std::string::npos) << line;
  for (const engine::AudioCall& call : h.audio().calls()) {
    if (call.file.empty()) continue;
    EXPECT_FALSE(h.files().resolve(call.file).empty()) << call.file;
  }
}

}  // namespace
