#include "engine/render/compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/clip_mask_region.h"
#include "engine/render/draw_geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/measured_draw.h"
#include "engine/render/pixman_blend.h"
#include "engine/render/plain_draw.h"
#include "engine/render/rotated_bilinear.h"
#include "engine/render/simd_blend.h"

namespace engine {
namespace {

struct Image {
  explicit Image(pixman_image_t* i) : image(i) {}
  ~Image() {
    if (image) pixman_image_unref(image);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  pixman_image_t* image;
};

// pixman never writes through a source image; the cast only fits its API.
pixman_image_t* wrap(BitmapView v) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, v.width(), v.height(),
                                  const_cast<std::uint32_t*>(v.data()), v.stride() * 4);
}

pixman_image_t* wrap(BitmapMutView v) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, v.width(), v.height(), v.data(), v.stride() * 4);
}

pixman_image_t* solid(Pixel p) {
  const auto wide = [](std::uint32_t c) { return static_cast<std::uint16_t>(c * 257); };
  const pixman_color_t colour{wide(redOf(p)), wide(greenOf(p)), wide(blueOf(p)), wide(alphaOf(p))};
  return pixman_image_create_solid_fill(&colour);
}

pixman_transform_t toPixman(const Map& m) {
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(m.a);
  t.matrix[0][1] = pixman_double_to_fixed(m.c);
  t.matrix[0][2] = pixman_double_to_fixed(m.tx);
  t.matrix[1][0] = pixman_double_to_fixed(m.b);
  t.matrix[1][1] = pixman_double_to_fixed(m.d);
  t.matrix[1][2] = pixman_double_to_fixed(m.ty);
  return t;
}

// The pixels a draw may change: its box, within the target's clip, and, when
// `quadOnly`, only those whose centres lie on the drawn quad (a GPU's rule).
class DrawRegion {
 public:
  DrawRegion(const Target& target, const DrawGeometry& g, bool quadOnly) {
    const PixelRect& b = g.bounds;
    if (quadOnly) {
      thread_local std::vector<Span> spans;
      thread_local std::vector<pixman_box32_t> boxes;
      coveredSpans(g, spans);
      boxes.clear();
      for (const Span& s : spans) boxes.push_back({s.x0, s.y, s.x1, s.y + 1});
      pixman_region32_init_rects(&region_, boxes.data(), static_cast<int>(boxes.size()));
    } else {
      pixman_region32_init_rect(&region_, b.x, b.y, static_cast<unsigned>(b.width),
                                static_cast<unsigned>(b.height));
    }
    restricted_ = quadOnly || target.clip;
    if (target.clip) pixman_region32_intersect(&region_, &region_, &target.clip->region().pixels);
  }
  ~DrawRegion() { pixman_region32_fini(&region_); }
  DrawRegion(const DrawRegion&) = delete;
  DrawRegion& operator=(const DrawRegion&) = delete;

  bool empty() { return !pixman_region32_not_empty(&region_); }
  /// Limits drawing into `destination` to the region when it is narrower than the box.
  void applyTo(pixman_image_t* destination) {
    if (restricted_) pixman_image_set_clip_region32(destination, &region_);
  }
  template <class Fn>
  void forEachBox(Fn&& fn) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &count);
    for (int i = 0; i < count; ++i) fn(boxes[i]);
  }

 private:
  pixman_region32_t region_;
  bool restricted_ = false;
};

// Pixels a draw needs for a moment (a tinted copy, a resampled box), kept from
// one draw to the next, so that drawing allocates nothing once they are big
// enough. The renderer runs on one thread; each thread would have its own.
class Scratch {
 public:
  /// Uninitialised pixels, valid until the next take().
  BitmapMutView take(int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels_.size() < count) pixels_.resize(count);
    return BitmapMutView(pixels_.data(), width, height, width);
  }

 private:
  std::vector<Pixel> pixels_;
};

thread_local Scratch tintScratch;
thread_local Scratch boxScratch;

