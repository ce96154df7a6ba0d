// Where a picture does its work: the point the game aims with (a probe offset
// from the touch, or the anchor) must be on the drawn tip, so a child aiming
// with the tip hits what the tip touches.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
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
};

// Working points as the game places them:
//  hint hand: the anchor (0.0, 0.87) is the fingertip, pointing left;
//  dryer: the nozzle 200 right and 70 up from the anchor (0.2, 0) of 260 x 200;
//  hand spa remover, clipper, brushes and cream: their probe offsets from the
//    anchors the hand spa gives them;
//  syringe: 85 left and 147 below its centre once turned 30 degrees (on the
//    spot where it is held to inject), that is 170 straight below the centre
//    of 120 x 344 unturned, the needle pointing down;
//  fish bowl: its anchor (0.5, 0), the bowl's foot;
//  towel: 100 above its anchor (0.5, 0), where the towel is folded;
//  wind cup: 20 above its anchor (0.5, 0), inside the glass.
const Tip kTips[] = {
    {"Hand_Indication.png", 0.0 * 140, 0.87 * 120},
    {"V1_HS_UseTool_2.png", 0.2 * 260 + 200, 70},
    {"V1_HS_UseTool_4.png", 0.5 * 130, 50},
    {"V1_HS_UseTool_5.png", 0.5 * 110, 0.5 * 180 + 50},
    {"V1_HS_UseTool_6.png", 0.5 * 160 + 30, 0.5 * 220 + 70},
    {"V1_HS_UseTool_7.png", 0.2 * 200 + 130, 0.6 * 150 - 30},
    {"V1_HS_UseTool_8.png", 0.7 * 200 - 90, 0.7 * 200 - 60},
    {"V2_FV_UseTool_4.png", 60, 172 - 170},
    {"V2_FV_UseTool_1.png", 75, 0},
    {"V2_FV_UseTool_2.png", 80, 100},
    {"V2_FV_UseTool_5.png", 70, 20},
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
}

void PrintTo(const Tip& t, std::ostream* os) { *os << t.file; }

INSTANTIATE_TEST_SUITE_P(Tools, ToolTip, ::testing::ValuesIn(kTips),
                         [](const ::testing::TestParamInfo<Tip>& info) {
                           const std::string f = info.param.file;
                           return f.substr(0, f.find('.'));
                         });

}  // namespace
}  // namespace assets_test
