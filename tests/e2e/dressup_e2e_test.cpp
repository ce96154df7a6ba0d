// The dress-up played from launch: splash, title, carousel to activity 4,
// every category changed by finger, the celebration, and out through the exit
// popup back to the carousel; then the same with each of the pictures on the
// way in turn replaced by an empty file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/render/particle_node.h"
#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/GameApp.h"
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

// Launch, title, carousel to the dress-up, every category, the celebration, and out
// through the exit popup; `done` is set once the walk is back on the carousel.
void walkThroughTheDressUp(GameHarness& h, bool& done) {
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  if (::testing::Test::HasFatalFailure()) return;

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

  done = true;
}

TEST(DressUpEndToEnd, FromLaunchThroughEveryCategoryAndBackToTheCarousel) {
  GameHarness h;
  bool done = false;
  walkThroughTheDressUp(h, done);
  ASSERT_TRUE(done);
  e2e_test::expectEveryFileThere(h);
}

// The pictures the walk shows: of the front end's, the shell's (popups) and the dress-up's,
// the ones one plain walk loads.
std::vector<std::string> picturesOnTheWalk() {
  std::vector<std::string> candidates;
  std::ifstream index(std::string(SALON_ASSET_DIR) + "/" + kAssetIndexName);
  std::string line;
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    std::string file, kind, width, height, family;
    std::getline(fields, file, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, width, '\t');
    std::getline(fields, height, '\t');
    std::getline(fields, family, '\t');
    if (kind == "picture" && (family == "pictures/frontend" || family == "pictures/shell" ||
                              family == "pictures/dressup"))
      candidates.push_back(file);
  }
  engine::sharedTextureCache().dropAll();
  {
    GameHarness h;
    bool done = false;
    walkThroughTheDressUp(h, done);
  }
  std::vector<std::string> shown;
  for (const std::string& file : candidates)
    if (engine::sharedTextureCache().contains(file)) shown.push_back(file);
  engine::sharedTextureCache().dropAll();
  return shown;
}

// One unreadable picture must not stop a child: the walk still reaches its end, the picture
// is just not seen (its nodes keep their size, so a button without a face still answers).
class DressUpWithAnEmptyPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(DressUpWithAnEmptyPicture, TheWalkStillReachesTheCarousel) {
  const std::filesystem::path overlay =
      std::filesystem::temp_directory_path() / ("salon-e2e-empty-" + std::to_string(::getpid()));
  std::filesystem::create_directories(overlay);
  std::ofstream(overlay / GetParam()).flush();
  engine::sharedTextureCache().dropAll();
  {
    GameHarness h({.launch = false});
    std::vector<std::string> folders = h.files().assetSearchPath();
    folders.insert(folders.begin(), overlay.string());
    h.files().setAssetSearchPath(folders);
    h.launch();
    bool done = false;
    walkThroughTheDressUp(h, done);
    EXPECT_TRUE(done);
    bool refused = false;
    for (const std::string& line : h.logLines()) refused |= line.find(GetParam()) != std::string::npos;
    EXPECT_TRUE(refused) << "the empty " << GetParam() << " was read and refused";
  }
  engine::sharedTextureCache().dropAll();
  std::filesystem::remove_all(overlay);
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (const char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachPicture, DressUpWithAnEmptyPicture,
                         ::testing::ValuesIn(picturesOnTheWalk()), testName);

}  // namespace
}  // namespace dressup_test
