// The pictures as the engine's own PNG loader reads them, and the nail shapes
// as the stencils and masks the nail art screens use them for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/pixel.h"
#include "engine/render/png.h"
#include "tests/assets/expected.h"
#include "tests/assets/validate.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;

TEST(EnginePictures, EveryNamedPictureLoadsAtItsSize) {
  for (const auto& [family, table] : registeredTables())
    for (const Expected& e : table()) {
      if (fs::path(e.file).extension() != ".png") continue;
      const Check c = checkPng(kAssets / e.file);
      const engine::Bitmap b = engine::loadPng((kAssets / e.file).string());
      EXPECT_FALSE(b.empty()) << e.file;
      EXPECT_EQ(b.width(), c.width) << e.file;
      EXPECT_EQ(b.height(), c.height) << e.file;
    }
}

// The painting scene clips its polish to the nail at an alpha threshold of
// 0.99, so inside the nail every pixel must be fully opaque; around it the
// picture must be clear, or the polish and the saved nail would show a box.
TEST(EnginePictures, NailShapesAreOpaqueNailsOnClearGround) {
  constexpr unsigned kClip = 253;  // the first alpha at or above 0.99
  for (int n = 1; n <= 10; ++n) {
    const std::string file = "Nail_Shape_" + std::to_string(n) + ".png";
    SCOPED_TRACE(file);
    const engine::Bitmap b = engine::loadPng((kAssets / file).string());
    ASSERT_FALSE(b.empty());
    const int w = b.width(), h = b.height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(engine::alphaOf(b.at(x, y)), 0u) << "corner " << x << ", " << y;
    int inside = 0, rim = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned a = engine::alphaOf(b.at(x, y));
        if (a >= kClip) ++inside;
        else if (a > 0) ++rim;
      }
    EXPECT_GT(inside, w * h / 2) << "the nail fills most of its frame";
    EXPECT_LT(rim, inside / 50) << "only the outline's antialiasing is see-through";
    // A sticker slides along x 124 from 75 to 415 above the frame's bottom.
    for (int up = 75; up <= 415; up += 10)
      EXPECT_GE(engine::alphaOf(b.at(124, h - 1 - up)), kClip) << "sticker path at " << up;
  }
}

// Every dress-up item is cut at the girl's sprite box (it reaches 4 below the
// screen's top); an item that touches the box's edge was cut off there.
TEST(EnginePictures, DressUpItemsLieWhollyInsideTheGirlsBox) {
  for (int category = 1; category <= 7; ++category)
    for (int n = 1; n <= 10; ++n) {
      const std::string file = "DV_Ch_" + std::to_string(category) + "_" + std::to_string(n) + ".png";
      const engine::Bitmap b = engine::loadPng((kAssets / file).string());
      ASSERT_FALSE(b.empty()) << file;
      const int w = b.width(), h = b.height();
      int edge = 0;
      for (int x = 0; x < w; ++x) edge += (engine::alphaOf(b.at(x, 0)) > 0) + (engine::alphaOf(b.at(x, h - 1)) > 0);
      for (int y = 0; y < h; ++y) edge += (engine::alphaOf(b.at(0, y)) > 0) + (engine::alphaOf(b.at(w - 1, y)) > 0);
      EXPECT_EQ(edge, 0) << file << " is cut at its edge";
    }
}

}  // namespace
}  // namespace assets_test
