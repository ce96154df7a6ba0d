// Two frames' draw lists give the damage: every pixel outside it is drawn by the
// same draws in the same order in both.

#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/render/clip_mask.h"

namespace {

using namespace engine;

// Lists drawn onto a side x side target; each fill is an entry with a box of its own.
struct Lists {
  explicit Lists(int side = 64) : pixels(side, side) {}
  int side() const { return pixels.width(); }

  Bitmap pixels;
  DrawList before, after;

  Target target() { return {pixels.mutView()}; }
  // A square fill with its bottom-left corner at (x, y) of target space.
  void fill(DrawList& list, int x, int y, int side, Pixel colour) {
    list.addFill(target(), {static_cast<float>(side), static_cast<float>(side)},
                 Affine::translation(static_cast<float>(x), static_cast<float>(y)), colour,
                 BlendFunc::over());
  }
};

bool inside(const PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool damaged(const Damage& damage, int x, int y) {
  for (const PixelRect& r : damage.rects()) {
    if (inside(r, x, y)) return true;
  }
  return false;
}

// The entries whose boxes hold the pixel, in order; a volatile one never equals another.
std::vector<const DrawList::Entry*> drawsOver(const DrawList& list, int x, int y) {
  std::vector<const DrawList::Entry*> over;
  for (const DrawList::Entry& e : list.entries()) {
    if (inside(e.box, x, y)) over.push_back(&e);
  }
  return over;
}

bool sameDraws(const std::vector<const DrawList::Entry*>& a, const std::vector<const DrawList::Entry*>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i]->isVolatile || b[i]->isVolatile || !(a[i]->key == b[i]->key)) return false;
  }
  return true;
}

