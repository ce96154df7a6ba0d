// Two frames' draw lists give the damage: every pixel outside it is drawn by the
// same draws in the same order in both.

#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/coverage.h"

namespace {

using namespace engine;

// Lists drawn onto a side x side target; each fill is an entry with a box of its own.
struct Lists {
  explicit Lists(int side = 64) : pixels(side, side) {}
  int side() const { return pixels.width(); }

  // Gives the target its size. The tests that use these lists compare the recorded entries and do
  // not look at painted pixels.
  Bitmap pixels;
  DrawList before, after;

  Target target() { return {pixels.mutView()}; }
  // A square fill with its bottom-left corner at (x, y) of target space.
  void fill(DrawList& list, int x, int y, int side, Pixel colour) {
    // The corner is given in target space, but the entry's box comes out in stored rows: a 10 x 10
    // fill at (0, 0) of a 256-row target has its box on rows 246 to 255.
    list.addFill(target(), {static_cast<float>(side), static_cast<float>(side)},
                 Affine::translation(static_cast<float>(x), static_cast<float>(y)), colour,
                 BlendFunc::over());
  }
};

// The right and bottom ends are exclusive, so an empty box holds no pixel.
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
  // These point into the list's own entries and hold only as long as the list is not added to.
  std::vector<const DrawList::Entry*> over;
  for (const DrawList::Entry& e : list.entries()) {
    if (inside(e.box, x, y)) over.push_back(&e);
  }
  return over;
}

