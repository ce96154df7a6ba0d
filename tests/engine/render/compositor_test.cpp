/*
 * Draws tiny pictures and rectangles with drawPicture and fillRect and checks the premultiplied
 * pixels they leave. DrawOptions carries placement, filter, tint and blending, while a Target
 * carries the pixels, their row order and an optional clip. Transforms work in a space whose y
 * runs up from the bottom left, whereas at, PixelRect and clip boxes count stored rows, so many
 * expected rows are converted by hand. Blends are allowed an error of one per channel where
 * rounding enters, but translucent fills have to equal pixman's own result exactly.
 */
#include "engine/render/compositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <pixman.h>

#include "engine/render/clip_mask.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::solid;

constexpr Pixel kRed = packPixel(255, 0, 0, 255);
constexpr Pixel kBlue = packPixel(0, 0, 255, 255);
constexpr Pixel kGreen = packPixel(0, 255, 0, 255);

// Gives the largest difference over the four 8-bit channels. The casts to int matter: the channels
// are unsigned, and 3 - 5 would otherwise wrap to a huge number.
int channelDistance(Pixel a, Pixel b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
  }
  return worst;
}

// A macro rather than a function, so a failure is reported at the test's own line. Its arguments
// are evaluated again for the message when the check fails, so they must have no side effects.
#define EXPECT_PIXEL_NEAR(actual, expected, tolerance)                                  \
  EXPECT_LE(channelDistance(actual, expected), tolerance)                               \
      << std::hex << "actual 0x" << (actual) << " expected 0x" << (expected) << std::dec

// The target refers to the bitmap's own pixels, so draws show up in the bitmap, which has to
// outlive the target. The null clip leaves the draw unclipped.
Target onto(Bitmap& bitmap, RowOrder rows = RowOrder::TopFirst) {
  return {bitmap.mutView(), rows, nullptr};
}

// Pixels that differ from `background`, as a box (empty when none).
PixelRect changedBox(const Bitmap& b, Pixel background) {
  // Starts with an inside-out box that the first differing pixel turns the right way round. If x1
  // is still -1 at the end, nothing differed. Both ends are inclusive, hence the + 1: columns 2 to
  // 5 are 4 wide.
  int x0 = b.width(), y0 = b.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.at(x, y) != background) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  }
  return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool sameRect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(Compositor, OverAppliesTintThenOpacity) {
  Bitmap target = solid(3, 3, packPixel(0, 0, 200, 255));
  const Bitmap picture = solid(1, 1, premultiply(255, 128, 0, 128));  // (128, 64, 0, 128)
  DrawOptions options;
  options.transform = Affine::translation(1, 1);
  options.opacity = 128;
  options.tint = Color3(255, 0, 255);
  // Opacity scales all four channels because the colour is premultiplied. The blue left over is
  // 200 * (255 - 64) / 255, about 150, and alpha is 64 + 191 = 255.
  drawPicture(onto(target), picture.view(), options);
  // Tinted (128, 0, 0, 128), at half opacity (64, 0, 0, 64), over the blue.
  EXPECT_PIXEL_NEAR(target.at(1, 1), packPixel(64, 0, 150, 255), 1);
  EXPECT_EQ(target.at(0, 0), packPixel(0, 0, 200, 255));
}

TEST(Compositor, ZeroAndOneMinusSourceAlphaErasesByTheBrushAlphaOnly) {
  Bitmap canvas = solid(4, 1, kRed);
  Bitmap brush(2, 1);
  brush.mutView().at(0, 0) = packPixel(0, 0, 0, 255);
  brush.mutView().at(1, 0) = premultiply(0, 255, 0, 128);  // colour must not matter
  DrawOptions options;
  options.transform = Affine::translation(1, 0);
  // The zero factor drops the brush's colour, tint included, and the canvas keeps 1 - alpha of
  // itself. At brush alpha 128 red goes from 255 to 127, and the canvas alpha with it, so the
  // pixel stays premultiplied.
  options.blend = {BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};
  options.tint = Color3(0, 255, 0);
  drawPicture(onto(canvas), brush.view(), options);
  EXPECT_EQ(canvas.at(0, 0), kRed);
  EXPECT_EQ(canvas.at(1, 0), 0u);
  EXPECT_PIXEL_NEAR(canvas.at(2, 0), packPixel(127, 0, 0, 127), 1);
  EXPECT_EQ(canvas.at(3, 0), kRed);
}