// The region with the tint multiplied in, when the tint can show: pixman's
// source-copy through a component-alpha mask of the tint (alpha 255 keeps
// the picture's alpha), rounded exactly as mulDiv255.
BitmapView tinted(BitmapView source, Color3 tint, BlendFunc blend) {
  if (tint == Color3::white() || !readsSourceColour(blend)) return source;
  const BitmapMutView storage = tintScratch.take(source.width(), source.height());
  Image in(wrap(source));
  Image out(wrap(storage));
  Image mask(solid(packPixel(tint.r, tint.g, tint.b, 255)));
  pixman_image_set_component_alpha(mask.image, 1);
  pixman_image_composite32(PIXMAN_OP_SRC, in.image, mask.image, out.image, 0, 0, 0, 0, 0, 0,
                           source.width(), source.height());
  return storage;
}

// Sets up `source` to be sampled by target pixel coordinates.
void placeSource(pixman_image_t* source, const DrawGeometry& g, Filter filter,
                 const Map& pixelToTexel) {
  if (g.kind == DrawGeometry::Kind::Offset) return;
  const pixman_transform_t t = toPixman(pixelToTexel);
  pixman_image_set_transform(source, &t);
  pixman_image_set_filter(source,
                          filter == Filter::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                          nullptr, 0);
  // Edge texels repeat, as a GPU clamps: a scaled picture keeps its edges
  // solid, and the draw region keeps the result on the quad.
  pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
}

void drawWithPixman(const Target& target, pixman_image_t* source, const DrawGeometry& g,
                    pixman_op_t op, std::uint8_t opacity, DrawRegion& region) {
  Image destination(wrap(target.pixels));
  Image mask(opacity < 255 ? solid(packPixel(0, 0, 0, opacity)) : nullptr);
  region.applyTo(destination.image);
  const PixelRect& b = g.bounds;
  const bool offset = g.kind == DrawGeometry::Kind::Offset;
  pixman_image_composite32(op, source, mask.image, destination.image, b.x + (offset ? g.offsetX : 0),
                           b.y + (offset ? g.offsetY : 0), 0, 0, b.x, b.y, b.width, b.height);
}

// An eraser (out-reverse) scaled at full opacity, as pixman draws it, with the work
// pixman cannot skip skipped: pixels already clear stay clear, only the brush's
// alpha is sampled, and the columns of rows alike and a row's texel pairs are
// weighed once.
// The samples are pixman's own: its fixed-point map from each pixel centre
// (which steps exactly by the map's scale along a row), texels clamped at the
// edges, 7-bit weights, and its rounding of x * (255 - a) / 255. Four pixels a
// step: a brush stamped every pixel of a stroke meets mostly pixels it has
// cleared already, and an alpha of 0 leaves a pixel's bits as they were.
constexpr int kWeightBits = 7;
constexpr int kWholeWeight = 1 << kWeightBits;

bool erasesScaled(pixman_op_t op, const pixman_transform_t& t, const DrawOptions& options) {
  return op == PIXMAN_OP_OUT_REVERSE && t.matrix[0][1] == 0 && t.matrix[1][0] == 0 &&
         options.filter == Filter::Bilinear && options.opacity == 255;
}

int weightOf(pixman_fixed_t v) { return (v >> (16 - kWeightBits)) & (kWholeWeight - 1); }

// Where target point (x, y) (a pixel centre) samples, less half a texel, as pixman finds it.
pixman_vector_t sampledAt(const pixman_transform_t& t, int x, int y) {
  const pixman_fixed_t half = pixman_fixed_1 / 2;
  pixman_vector_t v{{pixman_int_to_fixed(x) + half, pixman_int_to_fixed(y) + half, pixman_fixed_1}};
  pixman_transform_point_3d(&t, &v);
  v.vector[0] -= half;
  v.vector[1] -= half;
  return v;
}

