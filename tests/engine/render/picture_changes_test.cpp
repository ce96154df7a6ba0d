/*
 * Notes which box of a picture changed between two stamps, then asks for the box covering all
 * changes since an older stamp. An answer needs an unbroken chain of notes back from the newest
 * stamp, and without one there is no value. Equal stamps give an empty box.
 */
#include "engine/render/picture_changes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(PictureChanges, TheBoxBetweenTwoStampsHoldsEveryChangeOnTheWayAndNoMore) {
  PictureChanges changes;
  changes.add(10, 11, {0, 0, 2, 2});
  changes.add(11, 14, {5, 5, 1, 1});
  changes.add(14, 20, {8, 1, 2, 1});
  EXPECT_EQ(changes.between(20, 20), PixelRect{});
  EXPECT_EQ(changes.between(14, 20), (PixelRect{8, 1, 2, 1}));
  // Columns 5 to 6 and 8 to 10, rows 5 to 6 and 1 to 2, join into columns 5 to 10 and rows 1 to 6.
  EXPECT_EQ(changes.between(11, 20), (PixelRect{5, 1, 5, 5}));
  EXPECT_EQ(changes.between(10, 20), (PixelRect{0, 0, 10, 6}));
  EXPECT_EQ(changes.between(10, 14), std::nullopt) << "only back from the newest stamp";
  EXPECT_EQ(changes.between(12, 20), std::nullopt) << "a stamp the picture never had";
  EXPECT_EQ(changes.between(0, 20), std::nullopt);
}

TEST(PictureChanges, AStampNotNotedOrForgottenBreaksTheWayBack) {
  PictureChanges changes;
  changes.add(1, 2, {0, 0, 1, 1});
  changes.add(3, 4, {0, 0, 1, 1});  // 2 to 3 went unnoted
  EXPECT_EQ(changes.between(3, 4), (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(changes.between(1, 4), std::nullopt);
  for (std::uint64_t s = 4; s < 40; ++s) changes.add(s, s + 1, {0, 0, 1, 1});
  EXPECT_EQ(changes.between(38, 40), (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(changes.between(4, 40), std::nullopt) << "long forgotten";
}

}  // namespace