TEST(Compositor, DestinationAlphaAndZeroMasksThePictureByWhatIsThere) {
  // The target holds a mask: opaque, half and clear pixels.
  Bitmap target(4, 1);
  target.mutView().at(0, 0) = packPixel(9, 9, 9, 255);
  target.mutView().at(1, 0) = packPixel(10, 10, 10, 255);
  target.mutView().at(2, 0) = packPixel(0, 0, 0, 128);
  target.mutView().at(3, 0) = 0;
  const Bitmap texture = solid(3, 1, packPixel(200, 100, 0, 255));
  DrawOptions options;
  options.transform = Affine::translation(1, 0);
  // The picture is scaled by the alpha already in the target and the old colour is dropped. Over
  // alpha 128 that gives 200 * 128 / 255 = 100, 50 and alpha 128; over a clear pixel nothing is
  // left.
  options.blend = {BlendFactor::DestinationAlpha, BlendFactor::Zero};
  drawPicture(onto(target), texture.view(), options);
  EXPECT_EQ(target.at(0, 0), packPixel(9, 9, 9, 255));  // outside the picture: untouched
  EXPECT_EQ(target.at(1, 0), packPixel(200, 100, 0, 255));
  EXPECT_PIXEL_NEAR(target.at(2, 0), packPixel(100, 50, 0, 128), 1);
  EXPECT_EQ(target.at(3, 0), 0u);
}

TEST(Compositor, OneAndZeroCopiesTransparencyToo) {
  Bitmap target = solid(3, 1, kBlue);
  Bitmap picture(2, 1);
  picture.mutView().at(0, 0) = premultiply(255, 0, 0, 100);
  picture.mutView().at(1, 0) = 0;
  DrawOptions options;
  // The picture's clear second pixel has to replace the blue under it, where an ordinary over
  // would leave the blue alone. Column 2 lies outside the picture and keeps its colour.
  options.blend = {BlendFactor::One, BlendFactor::Zero};
  drawPicture(onto(target), picture.view(), options);
  EXPECT_EQ(target.at(0, 0), premultiply(255, 0, 0, 100));
  EXPECT_EQ(target.at(1, 0), 0u);
  EXPECT_EQ(target.at(2, 0), kBlue);
}

TEST(Compositor, FactorPairsWithoutAPixmanOperatorAreBlendedToo) {
  struct Case {
    BlendFunc blend;
    Pixel expected;
  };
  const Pixel source = packPixel(128, 0, 0, 128);
  const Pixel under = packPixel(0, 0, 100, 200);
  // Worked through for the second pair: red is 128 * 127 / 255 = 64, blue is 100 * 128 / 255 = 50,
  // and alpha is 64 + 100 = 164. In the third, alpha is 100 + 157 = 257 and clamps to 255. In the
  // fourth, 55 / 255 of the target stays: blue 22, and alpha 128 + 43 = 171.
  const Case cases[] = {
      // S * Sa + D: 128 * 128 / 255 = 64; alpha 64 + 200 = 264, clamped.
      {{BlendFactor::SourceAlpha, BlendFactor::One}, packPixel(64, 0, 100, 255)},
      // S * (1 - Sa) + D * Sa
      {{BlendFactor::OneMinusSourceAlpha, BlendFactor::SourceAlpha}, packPixel(64, 0, 50, 164)},
      // S * Da + D * Da
      {{BlendFactor::DestinationAlpha, BlendFactor::DestinationAlpha}, packPixel(100, 0, 78, 255)},
      // S + D * (1 - Da)
      {{BlendFactor::One, BlendFactor::OneMinusDestinationAlpha}, packPixel(128, 0, 22, 171)},
  };
  for (const Case& c : cases) {
    Bitmap target = solid(2, 1, under);
    DrawOptions options;
    options.blend = c.blend;
    drawPicture(onto(target), solid(1, 1, source).view(), options);
    EXPECT_PIXEL_NEAR(target.at(0, 0), c.expected, 1);
    EXPECT_EQ(target.at(1, 0), under);
  }
}

TEST(Compositor, TargetSpaceIsYUpFromTheBottomLeft) {
  const Bitmap dot = solid(1, 1, kRed);
  DrawOptions options;
  options.transform = Affine::translation(1, 0);
  // A y of 0 is stored row height - 1 - y when the top row comes first, here 3 - 1 - 0 = 2, and
  // plain row 0 when the bottom row comes first.
  Bitmap frame(3, 3);
  drawPicture(onto(frame), dot.view(), options);
  EXPECT_EQ(frame.at(1, 2), kRed);  // bottom row is stored last
  Bitmap canvas(3, 3);
  drawPicture(onto(canvas, RowOrder::BottomFirst), dot.view(), options);
  EXPECT_EQ(canvas.at(1, 0), kRed);  // a canvas stores its bottom row first
}

