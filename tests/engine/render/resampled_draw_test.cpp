// Scaled and turned bilinear draws under the operators pixman has no fast
// bilinear path for (an eraser's out-reverse, a mask's in) are resampled into
// a box and then combined; this holds them to pixman's own one step.

#include <gtest/gtest.h>
#include <pixman.h>

#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::picturesMatch;

// Soft alpha everywhere and colour that changes every texel, so that any shifted
// sample shows.
Bitmap brush(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto a = static_cast<std::uint32_t>((x * 91 + y * 57) % 256);
      b.mutView().at(x, y) = premultiply((x * 37) & 255, (y * 53) & 255, (x * y) & 255, a);
    }
  }
  return b;
}

// Patches of clear pixels among the coloured ones, as a stroke leaves them behind: an eraser
// may pass over clear pixels, never over the others.
Bitmap paper(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool clear = (x / 5 + y / 3) % 3 == 0;
      b.mutView().at(x, y) =
          clear ? 0 : premultiply((x * 11) & 255, 180, (y * 13) & 255, 128 + (x + y) % 128);
    }
  }
  return b;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

pixman_image_t* wrapped(Bitmap& b) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, b.width(), b.height(), b.mutView().data(),
                                  b.mutView().stride() * 4);
}

// pixman's one step: the picture sampled by the draw's own map, straight onto the
// pixels whose centres lie on the quad, within the clip.
Bitmap oneStep(const Bitmap& background, Bitmap picture, const Target& like, const DrawOptions& o,
               pixman_op_t op) {
  Bitmap out = background.clone();
  const Target target{out.mutView(), like.rows, like.clip};
  const Map place = texelToTarget(o.transform, o.flipX, o.flipY, picture.width(), picture.height());
  const DrawGeometry g = planDraw(target, picture.width(), picture.height(), place);
  if (g.kind == DrawGeometry::Kind::Nothing) return out;
  const Map& m = g.pixelToTexel;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(m.a), t.matrix[0][1] = pixman_double_to_fixed(m.c);
  t.matrix[0][2] = pixman_double_to_fixed(m.tx), t.matrix[1][0] = pixman_double_to_fixed(m.b);
  t.matrix[1][1] = pixman_double_to_fixed(m.d), t.matrix[1][2] = pixman_double_to_fixed(m.ty);
  pixman_image_t* src = wrapped(picture);
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(o.opacity * 257)};
  pixman_image_t* mask = o.opacity < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr;
  std::vector<Span> spans;
  coveredSpans(g, spans);
  std::vector<pixman_box32_t> boxes;
  for (const Span& s : spans) boxes.push_back({s.x0, s.y, s.x1, s.y + 1});
  pixman_region32_t region;
  pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
  if (like.clip) {
    const ClipMask& clip = *like.clip;
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        if (clip.contains(x, y)) continue;
        pixman_region32_t pixel;
        pixman_region32_init_rect(&pixel, x, y, 1, 1);
        pixman_region32_subtract(&region, &region, &pixel);
        pixman_region32_fini(&pixel);
      }
    }
  }
  pixman_image_t* dst = wrapped(out);
  pixman_image_set_clip_region32(dst, &region);
  const PixelRect& b = g.bounds;
  pixman_image_composite32(op, src, mask, dst, b.x, b.y, 0, 0, b.x, b.y, b.width, b.height);
  pixman_region32_fini(&region);
  pixman_image_unref(dst);
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(src);
  return out;
}

TEST(ResampledDraw, ScaledAndTurnedDrawsLeaveThePixelsOfPixmansOneStep) {
  struct Case {
    const char* name;
    BlendFunc blend;
    pixman_op_t op;
    Affine placement;
    std::uint8_t opacity;
    bool flipX, flipY;
    RowOrder rows;
  };
  const BlendFunc erase{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};
  const BlendFunc maskIn{BlendFactor::DestinationAlpha, BlendFactor::Zero};
  const Affine brushAt = Affine::translation(31.37f, 22.81f);
  const Case cases[] = {
      {"erase, 1.5 times, between pixels", erase, PIXMAN_OP_OUT_REVERSE,
       brushAt * Affine::scaling(1.5f, 1.5f), 255, false, false, RowOrder::BottomFirst},
      {"erase, squeezed, flipped, faded", erase, PIXMAN_OP_OUT_REVERSE,
       brushAt * Affine::scaling(0.7f, 1.3f), 140, true, true, RowOrder::TopFirst},
      {"erase, turned, spilling past the edge", erase, PIXMAN_OP_OUT_REVERSE,
       Affine::translation(40, 24) * Affine::rotation(33) * Affine::scaling(1.2f, 1.2f), 255,
       false, true, RowOrder::BottomFirst},
      {"masked in, enlarged", maskIn, PIXMAN_OP_IN, brushAt * Affine::scaling(2.25f, 1.75f), 200,
       false, false, RowOrder::TopFirst},
  };
  const Bitmap picture = brush(23, 17);  // odd sizes: no row or column lines up by chance
  const Bitmap background = paper(61, 47);
  const ClipMask clip = ClipMask::fromRects({{3, 5, 30, 20}, {36, 9, 11, 33}});
  // One of its boxes holds the whole draw, another lies apart.
  const ClipMask holding = ClipMask::fromRects({{0, 0, 61, 44}, {10, 45, 20, 2}});
  for (const Case& c : cases) {
    for (const ClipMask* through : {static_cast<const ClipMask*>(nullptr), &clip, &holding}) {
      SCOPED_TRACE(std::string(c.name) + (through == &clip ? ", clipped" : through ? ", held by a box" : ""));
      DrawOptions o;
      o.transform = c.placement;
      o.blend = c.blend;
      o.opacity = c.opacity;
      o.flipX = c.flipX;
      o.flipY = c.flipY;
      Bitmap ours = background.clone();
      const Target target{ours.mutView(), c.rows, through};
      drawPicture(target, picture.view(), o);
      const Bitmap expected = oneStep(background, picture.clone(), target, o, c.op);
      EXPECT_FALSE(samePixels(expected, background)) << "the draw changes pixels";
      EXPECT_TRUE(picturesMatch(ours, expected, 0, "resampled"));
    }
  }
}

// The eraser's own path samples as pixman does: a spread of scales, turns, flips and
// positions between pixels, from a fixed seed, each against pixman's one step.
TEST(ResampledDraw, AnEraserLandsExactlyAsPixmansAtAnyPlacement) {
  const BlendFunc erase{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};
  const Bitmap picture = brush(19, 26);
  const Bitmap background = paper(53, 49);
  std::uint32_t seed = 12345;
  const auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 300; ++i) {
    DrawOptions o;
    o.blend = erase;
    o.flipX = i % 3 == 0;
    o.flipY = i % 4 == 0;
    const float turn = i % 5 == 0 ? next(-180, 180) : 0;
    o.transform = Affine::translation(next(-10, 50), next(-10, 50)) * Affine::rotation(turn) *
                  Affine::scaling(next(0.4f, 3), next(0.4f, 3));
    const RowOrder rows = i % 2 ? RowOrder::TopFirst : RowOrder::BottomFirst;
    Bitmap ours = background.clone();
    const Target target{ours.mutView(), rows, nullptr};
    drawPicture(target, picture.view(), o);
    ASSERT_TRUE(picturesMatch(ours, oneStep(background, picture.clone(), target, o,
                                            PIXMAN_OP_OUT_REVERSE), 0, "eraser"))
        << "placement " << i;
  }
}

}  // namespace
