// The dress-up played from launch: splash, title, carousel to activity 4,
// every category changed by finger, the celebration, and out through the exit
// popup back to the carousel.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace dressup_test {
namespace {

using engine::Vec2;

constexpr Vec2 kMenuButton{964, 662};
constexpr Vec2 kYes{955, 600};

using e2e_test::kCarouselNext;
using e2e_test::kCarouselPicture;
using e2e_test::showing;

TEST(DressUpEndToEnd, FromLaunchThroughEveryCategoryAndBackToTheCarousel) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  if (HasFatalFailure()) return;

  ASSERT_EQ(isSelectedLevel, 1);
  for (int level = 2; level <= 4; ++level) {
    h.tap(kCarouselNext);
    ASSERT_EQ(isSelectedLevel, level);
    h.advanceSeconds(1.05);
  }
  h.tap(kCarouselPicture);
  ASSERT_TRUE(h.advanceUntil([&h] { return runningDressUp(h) != nullptr; }, 2));
  DressUp_View& view = *runningDressUp(h);
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 1u) << "asked for on the way in";
  h.advanceSeconds(1.05);

  for (int n = 1; n <= DressUp_View::kCategories; ++n) {
    EXPECT_FALSE(view.celebrated()) << "before category " << n;
    changeCategory(h, view, n);
    EXPECT_EQ(wearing(view, n), itemPicture(n, 2)) << n;
  }
  EXPECT_TRUE(view.item(5)->isVisible());
  h.advanceSeconds(1.0);
  EXPECT_TRUE(view.celebrated());
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 1);
  ASSERT_NE(view.hintLayer()->activityBurst(), nullptr);
  EXPECT_TRUE(view.hintLayer()->activityBurst()->isActive());
  EXPECT_FALSE(view.controlPanel()->nextButton()->isVisible());

  h.tap(kMenuButton);
  ASSERT_NE(h.findFirst<Exit_PopUp_Ad_View>(), nullptr);
  EXPECT_EQ(open_check, 1);
  h.tap(kYes);
  EXPECT_TRUE(showing<NA_LevelScreen>(h));
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(h.engine().scenes().isPaused());
  EXPECT_EQ(isSelectedLevel, 4) << "the carousel opens on the dress-up again";
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 2u) << "and once on the way out";

  e2e_test::expectEveryFileThere(h);
}

}  // namespace
}  // namespace dressup_test