TEST(Compositor, FlipsMirrorThePictureInPlace) {
  Bitmap picture(2, 2);  // top row red, blue; bottom row green, clear
  picture.mutView().at(0, 0) = kRed;
  picture.mutView().at(1, 0) = kBlue;
  picture.mutView().at(0, 1) = kGreen;
  struct Case {
    bool flipX, flipY;
    Pixel topLeft, topRight, bottomLeft;
  };
  // The clear texel starts at the bottom right, so flipping both ways carries it to the top left,
  // as a half turn would.
  for (const Case c : {Case{false, false, kRed, kBlue, kGreen}, Case{true, false, kBlue, kRed, 0},
                       Case{false, true, kGreen, 0, kRed}, Case{true, true, 0, kGreen, kBlue}}) {
    Bitmap target(2, 2);
    DrawOptions options;
    options.flipX = c.flipX;
    options.flipY = c.flipY;
    drawPicture(onto(target), picture.view(), options);
    EXPECT_EQ(target.at(0, 0), c.topLeft);
    EXPECT_EQ(target.at(1, 0), c.topRight);
    EXPECT_EQ(target.at(0, 1), c.bottomLeft);
  }
}

TEST(Compositor, ARegionDrawsOnlyThatPartOfThePicture) {
  Bitmap sheet(3, 1);
  sheet.mutView().at(0, 0) = kRed;
  sheet.mutView().at(1, 0) = kGreen;
  sheet.mutView().at(2, 0) = kBlue;
  Bitmap target(3, 1);
  DrawOptions options;
  // The region picks green and blue, and the flip mirrors within the region, giving blue then
  // green. The part is drawn from the origin and not from its place in the sheet, so column 2
  // stays clear.
  options.region = {1, 0, 2, 1};
  options.flipX = true;
  drawPicture(onto(target), sheet.view(), options);
  EXPECT_EQ(target.at(0, 0), kBlue);
  EXPECT_EQ(target.at(1, 0), kGreen);
  EXPECT_EQ(target.at(2, 0), 0u);
}

TEST(Compositor, RotatedAndScaledPicturesLandInTheirTransformedBox) {
  const Pixel background = packPixel(1, 2, 3, 255);
  struct Case {
    const char* name;
    Affine transform;
    Filter filter;
    PixelRect box;  // in stored rows of a 16 x 16 frame
  };
  // In a product of transforms the right-hand one applies first. Doubled, the picture is 8 x 4 at
  // (2, 2), so y 2 to 5 becomes stored rows 10 to 13. Stretched to 4 x 6 and turned about its
  // corner, it ends at (8, 8) and spans x 4 to 7 and y 2 to 7, which is rows 8 to 13.
  const Case cases[] = {
      // 4 x 2 at (3, 5), turned 90 degrees clockwise about its bottom-left:
      // it then spans x 3..5 and y 1..5 in target space, rows 11..15.
      {"quarter turn", Affine::translation(3, 5) * Affine::rotation(90), Filter::Nearest,
       {3, 11, 2, 4}},
      {"doubled", Affine::translation(2, 2) * Affine::scaling(2, 2), Filter::Nearest,
       {2, 10, 8, 4}},
      {"stretched and turned half way", Affine::translation(8, 8) * Affine::rotation(180) *
                                            Affine::scaling(1, 3),
       Filter::Nearest, {4, 8, 4, 6}},
  };
  const Bitmap picture = solid(4, 2, kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap frame = solid(16, 16, background);
    DrawOptions options;
    options.transform = c.transform;
    options.filter = c.filter;
    drawPicture(onto(frame), picture.view(), options);
    const PixelRect changed = changedBox(frame, background);
    EXPECT_TRUE(sameRect(changed, c.box))
        << changed.x << "," << changed.y << " " << changed.width << "x" << changed.height;
    EXPECT_EQ(frame.at(c.box.x, c.box.y), kRed);
    const PixelRect bounds = drawBounds(onto(frame), 4, 2, options);
    // The bounds may be larger than what was drawn but never smaller: cutting the changed box by
    // them has to leave it whole.
    EXPECT_TRUE(sameRect(intersect(bounds, changed), changed));
  }
}

