// A loaded picture's draw skips clear texels, copies opaque runs and fills a
// flat picture; each of these must leave exactly the pixels the plain path
// leaves, for every kind of placement, target, modulation and blend.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/compositor.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_geometry.h"
#include "tests/engine/render/support.h"

namespace {

using namespace engine;
using testing_support::picturesMatch;

// A cut-out: clear margin, an opaque core, a soft rim, colours that vary.
Bitmap blob(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      const double d = std::hypot(dx, dy);
      const auto a = static_cast<std::uint32_t>(std::clamp((0.85 - d) / 0.3, 0.0, 1.0) * 255);
      const auto channel = [](int v) { return static_cast<std::uint8_t>(v); };  // wraps on big pictures
      b.mutView().at(x, y) = premultiply(channel(40 + 5 * x), channel(250 - 6 * y), channel(90 + 3 * (x ^ y)), a);
    }
  }
  return b;
}

// Visible up to the picture's own edges, so no clear margin can be kept around it.
Bitmap edgeToEdge() {
  Bitmap b = blob(20, 14);
  for (int x = 0; x < 20; ++x) b.mutView().at(x, 0) = premultiply(200, 30, 30, 255);
  for (int y = 0; y < 14; ++y) b.mutView().at(19, y) = premultiply(30, 30, 200, 120);
  return b;
}

// Clear but for a soft patch inside and a stretch of one of its edges (0 left, 1 top,
// 2 right, 3 bottom): a clear texel lies around the visible part on every other side.
Bitmap visibleToEdge(int side) {
  Bitmap b(18, 15);
  for (int y = 4; y < 11; ++y)
    for (int x = 4; x < 14; ++x) b.mutView().at(x, y) = premultiply(20 * x, 250 - 9 * y, 140, 60 + 15 * x);
  const Pixel edge = premultiply(30, 200, 60, 230);
  for (int i = 5; i < 12; ++i) {
    if (side == 1) b.mutView().at(i, 0) = edge;
    if (side == 3) b.mutView().at(i, 14) = edge;
  }
  for (int i = 5; i < 10; ++i) {
    if (side == 0) b.mutView().at(0, i) = edge;
    if (side == 2) b.mutView().at(17, i) = edge;
  }
  return b;
}

// Alpha that changes at every texel: too many runs to keep.
Bitmap noise() {
  Bitmap b(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) b.mutView().at(x, y) = premultiply(120, 60, 200, (x + y) % 2 ? 255 : 7 * x);
  return b;
}

// What is under the draw: colours and alpha that vary.
Bitmap underneath(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.mutView().at(x, y) = premultiply(3 * x, 4 * y, 128, 100 + 2 * (x + y) % 155);
  return b;
}

struct Placement {
  const char* name;
  Affine transform;
  bool flipX = false;
  bool flipY = false;
};

std::vector<Placement> placements() {
  return {
      {"offset", Affine::translation(7, 5)},
      {"offset past the left and bottom edges", Affine::translation(-9, -6)},
      {"moved by a fraction across", Affine::translation(6.3f, 5)},
      {"moved by a fraction both ways", Affine::translation(-4.6f, 7.2f)},
      {"scaled up", Affine::translation(3, 2) * Affine::scaling(1.7f, 1.3f)},
      {"scaled down and flipped", Affine::translation(30, 4) * Affine::scaling(0.6f, 0.8f), true, false},
      {"flipped upside down", Affine::translation(10, 12), false, true},
      {"turned", Affine::translation(30, 10) * Affine::rotation(33) * Affine::scaling(1.1f, 1.1f)},
      {"turned past the top edge", Affine::translation(40, 40) * Affine::rotation(-70), true, true},
  };
}

struct Look {
  std::uint8_t opacity;
  Color3 tint;
};

struct Blend {
  const char* name;
  BlendFunc func;
};

// Our own bilinear path stands in for pixman's fast one for an unturned draw that samples
// between texels (scaled, or moved by a fraction of a pixel): one step of rounding, as
// pixman's fast path rounds differently from its general one, which ours matches.
int toleranceFor(const Target& t, BitmapView picture, const DrawOptions& o) {
  const bool bilinearOver = o.filter == Filter::Bilinear && o.blend == BlendFunc::over();
  const Map place = texelToTarget(o.transform, o.flipX, o.flipY, picture.width(), picture.height());
  const DrawGeometry g = planDraw(t, picture.width(), picture.height(), place);
  return bilinearOver && g.kind == DrawGeometry::Kind::AxisAligned ? 1 : 0;
}