// One row of the brush weighed down its two texel rows, one 16-bit sum a texel column (at
// most 255 x 128), with the edge columns repeated one out on each side: the left and right
// columns of any pixel are then the two neighbours at its clamped column plus one.
class WeighedRow {
 public:
  void weigh(const Pixel* top, const Pixel* bottom, int width, int wy) {
    sums_.resize(static_cast<std::size_t>(width) + 2);
    std::uint16_t* out = sums_.data() + 1;
    int u = 0;
#if defined(__SSE2__)
    const __m128i up = _mm_set1_epi32(kWholeWeight - wy), down = _mm_set1_epi32(wy);
    const auto four = [&](int at) {  // products of alphas and weights fit the low 16 bits
      const __m128i t = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at)), 24);
      const __m128i b = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at)), 24);
      return _mm_add_epi32(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down));
    };
    for (; u + 7 < width; u += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u), _mm_packs_epi32(four(u), four(u + 4)));
    }
#endif
    for (; u < width; ++u) {
      out[u] = static_cast<std::uint16_t>(alphaOf(top[u]) * static_cast<std::uint32_t>(kWholeWeight - wy) +
                                          alphaOf(bottom[u]) * static_cast<std::uint32_t>(wy));
    }
    sums_.front() = out[0];
    sums_.back() = out[width - 1];
  }
  /// The sums of columns at and right of `column` (-1 to width - 1), left in the low half.
  std::uint32_t pairAt(int column) const {
    const std::uint16_t* at = sums_.data() + column + 1;
    return at[0] | static_cast<std::uint32_t>(at[1]) << 16;
  }

 private:
  std::vector<std::uint16_t> sums_;
};

// A box column's place in the weighed row and its weights, (128 - w) low and w high.
struct ErasedColumn {
  int column;
  std::uint32_t weights;
};

Pixel erasedBy(Pixel p, std::uint32_t alpha) {
  const std::uint32_t keep = 255 - alpha;
  const auto twoChannels = [keep](std::uint32_t pair) {
    const std::uint32_t t = (pair & 0x00ff00ff) * keep + 0x00800080;
    return ((t + ((t >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
  };
  return twoChannels(p) | (twoChannels(p >> 8) << 8);
}

std::uint32_t erasingAlpha(std::uint32_t pair, std::uint32_t weights) {
  return ((pair & 0xffff) * (weights & 0xffff) + (pair >> 16) * (weights >> 16)) >> (2 * kWeightBits);
}

void eraseRowPortable(Pixel* out, const WeighedRow& row, const ErasedColumn* c, int n) {
  for (int i = 0; i < n; ++i) {
    if (out[i] != 0) out[i] = erasedBy(out[i], erasingAlpha(row.pairAt(c[i].column), c[i].weights));
  }
}

#if defined(__SSE2__)
void eraseRow(Pixel* out, const WeighedRow& row, const ErasedColumn* c, int n) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 3 < n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(out + i);
    const __m128i d = _mm_loadu_si128(at);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(d, zero)) == 0xffff) continue;
    const auto pair = [&](int k) { return static_cast<int>(row.pairAt(c[i + k].column)); };
    const auto weight = [&](int k) { return static_cast<int>(c[i + k].weights); };
    const __m128i pairs = _mm_setr_epi32(pair(0), pair(1), pair(2), pair(3));
    const __m128i weights = _mm_setr_epi32(weight(0), weight(1), weight(2), weight(3));
    const __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * kWeightBits));
    const __m128i keeps = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));  // each twice in 16-bit lanes
    const __m128i lo = mulDiv255x4(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keeps, keeps));
    const __m128i hi = mulDiv255x4(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keeps, keeps));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
  eraseRowPortable(out + i, row, c + i, n - i);
}
#else
void eraseRow(Pixel* out, const WeighedRow& row, const ErasedColumn* c, int n) {
  eraseRowPortable(out, row, c, n);
}
#endif