TEST(Compositor, RotatedBilinearCoversTheQuadWithClampedEdges) {
  const Pixel background = packPixel(0, 0, 0, 255);
  Bitmap frame = solid(40, 40, background);
  DrawOptions options;
  // The square turns about its bottom-left corner at (20, 20), so it reaches to about x 37 and
  // from y 11.5 to 28.5, well inside the 40 x 40 frame.
  options.transform = Affine::translation(20, 20) * Affine::rotation(45);
  drawPicture(onto(frame), solid(12, 12, kRed).view(), options);
  const PixelRect changed = changedBox(frame, background);
  const PixelRect bounds = drawBounds(onto(frame), 12, 12, options);
  EXPECT_TRUE(sameRect(intersect(bounds, changed), changed));
  // The diagonal, 12 * sqrt(2), is about 17 pixels across.
  EXPECT_NEAR(changed.width, 17, 1);
  EXPECT_NEAR(changed.height, 17, 1);
  int covered = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const Pixel p = frame.at(x, y);
      if (p == background) continue;
      ++covered;
      EXPECT_EQ(p, kRed) << x << "," << y;  // edge texels repeat: no fringe
    }
  }
  // Turning keeps the area at 12 * 12 = 144. The slack is for pixels along the four slanted edges,
  // which are either covered whole or not at all.
  EXPECT_NEAR(covered, 144, 12);
}

TEST(Compositor, NearestKeepsTexelsWhereBilinearBlendsThem) {
  Bitmap picture(2, 1);
  picture.mutView().at(0, 0) = kRed;
  picture.mutView().at(1, 0) = kBlue;
  DrawOptions options;
  // Each texel becomes four columns wide. The centre of column 4 falls at 4.5 / 4 = 1.125 texels,
  // between the texel centres 0.5 and 1.5, so bilinear mixes both colours there. Column 0 falls at
  // 0.125, before the first centre, and clamps to pure red.
  options.transform = Affine::scaling(4, 1);
  Bitmap nearest(8, 1), bilinear(8, 1);
  options.filter = Filter::Nearest;
  drawPicture(onto(nearest), picture.view(), options);
  options.filter = Filter::Bilinear;
  drawPicture(onto(bilinear), picture.view(), options);
  EXPECT_EQ(nearest.at(3, 0), kRed);
  EXPECT_EQ(nearest.at(4, 0), kBlue);
  EXPECT_GT(redOf(bilinear.at(4, 0)), 0u);
  EXPECT_GT(blueOf(bilinear.at(4, 0)), 0u);
  EXPECT_EQ(bilinear.at(0, 0), kRed);
}

TEST(Compositor, DrawsFullyOutsideTheTargetChangeNothing) {
  const Pixel background = packPixel(5, 5, 5, 255);
  // The first two miss the 8 x 8 frame to the left and above, and the third is turned away from it
  // to the right. The last squeezes the picture to zero width, a transform with no inverse, and
  // has to draw nothing.
  for (const Affine& t : {Affine::translation(-20, 0), Affine::translation(0, 30),
                          Affine::translation(5, 5) * Affine::rotation(30) *
                              Affine::translation(20, 20),
                          Affine::scaling(0, 1)}) {
    Bitmap frame = solid(8, 8, background);
    DrawOptions options;
    options.transform = t;
    // With a plain copy even a stray transparent pixel would overwrite the background and be
    // noticed.
    options.blend = {BlendFactor::One, BlendFactor::Zero};
    drawPicture(onto(frame), solid(4, 4, kRed).view(), options);
    EXPECT_TRUE(changedBox(frame, background).empty());
    EXPECT_TRUE(drawBounds(onto(frame), 4, 4, options).empty());
  }
}