void expectSameAsPlain(const Bitmap& picture, const std::string& pictureName, int width = 64, int height = 48,
                       const std::vector<Placement>& where = placements()) {
  const Coverage coverage = measureCoverage(picture.view());
  const std::vector<Look> looks{{255, Color3::white()}, {140, Color3::white()}, {255, Color3(200, 120, 60)},
                                {90, Color3(30, 255, 160)}};
  const std::vector<Blend> blends{{"over", BlendFunc::over()},
                                  {"erase", {BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha}},
                                  {"add", {BlendFactor::One, BlendFactor::One}}};
  for (const RowOrder rows : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
    for (const Placement& place : where) {
      for (const Look& look : looks) {
        for (const Blend& blend : blends) {
          for (const Filter filter : {Filter::Bilinear, Filter::Nearest}) {
            DrawOptions o;
            o.transform = place.transform;
            o.flipX = place.flipX, o.flipY = place.flipY;
            o.opacity = look.opacity, o.tint = look.tint;
            o.blend = blend.func, o.filter = filter;
            Bitmap plain = underneath(width, height), measured = underneath(width, height);
            const Target plainTarget{plain.mutView(), rows, nullptr};
            const Target measuredTarget{measured.mutView(), rows, nullptr};
            drawPicture(plainTarget, picture.view(), o);
            o.coverage = &coverage;
            drawPicture(measuredTarget, picture.view(), o);
            const std::string label = pictureName + ", " + place.name + ", " + blend.name +
                                      (rows == RowOrder::TopFirst ? ", frame" : ", canvas") +
                                      (filter == Filter::Bilinear ? ", bilinear" : ", nearest") +
                                      ", opacity " + std::to_string(look.opacity);
            ASSERT_TRUE(picturesMatch(measured, plain, toleranceFor(plainTarget, picture.view(), o), label));
          }
        }
      }
    }
  }
}

TEST(MeasuredDraw, ACutOutDrawsAsThePlainPathDoes) { expectSameAsPlain(blob(37, 29), "blob"); }

// Big enough to be drawn a whole row at a time, four texels a step, with a width
// that leaves a few texels over.
TEST(MeasuredDraw, ABigCutOutDrawnWholeRowsAtATimeDrawsAsThePlainPathDoes) {
  const std::vector<Placement> all = placements();
  const std::vector<Placement> unturned(all.begin(), all.begin() + 2);
  expectSameAsPlain(blob(381, 333), "big blob", 400, 350, unturned);
}

// A big card: hard-edged opaque rows above (copied and skipped run by run), soft rows below
// (read whole), and a clear margin around both.
Bitmap card(int w, int h) {
  Bitmap b(w, h);
  for (int y = 8; y < h - 8; ++y) {
    for (int x = 10; x < w - 10; ++x) {
      const std::uint32_t a = y < h / 2 ? 255 : static_cast<std::uint32_t>(40 + (x * 200) / w);
      b.mutView().at(x, y) = premultiply((3 * x) & 255, (5 * y) & 255, 200, a);
    }
  }
  return b;
}

TEST(MeasuredDraw, ABigPictureOfOpaqueAndSoftRowsDrawsAsThePlainPathDoes) {
  const std::vector<Placement> all = placements();
  const std::vector<Placement> unturned(all.begin(), all.begin() + 2);
  expectSameAsPlain(card(383, 331), "big card", 400, 350, unturned);
}

TEST(MeasuredDraw, APictureVisibleToItsEdgesDrawsAsThePlainPathDoes) {
  expectSameAsPlain(edgeToEdge(), "edge to edge");
}

TEST(MeasuredDraw, APictureVisibleToOneEdgeDrawsAsThePlainPathDoes) {
  for (int side = 0; side < 4; ++side) expectSameAsPlain(visibleToEdge(side), "edge " + std::to_string(side));
}

TEST(MeasuredDraw, APictureOfOneColourIsAFillOfThatColour) {
  const Bitmap flat = testing_support::solid(9, 7, premultiply(220, 40, 90, 170));
  ASSERT_TRUE(measureCoverage(flat.view()).flat);
  expectSameAsPlain(flat, "flat");
}

TEST(MeasuredDraw, NoisyAlphaKeepsOnlyTheBoxAndStillDrawsTheSame) {
  const Bitmap picture = noise();
  EXPECT_FALSE(measureCoverage(picture.view()).hasRuns());
  expectSameAsPlain(picture, "noise");
}

