// A batch of draws of one picture gives the same pixels as drawing each on its own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/compositor.h"
#include "engine/render/quad_batch.h"
#include "support.h"

namespace {

using namespace engine;

Bitmap whiteCopy(Bitmap picture) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t a = alphaOf(picture.at(x, y));
      picture.mutView().at(x, y) = packPixel(a, a, a, a);
    }
  }
  return picture;
}

// A soft dot with a coloured rim, so tint, fading and every texel weight show.
Bitmap softDot(int side) {
  Bitmap dot(side, side);
  const float r = side / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      const float fall = std::max(0.0f, 1 - (dx * dx + dy * dy));
      dot.mutView().at(x, y) =
          premultiply(255, static_cast<std::uint32_t>(120 + 135 * fall), 200,
                      static_cast<std::uint32_t>(fall * 255));
    }
  }
  return dot;
}

// The dot in white at the same alphas: what a particle texture is.
Bitmap whiteDot(int side) { return whiteCopy(softDot(side)); }

// A thin slanted stroke in one corner of a clear picture: little of its square shows.
Bitmap slantedStroke(int side) {
  Bitmap stroke(side, side);
  for (int y = 0; y < side / 2; ++y) {
    for (int x = y; x < y + 3; ++x) stroke.mutView().at(x + side / 3, y) = premultiply(40, 220, 90, 200);
  }
  return stroke;
}

Bitmap background(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.mutView().at(x, y) = ((x / 5 + y / 7) % 2) ? packPixel(30, 60, 160, 255)
                                                   : premultiply(240, 200, 40, 180);
    }
  }
  return b;
}

struct Quad {
  float x, y, degrees, size;
  std::uint8_t opacity;
  Color3 tint;
};

// Overlapping draws in every placement a particle takes: turned, upright and
// scaled, upright at the picture's own size on whole pixels, and spilling
// past the target's edges.
const Quad kQuads[] = {
    {40, 30, 33, 30, 255, Color3::white()},     {52, 38, 200, 22, 140, Color3(255, 90, 120)},
    {70, 50, 0, 27, 255, Color3(90, 255, 200)}, {30, 60, 0, 16, 60, Color3::white()},
    {90, 20, 90, 16, 200, Color3(255, 255, 0)}, {-4, 70, 15, 40, 255, Color3(200, 120, 255)},
    {118, 5, 300, 25, 255, Color3::white()},    {60, 45, 123, 9, 255, Color3(10, 20, 30)},
};

Affine placement(const Quad& q, int side) {
  const float k = q.size / static_cast<float>(side);
  return Affine::translation(q.x, q.y) * Affine::rotation(q.degrees) * Affine::scaling(k, k) *
         Affine::translation(-side / 2.0f, -side / 2.0f);
}

struct BatchSettings {
  const char* name;
  BlendFunc blend;
  Filter filter;
  bool clipped;
};

TEST(QuadBatch, DrawsWhatEachDrawOnItsOwnDraws) {
  // Bilinear over goes by the batch's own path, clipped or not: the turned ones are ours either way,
  // the upright ones pixman's alone, within one level. Other settings pass every
  // draw to the compositor and are exact.
  const BatchSettings setups[] = {
      {"bilinear over", BlendFunc::over(), Filter::Bilinear, false},
      {"additive", {BlendFactor::One, BlendFactor::One}, Filter::Bilinear, false},
      {"nearest", BlendFunc::over(), Filter::Nearest, false},
      {"clipped", BlendFunc::over(), Filter::Bilinear, true},
  };
  const Bitmap picture = softDot(16);
  const Bitmap under = background(120, 90);
  // Boxes side by side in some rows and alone in others, as a frame's damaged parts are.
  const ClipMask clip = ClipMask::fromRects({{20, 10, 40, 50}, {66, 30, 30, 45}, {5, 70, 100, 8}});
  for (const BatchSettings& s : setups) {
    SCOPED_TRACE(s.name);
    Bitmap batched = under.clone();
    Bitmap single = under.clone();
    const Target batchTarget{batched.mutView(), RowOrder::TopFirst, s.clipped ? &clip : nullptr};
    const Target singleTarget{single.mutView(), RowOrder::TopFirst, s.clipped ? &clip : nullptr};
    QuadBatch batch(batchTarget, picture.view(), s.blend, s.filter);
    for (const Quad& q : kQuads) {
      batch.draw(placement(q, picture.width()), q.opacity, q.tint);
      DrawOptions options;
      options.transform = placement(q, picture.width());
      options.opacity = q.opacity;
      options.tint = q.tint;
      options.blend = s.blend;
      options.filter = s.filter;
      drawPicture(singleTarget, picture.view(), options);
    }
    const bool ownPath = s.blend == BlendFunc::over() && s.filter == Filter::Bilinear;
    EXPECT_TRUE(testing_support::picturesMatch(batched, single, ownPath ? 1 : 0, "quad-batch"));
    int changed = 0;
    for (int y = 0; y < under.height(); ++y) {
      for (int x = 0; x < under.width(); ++x) changed += batched.at(x, y) != under.at(x, y);
    }
    EXPECT_GT(changed, 1000);
  }
}