// The promise the renderer keeps: outside the damage, the same draws in the same order.
::testing::AssertionResult undamagedPixelsAreDrawnAlike(const Lists& l, const Damage& damage) {
  for (int y = 0; y < l.side(); ++y) {
    for (int x = 0; x < l.side(); ++x) {
      if (damaged(damage, x, y)) continue;
      if (!sameDraws(drawsOver(l.before, x, y), drawsOver(l.after, x, y))) {
        return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs outside the damage";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::int64_t damagedPixels(const Lists& l, const Damage& damage) {
  std::int64_t count = 0;
  for (int y = 0; y < l.side(); ++y) {
    for (int x = 0; x < l.side(); ++x) count += damaged(damage, x, y);
  }
  return count;
}

constexpr Pixel kRed = packPixel(255, 0, 0, 255);
constexpr Pixel kBlue = packPixel(0, 0, 255, 255);
constexpr Pixel kGrey = packPixel(90, 90, 90, 255);

TEST(DrawList, TheDamageHoldsExactlyTheBoxesOfWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(Lists&, DrawList&)> draw;  // the frame after, the frame before being a, b, c
    std::int64_t pixels;                          // damaged
  };
  // a: 10 x 10 at (0, 0); b: 10 x 10 at (5, 5), over a; c: 8 x 8 at (200, 200), far off.
  const auto a = [](Lists& l, DrawList& d) { l.fill(d, 0, 0, 10, kRed); };
  const auto b = [](Lists& l, DrawList& d) { l.fill(d, 5, 5, 10, kBlue); };
  const auto c = [](Lists& l, DrawList& d) { l.fill(d, 200, 200, 8, kGrey); };
  const Case cases[] = {
      {"unchanged", [&](Lists& l, DrawList& d) { a(l, d), b(l, d), c(l, d); }, 0},
      {"inserted", [&](Lists& l, DrawList& d) { a(l, d), l.fill(d, 100, 100, 6, kGrey), b(l, d), c(l, d); }, 36},
      {"removed", [&](Lists& l, DrawList& d) { a(l, d), c(l, d); }, 100},
      {"swapped", [&](Lists& l, DrawList& d) { b(l, d), a(l, d), c(l, d); }, 100},
      {"recoloured", [&](Lists& l, DrawList& d) { a(l, d), l.fill(d, 5, 5, 10, kGrey), c(l, d); }, 100},
      {"moved far", [&](Lists& l, DrawList& d) { a(l, d), b(l, d), l.fill(d, 240, 100, 8, kGrey); }, 128},
      {"last one added", [&](Lists& l, DrawList& d) { a(l, d), b(l, d), c(l, d), l.fill(d, 120, 0, 4, kRed); }, 16},
      {"first one gone", [&](Lists& l, DrawList& d) { b(l, d), c(l, d); }, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lists l(256);
    a(l, l.before), b(l, l.before), c(l, l.before);
    k.draw(l, l.after);
    Damage damage;
    addDifferences(l.before, l.after, damage);
    EXPECT_EQ(damagedPixels(l, damage), k.pixels);
    EXPECT_TRUE(undamagedPixelsAreDrawnAlike(l, damage));
  }
}

TEST(DrawList, AVolatileDrawIsAlwaysDamagedAndAClipIsPartOfADraw) {
  Lists l(256);
  l.before.addVolatile({2, 2, 4, 4});
  l.after.addVolatile({2, 2, 4, 4});
  const ClipMask left = ClipMask::fromRect({0, 0, 128, 256});
  const ClipMask right = ClipMask::fromRect({128, 0, 128, 256});
  const ClipMask both = ClipMask::fromRects({{0, 0, 128, 256}, {128, 0, 128, 256}});
  const ClipMask whole = ClipMask::fromRect({0, 0, 256, 256});
  EXPECT_EQ(both.fingerprint(), whole.fingerprint()) << "the same pixels, however made";
  EXPECT_NE(left.fingerprint(), right.fingerprint());
  // The same fill through a clip of the same extents with a hole under the fill is another draw.
  const ClipMask holed = ClipMask::fromRect({205, 10, 10, 10}).complementWithin({0, 0, 256, 256});
  const Target throughBoth = l.target().withClip(both);
  const Target throughWhole = l.target().withClip(whole);
  const Target throughHoled = l.target().withClip(holed);
  l.before.addFill(throughBoth, {256, 20}, Affine::identity(), kRed, BlendFunc::over());
  l.after.addFill(throughWhole, {256, 20}, Affine::identity(), kRed, BlendFunc::over());
  l.before.addFill(throughWhole, {20, 256}, Affine::translation(200, 0), kBlue, BlendFunc::over());
  l.after.addFill(throughHoled, {20, 256}, Affine::translation(200, 0), kBlue, BlendFunc::over());
  Damage damage;
  addDifferences(l.before, l.after, damage);
  EXPECT_TRUE(damaged(damage, 3, 3));
  EXPECT_FALSE(damaged(damage, 100, 245)) << "the red fill is drawn alike";
  EXPECT_TRUE(damaged(damage, 210, 15)) << "the blue fill is drawn through another clip";
  EXPECT_TRUE(undamagedPixelsAreDrawnAlike(l, damage));
}

TEST(DrawList, AnyEditOfAListLeavesEveryPixelOutsideTheDamageDrawnAlike) {
  // Random lists of overlapping fills, edited at random as frames are: draws added,
  // removed, moved, recoloured, reordered, volatile ones among them, runs of edits
  // longer than the matching looks ahead.
  std::mt19937 random(17);
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const Pixel colours[] = {kRed, kBlue, kGrey};
  struct Fill {
    int x, y, side;
    Pixel colour;
    bool isVolatile;
  };
  const auto randomFill = [&] {
    return Fill{pick(60) - 4, pick(60) - 4, 2 + pick(20), colours[pick(3)], pick(8) == 0};
  };
  const auto write = [](Lists& l, DrawList& list, const std::vector<Fill>& fills) {
    for (const Fill& f : fills) {
      if (f.isVolatile) {
        list.addVolatile(intersect({f.x, l.side() - f.y - f.side, f.side, f.side}, {0, 0, l.side(), l.side()}));
      } else {
        l.fill(list, f.x, f.y, f.side, f.colour);
      }
    }
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Fill> before(static_cast<std::size_t>(pick(30)));
    for (Fill& f : before) f = randomFill();
    std::vector<Fill> after = before;
    for (int edits = 1 + pick(round % 3 == 0 ? 14 : 3); edits > 0; --edits) {
      const auto at = [&] { return after.begin() + pick(static_cast<int>(after.size()) + 1); };
      const int kind = after.empty() ? 0 : pick(5);
      if (kind == 0) {
        after.insert(at(), randomFill());
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(after.size())));
      if (kind == 1) after.erase(after.begin() + static_cast<std::ptrdiff_t>(i));
      if (kind == 2) after[i].x += 1 + pick(5);
      if (kind == 3) after[i].colour = colours[pick(3)];
      if (kind == 4) std::swap(after[i], after[static_cast<std::size_t>(pick(static_cast<int>(after.size())))]);
    }
    Lists l;
    write(l, l.before, before);
    write(l, l.after, after);
    Damage damage;
    addDifferences(l.before, l.after, damage);
    ASSERT_TRUE(undamagedPixelsAreDrawnAlike(l, damage)) << "round " << round;
    ASSERT_LE(damage.rects().size(), Damage::kMostRects);
  }
}

TEST(Damage, BoxesCloseTogetherMergeAndFarOnesStayApart) {
  Damage damage;
  damage.add({0, 0, 10, 10});
  damage.add({12, 0, 10, 10});  // next to it: one box
  ASSERT_EQ(damage.rects().size(), 1u);
  EXPECT_EQ(damage.rects()[0], (PixelRect{0, 0, 22, 10}));
  damage.add({500, 500, 10, 10});  // far off: a box of its own
  EXPECT_EQ(damage.rects().size(), 2u);
  damage.add({2, 2, 3, 3});  // inside one already there
  EXPECT_EQ(damage.rects().size(), 2u);
  EXPECT_EQ(damage.area(), 220 + 100);
  // Many far apart: no more than the most, every box held.
  const PixelRect spread[] = {{0, 300, 5, 5}, {300, 0, 5, 5}, {900, 900, 5, 5}, {100, 700, 5, 5},
                              {700, 100, 5, 5}, {400, 400, 5, 5}, {1000, 0, 5, 5}, {0, 1000, 5, 5}};
  for (int copy = 0; copy < 3; ++copy) {
    for (PixelRect r : spread) {
      r.x += copy * 150;
      damage.add(r);
    }
  }
  EXPECT_LE(damage.rects().size(), Damage::kMostRects);
  for (int copy = 0; copy < 3; ++copy) {
    for (const PixelRect& r : spread) {
      EXPECT_TRUE(damaged(damage, r.x + copy * 150, r.y) && damaged(damage, r.x + copy * 150 + 4, r.y + 4));
    }
  }
}

}  // namespace
