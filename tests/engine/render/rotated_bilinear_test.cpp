// Our rotated bilinear path against pixman's own general path.

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"
#include "engine/render/rotated_bilinear.h"
#include "support.h"

namespace {

using namespace engine;

// Colour steps with each texel while alpha falls to about half across the width and dips by up to
// 60 with the row. In a 50 x 40 picture the texel at x = 49, y = 6 gets 255 - 127 - 60 = 68, the
// lowest alpha. The width must be at least 2, as the formula divides by w - 1.
Bitmap gradientPicture(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>(255 - (x * 255) / (w - 1) / 2 - (y % 7) * 10);
      b.mutView().at(x, y) = premultiply((x * 37) & 255, (y * 53) & 255, (x * y) & 255, a);
    }
  }
  return b;
}

// Blocks of 3 x 3 pixels alternate between opaque and alpha 160, so one draw blends over both
// solid and translucent pixels.
Bitmap checkerBackground(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.mutView().at(x, y) = ((x / 3 + y / 3) % 2) ? packPixel(20, 200, 90, 255)
                                                   : premultiply(250, 240, 10, 160);
    }
  }
  return b;
}

struct Case {
  const char* name;
  float degrees;
  // Scales both axes, except inside a Placed, where it is the vertical scale and scaleX the
  // horizontal one.
  float scale;
  std::uint8_t opacity;
  Color3 tint;
};

// Multiplies the premultiplied colour channels and leaves alpha alone. A tint channel of 120 turns
// a stored 200 into 94, and no channel can grow, so colour never rises above alpha.
Bitmap tintedCopy(const Bitmap& picture, Color3 tint) {
  Bitmap out = picture.clone();
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const Pixel p = out.at(x, y);
      out.mutView().at(x, y) = packPixel(mulDiv255(redOf(p), tint.r), mulDiv255(greenOf(p), tint.g),
                                         mulDiv255(blueOf(p), tint.b), alphaOf(p));
    }
  }
  return out;
}

// What pixman alone makes of the same placement, over the whole target.
Bitmap pixmanReference(const Bitmap& background, const Bitmap& picture, const DrawGeometry& g,
                       const Case& c) {
  Bitmap out = background.clone();
  // The pixman call below has no tint, so the tint goes into the texels before they are filtered.
  Bitmap tinted = tintedCopy(picture, c.tint);
  const Map& m = g.pixelToTexel;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  // pixman's transform runs from destination to source, the same direction as pixelToTexel, so the
  // map goes in without being inverted. Each matrix row yields one texel coordinate: a, c, tx for
  // x and b, d, ty for y, rounded to 16.16 fixed point.
  t.matrix[0][0] = pixman_double_to_fixed(m.a), t.matrix[0][1] = pixman_double_to_fixed(m.c);
  t.matrix[0][2] = pixman_double_to_fixed(m.tx), t.matrix[1][0] = pixman_double_to_fixed(m.b);
  t.matrix[1][1] = pixman_double_to_fixed(m.d), t.matrix[1][2] = pixman_double_to_fixed(m.ty);
  // The image borrows the bitmap's memory instead of copying it, so the bitmap has to outlive the
  // image. The stride of width * 4 bytes relies on rows lying back to back.
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, tinted.width(), tinted.height(),
                                                 tinted.mutView().data(), tinted.width() * 4);
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Samples beyond the border repeat the nearest edge texel instead of fading to clear. This also
  // paints pixels outside the picture's quad, so the reference is only meaningful on the covered
  // spans.
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  // Multiplying by 257 stretches 8 bits to 16 exactly: 255 becomes 65535 and 150 becomes 38550.
  pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(c.opacity * 257)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, out.width(), out.height(),
                                                 out.mutView().data(), out.width() * 4);
  // Source and destination both start at 0, 0, so the transform receives the target's own pixel
  // coordinates.
  pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, out.width(),
                           out.height());
  pixman_image_unref(src);
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  return out;
}