TEST(QuadBatch, WhatItMeasuresOfItsPictureChangesNoPixel) {
  // The outline leaves out pixels that sample only clear texels; a white picture is drawn
  // from its alpha alone. Neither may change a pixel, clipped or not.
  const Bitmap under = background(120, 90);
  const ClipMask clip = ClipMask::fromRect({20, 10, 60, 50});
  const struct {
    const char* name;
    Bitmap picture;
    bool white;
  } pictures[] = {{"tinted dot", softDot(16), false},
                  {"stroke", slantedStroke(24), false},
                  {"white dot", whiteDot(16), true},
                  {"white stroke", whiteCopy(slantedStroke(24)), true}};
  for (const auto& [name, picture, white] : pictures) {
    const QuadPicture measured = measureQuadPicture(picture.view());
    ASSERT_FALSE(measured.outline.clear);
    ASSERT_GE(measured.outline.sides.size(), 3u);
    ASSERT_EQ(measured.alpha != nullptr, white) << name;
    for (const bool clipped : {false, true}) {
      SCOPED_TRACE(std::string(name) + (clipped ? ", clipped" : ""));
      Bitmap whole = under.clone();
      Bitmap cut = under.clone();
      const Target wholeTarget{whole.mutView(), RowOrder::TopFirst, clipped ? &clip : nullptr};
      const Target cutTarget{cut.mutView(), RowOrder::TopFirst, clipped ? &clip : nullptr};
      QuadBatch plain(wholeTarget, picture.view(), BlendFunc::over(), Filter::Bilinear);
      QuadBatch measuredBatch(cutTarget, picture.view(), BlendFunc::over(), Filter::Bilinear, &measured);
      for (const Quad& q : kQuads) {
        for (const float grow : {0.4f, 1.0f, 3.0f}) {
          Quad sized = q;
          sized.size *= grow;
          plain.draw(placement(sized, picture.width()), q.opacity, q.tint);
          measuredBatch.draw(placement(sized, picture.width()), q.opacity, q.tint);
        }
      }
      EXPECT_TRUE(testing_support::picturesMatch(cut, whole, 0, "quad-batch-measured"));
      EXPECT_FALSE(testing_support::picturesMatch(cut, under, 0, "quad-batch-unchanged"));
    }
  }
  EXPECT_TRUE(outlineOf(Bitmap(8, 8).view()).clear);
}

TEST(QuadBatch, AClearOrEmptyDrawChangesNothing) {
  const Bitmap picture = softDot(16);
  const Bitmap under = background(40, 40);
  Bitmap pixels = under.clone();
  const Target target{pixels.mutView()};
  QuadBatch batch(target, picture.view(), BlendFunc::over(), Filter::Bilinear);
  batch.draw(placement({20, 20, 10, 30, 255, Color3::white()}, 16), 0, Color3::white());
  batch.draw(placement({20, 20, 10, 0, 255, Color3::white()}, 16), 255, Color3::white());
  batch.draw(placement({500, 20, 10, 30, 255, Color3::white()}, 16), 255, Color3::white());
  QuadBatch(target, BitmapView(), BlendFunc::over(), Filter::Bilinear)
      .draw(placement({20, 20, 0, 30, 255, Color3::white()}, 16), 255, Color3::white());
  EXPECT_TRUE(testing_support::picturesMatch(pixels, under, 0, "quad-batch-clear"));
}

}  // namespace
