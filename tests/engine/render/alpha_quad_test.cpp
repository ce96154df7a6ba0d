// A white picture drawn from its alpha alone leaves exactly the bits of the four-channel walk.

#include "engine/render/alpha_quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/render/compositor.h"
#include "engine/render/rotated_bilinear.h"
#include "support.h"

namespace {

using namespace engine;

// White at every alpha: a soft falloff, a hard opaque core and clear corners, so clear,
// opaque and partial texels all meet the weights.
Bitmap whitePicture(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double r = 2 * std::sqrt(dx * dx + dy * dy);
      const auto a = static_cast<std::uint32_t>(r < 0.4 ? 255 : std::max(0.0, 1 - r) * 420);
      b.mutView().at(x, y) = premultiply(255, 255, 255, std::min(a, 255u));
    }
  }
  return b;
}

Bitmap background(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.mutView().at(x, y) = ((x / 4 + y / 3) % 2) ? packPixel(30, 60, 160, 255)
                                                   : premultiply(240, 200, 40, 120);
    }
  }
  return b;
}

struct Placement {
  Affine transform;
  std::uint8_t opacity;
  Color3 tint;
};

// Random placements from a fixed seed: any turn, shrunk to a few pixels or grown past the
// picture, mirrored, spilling past every edge of the target, faded and tinted.
std::vector<Placement> placements(int side, int count) {
  std::mt19937 random(17);
  const auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  std::vector<Placement> out;
  for (int i = 0; i < count; ++i) {
    const bool turned = i % 3 != 0;
    const double k = uniform(0.1, 2.5) / side * 16;
    const double flip = i % 7 == 0 ? -1 : 1;
    const auto channel = [&] { return static_cast<std::uint8_t>(uniform(0, 255.99)); };
    const auto x = static_cast<float>(uniform(-10, 80)), y = static_cast<float>(uniform(-10, 60));
    const Affine place = Affine::translation(x, y) *
                         Affine::rotation(turned ? static_cast<float>(uniform(0, 360)) : 0) *
                         Affine::scaling(static_cast<float>(k * flip), static_cast<float>(k)) *
                         Affine::translation(-side / 2.0f, -side / 2.0f);
    const bool white = i % 5 == 0;
    out.push_back({place, i % 4 == 0 ? std::uint8_t{255} : channel(),
                   white ? Color3::white() : Color3(channel(), channel(), channel())});
  }
  return out;
}

TEST(AlphaQuad, DrawsTheBitsOfTheFourChannelWalk) {
  const Bitmap under = background(71, 53);
  // Every walk this processor runs, so the plainer ones are held to the bits as well.
  const std::vector<AlphaWalk> walks = alphaWalks();
  for (const Bitmap& picture : {whitePicture(64, 64), whitePicture(13, 7), whitePicture(1, 1),
                                whitePicture(2, 3)}) {
    const auto alpha = AlphaPicture::ofWhite(picture.view());
    ASSERT_TRUE(alpha);
    for (const AlphaWalk walk : walks) {
      SCOPED_TRACE("walk " + std::to_string(static_cast<int>(walk)));
      Bitmap expected = under.clone(), actual = under.clone();
      const Target target{actual.mutView()};
      std::vector<Span> spans;
      for (const Placement& p : placements(picture.width(), 120)) {
        const Map place = texelToTarget(p.transform, false, false, picture.width(), picture.height());
        const DrawGeometry g = planDraw(target, picture.width(), picture.height(), place);
        if (g.kind == DrawGeometry::Kind::Nothing) continue;
        coveredSpans(g, spans);
        drawRotatedBilinearOver(expected.mutView(), picture.view(), g, spans, p.opacity, p.tint);
        drawAlphaQuadOverWith(walk, actual.mutView(), *alpha, g, spans, p.opacity, p.tint);
      }
      EXPECT_TRUE(testing_support::picturesMatch(actual, expected, 0, "alpha-quad"));
      EXPECT_FALSE(testing_support::picturesMatch(actual, under, 0, "alpha-quad-unchanged"));
    }
  }
}

TEST(AlphaQuad, OnlyWhitePicturesOfAParticleSizeAreKeptAsAlpha) {
  Bitmap tinted = whitePicture(8, 8);
  tinted.mutView().at(3, 4) = premultiply(255, 250, 255, 200);
  EXPECT_FALSE(AlphaPicture::ofWhite(tinted.view()));
  EXPECT_FALSE(AlphaPicture::ofWhite(Bitmap().view()));
  EXPECT_FALSE(AlphaPicture::ofWhite(whitePicture(1025, 2).view()));

  // The padding repeats the edge texels, and each row knows its visible columns.
  const Bitmap picture = whitePicture(5, 4);
  const auto alpha = AlphaPicture::ofWhite(picture.view());
  ASSERT_TRUE(alpha);
  ASSERT_EQ(alpha->stride(), 7);
  for (int y = 0; y < 6; ++y) {
    const int from = std::clamp(y - 1, 0, 3);
    int first = 7, last = -1;
    for (int x = 0; x < 7; ++x) {
      const std::uint32_t a = alphaOf(picture.at(std::clamp(x - 1, 0, 4), from));
      EXPECT_EQ(alpha->row(y)[x], a) << x << "," << y;
      if (a != 0) first = std::min(first, x), last = x;
    }
    EXPECT_EQ(alpha->visible(y).first, first) << y;
    EXPECT_EQ(alpha->visible(y).last, last) << y;
  }
  // Each row pair holds a texel over the one below it.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(alpha->rowPair(y)[x], alpha->row(y)[x] | alpha->row(y + 1)[x] << 8) << x << "," << y;
    }
  }
}

}  // namespace
