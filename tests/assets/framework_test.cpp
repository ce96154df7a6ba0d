// The generator's framework: a picture cut from the design sheet must land
// where the game puts it, a name made twice or with a path in it is refused,
// and files a previous run made but this one does not are removed, nothing else.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/png_check.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using namespace assetgen;

int alphaAt(const Canvas& c, int col, int row) {
  cairo_surface_flush(c.surface());
  const unsigned char* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  std::uint32_t px;
  std::memcpy(&px, data + row * stride + col * 4, 4);
  return static_cast<int>(px >> 24);
}

// One opaque design pixel whose bottom-left corner is at design (x, y).
void designPixel(Sheet& s, double x, double y) {
  const Point p = Sheet::at(x, y + 1);
  cairo_rectangle(s.cr(), p.x, p.y, 1, 1);
  fill(s.cr(), rgb(0xff0000));
}

struct CutCase {
  const char* what;
  double x, y;       // sprite position
  int w, h;          // sprite size
  Point anchor;
  double dotX, dotY; // design pixel drawn on the sheet
  int col, row;      // where it must appear in the cut picture (row from the top)
};

TEST(DesignSheet, CutPutsEachDesignPixelWhereTheSpriteShowsIt) {
  const CutCase cases[] = {
      {"centre anchor", 615, 404, 460, 720, {0.5, 0.5}, 615, 404, 230, 359},
      {"bottom-left corner", 615, 404, 460, 720, {0.5, 0.5}, 385, 44, 0, 719},
      {"top-right corner", 615, 404, 460, 720, {0.5, 0.5}, 844, 763, 459, 0},
      {"fingertip anchor", 300, 200, 140, 120, {0.0, 0.87}, 300, 200, 0, 15},
      {"foot anchor", 512, 100, 70, 100, {0.5, 0.0}, 512, 100, 35, 99},
      {"hanging off the screen bottom", 512, 20, 100, 200, {0.5, 0.5}, 512, -60, 50, 179},
      {"hanging off the screen's right", 1000, 300, 100, 100, {0.5, 0.5}, 1040, 300, 90, 49},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet sheet;
    designPixel(sheet, c.dotX, c.dotY);
    const Canvas piece = sheet.cut(c.x, c.y, c.w, c.h, c.anchor);
    ASSERT_EQ(piece.width(), c.w);
    ASSERT_EQ(piece.height(), c.h);
    EXPECT_EQ(alphaAt(piece, c.col, c.row), 255);
    if (c.col + 2 < c.w) {
      EXPECT_EQ(alphaAt(piece, c.col + 2, c.row), 0);
    }
    if (c.row >= 2) {
      EXPECT_EQ(alphaAt(piece, c.col, c.row - 2), 0);
    }
  }
}

TEST(DesignSheet, CanvasAnchorMatchesTheEngineConvention) {
  const Canvas c(140, 120);
  EXPECT_DOUBLE_EQ(c.anchor(0.0, 0.87).y, 120 * 0.13);
  EXPECT_DOUBLE_EQ(c.anchor(0.5, 0.0).x, 70);
  EXPECT_DOUBLE_EQ(c.anchor(0.5, 0.0).y, 120);
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process and test: other build trees run these tests too.
    root_ = fs::temp_directory_path() /
            ("assetgen_framework_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    dir_ = root_ / "assets";
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(root_); }
  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
  fs::path root_, dir_;
};

Asset plain(const char* file) {
  return picture(file, "test", 4, 4, [](Canvas&) {});
}

AssetList familyA() { return {plain("same.png"), plain("a.png")}; }
AssetList familyB() { return {plain("same.png"), plain("../escape.png"), plain("sub/dir.png"), plain("b.png")}; }
const bool registeredA = registerFamily("test/a", &familyA);
const bool registeredB = registerFamily("test/b", &familyB);

TEST(Collect, RefusesNamesMadeTwiceOrWithAPathAndKeepsTheRest) {
  std::vector<Listed> assets;
  EXPECT_FALSE(collectAssets(assets));
  std::vector<std::string> names;
  for (const Listed& l : assets) names.push_back(l.family + ":" + l.asset.file);
  EXPECT_EQ(names, (std::vector<std::string>{"test/a:same.png", "test/a:a.png", "test/b:b.png"}));
}

TEST_F(TempDir, StaleFilesOfTheLastRunGoAndNothingElse) {
  for (const char* f : {"kept.png", "gone.png", "never_listed.png"}) touch(dir_ / f);
  touch(root_ / "outside.png");
  {
    std::ofstream m(dir_ / kManifestName);
    m << "kept.png\tpicture\t4\t4\tx\tx\n"
      << "gone.png\tpicture\t4\t4\tx\tx\n"
      << "../outside.png\tpicture\t4\t4\tx\tx\n";
  }
  removeStale(dir_, {Listed{"f", plain("kept.png")}});
  EXPECT_TRUE(fs::exists(dir_ / "kept.png"));
  EXPECT_FALSE(fs::exists(dir_ / "gone.png"));
  EXPECT_TRUE(fs::exists(dir_ / "never_listed.png")) << "only files a run listed are removed";
  EXPECT_TRUE(fs::exists(root_ / "outside.png")) << "a path in the manifest is never followed";
}

TEST_F(TempDir, SavedPicturesHaveTheirSizeInTheHeader) {
  const Canvas c(30, 20);
  ASSERT_TRUE(c.save(dir_ / "p.png"));
  EXPECT_EQ(readPngSize(dir_ / "p.png").width, 30);
  EXPECT_EQ(readPngSize(dir_ / "p.png").height, 20);
  touch(dir_ / "not.png");
  EXPECT_EQ(readPngSize(dir_ / "not.png").width, 0);
}

}  // namespace
}  // namespace assets_test