// Rows that start and end alike (every row of an unclipped stamp) share their columns.
// pixman rounds each sample point from a sum that one row more moves by exactly one
// vertical step, so the rows' points step from the first one's.
void eraseScaled(const Target& target, BitmapView picture, const pixman_transform_t& t,
                 const std::vector<Span>& spans) {
  thread_local std::vector<ErasedColumn> columns;
  thread_local WeighedRow weighed;
  if (spans.empty()) return;
  const int width = picture.width(), height = picture.height();
  const auto clampTo = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
  const Span first = spans.front();
  const pixman_fixed_t firstV = sampledAt(t, first.x0, first.y).vector[1];
  Span columnsOf{0, 0, 0};
  for (const Span& span : spans) {
    if (span.x0 != columnsOf.x0 || span.x1 != columnsOf.x1) {
      columnsOf = span;
      columns.clear();
      pixman_fixed_t vx = sampledAt(t, span.x0, span.y).vector[0];
      for (int x = span.x0; x < span.x1; ++x, vx += t.matrix[0][0]) {
        const auto w = static_cast<std::uint32_t>(weightOf(vx));
        columns.push_back({clampTo(vx >> 16, -1, width - 1), (kWholeWeight - w) | w << 16});
      }
    }
    const auto vy = static_cast<pixman_fixed_t>(firstV + std::int64_t{span.y - first.y} * t.matrix[1][1]);
    const int v = vy >> 16;
    weighed.weigh(picture.row(clampTo(v, 0, height - 1)), picture.row(clampTo(v + 1, 0, height - 1)),
                  width, weightOf(vy));
    eraseRow(target.pixels.row(span.y) + span.x0, weighed, columns.data(), span.x1 - span.x0);
  }
}

// pixman samples bilinear fast only for the operators a sprite mostly uses; for
// the others (an eraser's out-reverse) its general path resamples every pixel
// slowly, about eight times the cost of the two fast steps it also holds:
// resampling the box by copy, then the operator unscaled.
bool samplesSlowly(pixman_op_t op, const DrawGeometry& g, Filter filter) {
  return g.kind != DrawGeometry::Kind::Offset && filter == Filter::Bilinear &&
         op != PIXMAN_OP_SRC && op != PIXMAN_OP_OVER && op != PIXMAN_OP_ADD;
}

// The same pixels as drawWithPixman: the box is sampled at the very coordinates
// the one step samples it at (the same transform, from the box's corner), and
// the operator combines the same samples.
void drawResampled(const Target& target, pixman_image_t* source, const DrawGeometry& g,
                   pixman_op_t op, std::uint8_t opacity, DrawRegion& region) {
  const PixelRect& b = g.bounds;
  const BitmapMutView box = boxScratch.take(b.width, b.height);
  Image resampled(wrap(box));
  pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, resampled.image, b.x, b.y, 0, 0, 0, 0,
                           b.width, b.height);
  Image destination(wrap(target.pixels));
  Image mask(opacity < 255 ? solid(packPixel(0, 0, 0, opacity)) : nullptr);
  region.applyTo(destination.image);
  pixman_image_composite32(op, resampled.image, mask.image, destination.image, 0, 0, 0, 0, b.x, b.y,
                           b.width, b.height);
}

// For blend functions pixman has no operator for: resample the source into
// the box with pixman, then blend each pixel by its factors.
void drawWithFactors(const Target& target, pixman_image_t* source, const DrawGeometry& g,
                     BlendFunc blend, std::uint8_t opacity, DrawRegion& region) {
  const PixelRect& b = g.bounds;
  const BitmapMutView box = boxScratch.take(b.width, b.height);
  {
    Image scratch(wrap(box));
    Image mask(opacity < 255 ? solid(packPixel(0, 0, 0, opacity)) : nullptr);
    const bool offset = g.kind == DrawGeometry::Kind::Offset;
    pixman_image_composite32(PIXMAN_OP_SRC, source, mask.image, scratch.image,
                             offset ? b.x + g.offsetX : b.x, offset ? b.y + g.offsetY : b.y, 0, 0,
                             0, 0, b.width, b.height);
  }
  region.forEachBox([&](const pixman_box32_t& r) {
    for (int y = r.y1; y < r.y2; ++y) {
      Pixel* out = target.pixels.row(y);
      const Pixel* in = box.row(y - b.y) - b.x;
      for (int x = r.x1; x < r.x2; ++x) out[x] = blendPixel(blend, in[x], out[x]);
    }
  });
}

