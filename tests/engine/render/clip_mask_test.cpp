/*
 * Draws red through clip masks onto small grey frames and reads back which pixels turned red, or
 * asks a mask directly with contains and area. A mask is made from a stencil picture's alpha or
 * from rectangles, then reaches drawPicture and fillRect as a pointer in the Target, so it has to
 * outlive the draw. The stencil itself is placed through an unclipped or already clipped Target,
 * which is how nested clips arise.
 */
#include "engine/render/clip_mask.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

using namespace engine;
using testing_support::solid;

constexpr Pixel kRed = packPixel(255, 0, 0, 255);
constexpr Pixel kGrey = packPixel(90, 90, 90, 255);

// A one-row stencil whose alphas straddle both thresholds the game uses.
Bitmap rampStencil() {
  const std::uint32_t alphas[] = {0, 51, 52, 200, 252, 253, 255};
  Bitmap stencil(7, 1);
  for (int x = 0; x < 7; ++x) stencil.mutView().at(x, 0) = packPixel(0, 0, 0, alphas[x]);
  return stencil;
}

// Looks at row 0 only, and a pixel that is merely reddish counts as hidden, so a partly blended
// edge would show up as a dot.
std::string shownColumns(const Bitmap& b) {
  std::string shown;
  for (int x = 0; x < b.width(); ++x) shown += b.at(x, 0) == kRed ? '#' : '.';
  return shown;
}

TEST(ClipMask, ChildrenShowOnlyWhereTheStencilAlphaIsAboveTheThreshold) {
  struct Case {
    float threshold;
    const char* shown;
  };
  // The comparison is strict: 51 / 255 is 0.2, so column 1 stays hidden at that threshold. At 0.99
  // alpha 252 (0.988) is hidden and 253 (0.992) shows.
  for (const Case c : {Case{0.2f, "..#####"}, Case{0.99f, ".....##"}, Case{0.0f, ".######"}}) {
    SCOPED_TRACE(c.threshold);
    Bitmap frame = solid(7, 1, kGrey);
    const Target plain{frame.mutView(), RowOrder::TopFirst, nullptr};
    const ClipMask mask = ClipMask::fromStencil(plain, rampStencil().view(), DrawOptions{}, c.threshold);
    const Target clipped{frame.mutView(), RowOrder::TopFirst, &mask};
    fillRect(clipped, Size(7, 1), Affine::identity(), Color4(255, 0, 0, 255));
    EXPECT_EQ(shownColumns(frame), c.shown);
  }
}

TEST(ClipMask, EveryBlendFunctionAndPathRespectsTheMask) {
  const Bitmap stencil = rampStencil();
  const Bitmap red = solid(7, 1, kRed);
  struct Case {
    const char* name;
    DrawOptions options;
  };
  DrawOptions copy;
  // The picture is opaque, so this pair and the next one both leave exact kRed wherever the mask
  // lets them write.
  copy.blend = {BlendFactor::One, BlendFactor::Zero};
  DrawOptions factors;
  factors.blend = {BlendFactor::SourceAlpha, BlendFactor::Zero};
  DrawOptions turned;  // a half turn about the row's middle: still the same row
  turned.transform = Affine::translation(7, 1) * Affine::rotation(180);
  for (const Case& c : {Case{"over", DrawOptions{}}, Case{"copy", copy}, Case{"factors", factors},
                        Case{"rotated bilinear", turned}}) {
    SCOPED_TRACE(c.name);
    Bitmap frame = solid(7, 1, kGrey);
    const Target plain{frame.mutView(), RowOrder::TopFirst, nullptr};
    const ClipMask mask = ClipMask::fromStencil(plain, stencil.view(), DrawOptions{}, 0.99f);
    drawPicture({frame.mutView(), RowOrder::TopFirst, &mask}, red.view(), c.options);
    EXPECT_EQ(shownColumns(frame), ".....##");
  }
}

TEST(ClipMask, TheStencilIsPlacedByItsTransformAndClipsNest) {
  Bitmap frame = solid(8, 4, kGrey);
  const Target plain{frame.mutView(), RowOrder::TopFirst, nullptr};
  DrawOptions doubled;
  // The 2 x 1 stencil becomes 4 x 2 at x 2 to 5, y 0 to 1 from the bottom. In this four-row frame
  // those are stored rows 2 and 3, which is what contains counts in.
  doubled.transform = Affine::translation(2, 0) * Affine::scaling(2, 2);
  doubled.filter = Filter::Nearest;
  const ClipMask outer = ClipMask::fromStencil(plain, solid(2, 1, kRed).view(), doubled, 0.5f);
  EXPECT_TRUE(outer.contains(2, 2));
  EXPECT_TRUE(outer.contains(5, 3));
  EXPECT_FALSE(outer.contains(1, 3));
  EXPECT_FALSE(outer.contains(6, 3));
  EXPECT_FALSE(outer.contains(3, 1));  // the stencil covers the bottom two rows only

  const Target inside{frame.mutView(), RowOrder::TopFirst, &outer};
  DrawOptions left;
  left.transform = Affine::scaling(4, 4);
  left.filter = Filter::Nearest;
  // The new stencil covers x 0 to 3 on all rows, and the target's clip narrows that to x 2 to 3 on
  // rows 2 and 3.
  const ClipMask inner = ClipMask::fromStencil(inside, solid(1, 1, kRed).view(), left, 0.5f);
  EXPECT_TRUE(inner.contains(3, 3));
  EXPECT_FALSE(inner.contains(4, 3));  // inside the outer clip but not the inner stencil
  EXPECT_FALSE(inner.contains(1, 3));  // inside the inner stencil but not the outer clip
}

TEST(ClipMask, TwoOverlappingBoxesUniteIntoTheirPixelsCountedOnce) {
  const ClipMask a = ClipMask::fromRect({0, 0, 10, 10});
  const ClipMask b = ClipMask::fromRect({5, 5, 10, 10});
  const ClipMask both = a.united(b);
  EXPECT_EQ(both.area(), 100 + 100 - 25);
  EXPECT_TRUE(both.contains(2, 2));
  EXPECT_TRUE(both.contains(12, 12));
  // Lies in the box around both rectangles but in neither, so a union that merely grew its bounds
  // would fail here.
  EXPECT_FALSE(both.contains(12, 2));
  EXPECT_EQ(ClipMask().united(a).area(), 100);
  EXPECT_EQ(ClipMask().area(), 0);
}

TEST(ClipMask, AnEmptyMaskShowsNothing) {
  Bitmap frame = solid(3, 3, kGrey);
  // An empty mask is not the same as a null clip pointer, which leaves a draw unclipped.
  const ClipMask nothing;
  EXPECT_TRUE(nothing.isEmpty());
  drawPicture({frame.mutView(), RowOrder::TopFirst, &nothing}, solid(3, 3, kRed).view(), {});
  fillRect({frame.mutView(), RowOrder::TopFirst, &nothing}, Size(3, 3), Affine::identity(),
           Color4(255, 0, 0, 255));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(frame.at(x, y), kGrey);
  }
}

}  // namespace