bool sameDraws(const std::vector<const DrawList::Entry*>& a, const std::vector<const DrawList::Entry*>& b) {
  // Order counts as well as content, since overlapping draws blend differently when swapped.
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
      // Inside the damage any difference is allowed. Damage that is larger than needed therefore
      // passes here, and it takes damagedPixels to notice it.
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
    // Asks once per pixel, so a pixel held by two damage boxes is still counted once.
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
  // A move damages the old and the new place: 64 + 64 = 128. A new colour damages one and the same
  // box, so 100 and not 200. In the swap only the 5 x 5 overlap really changes, but one of the two
  // draws is kept as matched and the other's whole box, 100 pixels, is damaged.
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
    // The side has to be 256 so that the fills at 200 and 240 lie inside the target and their
    // pixels can be counted.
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
  // Both frames hold the very same volatile box, and it still has to come out as damaged.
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
  // The two clips hold the same pixels, one built from two halves, so the red fills must count as
  // one and the same draw.
  l.before.addFill(throughBoth, {256, 20}, Affine::identity(), kRed, BlendFunc::over());
  l.after.addFill(throughWhole, {256, 20}, Affine::identity(), kRed, BlendFunc::over());
  // The blue strip covers columns 200 to 219 on all rows, and the hole at columns 205 to 214, rows
  // 10 to 19, lies within it. The extents of the two clips agree, so only their contents tell
  // these draws apart.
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
  // Gives 0 to n - 1, so n must be at least 1. The standard does not fix how the distribution uses
  // the generator, so a round number names the same lists only with the same standard library.
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const Pixel colours[] = {kRed, kBlue, kGrey};
  struct Fill {
    int x, y, side;
    Pixel colour;
    bool isVolatile;
  };
  const auto randomFill = [&] {
    // Corners from -4 to 55 and sides from 2 to 21 make fills that hang over the edges of the
    // 64-pixel target. One in eight is volatile. The braces fix the order in which the numbers are
    // drawn, from left to right.
    return Fill{pick(60) - 4, pick(60) - 4, 2 + pick(20), colours[pick(3)], pick(8) == 0};
  };
  const auto write = [](Lists& l, DrawList& list, const std::vector<Fill>& fills) {
    for (const Fill& f : fills) {
      if (f.isVolatile) {
        // Unlike fill, a volatile entry is given its box directly in stored rows, so y is turned
        // over here: y 10 and side 5 in 64 rows start at row 64 - 10 - 5 = 49. The box is also cut
        // to the target.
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
    // Two rounds in three make one to three edits, and every third round makes up to fourteen.
    for (int edits = 1 + pick(round % 3 == 0 ? 14 : 3); edits > 0; --edits) {
      // One more than the size, so that an insertion can also fall at the very end.
      const auto at = [&] { return after.begin() + pick(static_cast<int>(after.size()) + 1); };
      // With nothing in the list only an insertion is possible, as the other edits need an index
      // to pick.
      const int kind = after.empty() ? 0 : pick(5);
      if (kind == 0) {
        after.insert(at(), randomFill());
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(after.size())));
      if (kind == 1) after.erase(after.begin() + static_cast<std::ptrdiff_t>(i));
      if (kind == 2) after[i].x += 1 + pick(5);
      // The colour picked may be the old one, and a swap may pick the same fill twice, so an edit
      // can also leave the list as it was. That is a valid frame too.
      if (kind == 3) after[i].colour = colours[pick(3)];
      if (kind == 4) std::swap(after[i], after[static_cast<std::size_t>(pick(static_cast<int>(after.size())))]);
    }
    Lists l;
    write(l, l.before, before);
    write(l, l.after, after);
    Damage damage;
    addDifferences(l.before, l.after, damage);
    ASSERT_TRUE(undamagedPixelsAreDrawnAlike(l, damage)) << "round " << round;
    // However many edits there were, the damage must stay within its limit of boxes, at the price
    // of covering more than changed.
    ASSERT_LE(damage.rects().size(), Damage::kMostRects);
  }
}

TEST(Damage, BoxesCloseTogetherMergeAndFarOnesStayApart) {
  Damage damage;
  damage.add({0, 0, 10, 10});
  damage.add({12, 0, 10, 10});  // next to it: one box
  ASSERT_EQ(damage.rects().size(), 1u);
  // The gap of two columns between the boxes is taken in as well: x 0 to 21 is 22 wide.
  EXPECT_EQ(damage.rects()[0], (PixelRect{0, 0, 22, 10}));
  damage.add({500, 500, 10, 10});  // far off: a box of its own
  EXPECT_EQ(damage.rects().size(), 2u);
  damage.add({2, 2, 3, 3});  // inside one already there
  EXPECT_EQ(damage.rects().size(), 2u);
  EXPECT_EQ(damage.area(), 220 + 100);
  // Many far apart: no more than the most, every box held.
  const PixelRect spread[] = {{0, 300, 5, 5}, {300, 0, 5, 5}, {900, 900, 5, 5}, {100, 700, 5, 5},
                              {700, 100, 5, 5}, {400, 400, 5, 5}, {1000, 0, 5, 5}, {0, 1000, 5, 5}};
  // Three copies of the eight boxes, each shifted by 150 columns, make 24 additions and force far
  // boxes to be merged.
  for (int copy = 0; copy < 3; ++copy) {
    for (PixelRect r : spread) {
      r.x += copy * 150;
      damage.add(r);
    }
  }
  EXPECT_LE(damage.rects().size(), Damage::kMostRects);
  for (int copy = 0; copy < 3; ++copy) {
    for (const PixelRect& r : spread) {
      // Looks at the first and the last pixel of each 5 x 5 box, so a merge that cut off a corner
      // would show.
      EXPECT_TRUE(damaged(damage, r.x + copy * 150, r.y) && damaged(damage, r.x + copy * 150 + 4, r.y + 4));
    }
  }
}

// A 64 x 48 card: a clear margin of 8 texels, a soft edge of 8, opaque inside, on whole
// blocks: its core is all of its opaque texels, so a core one pixel too big shows.
Bitmap softCard() {
  Bitmap card(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int edge = std::min({x, y, 63 - x, 47 - y});
      // The ramp runs from 30 at distance 8 to 240 at distance 15, so no texel of the soft edge is
      // opaque. Full alpha begins at distance 16, on a block boundary, as blocks are 8 texels
      // wide.
      const std::uint32_t a = edge < 8 ? 0 : edge < 16 ? static_cast<std::uint32_t>(30 * (edge - 7)) : 255;
      card.mutView().at(x, y) = premultiply(200, 40 + x, 90 + y, a);
    }
  }
  return card;
}

// True for an empty box as well, so the size of the box has to be checked separately.
bool opaqueWithin(const Bitmap& picture, const PixelRect& box) {
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (alphaOf(picture.at(x, y)) != 255) return false;
    }
  }
  return true;
}

TEST(OpaqueCore, IsTheBiggestBoxOfWholeOpaqueBlocks) {
  const Bitmap card = softCard();
  EXPECT_EQ(measureCoverage(card.view()).opaqueCore, (PixelRect{16, 16, 32, 16}));
  Bitmap shifted(64, 48);  // the same opaque texels a texel to the right: one block less
  for (int y = 0; y < 48; ++y) {
    for (int x = 1; x < 64; ++x) shifted.mutView().at(x, y) = card.at(x - 1, y);
  }
  // The opaque columns are now 17 to 48, and the whole blocks among them are columns 24 to 47,
  // hence a width of 24 in place of 32.
  EXPECT_EQ(measureCoverage(shifted.view()).opaqueCore, (PixelRect{24, 16, 24, 16}));
  Bitmap holed(64, 64);
  holed.mutView().fill(kRed);
  holed.mutView().at(20, 40) = 0;  // in the block of column 2, row 5
  const PixelRect core = measureCoverage(holed.view()).opaqueCore;
  // Two boxes tie for the biggest: rows 0 to 39 at full width and columns 24 to 63 at full height,
  // both 2560 texels. Only the area is compared, so either choice passes.
  EXPECT_EQ(std::int64_t{core.width} * core.height, 64 * 40);
  EXPECT_TRUE(opaqueWithin(holed, core));
  Bitmap clear(64, 64);
  EXPECT_TRUE(measureCoverage(clear.view()).opaqueCore.empty());
}