BitmapView regionOf(BitmapView picture, const PixelRect& region) {
  return region.empty() ? picture : picture.sub(region);
}

// The same pixels read bottom row first.
BitmapView rowsReversed(BitmapView v) {
  return BitmapView(v.row(v.height() - 1), v.width(), v.height(), -v.stride(), v.isOpaque());
}

// A translucent colour "over" a row of pixels, rounded exactly as pixman's over of a solid
// source (a premultiplied colour never carries a sum past 255), in one pass four pixels a
// step: a veil over the whole frame costs a fifth less than pixman's general solid over.
void overFlatRow(Pixel* out, int n, Pixel colour) {
  const std::uint32_t keep = 255 - alphaOf(colour);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
  for (; i + 3 < n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(out + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i lo = _mm_add_epi16(lanes, mulDiv255x4(_mm_unpacklo_epi8(d, zero), keeps));
    const __m128i hi = _mm_add_epi16(lanes, mulDiv255x4(_mm_unpackhi_epi8(d, zero), keeps));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const Pixel d = out[i];
    out[i] = colour + packPixel(mulDiv255(redOf(d), keep), mulDiv255(greenOf(d), keep),
                                mulDiv255(blueOf(d), keep), mulDiv255(alphaOf(d), keep));
  }
}

}  // namespace

// The covered rows cut by the clip's boxes straight from its bands (boxes of the same rows,
// bands top to bottom): a particle or a stamp drawn through the parts of a frame drawn
// again builds no region of its own.
std::vector<Span>& clippedSpans(const Target& target, const DrawGeometry& g) {
  thread_local std::vector<Span> covered, spans;
  if (!target.clip) {
    coveredSpans(g, spans);
    return spans;
  }
  coveredSpans(g, covered);
  spans.clear();
  if (covered.empty()) return spans;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&target.clip->region().pixels, &count);
  const pixman_box32_t* end = boxes + count;
  const int top = covered.front().y;
  const auto above = [top](const pixman_box32_t& b) { return b.y2 <= top; };
  const pixman_box32_t* band = std::partition_point(boxes, end, above);
  // A draw within one box of the clip (a particle inside its own damage) keeps its spans.
  const PixelRect& r = g.bounds;
  for (const pixman_box32_t* b = band; b != end && b->y1 <= top; ++b) {
    if (b->x1 <= r.x && r.x + r.width <= b->x2 && b->y1 <= r.y && r.y + r.height <= b->y2) {
      std::swap(spans, covered);
      return spans;
    }
  }
  for (const Span& s : covered) {
    while (band != end && band->y2 <= s.y) ++band;
    // A band's boxes run left to right: past the span's end none is left to cut.
    for (const pixman_box32_t* b = band; b != end && b->y1 <= s.y && b->x1 < s.x1; ++b) {
      const int x0 = std::max(s.x0, b->x1), x1 = std::min(s.x1, b->x2);
      if (x1 > x0) spans.push_back({s.y, x0, x1});
    }
  }
  return spans;
}

PixelRect storedBox(const Rect& r, const Target& target) {
  const float w = static_cast<float>(target.pixels.width());
  const float h = static_cast<float>(target.pixels.height());
  // Clamp before converting, so a huge or broken box cannot overflow an int.
  const auto clampTo = [](float v, float hi) { return v >= 0 ? (v <= hi ? v : hi) : 0.0f; };
  const int x0 = static_cast<int>(std::floor(clampTo(r.minX(), w)));
  const int x1 = static_cast<int>(std::ceil(clampTo(r.maxX(), w)));
  int y0 = static_cast<int>(std::floor(clampTo(r.minY(), h)));
  int y1 = static_cast<int>(std::ceil(clampTo(r.maxY(), h)));
  if (target.rows == RowOrder::TopFirst) {
    const int top = static_cast<int>(h) - y1;
    y1 = static_cast<int>(h) - y0;
    y0 = top;
  }
  return intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, target.pixels.width(), target.pixels.height()});
}