TEST(MeasuredDraw, AClearPictureChangesNothing) {
  const Bitmap clear(12, 12);
  const Coverage coverage = measureCoverage(clear.view());
  EXPECT_TRUE(coverage.visible.empty());
  Bitmap target = underneath(32, 32);
  const Bitmap before = target.clone();
  DrawOptions o;
  o.coverage = &coverage;
  o.transform = Affine::translation(3, 3) * Affine::scaling(2, 2);
  drawPicture({target.mutView(), RowOrder::TopFirst, nullptr}, clear.view(), o);
  EXPECT_TRUE(picturesMatch(target, before, 0, "clear"));
}

TEST(Coverage, RowsAreRunsOfVisibleTexelsMarkedOpaqueOrNot) {
  Bitmap b(6, 2);
  const Pixel soft = premultiply(255, 0, 0, 100), hard = premultiply(0, 255, 0, 255);
  for (int x : {1, 2}) b.mutView().at(x, 0) = soft;
  for (int x : {3, 4}) b.mutView().at(x, 0) = hard;
  const Coverage c = measureCoverage(b.view());
  ASSERT_TRUE(c.hasRuns());
  ASSERT_EQ(c.end(0) - c.begin(0), 2);
  EXPECT_EQ(c.begin(0)[0].x0, 1);
  EXPECT_EQ(c.begin(0)[0].x1, 3);
  EXPECT_FALSE(c.begin(0)[0].opaque);
  EXPECT_EQ(c.begin(0)[1].x0, 3);
  EXPECT_EQ(c.begin(0)[1].x1, 5);
  EXPECT_TRUE(c.begin(0)[1].opaque);
  EXPECT_EQ(c.end(1) - c.begin(1), 0);
  EXPECT_EQ(c.visible.x, 1);
  EXPECT_EQ(c.visible.width, 4);
  EXPECT_EQ(c.visible.height, 1);
  EXPECT_FALSE(c.flat);
}

}  // namespace

namespace {

// Tinted and factor-blended draws need a scratch copy of their pixels; it is kept,
// so drawing the same kind of thing again asks the heap for nothing that size.
TEST(DrawScratch, ATintedOrFactorBlendedDrawAllocatesNoPixelsOnceWarm) {
  if (!testing_support::allocationProbeActive()) GTEST_SKIP() << "the sanitizer replaces the heap";
  const engine::Bitmap picture = blob(96, 96);
  engine::Bitmap target = underneath(128, 128);
  engine::DrawOptions o;
  o.transform = engine::Affine::translation(10, 10) * engine::Affine::scaling(1.2f, 1.2f);
  o.tint = engine::Color3(255, 128, 0);
  o.filter = engine::Filter::Nearest;
  for (const engine::BlendFunc blend :
       {engine::BlendFunc::over(), engine::BlendFunc{engine::BlendFactor::DestinationAlpha, engine::BlendFactor::Zero}}) {
    o.blend = blend;
    engine::drawPicture({target.mutView(), engine::RowOrder::TopFirst, nullptr}, picture.view(), o);
    testing_support::resetLargestAllocation();
    engine::drawPicture({target.mutView(), engine::RowOrder::TopFirst, nullptr}, picture.view(), o);
    EXPECT_LT(testing_support::largestAllocation(), 96u * 96u * 4u);
  }
}

}  // namespace

namespace {

TEST(DrawScratch, OffsetScaledAndTurnedDrawsOfALoadedPictureAllocateNothingOnceWarm) {
  if (!testing_support::allocationProbeActive()) GTEST_SKIP() << "the sanitizer replaces the heap";
  const engine::Bitmap picture = blob(40, 30);
  const engine::Coverage coverage = engine::measureCoverage(picture.view());
  engine::Bitmap target = underneath(128, 128);
  const std::vector<engine::Affine> places{engine::Affine::translation(20, 30),
                                           engine::Affine::translation(20, 30) * engine::Affine::scaling(1.3f, 0.9f),
                                           engine::Affine::translation(60, 60) * engine::Affine::rotation(25)};
  for (const engine::Affine& place : places) {
    engine::DrawOptions o;
    o.transform = place;
    o.coverage = &coverage;
    o.opacity = 200;
    o.tint = engine::Color3(250, 200, 100);
    const engine::Target t{target.mutView(), engine::RowOrder::TopFirst, nullptr};
    engine::drawPicture(t, picture.view(), o);
    testing_support::resetLargestAllocation();
    engine::drawPicture(t, picture.view(), o);
    EXPECT_EQ(testing_support::largestAllocation(), 0u);
  }
}

}  // namespace