TEST(Compositor, FillCoversPixelCentresInsideTheRectangle) {
  Bitmap frame(8, 8);
  // The rectangle covers y 1 to 2 from the bottom, which in eight stored rows are rows 5 and 6.
  fillRect(onto(frame), Size(4, 2), Affine::translation(2, 1), Color4(0, 0, 255, 255));
  EXPECT_TRUE(sameRect(changedBox(frame, 0), {2, 5, 4, 2}));
  Bitmap turned(8, 8);
  fillRect(onto(turned), Size(4, 2), Affine::translation(4, 6) * Affine::rotation(90),
           Color4(255, 0, 0, 128));
  // Turned clockwise about (4, 6), the 4 x 2 rectangle hangs down from there: x 4 to 5 and y 2 to
  // 5, stored rows 2 to 5.
  EXPECT_TRUE(sameRect(changedBox(turned, 0), {4, 2, 2, 4}));
  // The fill colour is given unpremultiplied, and what lands on the clear frame is its
  // premultiplied form.
  EXPECT_EQ(turned.at(4, 2), premultiply(255, 0, 0, 128));
  Bitmap erased = solid(2, 1, kRed);
  fillRect(onto(erased), Size(1, 1), Affine::identity(), Color4(0, 0, 0, 255),
           {BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  EXPECT_EQ(erased.at(0, 0), 0u);
  EXPECT_EQ(erased.at(1, 0), kRed);
}

// What pixman's own over of a solid colour leaves in the boxes (stored rows).
Bitmap pixmanOverSolid(const Bitmap& under, Pixel colour, const std::vector<PixelRect>& boxes) {
  Bitmap out = under.clone();
  // Widens 8 bits to the 16 that pixman's colour takes: 255 * 257 = 65535, so full stays full and
  // zero stays zero.
  const auto wide = [](std::uint32_t c) { return static_cast<std::uint16_t>(c * 257); };
  const pixman_color_t c{wide(redOf(colour)), wide(greenOf(colour)), wide(blueOf(colour)), wide(alphaOf(colour))};
  pixman_image_t* source = pixman_image_create_solid_fill(&c);
  // The image wraps the bitmap's own memory, with a row length of four bytes per pixel, so
  // compositing writes straight into out. Releasing the image later does not free those pixels.
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, out.width(), out.height(),
                                                    out.mutView().data(), out.width() * 4);
  for (const PixelRect& b : boxes) {
    // Each box is composited on its own, so overlapping boxes would be blended twice. Callers pass
    // boxes that do not overlap.
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, b.x, b.y, b.width, b.height);
  }
  pixman_image_unref(source);
  pixman_image_unref(target);
  return out;
}

// Pixels of every colour and alpha, so that each rounding shows.
Bitmap varied(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.mutView().at(x, y) = premultiply((x * 37) & 255, (y * 91) & 255, (x * y) & 255, (x * 13 + y * 7) & 255);
  }
  return b;
}

TEST(Compositor, ATranslucentFillLeavesThePixelsOfPixmansOverOfItsColour) {
  // The alphas 1 and 254 sit next to the clear and opaque ends, where a rounding error of one is
  // easiest to make.
  const Color4 colours[] = {{60, 120, 190, 102}, {255, 255, 255, 1}, {10, 0, 200, 254}, {0, 0, 0, 128}};
  for (const Color4& colour : colours) {
    // fillRect takes the plain colour, while the pixman helper expects it premultiplied.
    const Pixel pixel = premultiply(colour.r, colour.g, colour.b, colour.a);
    SCOPED_TRACE(std::to_string(colour.a));
    // Boxes one to nine pixels wide leave every count of pixels past the four-pixel steps.
    for (int w = 1; w <= 9; ++w) {
      Bitmap ours = varied(23, 11);
      fillRect(onto(ours), Size(static_cast<float>(w), 5), Affine::translation(3, 2), colour);
      // The fill covers y 2 to 6 from the bottom, and in a bitmap of 11 rows that begins at stored
      // row 11 - 2 - 5 = 4.
      const Bitmap expected = pixmanOverSolid(varied(23, 11), pixel, {{3, 4, w, 5}});
      ASSERT_TRUE(testing_support::picturesMatch(ours, expected, 0, "width " + std::to_string(w)));
    }
    // Through a clip of two boxes, over a canvas (rows from the bottom) and past its edges.
    Bitmap clipped = varied(40, 30);
    const ClipMask clip = ClipMask::fromRects({{2, 3, 13, 7}, {20, 12, 19, 17}});
    // The fill spans x -5 to 54 and y -4 to 35, more than the whole 40 x 30 bitmap, so the clip's
    // boxes alone decide what changes. They are given in stored rows and therefore need no turning
    // over for the bottom-first order.
    fillRect(onto(clipped, RowOrder::BottomFirst).withClip(clip), Size(60, 40), Affine::translation(-5, -4), colour);
    const Bitmap expected = pixmanOverSolid(varied(40, 30), pixel, {{2, 3, 13, 7}, {20, 12, 19, 17}});
    ASSERT_TRUE(testing_support::picturesMatch(clipped, expected, 0, "clipped"));
  }
}

}  // namespace