TEST(OpaqueCore, ADrawSetsItsCorePixelsWhateverLiesUnderThem) {
  struct Place {
    const char* name;
    Affine transform;
    bool flipX = false, flipY = false;
    Filter filter = Filter::Bilinear;
    RowOrder rows = RowOrder::TopFirst;
  };
  const Place places[] = {
      {"whole pixels", Affine::translation(10, 7)},
      {"a fraction", Affine::translation(10.3f, 7.6f)},
      {"scaled down", Affine::translation(5.5f, 3.25f) * Affine::scaling(0.7f, 0.8f)},
      {"scaled up", Affine::translation(2, 1.5f) * Affine::scaling(1.6f, 1.3f)},
      {"flipped", Affine::translation(20.5f, 9), true, true},
      {"nearest", Affine::translation(10.3f, 7.6f), false, false, Filter::Nearest},
      {"bottom row first", Affine::translation(12.7f, 3.2f), false, false, Filter::Bilinear, RowOrder::BottomFirst},
  };
  const Bitmap card = softCard();
  const Coverage coverage = measureCoverage(card.view());
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    DrawOptions o;
    o.transform = p.transform;
    o.flipX = p.flipX, o.flipY = p.flipY;
    o.filter = p.filter;
    // The options keep a pointer, so the coverage has to live until the last draw with them.
    o.coverage = &coverage;
    // The same draw goes onto black and onto white. Wherever any of the background came through,
    // the two results would differ, so equal pixels prove that the draw alone set them.
    Bitmap black(120, 90), white(120, 90);
    black.mutView().fill(packPixel(0, 0, 0, 255));
    white.mutView().fill(packPixel(255, 255, 255, 255));
    DrawList list;
    list.addPicture({black.mutView(), p.rows}, card.view(), o);
    ASSERT_EQ(list.entries().size(), 1u);
    const PixelRect core = list.entries()[0].core;
    ASSERT_FALSE(core.empty());
    // Keeps the core from passing by being tiny. The smallest case is the one scaled down, where
    // 32 x 16 opaque texels shrink to about 22.4 x 12.8 pixels before partly covered ones are
    // dropped.
    EXPECT_GE(std::int64_t{core.width} * core.height, 200);
    drawPicture({black.mutView(), p.rows}, card.view(), o);
    drawPicture({white.mutView(), p.rows}, card.view(), o);
    for (int y = core.y; y < core.y + core.height; ++y) {
      for (int x = core.x; x < core.x + core.width; ++x) {
        ASSERT_EQ(black.at(x, y), white.at(x, y)) << x << ", " << y;
        ASSERT_EQ(alphaOf(black.at(x, y)), 255u) << x << ", " << y;
      }
    }
  }
}

TEST(OpaqueCore, NoneForADrawThatLetsWhatIsUnderShow) {
  const Bitmap card = softCard();
  const Coverage coverage = measureCoverage(card.view());
  Bitmap target(120, 90);
  // Records a single draw in a fresh list, so entry 0 is that draw. The at call throws if none was
  // recorded.
  const auto coreOf = [&](const DrawOptions& o) {
    DrawList list;
    list.addPicture({target.mutView()}, card.view(), o);
    return list.entries().at(0).core;
  };
  DrawOptions o;
  o.transform = Affine::translation(10, 10);
  o.coverage = &coverage;
  // The unchanged options do have a core, so each variant below loses it through its one change.
  EXPECT_FALSE(coreOf(o).empty());
  DrawOptions faded = o;
  // One step below full is already enough, since a trace of what lies under then comes through.
  faded.opacity = 254;
  EXPECT_TRUE(coreOf(faded).empty());
  DrawOptions turned = o;
  // A turned opaque part is no longer an upright box in the target, so no core is claimed for it.
  turned.transform = Affine::translation(30, 10) * Affine::rotation(17);
  EXPECT_TRUE(coreOf(turned).empty());
  DrawOptions added = o;
  // Adding keeps all of what is under, however opaque the picture is.
  added.blend = {BlendFactor::One, BlendFactor::One};
  EXPECT_TRUE(coreOf(added).empty());
  DrawOptions unmeasured = o;
  // Without a measurement nothing is known about which texels are opaque, so no core may be given.
  unmeasured.coverage = nullptr;
  EXPECT_TRUE(coreOf(unmeasured).empty());
}

}  // namespace
