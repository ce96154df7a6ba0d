// The hand spa with pictures, particle descriptions and sounds missing or
// broken, and touches thrown at it anywhere at any time: nothing crashes, the
// lost pieces show nothing with their log line, and the spa plays to its end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/services/files.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

namespace fs = std::filesystem;

// The generated assets seen through a directory of links, without `missing` and with
// `broken` holding bytes that are no picture or description at all.
class DamagedAssets {
 public:
  DamagedAssets(const fs::path& from, const std::vector<std::string>& missing,
                const std::vector<std::string>& broken)
      : dir_(fs::temp_directory_path() / ("handspa_assets_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      const std::string name = entry.path().filename().string();
      if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
      if (std::find(broken.begin(), broken.end(), name) != broken.end()) {
        std::ofstream(dir_ / name, std::ios::binary) << "\x89PNG\r\n garbage <plist";
        continue;
      }
      fs::create_symlink(entry.path(), dir_ / name);
    }
  }
  ~DamagedAssets() { fs::remove_all(dir_); }
  std::string path() const { return dir_.string() + "/"; }

 private:
  fs::path dir_;
};

const std::vector<std::string> kMissing = {
    "V1_polish_3.png", "V1_NailCut_7.png", "V1_PanalThumb_2.png", "V1_HS_UseTool_1.png",
    "CloseNormal.png", "V1_WexUse_1.png",  "bubbleBath.plist",    "dryer.mp3"};
const std::vector<std::string> kBroken = {"V1_Yellow_4.png", "DryerParticle.plist",
                                          "V1_waxCream.png"};

TEST(HandSpaBadInput, LostAndBrokenFilesShowNothingAndTheSpaStillPlaysToItsEnd) {
  GameHarness h;
  const std::string assets = h.files().assetSearchPath().front();
  DamagedAssets damaged(assets, kMissing, kBroken);
  h.files().setAssetSearchPath({damaged.path()});
  View* view = openHandSpa(h);
  ASSERT_NE(view, nullptr);

  for (const std::string& file : {std::string("V1_polish_3.png"), std::string("V1_Yellow_4.png")}) {
    long lines = 0;
    for (const std::string& line : h.logLines())
      if (line.find(file) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << file << " is named once, when its overlay is made";
  }
  EXPECT_TRUE(view->Polish[3]->picture()->bitmap().empty()) << "the lost overlay shows nothing";
  EXPECT_GT(view->Polish[3]->contentSize().width, 0) << "at the size the asset index gives it";

  playToTheEnd(h, *view);
  ASSERT_TRUE(h.advanceUntil([&] { return view->Tool_No == 12; }, 3));
}

// Touches at wild places, a dozen moves in some frames, downs and lifts mixed.
void storm(GameHarness& h, int frames) {
  const Vec2 wild[] = {{-300, 400}, {2000, -50}, {512, 384}, {130, 586}, {1e6f, 1e6f}, {0, 0}};
  for (int f = 0; f < frames; ++f) {
    const Vec2 p = wild[f % 6];
    if (f % 3 == 0) h.touchDown(p);
    for (int m = 0; m < 12; ++m)
      h.engine().queueTouch(engine::TouchPhase::Move, 0, h.toFrame(p + Vec2{float(m), 0}));
    h.touchMove(p);
    if (f % 3 == 2) h.touchUp(p);
  }
  h.touchUp({0, 0});
}

TEST(HandSpaBadInput, TouchesAnywhereAtAnyTimeNeverLoseAToolNorStopTheFlow) {
  GameHarness h;
  View* view = openHandSpa(h, false);
  ASSERT_NE(view, nullptr);
  storm(h, 90);  // through the build and the panel coming in

  playToTheEnd(h, *view, [&](int step) {
    storm(h, 30);
    ASSERT_TRUE(
        h.advanceUntil([&] { return view->Tool_Sprite->numberOfRunningActions() == 0; }, 8));
    EXPECT_FALSE(view->Tool_In_Hand) << "after step " << step;
    EXPECT_TRUE(!view->Tool_Sprite->isVisible() || view->Tool_Sprite->position() == View::kParked)
        << "the tool is home after step " << step;
  });
  storm(h, 30);
  ASSERT_TRUE(h.advanceUntil([&] { return view->Tool_No == 12; }, 4));
}

}  // namespace
}  // namespace handspa_test
