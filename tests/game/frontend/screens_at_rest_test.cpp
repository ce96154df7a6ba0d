// Each front-end screen at rest: every picture it means to show is loaded and
// lies wholly inside the window, and a screenshot of it is written for a
// person to look at (into screens/frontend/ beside the test program).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/shell/Globals.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Rect;

// Small pulses and hops may take a picture a few units past its resting box.
constexpr float kSlack = 12;

// The window is 1024 x 768 units with its origin in a corner. With the slack, a box may reach from
// -12 to 1036 across and from -12 to 780 up.
bool insideWindow(const Rect& box) {
  return box.minX() >= -kSlack && box.minY() >= -kSlack && box.maxX() <= 1024 + kSlack &&
         box.maxY() <= 768 + kSlack;
}

std::string shotPath(const std::string& name) {
  // Starts from the running program's own path, so the pictures land in the same place whatever
  // the working directory is. The link exists on Linux only; elsewhere `read_symlink` throws.
  const std::filesystem::path dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screens" / "frontend";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

// A failed count leaves this helper at once, so the pictures after it in the list go unchecked,
// but the calling test carries on.
void expectShown(GameHarness& h, const std::vector<std::string>& pictures) {
  for (const std::string& file : pictures) {
    const std::vector<engine::Node*> nodes = h.findAllByPicture(file);
    // Exactly one node may show the file: a picture added twice fails just as a missing one does.
    ASSERT_EQ(nodes.size(), 1u) << file;
    const engine::Node& node = *nodes.front();
    EXPECT_TRUE(node.isVisible()) << file;
    // A picture that did not load has no width, and its empty box could still pass the window test
    // below.
    EXPECT_GT(node.contentSize().width, 0) << file << " has no picture";
    EXPECT_TRUE(insideWindow(GameHarness::worldBox(node))) << file << " is not wholly on screen";
  }
}

// Passes when the screen has no bars or labels at all, so a test that relies on them has to count
// them itself.
void expectBarsAndLabelsOnScreen(GameHarness& h) {
  for (const engine::ProgressBar* bar : h.findAll<engine::ProgressBar>()) {
    EXPECT_GT(bar->contentSize().width, 0);
    EXPECT_TRUE(insideWindow(GameHarness::worldBox(*bar)));
  }
  for (const engine::Label* label : h.findAll<engine::Label>()) {
    // A label that is hidden or scaled to nothing is not part of the picture at rest, so its box
    // does not matter.
    if (!label->isVisible() || label->scaleX() == 0) continue;
    EXPECT_GT(label->contentSize().width, 0) << label->text() << ": no font";
    EXPECT_TRUE(insideWindow(GameHarness::worldBox(*label))) << label->text();
  }
}

TEST(ScreensAtRest, Splash) {
  GameHarness h;
  // No interstitial is reported ready, so the splash fills slowly and lasts 62.5 s. At 20 s it
  // stands at 29%, with its label in view.
  h.advanceSeconds(20);
  ASSERT_TRUE(showing<Loding_Screen_Zembrix>(h));
  expectShown(
      h, {"load_bg_2.png", "load_tittle.png", "load_progress_back.png", "load_loading_ani_1.png"});
  expectBarsAndLabelsOnScreen(h);
  EXPECT_TRUE(h.screenshot(shotPath("splash")));
}

TEST(ScreensAtRest, Title) {
  GameHarness h;
  h.host().setAnswer("isIconLoaded", "YES");
  showScreen<NA_Main_Screen>(h);
  h.advanceSeconds(3.5);
  expectShown(
      h, {"NA_MS_bg.png", "NA_MS_title_back.png", "NA_MS_fancy.png", "NA_MS_nail_art.png",
          "NA_MS_chair.png", "NA_MS_character.png", "NA_MS_table2.png", "NA_MS_upper_table.png",
          "NA_MS_playback.png", "NA_MS_play.png", "NA_MS_more_games.png", "Ad_frame_New.png"});
  EXPECT_TRUE(h.screenshot(shotPath("title")));
}

TEST(ScreensAtRest, ActivitySelect) {
  for (int level = 1; level <= 4; ++level) {
    GameHarness h;
    h.host().setAnswer("isIconLoaded", "YES");
    // The carousel opens on this activity, so it has to be set before the screen is built.
    isSelectedLevel = level;
    showScreen<NA_LevelScreen>(h);
    h.advanceSeconds(2);
    const std::string current = "NA_LS_Level_" + std::to_string(level) + ".png";
    expectShown(h, {"NA_LS_BG.png", "NA_btn_MoreGame.png", "NA_btn_home.png", current,
                    "NA_LS_next.png", "NA_LS_previous.png", "Ad_frame_New.png"});
    for (int other = 1; other <= 4; ++other) {
      if (other == level) continue;
      const std::string file = "NA_LS_Level_" + std::to_string(other) + ".png";
      // No slack here: the three other activities must not overlap the window at all.
      EXPECT_FALSE(GameHarness::worldBox(*h.findByPicture(file)).intersects({0, 0, 1024, 768}))
          << file << " should wait off-screen";
    }
    EXPECT_TRUE(h.screenshot(shotPath("select_" + std::to_string(level))));
  }
}

TEST(ScreensAtRest, Loading) {
  GameHarness h;
  h.host().setAnswer("isIconLoaded", "YES");
  // Level 0 opens no activity, so the loading screen cannot be replaced before the screenshot.
  isSelectedLevel = 0;
  showScreen<Loading_AD>(h);
  // The fill starts at 2.0 s and gains 2% every 0.1 s, so it is about half way here and both
  // labels are visible.
  h.advanceSeconds(4.5);
  expectShown(h, {"NA_MS_bg.png", "V1_Progress_Back.png", "Ad_frame_New.png"});
  expectBarsAndLabelsOnScreen(h);
  // Makes sure the label loop above had something to check.
  EXPECT_EQ(h.findAll<engine::Label>().size(), 2u);
  EXPECT_TRUE(h.screenshot(shotPath("loading")));
}

}  // namespace
}  // namespace frontend_test
