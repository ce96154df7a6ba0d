/*
 * Checks the arithmetic on premultiplied pixels and the bitmap that holds them. The pixel tests go
 * through whole input ranges, while the bitmap tests cover size limits, views that share the
 * owner's memory, and the opaque hint. The last test proves that the allocation probe itself
 * notices a big request.
 */
#include "engine/render/pixel.h"

#include <gtest/gtest.h>

#include "engine/render/bitmap.h"
#include "support.h"

namespace {

using namespace engine;

TEST(Pixel, MulDiv255RoundsToNearestForEveryPair) {
  for (std::uint32_t x = 0; x < 256; ++x) {
    for (std::uint32_t y = 0; y < 256; ++y) {
      // Adding half the divisor before dividing rounds to nearest: 128 * 128 gives 33023 / 510 =
      // 64.
      const std::uint32_t exact = (x * y * 2 + 255) / 510;  // round(x*y/255)
      ASSERT_EQ(mulDiv255(x, y), exact) << x << " * " << y;
    }
  }
}

TEST(Pixel, UnpremultiplyThenPremultiplyIsLosslessForEveryValidPixel) {
  // Saving and reloading a canvas must not drift its colours.
  for (std::uint32_t a = 0; a < 256; ++a) {
    // A premultiplied channel cannot exceed its alpha, and c, c / 2 and a - c all keep to that.
    for (std::uint32_t c = 0; c <= a; ++c) {
      const Pixel p = packPixel(c, c / 2, a - c, a);
      const auto s = unpremultiply(p);
      ASSERT_EQ(premultiply(s[0], s[1], s[2], s[3]), p) << "c=" << c << " a=" << a;
    }
  }
}

TEST(Bitmap, SidesOutsideTheLimitsGiveAnEmptyBitmap) {
  EXPECT_TRUE(Bitmap(0, 5).empty());
  EXPECT_TRUE(Bitmap(-3, 5).empty());
  EXPECT_TRUE(Bitmap(Bitmap::kMaxSide + 1, 1).empty());
  const Bitmap ok(3, 2);
  EXPECT_EQ(ok.width(), 3);
  EXPECT_EQ(ok.at(2, 1), 0u);
}

TEST(Bitmap, SubViewsBorrowTheSamePixelsAndClipToTheOwner) {
  Bitmap bitmap(4, 4);
  // Columns 1 to 11 are cut at the owner's edge, 4, leaving a width of 3.
  const BitmapMutView inner = bitmap.mutView().sub({1, 1, 10, 2});
  EXPECT_EQ(inner.width(), 3);
  EXPECT_EQ(inner.height(), 2);
  inner.fill(packPixel(1, 2, 3, 4));
  EXPECT_EQ(bitmap.at(0, 1), 0u);
  EXPECT_EQ(bitmap.at(3, 2), packPixel(1, 2, 3, 4));
  EXPECT_EQ(bitmap.at(1, 3), 0u);
  EXPECT_TRUE(bitmap.view().sub({5, 0, 2, 2}).empty());
}

TEST(Bitmap, WriteAccessForgetsTheOpaqueHint) {
  Bitmap bitmap(2, 1);
  bitmap.mutView().fill(packPixel(9, 9, 9, 255));
  bitmap.detectOpaque();
  EXPECT_TRUE(bitmap.isOpaque());
  bitmap.mutView().at(0, 0) = 0;
  EXPECT_FALSE(bitmap.isOpaque());
  bitmap.detectOpaque();
  EXPECT_FALSE(bitmap.isOpaque());
}

TEST(AllocationProbe, SeesALargeRequestFromAnyCaller) {
  if (!testing_support::allocationProbeActive()) GTEST_SKIP() << "the sanitizer enforces it";
  testing_support::resetLargestAllocation();
  Bitmap big(4096, 4096 + 1);  // 64 MiB + one row, through operator new
  EXPECT_GT(testing_support::largestAllocation(), testing_support::kAllocationCeiling);
}

}  // namespace
