/*
 * Drives sprites through their picture, transform and colour settings and checks the pixels that
 * come out. A test writes small assets or builds a picture in memory, sets up a sprite, paints it
 * onto a small bitmap with paintOnto and then compares the whole result, chosen pixels or the
 * painted bounds. Sprite coordinates run y up while bitmaps store the top row first, so expected
 * rows are the target height minus y. Copies and flips are compared exactly; blended values get a
 * tolerance of one step for rounding.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;
using SpriteTest = RenderTest;

TEST_F(SpriteTest, TakesItsPictureSizeAndResetsItWhenThePictureChanges) {
  writeAsset("wide.png", solid(6, 2, kRed));
  writeAsset("tall.png", solid(1, 5, kBlue));
  const auto sprite = Sprite::create("wide.png");
  EXPECT_EQ(sprite->contentSize(), Size(6, 2));
  EXPECT_EQ(sprite->pictureFile(), "wide.png");
  sprite->setPictureFile("tall.png");
  EXPECT_EQ(sprite->contentSize(), Size(1, 5));
  // No such file was written, so the size has to fall to zero instead of keeping the 1 x 5 of the
  // picture before.
  sprite->setPictureFile("gone.png");
  EXPECT_EQ(sprite->contentSize(), Size(0, 0));
  EXPECT_EQ(sprite->pictureFile(), "gone.png");  // kept as given, for the scene dump
}

TEST_F(SpriteTest, AFlipBookShowsEachPictureAtItsOwnSize) {
  writeAsset("frame1.png", solid(2, 2, kRed));
  writeAsset("frame2.png", solid(5, 3, kBlue));
  auto scene = std::make_unique<Scene>();
  // The scene owns the sprite; the raw pointer stays good after the move below, because moving a
  // unique_ptr does not move the scene it points to.
  Sprite* sprite = scene->addChild(Sprite::create("frame1.png"));
  engine_.scenes().runWithScene(std::move(scene));
  sprite->runAction(flipBook({"frame1.png", "frame2.png"}, 0.5f));
  VirtualClock clock(engine_);
  // 0.75 s falls between multiples of 0.5 s, so the checks do not hinge on what happens at the
  // very moment a picture changes.
  clock.advanceSeconds(0.75);
  EXPECT_EQ(sprite->pictureFile(), "frame2.png");
  EXPECT_EQ(sprite->contentSize(), Size(5, 3));
  // Pixel (4, 2) is the last one of the 5 x 3 picture and lies outside the 2 x 2 one, so reading
  // it shows that the bitmap changed along with the name and size.
  EXPECT_EQ(sprite->picture()->bitmap().at(4, 2), kBlue);
}

TEST_F(SpriteTest, AMissingPictureDrawsNothing) {
  auto sprite = Sprite::create("nowhere.png");
  sprite->setPosition(2, 2);
  // Painting onto blue tells "left alone" apart from "cleared to transparent".
  const Bitmap out = paintOnto(*sprite, 4, 4, kBlue);
  EXPECT_TRUE(picturesMatch(out, solid(4, 4, kBlue), 0, "sprite-missing"));
}

TEST_F(SpriteTest, DrawsCentredOnItsPositionWithYUp) {
  auto sprite = spriteShowing(pictureOf({"rb", "gw"}));
  sprite->setPosition(2, 3);  // centre; covers x 1..3, y 2..4 (rows 0..2 of a 5-high target)
  // The target is 5 high, so the top edge at y = 4 becomes stored row 5 - 4 = 1, and the picture
  // fills rows 1 and 2 of columns 1 and 2.
  const Bitmap out = paintOnto(*sprite, 4, 5);
  EXPECT_TRUE(picturesMatch(out, pictureOf({"....", ".rb.", ".gw.", "....", "...."}), 0,
                            "sprite-placed"));
}

TEST_F(SpriteTest, FlipsMirrorThePictureInPlace) {
  struct Case {
    bool flipX, flipY;
    std::initializer_list<const char*> expected;
  };
  const Case cases[] = {
      {false, false, {"rb", "gw"}},
      {true, false, {"br", "wg"}},
      {false, true, {"gw", "rb"}},
      {true, true, {"wg", "br"}},
  };
  for (const Case& c : cases) {
    auto sprite = spriteShowing(pictureOf({"rb", "gw"}));
    // With the anchor in the corner the 2 x 2 sprite fills the 2 x 2 target exactly. A flip that
    // mirrored about the anchor instead of within the picture's own box would push pixels out of
    // the target.
    sprite->setAnchor({0, 0});
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    // Both flags go into the label (flipX alone gives sprite-flip-10), so the images of one
    // failing case do not overwrite those of another.
    EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 2, 2), pictureOf(c.expected), 0,
                              "sprite-flip-" + std::to_string(c.flipX) + std::to_string(c.flipY)));
  }
}

TEST_F(SpriteTest, OpacityAndTintReachThePixels) {
  auto sprite = spriteShowing(solid(1, 1, kWhite));
  sprite->setAnchor({0, 0});
  sprite->setOpacity(128);
  sprite->setTint(Color3(255, 0, 0));
  const Bitmap out = paintOnto(*sprite, 1, 1, packPixel(0, 0, 255, 255));
  // Tinted red at half opacity over blue: (128, 0, 127).
  EXPECT_NEAR(static_cast<int>(redOf(out.at(0, 0))), 128, 1);
  // Green and alpha are exact: neither the red-tinted source nor the blue ground holds any green,
  // and blending over an opaque ground leaves it opaque.
  EXPECT_EQ(greenOf(out.at(0, 0)), 0u);
  EXPECT_NEAR(static_cast<int>(blueOf(out.at(0, 0))), 127, 1);
  EXPECT_EQ(alphaOf(out.at(0, 0)), 255u);
}

TEST_F(SpriteTest, AnOpaquePictureFadesLikeAnyOther) {
  // Opaque pictures take a faster copy at full opacity; faded they must still blend.
  writeAsset("white.png", solid(2, 1, packPixel(255, 255, 255, 255)));
  auto sprite = Sprite::create("white.png");
  // If the picture were not known to be opaque, the rest would pass without going near the faster
  // copy, so the test stops here.
  ASSERT_TRUE(sprite->picture()->bitmap().isOpaque());
  sprite->setAnchor({0, 0});
  // 51 / 255 is one fifth: white over blue gives red 255 * 0.2 = 51, and blue 51 + 204 = 255.
  sprite->setOpacity(51);
  const Bitmap out = paintOnto(*sprite, 2, 1, kBlue);
  EXPECT_NEAR(static_cast<int>(redOf(out.at(1, 0))), 51, 1);
  EXPECT_NEAR(static_cast<int>(blueOf(out.at(1, 0))), 255, 1);
  sprite->setOpacity(255);
  EXPECT_EQ(paintOnto(*sprite, 2, 1, kBlue).at(0, 0), packPixel(255, 255, 255, 255));
}

TEST_F(SpriteTest, BlendFunctionComesFromTheSprite) {
  // (zero, one minus source alpha) erases where the sprite is opaque.
  auto eraser = spriteShowing(pictureOf({"k."}));
  eraser->setAnchor({0, 0});
  eraser->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  // The result is source * 0 + ground * (1 - source alpha): the opaque black pixel clears the
  // first column, the transparent one keeps red, and the third column lies outside the 2-wide
  // sprite.
  EXPECT_TRUE(picturesMatch(paintOnto(*eraser, 3, 1, kRed), pictureOf({".rr"}), 0, "sprite-erase"));
}

TEST_F(SpriteTest, FilterBelongsToThePictureAndShowsWhenScaled) {
  writeAsset("pair.png", pictureOf({"rb"}));
  auto a = Sprite::create("pair.png");
  auto b = Sprite::create("pair.png");
  a->setAnchor({0, 0});
  a->setScale(4, 1);
  a->setPictureFilter(Filter::Nearest);
  EXPECT_EQ(b->picture()->filter, Filter::Nearest);  // same picture, same sampling
  // Two source pixels at scale 4 cover 8 columns, four for each pixel, with no mixed column
  // between them.
  EXPECT_TRUE(picturesMatch(paintOnto(*a, 8, 1), pictureOf({"rrrrbbbb"}), 0, "sprite-nearest"));
  a->setPictureFilter(Filter::Bilinear);
  const Bitmap smooth = paintOnto(*a, 8, 1);
  // Bilinear blends across the middle; the ends stay pure.
  EXPECT_EQ(smooth.at(0, 0), kRed);
  EXPECT_EQ(smooth.at(7, 0), kBlue);
  // Column 3 samples the source at 3.5 / 4 = 0.875, between the pixel centres 0.5 and 1.5, so it
  // already takes some blue; column 4 at 1.125 still takes some red. Column 0 at 0.125 lies before
  // the first centre and has nothing to mix with.
  EXPECT_GT(blueOf(smooth.at(3, 0)), 0u);
  EXPECT_GT(redOf(smooth.at(4, 0)), 0u);
}

// Bounds of what a turned or stretched sprite paints, in stored rows of a 20 x 20 target.
PixelRect paintedBox(const Bitmap& b) {
  // The box starts inside out, so the first painted pixel sets all four edges, and x1 stays -1
  // only if nothing was painted.
  int x0 = b.width(), y0 = b.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (alphaOf(b.at(x, y)) == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  // The maxima are inclusive, hence the + 1: columns 6 to 13 make a width of 8.
  return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SpriteTest, RotatedAndScaledSpritesPaintTheirBoundingBox) {
  struct Case {
    float rotation, scaleX, scaleY;
    PixelRect expected;  // stored rows, 20 x 20 target, centre at (10, 10)
  };
  // Scale acts along the sprite's own axes before the turn. In the last case 8 x 4 becomes 4 x 8
  // and then, turned, 8 x 4 again; turning first would have given 2 x 16.
  const Case cases[] = {
      {0, 1, 1, {6, 8, 8, 4}},
      {90, 1, 1, {8, 6, 4, 8}},
      {-90, 1, 1, {8, 6, 4, 8}},
      {0, 2, 0.5f, {2, 9, 16, 2}},
      {90, 0.5f, 2, {6, 8, 8, 4}},
  };
  for (const Case& c : cases) {
    auto sprite = spriteShowing(solid(8, 4, kRed));
    sprite->setPosition(10, 10);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scaleX, c.scaleY);
    const PixelRect box = paintedBox(paintOnto(*sprite, 20, 20));
    const Rect bounds = sprite->boundingBox();
    EXPECT_EQ(box.x, c.expected.x) << c.rotation << " " << c.scaleX;
    EXPECT_EQ(box.y, c.expected.y) << c.rotation << " " << c.scaleX;
    EXPECT_EQ(box.width, c.expected.width) << c.rotation << " " << c.scaleX;
    EXPECT_EQ(box.height, c.expected.height) << c.rotation << " " << c.scaleX;
    // The node's bounding box (y up) agrees with what was painted.
    EXPECT_NEAR(bounds.minX(), box.x, 1e-3);
    EXPECT_NEAR(bounds.size.width, box.width, 1e-3);
    // Rows count down from the top and y counts up: in the first case the box starts at row 8, so
    // its top edge is at y = 12.
    EXPECT_NEAR(bounds.maxY(), 20 - box.y, 1e-3);
  }
}

TEST_F(SpriteTest, AnOddTurnPaintsTheWholeTiltedBoxWithoutCuttingCorners) {
  // 40 x 8 turned by 30 and 45 degrees: the corners reach well outside the
  // unturned box, so a blit clipped to it would come up short on one axis.
  for (const float degrees : {30.0f, 45.0f, -45.0f}) {
    SCOPED_TRACE(degrees);
    auto sprite = spriteShowing(solid(40, 8, kRed));
    sprite->setPosition(30, 30);
    sprite->setRotation(degrees);
    const PixelRect box = paintedBox(paintOnto(*sprite, 60, 60));
    const Rect bounds = sprite->boundingBox();
    const float radians = degrees * 3.14159265f / 180;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // A turned w x h box spans w * cos + h * sin across and w * sin + h * cos up. At 30 degrees
    // that is about 38.6 x 26.9, which fits the 60 x 60 target, so the target's edge does not cut
    // the measured box.
    EXPECT_NEAR(bounds.size.width, 40 * c + 8 * s, 1e-3);
    EXPECT_NEAR(bounds.size.height, 40 * s + 8 * c, 1e-3);
    // The painted box is in whole pixels and the bounds are fractional, so edges may differ by a
    // pixel and extents by slightly more.
    EXPECT_NEAR(box.x, bounds.minX(), 1);
    EXPECT_NEAR(box.width, bounds.size.width, 1.5);
    EXPECT_NEAR(60 - box.y, bounds.maxY(), 1);
    EXPECT_NEAR(box.height, bounds.size.height, 1.5);
  }
}

TEST_F(SpriteTest, AQuarterTurnIsClockwiseAsSeen) {
  // Top row red, bottom row blue; turned clockwise, red ends on the right.
  auto sprite = spriteShowing(pictureOf({"rr", "bb"}));
  // Centred on (1, 1), the square turns onto itself and the pixels land on whole positions, which
  // allows an exact comparison. A turn the other way would give "rb" in both rows.
  sprite->setPosition(1, 1);
  sprite->setRotation(90);
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 2, 2), pictureOf({"br", "br"}), 0, "sprite-turn"));
}

}  // namespace