TEST(RotatedBilinear, MatchesPixmanWithinOneLevelOnTheQuadAndLeavesTheRestAlone) {
  const Case cases[] = {
      {"30 degrees", 30, 1.0f, 255, Color3::white()},
      {"-70 degrees, enlarged, faded", -70, 1.7f, 150, Color3::white()},
      {"200 degrees, shrunk, tinted", 200, 0.6f, 230, Color3(255, 120, 40)},
  };
  const Bitmap picture = gradientPicture(50, 40);
  const Bitmap background = checkerBackground(120, 110);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read from right to left: the centre of the 50 x 40 picture moves to the origin, is scaled
    // and turned there, then lands at 60, 55, the middle of the 120 x 110 target.
    const Affine transform = Affine::translation(60, 55) * Affine::rotation(c.degrees) *
                             Affine::scaling(c.scale, c.scale) * Affine::translation(-25, -20);
    Bitmap ours = background.clone();
    const Target target{ours.mutView(), RowOrder::TopFirst, nullptr};
    const DrawGeometry g = planDraw(target, 50, 40, texelToTarget(transform, false, false, 50, 40));
    ASSERT_EQ(g.kind, DrawGeometry::Kind::Rotated);
    std::vector<Span> spans;
    coveredSpans(g, spans);
    drawRotatedBilinearOver(ours.mutView(), picture.view(), g, spans, c.opacity, c.tint);
    const Bitmap reference = pixmanReference(background, picture, g, c);
    // Marks covered pixels with a nonzero value for the untouched-background check below; it
    // relies on a new bitmap starting clear.
    Bitmap onQuad(ours.width(), ours.height());
    int compared = 0, worst = 0;
    for (const Span& span : spans) {
      for (int x = span.x0; x < span.x1; ++x) {
        onQuad.mutView().at(x, span.y) = 1;
        ++compared;
        // Compares the four 8-bit channels one by one, because a difference of one level in a high
        // channel would be a huge difference between whole pixels.
        for (int shift = 0; shift < 32; shift += 8) {
          const int a = (ours.at(x, span.y) >> shift) & 0xff;
          const int b = (reference.at(x, span.y) >> shift) & 0xff;
          worst = std::max(worst, std::abs(a - b));
        }
      }
    }
    // An empty or tiny span list would leave worst at 0 and let the next check pass without
    // proving anything.
    EXPECT_GT(compared, 500);
    EXPECT_LE(worst, 1);
    for (int y = 0; y < ours.height(); ++y) {
      for (int x = 0; x < ours.width(); ++x) {
        if (!onQuad.at(x, y)) {
          ASSERT_EQ(ours.at(x, y), background.at(x, y)) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace

namespace {

struct Placed {
  Case look;
  // A negative value mirrors the picture about its centre.
  float scaleX;
  // Moves the picture off the whole pixel it is centred on.
  float dx = 0;
  float dy = 0;
};

// Draws `picture` placed as `p` with both codes and expects the same bits.
void expectPortableMatches(const Bitmap& picture, const Placed& p, bool clearRing) {
  const Case& c = p.look;
  SCOPED_TRACE(c.name);
  const Bitmap background = checkerBackground(120, 110);
  // The offsets move the centre away from 60, 55. A dx of -50.3 puts it at x = 9.7, so an unscaled
  // picture 50 wide starts at -15.3 and its left part falls outside the target.
  const Affine transform = Affine::translation(60 + p.dx, 55 + p.dy) * Affine::rotation(c.degrees) *
                           Affine::scaling(p.scaleX, c.scale) * Affine::translation(-25, -20);
  Bitmap fast = background.clone();
  Bitmap portable = background.clone();
  const Target target{fast.mutView(), RowOrder::TopFirst, nullptr};
  const DrawGeometry g = planDraw(target, 50, 40, texelToTarget(transform, false, false, 50, 40));
  // Unturned placements plan as AxisAligned, yet the same two functions are called on them
  // directly, which covers their unturned walk too.
  ASSERT_EQ(g.kind, c.degrees == 0 ? DrawGeometry::Kind::AxisAligned : DrawGeometry::Kind::Rotated);
  std::vector<Span> spans;
  coveredSpans(g, spans);
  // Only this call takes clearRing. The portable one samples every span in full, so equal bits
  // also show that the hint changes no result.
  drawRotatedBilinearOver(fast.mutView(), picture.view(), g, spans, c.opacity, c.tint, clearRing);
  drawRotatedBilinearOverPortable(portable.mutView(), picture.view(), g, spans, c.opacity, c.tint);
  EXPECT_TRUE(testing_support::picturesMatch(fast, portable, 0, "rotated-portable"));
  // Two draws that both did nothing would match as well, so the background must visibly change.
  int changed = 0;
  for (int y = 0; y < fast.height(); ++y) {
    for (int x = 0; x < fast.width(); ++x) changed += fast.at(x, y) != background.at(x, y);
  }
  EXPECT_GT(changed, 500);
}

TEST(RotatedBilinear, ThePortableCodeGivesTheSameBits) {
  // Processors without SSE2 run the 64-bit-word code; it must not drift from the SIMD one,
  // neither in the general walk nor in the unturned one that reads two texel rows a span.
  // A picture moved by a fraction of a pixel, unscaled, weighs the same texel neighbours at
  // every pixel, across, down or both, up to the target's edges. A picture whose outer ring
  // is clear, said so, lets the SIMD code skip the pixels that sample past its edges.
  Bitmap ringed = gradientPicture(50, 40);
  // Clears the one-texel border, columns 0 and 49 and rows 0 and 39. This must agree with the
  // clearRing flag passed for this picture.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (x == 0 || y == 0 || x == 49 || y == 39) ringed.mutView().at(x, y) = 0;
    }
  }
  const std::pair<const char*, Bitmap> pictures[] = {{"gradient", gradientPicture(50, 40)},
                                                     {"clear ring", std::move(ringed)}};
  for (const auto& [name, picture] : pictures) {
    SCOPED_TRACE(name);
    for (const Placed& p : {Placed{{"turned", 33, 1.0f, 255, Color3::white()}, 1.0f},
                            Placed{{"shrunk, faded, tinted", 250, 0.7f, 140, Color3(90, 255, 200)}, 0.7f},
                            Placed{{"enlarged past the edges", -15, 3.0f, 255, Color3(255, 0, 0)}, 3.0f},
                            Placed{{"unturned, enlarged past every edge", 0, 2.9f, 255, Color3::white()}, 2.3f},
                            Placed{{"unturned, shrunk, faded, tinted", 0, 0.8f, 140, Color3(90, 255, 200)}, 1.3f},
                            Placed{{"unturned, mirrored", 0, 1.6f, 255, Color3::white()}, -1.45f},
                            Placed{{"moved across", 0, 1.0f, 255, Color3::white()}, 1.0f, 0.3f, 0},
                            Placed{{"moved down, faded", 0, 1.0f, 140, Color3::white()}, 1.0f, 0, -0.6f},
                            Placed{{"moved both ways, tinted", 0, 1.0f, 200, Color3(90, 255, 200)}, 1.0f, 0.45f, 0.2f},
                            Placed{{"moved past the left edge", 0, 1.0f, 255, Color3::white()}, 1.0f, -50.3f, 0.7f},
                            Placed{{"moved past the right edge", 0, 1.0f, 255, Color3::white()}, 1.0f, 43.8f, 0},
                            Placed{{"moved past the bottom edge", 0, 1.0f, 255, Color3::white()}, 1.0f, 0.9f, -40.5f}}) {
      // The label decides the flag, so renaming the entry would silently drop the hint. The
      // gradient has coloured edges and must not claim a clear ring.
      expectPortableMatches(picture, p, std::string(name) == "clear ring");
    }
  }
}

}  // namespace

namespace {

// A pixel belongs to a draw's spans when its centre maps into the picture; centres within
// a hair of an edge are left to the rounding of either side.
void expectSpansHoldTheCentresInside(const DrawGeometry& g, const std::vector<Span>& spans) {
  // Indexed by absolute target coordinates, with rows and columns before the bounds left as false.
  // Spans have to stay inside the bounds, since the indexing is unchecked.
  std::vector<std::vector<bool>> listed(static_cast<std::size_t>(g.bounds.y + g.bounds.height));
  for (auto& row : listed) row.assign(static_cast<std::size_t>(g.bounds.x + g.bounds.width), false);
  for (const Span& s : spans) {
    for (int x = s.x0; x < s.x1; ++x) listed[static_cast<std::size_t>(s.y)][static_cast<std::size_t>(x)] = true;
  }
  const Map& m = g.pixelToTexel;
  constexpr double kHair = 1e-6;
  int inside = 0;
  for (int y = g.bounds.y; y < g.bounds.y + g.bounds.height; ++y) {
    for (int x = g.bounds.x; x < g.bounds.x + g.bounds.width; ++x) {
      // Adding 0.5 moves from a pixel's corner to its centre, the point that decides coverage.
      const double u = m.applyX(x + 0.5, y + 0.5), v = m.applyY(x + 0.5, y + 0.5);
      // The signed distance in texels to the nearest edge, positive only inside all four. In a 40
      // x 30 picture, u = 39.7 and v = 12 give 0.3, so the pixel must be listed; u = -0.2 gives
      // -0.2, so it must not.
      const double margin = std::min({u, g.width - u, v, g.height - v});
      if (std::abs(margin) < kHair) continue;
      EXPECT_EQ(listed[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], margin > 0) << x << ", " << y;
      inside += margin > 0;
    }
  }
  // Fails a placement where no centre falls inside, which would otherwise only confirm empty
  // spans.
  EXPECT_GT(inside, 0);
}

}  // namespace

// Checks the planning alone: planDraw and coveredSpans run, but nothing is painted, and each pixel
// in the bounds is then tested independently through the map.
TEST(CoveredSpans, HoldExactlyThePixelsWhoseCentresMapIntoThePicture) {
  // Upright draws (a particle's, most of them) take their columns once for every row.
  const struct {
    const char* name;
    Affine transform;
  } cases[] = {
      {"upright, moved a fraction", Affine::translation(20.3f, 11.7f)},
      {"upright, shrunk", Affine::translation(30.25f, 20.5f) * Affine::scaling(0.55f, 0.8f)},
      {"upright, enlarged past the edges", Affine::translation(-9.5f, -7.25f) * Affine::scaling(2.6f, 3.1f)},
      {"upright, flipped by the scale", Affine::translation(70.5f, 60.1f) * Affine::scaling(-1.3f, -0.7f)},
      {"turned", Affine::translation(45, 40) * Affine::rotation(31) * Affine::translation(-20, -15)},
      {"turned a quarter", Affine::translation(45, 40) * Affine::rotation(90) * Affine::translation(-20, -15)},
      // Many rows of a long edge: an end worked out row after row drifts where it shows.
      {"turned and enlarged past the edges",
       Affine::translation(45, 40) * Affine::rotation(17) * Affine::scaling(2.8f, 2.2f) * Affine::translation(-20, -15)},
  };
  // Supplies only the target's size and view. The enlarged upright case overshoots it on all
  // sides: 40 * 2.6 - 9.5 = 94.5 across and 30 * 3.1 - 7.25 = 85.75 up, against 90 x 80.
  Bitmap frame(90, 80);
  for (const RowOrder rows : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
    const Target target{frame.mutView(), rows, nullptr};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const DrawGeometry g = planDraw(target, 40, 30, texelToTarget(c.transform, false, false, 40, 30));
      // A draw planned as Nothing has no spans worth checking, so the test stops here instead of
      // reading its bounds.
      ASSERT_NE(g.kind, DrawGeometry::Kind::Nothing);
      std::vector<Span> spans;
      coveredSpans(g, spans);
      expectSpansHoldTheCentresInside(g, spans);
    }
  }
}
