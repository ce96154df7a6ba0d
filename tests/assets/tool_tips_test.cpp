// Where a picture does its work: the point the game aims with (a probe offset
// from the touch, or the anchor) must be on the drawn tip, and the tip must be
// the picture's end in the direction it points, so a child aiming with the
// tip hits what the tip touches.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/pixel.h"
#include "engine/render/png.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;

struct Tip {
  const char* file;
  // The working point in the picture, from its bottom-left corner, y up.
  double x, y;
  // The way the tip points (unit, y up), for a tip inside the picture: nothing
  // is drawn beyond it that way. (0, 0) for a tip on the picture's edge.
  double dx, dy;
};

// Working points as the game places them:
//  hint hand: the anchor (0.0, 0.87) is the fingertip, pointing left;
//  dryer: the nozzle 200 right and 70 up from the anchor (0.2, 0) of 260 x 200;
//  syringe: 85 left and 120 below its centre once turned 30 degrees, that is
//    (-13.6, -146.4) from the centre of 120 x 310 unturned, needle pointing down
//    and a little left;
//  fish bowl: its anchor (0.5, 0), the bowl's foot;
//  towel: 100 above its anchor (0.5, 0), where the towel is folded;
//  wind cup: 20 above its anchor (0.5, 0), inside the glass.
const Tip kTips[] = {
    {"Hand_Indication.png", 0.0 * 140, 0.87 * 120, 0, 0},
    {"V1_HS_UseTool_2.png", 0.2 * 260 + 200, 70, 0, 0},
    {"V2_FV_UseTool_4.png", 60 - 13.6, 155 - 146.4, -0.0926, -0.9957},
    {"V2_FV_UseTool_1.png", 75, 0, 0, 0},
    {"V2_FV_UseTool_2.png", 80, 100, 0, 0},
    {"V2_FV_UseTool_5.png", 70, 20, 0, 0},
};

unsigned alphaAt(const engine::Bitmap& b, double x, double y) {
  const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(b.height() - 1 - y));
  if (px < 0 || py < 0 || px >= b.width() || py >= b.height()) return 0;
  return engine::alphaOf(b.at(px, py));
}

// Anything drawn within `radius` of (x, y).
bool drawnNear(const engine::Bitmap& b, double x, double y, double radius) {
  for (double oy = -radius; oy <= radius; ++oy)
    for (double ox = -radius; ox <= radius; ++ox)
      if (ox * ox + oy * oy <= radius * radius && alphaAt(b, x + ox, y + oy) > 0) return true;
  return false;
}

class ToolTip : public ::testing::TestWithParam<Tip> {};

TEST_P(ToolTip, TheWorkingPointIsOnTheDrawnTip) {
  const Tip& t = GetParam();
  const engine::Bitmap b = engine::loadPng((kAssets / t.file).string());
  ASSERT_FALSE(b.empty());
  EXPECT_TRUE(drawnNear(b, t.x, t.y, 6)) << "nothing drawn at the working point";
  if (t.dx == 0 && t.dy == 0) return;
  // Past the tip, in the way it points (and a little to either side), the picture is clear.
  for (double along = 10; along < 400; along += 2)
    for (double side = -8; side <= 8; side += 2) {
      const double x = t.x + t.dx * along - t.dy * side, y = t.y + t.dy * along + t.dx * side;
      EXPECT_EQ(alphaAt(b, x, y), 0u) << "drawn beyond the tip at " << x << ", " << y;
      if (alphaAt(b, x, y) != 0) return;
    }
}

void PrintTo(const Tip& t, std::ostream* os) { *os << t.file; }

INSTANTIATE_TEST_SUITE_P(Tools, ToolTip, ::testing::ValuesIn(kTips),
                         [](const ::testing::TestParamInfo<Tip>& info) {
                           const std::string f = info.param.file;
                           return f.substr(0, f.find('.'));
                         });

}  // namespace
}  // namespace assets_test