PixelRect drawBounds(const Target& target, int pictureWidth, int pictureHeight,
                     const DrawOptions& options) {
  const int w = options.region.empty() ? pictureWidth : options.region.width;
  const int h = options.region.empty() ? pictureHeight : options.region.height;
  const Map place = texelToTarget(options.transform, options.flipX, options.flipY, w, h);
  const DrawGeometry g = planDraw(target, w, h, place);
  return g.kind == DrawGeometry::Kind::Nothing ? PixelRect{} : g.bounds;
}

bool coversTarget(const Target& target, BitmapView picture, const DrawOptions& options) {
  const BitmapView region = regionOf(picture, options.region);
  const BlendFunc copy{BlendFactor::One, BlendFactor::Zero};
  if (target.clip || region.empty() || !region.isOpaque() || options.opacity != 255 ||
      !(options.blend == BlendFunc::over() || options.blend == copy)) {
    return false;
  }
  const Map place = texelToTarget(options.transform, options.flipX, options.flipY,
                                  region.width(), region.height());
  const DrawGeometry g = planDraw(target, region.width(), region.height(), place);
  const PixelRect& b = g.bounds;
  const int w = target.pixels.width(), h = target.pixels.height();
  if (g.kind == DrawGeometry::Kind::Nothing || g.kind == DrawGeometry::Kind::Rotated ||
      b.x != 0 || b.y != 0 || b.width != w || b.height != h) {
    return false;
  }
  if (g.kind == DrawGeometry::Kind::Offset) return true;
  // Unrotated: the two extreme pixel centres on the picture mean all are.
  const auto onPicture = [&g](double x, double y) {
    const double u = g.pixelToTexel.applyX(x, y), v = g.pixelToTexel.applyY(x, y);
    return u >= 0 && u < g.width && v >= 0 && v < g.height;
  };
  return onPicture(0.5, 0.5) && onPicture(w - 0.5, h - 0.5);
}

void drawPicture(const Target& target, BitmapView picture, const DrawOptions& options) {
  if (target.record) {
    target.record->addPicture(target, picture, options);
    return;
  }
  if (target.drawnAlready && target.drawnAlready->holdsPicture(target, picture, options)) return;
  if (options.coverage && options.region.empty() && leavesUncoveredPixels(options.blend)) {
    drawMeasured(target, picture, *options.coverage, options);
  } else {
    drawPlain(target, picture, options);
  }
}

