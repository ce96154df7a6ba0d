/*
 * Paints overlay boxes on a 1024 x 768 picture of one colour and probes single pixels. Boxes are
 * given in device frame pixels, so the expected places come from the ratio of the frame to the
 * picture. The caption test paints one box with and without a font and looks at where the two
 * pictures differ.
 */
#include "host/common/overlay_painter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace salon::host {
namespace {

constexpr engine::Pixel kGame = 0xff102030u;

engine::Bitmap gameFrame() {
  engine::Bitmap frame(1024, 768);
  frame.mutView().fill(kGame);
  return frame;
}

TEST(OverlayPainter, BoxesLandWhereTheFramePixelsSayOnTheWindowSizedPicture) {
  engine::Bitmap frame = gameFrame();
  OverlayPainter painter;  // no font: boxes only
  // A 2048 x 1536 device: every frame pixel is half a picture pixel.
  painter.paint(frame.mutView(), {2048, 1536},
                {{Overlay::Kind::TopBanner, 0, 0, 2048, 90, false},
                 {Overlay::Kind::IconAd, 1000, 1000, 200, 100, false}});
  // The banner covers rows 0 to 44, so row 20 is its fill, clear of the border.
  const engine::Pixel banner = frame.at(512, 20);
  EXPECT_NE(banner, kGame);
  EXPECT_EQ(frame.at(512, 44), 0xffffffffu) << "the banner's lower border";
  EXPECT_EQ(frame.at(512, 45), kGame) << "45 picture rows for 90 frame pixels";
  EXPECT_NE(frame.at(550, 525), kGame);
  EXPECT_NE(frame.at(550, 525), banner) << "each kind has its own colour";
  // Halved, the icon covers columns 500 to 599 and rows 500 to 549; these four probes lie just
  // outside its sides.
  EXPECT_EQ(frame.at(499, 525), kGame);
  EXPECT_EQ(frame.at(600, 525), kGame);
  EXPECT_EQ(frame.at(550, 499), kGame);
  EXPECT_EQ(frame.at(550, 550), kGame);
}

TEST(OverlayPainter, OverlaysOutsideThePictureAreClippedNotWrittenPast) {
  engine::Bitmap frame = gameFrame();
  OverlayPainter painter;
  // At a scale of one the box spans columns -50 to 49 and rows 700 to 1199, which leaves columns 0
  // to 49 and rows 700 to 767 to paint.
  painter.paint(frame.mutView(), {1024, 768},
                {{Overlay::Kind::IconAd, -50, 700, 100, 500, false}});
  EXPECT_NE(frame.at(10, 767), kGame);
  EXPECT_EQ(frame.at(60, 767), kGame);
}

TEST(OverlayPainter, CaptionsAreWrittenInsideTheirBox) {
  const std::string font = std::string(SALON_ASSET_DIR) + "/arial.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no generated font at " << font;
  engine::Bitmap plain = gameFrame(), captioned = gameFrame();
  const std::vector<Overlay> covering = {{Overlay::Kind::Interstitial, 0, 0, 1024, 768, true}};
  OverlayPainter().paint(plain.mutView(), {1024, 768}, covering);
  OverlayPainter(font).paint(captioned.mutView(), {1024, 768}, covering);
  int differing = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      // Both pictures have the same box, so a difference is caption.
      if (plain.at(x, y) == captioned.at(x, y)) continue;
      ++differing;
      EXPECT_TRUE(x > 200 && x < 824 && y > 300 && y < 468) << x << "," << y;
      // Keeps a misplaced caption from printing thousands of failures.
      if (differing > 20 && HasFailure()) return;
    }
  EXPECT_GT(differing, 100) << "the caption shows";
}

}  // namespace
}  // namespace salon::host
