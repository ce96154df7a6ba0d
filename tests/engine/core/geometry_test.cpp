/*
 * Checks the plain value types for rectangles, affine maps and colours, with no engine running.
 * Rectangles are given as origin and size, and their edges count as inside. Maps are composed,
 * inverted and applied to points whose results can be worked out by hand. Results that pass
 * through sines or divisions are compared with a tolerance, and the rest exactly.
 */
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Rect, ContainsIncludesEdgesOnly) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains({10, 20}));
  // The far corner is origin plus size: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_TRUE(r.contains({40, 60}));
  EXPECT_TRUE(r.contains({25, 30}));
  EXPECT_FALSE(r.contains({9.9f, 30}));
  EXPECT_FALSE(r.contains({25, 60.1f}));
}

TEST(Rect, IntersectsAndUnion) {
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.intersects({5, 5, 10, 10}));
  EXPECT_TRUE(a.intersects({10, 0, 5, 5}));  // touching edges
  EXPECT_FALSE(a.intersects({10.5f, 0, 5, 5}));
  EXPECT_FALSE(a.intersects({0, -6, 5, 5}));
  // x spans 0 to 25 and y spans -5 to 10, which makes a size of 25 by 15.
  EXPECT_EQ(a.unionWith({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
  EXPECT_EQ(a.unionWith({}), a);
  EXPECT_EQ(Rect{}.unionWith(a), a);
}

TEST(Affine, RotationIsClockwiseOnScreen) {
  // y points up, so clockwise takes +x towards -y.
  expectNear(Affine::rotation(90).apply({1, 0}), {0, -1});
  expectNear(Affine::rotation(-90).apply({1, 0}), {0, 1});
  expectNear(Affine::rotation(180).apply({0, 2}), {0, -2});
}

TEST(Affine, ComposeAppliesRightOperandFirst) {
  const Affine shift = Affine::translation(10, 0);
  const Affine twice = Affine::scaling(2, 2);
  // Doubling first gives (2, 2), then the shift gives (12, 2). The other way round, (11, 1) is
  // doubled to (22, 2).
  expectNear((shift * twice).apply({1, 1}), {12, 2});
  expectNear((twice * shift).apply({1, 1}), {22, 2});
}

TEST(Affine, InverseUndoesTheMap) {
  const Affine m = Affine::translation(5, -3) * Affine::rotation(30) * Affine::scaling(2, 0.5f);
  const Vec2 p{7, 11};
  expectNear(m.inverted().apply(m.apply(p)), p);
  expectNear(m.apply(m.inverted().apply(p)), p);
}

// A scale of 0 flattens x, so no inverse exists. Callers get the identity back and not a division
// by zero.
TEST(Affine, DegenerateInverseIsIdentity) {
  EXPECT_EQ(Affine::scaling(0, 1).inverted(), Affine::identity());
}

TEST(Affine, RectBoundsOfARotatedSquare) {
  const Rect box = Affine::rotation(45).applyToRect({-1, -1, 2, 2});
  // The corners of the square lie √2 from the centre, and turning by 45 degrees puts them on the
  // axes.
  const float half = std::sqrt(2.0f);
  EXPECT_NEAR(box.minX(), -half, 1e-5f);
  EXPECT_NEAR(box.maxX(), half, 1e-5f);
  EXPECT_NEAR(box.minY(), -half, 1e-5f);
  EXPECT_NEAR(box.maxY(), half, 1e-5f);
}

TEST(Color, Channels) {
  const Color4 c(Color3{1, 2, 3}, 4);
  EXPECT_EQ(c.rgb(), (Color3{1, 2, 3}));
  EXPECT_EQ(c.a, 4);
  EXPECT_EQ(Color3{}, Color3::white());
}

}  // namespace
}  // namespace engine