void drawPlain(const Target& target, BitmapView picture, const DrawOptions& options) {
  const BitmapView region = regionOf(picture, options.region);
  const bool bounded = leavesUncoveredPixels(options.blend);
  if (region.empty() || (bounded && options.opacity == 0)) return;
  const bool bilinear = options.filter == Filter::Bilinear;
  const Map place = texelToTarget(options.transform, options.flipX, options.flipY,
                                  region.width(), region.height());
  const DrawGeometry g = planDraw(target, region.width(), region.height(), place);
  if (g.kind == DrawGeometry::Kind::Nothing) return;
  if (g.kind == DrawGeometry::Kind::Rotated && bilinear && options.blend == BlendFunc::over()) {
    drawRotatedBilinearOver(target.pixels, region, g, clippedSpans(target, g), options.opacity,
                            options.tint);
    return;
  }
  const std::optional<pixman_op_t> pixmanOp = pixmanOperator(options.blend);
  if (g.kind != DrawGeometry::Kind::Offset && pixmanOp) {
    // A brush stamp: no pixman image, no region.
    if (const pixman_transform_t t = toPixman(g.pixelToTexel); erasesScaled(*pixmanOp, t, options)) {
      eraseScaled(target, region, t, clippedSpans(target, g));
      return;
    }
  }
  const BitmapView read = g.rowsReversed ? rowsReversed(region) : region;
  Image source(wrap(tinted(read, options.tint, options.blend)));
  placeSource(source.image, g, options.filter, g.pixelToTexel);
  DrawRegion area(target, g, g.kind != DrawGeometry::Kind::Offset);
  if (area.empty()) return;
  if (auto op = pixmanOp) {
    // Over an opaque picture at full opacity is a copy, pixman's fastest path.
    if (*op == PIXMAN_OP_OVER && options.opacity == 255 && region.isOpaque()) op = PIXMAN_OP_SRC;
    if (samplesSlowly(*op, g, options.filter)) {
      drawResampled(target, source.image, g, *op, options.opacity, area);
    } else {
      drawWithPixman(target, source.image, g, *op, options.opacity, area);
    }
  } else {
    const Map boxToTexel = g.pixelToTexel * Map{1, 0, 0, 1, double(g.bounds.x), double(g.bounds.y)};
    placeSource(source.image, g, options.filter, boxToTexel);
    drawWithFactors(target, source.image, g, options.blend, options.opacity, area);
  }
}

void fillRect(const Target& target, Size size, const Affine& transform, Color4 colour,
              BlendFunc blend) {
  const Pixel pixel = premultiply(colour.r, colour.g, colour.b, colour.a);
  if (target.record) {
    target.record->addFill(target, size, transform, pixel, blend);
    return;
  }
  if (target.drawnAlready && target.drawnAlready->holdsFill(target, size, transform, pixel, blend)) return;
  fillPixel(target, size, transform, pixel, blend);
}

void clearTarget(const Target& target, Pixel pixel) {
  const Size whole(static_cast<float>(target.pixels.width()), static_cast<float>(target.pixels.height()));
  const BlendFunc copy{BlendFactor::One, BlendFactor::Zero};
  if (target.record) {
    target.record->addFill(target, whole, Affine::identity(), pixel, copy);
    return;
  }
  if (target.drawnAlready && target.drawnAlready->holdsFill(target, whole, Affine::identity(), pixel, copy)) return;
  if (target.clip) {
    fillPixel(target, whole, Affine::identity(), pixel, copy);
  } else {
    target.pixels.fill(pixel);
  }
}

void fillPixel(const Target& target, Size size, const Affine& transform, Pixel pixel, BlendFunc blend) {
  if (leavesUncoveredPixels(blend) && pixel == 0) return;
  const Map place = texelToTarget(transform, false, false, size.width, size.height);
  const DrawGeometry g = planDraw(target, size.width, size.height, place);
  if (g.kind == DrawGeometry::Kind::Nothing) return;
  DrawRegion area(target, g, g.kind != DrawGeometry::Kind::Offset);
  if (area.empty()) return;
  if (blend == BlendFunc::over() && alphaOf(pixel) != 255) {
    area.forEachBox([&](const pixman_box32_t& r) {
      for (int y = r.y1; y < r.y2; ++y) overFlatRow(target.pixels.row(y) + r.x1, r.x2 - r.x1, pixel);
    });
    return;
  }
  Image source(solid(pixel));
  if (const auto op = pixmanOperator(blend)) {
    Image destination(wrap(target.pixels));
    area.applyTo(destination.image);
    const PixelRect& b = g.bounds;
    pixman_image_composite32(*op, source.image, nullptr, destination.image, 0, 0, 0, 0, b.x, b.y,
                             b.width, b.height);
    return;
  }
  area.forEachBox([&](const pixman_box32_t& r) {
    for (int y = r.y1; y < r.y2; ++y) {
      Pixel* out = target.pixels.row(y);
      for (int x = r.x1; x < r.x2; ++x) out[x] = blendPixel(blend, pixel, out[x]);
    }
  });
}

}  // namespace engine
