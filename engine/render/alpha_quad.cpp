// One alpha sample a pixel instead of four channels: the sample is the same
// sum of texels times weight products the four-channel walk forms, truncated
// the same way, and tint and opacity are the same per-channel factors, so the
// bits are the same. The padding turns the walk's clamping into a clamp of the
// texel index (a pair of repeated edge texels is what clamping reads), and the
// SSE2 loop takes eight pixels a step: indices and weights in 16-bit lanes, one
// 16-bit load per texel row a pixel.

#include "engine/render/alpha_quad.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/simd_blend.h"

namespace engine {
namespace {

// Larger pictures are not particle textures; their indices would not fit the 16-bit lanes.
constexpr int kMaxSide = 1024;

// The two texels of a padded row at `p` as one 16-bit word, left in the low byte.
inline int pairAt(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// Per-channel factors (0..255) of tint and opacity, in the order the walk applies them.
struct Factors {
  std::uint32_t b, g, r, a;
};

Factors factorsOf(std::uint8_t opacity, Color3 tint) {
  return {mulDiv255(tint.b, opacity), mulDiv255(tint.g, opacity), mulDiv255(tint.r, opacity),
          opacity};
}

}  // namespace

AlphaPicture::AlphaPicture(int width, int height)
    : width_(width),
      height_(height),
      texels_(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2)),
      visible_(static_cast<std::size_t>(height + 2)) {}

std::unique_ptr<AlphaPicture> AlphaPicture::ofWhite(BitmapView picture) {
  const int w = picture.width(), h = picture.height();
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return nullptr;
  std::unique_ptr<AlphaPicture> alpha(new AlphaPicture(w, h));
  const int stride = alpha->stride();
  for (int y = 0; y < h + 2; ++y) {
    const Pixel* in = picture.row(std::clamp(y - 1, 0, h - 1));
    std::uint8_t* out = alpha->texels_.data() + static_cast<std::ptrdiff_t>(y) * stride;
    Visible& seen = alpha->visible_[static_cast<std::size_t>(y)];
    seen = {stride, -1};
    for (int x = 0; x < stride; ++x) {
      const Pixel p = in[std::clamp(x - 1, 0, w - 1)];
      const std::uint32_t a = alphaOf(p);
      if (redOf(p) != a || greenOf(p) != a || blueOf(p) != a) return nullptr;
      out[x] = static_cast<std::uint8_t>(a);
      if (a != 0) seen = {std::min(seen.first, x), x};
    }
  }
  return alpha;
}

namespace {

// The walk's texel index, clamped into the padded picture: the pair it reads is then what
// the clamped walk reads.
struct Clamped {
  int x, y;
};

Clamped clampedTexel(const AlphaPicture& p, std::int32_t u, std::int32_t v) {
  return {std::clamp((u >> 16) + 1, 0, p.width()), std::clamp((v >> 16) + 1, 0, p.height())};
}

void drawSpanPortable(Pixel* out, const AlphaPicture& p, FixedWalk w, int n, const Factors& f) {
  for (int k = 0; k < n; ++k, w.u += w.du, w.v += w.dv) {
    const Clamped t = clampedTexel(p, w.u, w.v);
    const std::uint8_t* top = p.row(t.y) + t.x;
    const std::uint8_t* bottom = top + p.stride();
    const std::uint32_t fx = (static_cast<std::uint32_t>(w.u) >> 9) & 0x7f, gx = 128 - fx;
    const std::uint32_t fy = (static_cast<std::uint32_t>(w.v) >> 9) & 0x7f, gy = 128 - fy;
    const std::uint32_t s =
        ((top[0] * gx + top[1] * fx) * gy + (bottom[0] * gx + bottom[1] * fx) * fy) >> 14;
    if (s == 0) continue;
    const Pixel d = out[k];
    const std::uint32_t alpha = mulDiv255(s, f.a), keep = 255 - alpha;
    out[k] = packPixel(mulDiv255(s, f.r) + mulDiv255(redOf(d), keep), mulDiv255(s, f.g) + mulDiv255(greenOf(d), keep),
                       mulDiv255(s, f.b) + mulDiv255(blueOf(d), keep), alpha + mulDiv255(alphaOf(d), keep));
  }
}

#if defined(__SSE2__)

// Eight pixels' walk: texel indices, clamped, and 7-bit weights in 16-bit lanes.
class EightStep {
 public:
  EightStep(const AlphaPicture& p, FixedWalk w) : picture_(p) {
    const std::int32_t u = w.u + 0x10000, v = w.v + 0x10000;  // the padding's texel
    u_[0] = _mm_setr_epi32(u, u + w.du, u + 2 * w.du, u + 3 * w.du);
    u_[1] = _mm_add_epi32(u_[0], _mm_set1_epi32(4 * w.du));
    v_[0] = _mm_setr_epi32(v, v + w.dv, v + 2 * w.dv, v + 3 * w.dv);
    v_[1] = _mm_add_epi32(v_[0], _mm_set1_epi32(4 * w.dv));
    du_ = _mm_set1_epi32(8 * w.du);
    dv_ = _mm_set1_epi32(8 * w.dv);
    maxX_ = _mm_set1_epi16(static_cast<short>(p.width()));
    maxY_ = _mm_set1_epi16(static_cast<short>(p.height()));
    strides_ = _mm_set1_epi32(1 | (p.stride() << 16));
  }

  // The eight samples (0..255) in 16-bit lanes; moves on by eight pixels.
  __m128i next() {
    const __m128i zero = _mm_setzero_si128();
    const auto whole = [](const __m128i* c) {
      return _mm_packs_epi32(_mm_srai_epi32(c[0], 16), _mm_srai_epi32(c[1], 16));
    };
    const auto fraction = [](const __m128i* c) {
      const __m128i low = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(c[0], 16), 16),
                                          _mm_srai_epi32(_mm_slli_epi32(c[1], 16), 16));
      return _mm_srli_epi16(low, 9);
    };
    const __m128i tx = _mm_min_epi16(_mm_max_epi16(whole(u_), zero), maxX_);
    const __m128i ty = _mm_min_epi16(_mm_max_epi16(whole(v_), zero), maxY_);
    const __m128i fx = fraction(u_), fy = fraction(v_);
    alignas(16) std::int32_t at[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(_mm_unpacklo_epi16(tx, ty), strides_));
    _mm_store_si128(reinterpret_cast<__m128i*>(at + 4), _mm_madd_epi16(_mm_unpackhi_epi16(tx, ty), strides_));
    for (int i = 0; i < 2; ++i) {
      u_[i] = _mm_add_epi32(u_[i], du_);
      v_[i] = _mm_add_epi32(v_[i], dv_);
    }
    const std::uint8_t* base = picture_.row(0);
    const __m128i top = gather(base, at, std::make_integer_sequence<int, 8>());
    const __m128i bottom = gather(base + picture_.stride(), at, std::make_integer_sequence<int, 8>());
    return weigh(top, bottom, fx, fy);
  }

 private:
  template <int... I>
  static __m128i gather(const std::uint8_t* base, const std::int32_t* at, std::integer_sequence<int, I...>) {
    __m128i pairs = _mm_setzero_si128();
    ((pairs = _mm_insert_epi16(pairs, pairAt(base + at[I]), I)), ...);
    return pairs;
  }

  // Across first, then down: the same exact sum of texels times weight products.
  static __m128i weigh(__m128i top, __m128i bottom, __m128i fx, __m128i fy) {
    const __m128i low = _mm_set1_epi16(0xff), whole = _mm_set1_epi16(128);
    const __m128i gx = _mm_sub_epi16(whole, fx), gy = _mm_sub_epi16(whole, fy);
    const auto across = [&](__m128i pairs) {  // at most 255 x 128
      return _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(pairs, low), gx),
                           _mm_mullo_epi16(_mm_srli_epi16(pairs, 8), fx));
    };
    const __m128i up = across(top), down = across(bottom);
    const auto rows = [](__m128i upDown, __m128i weights) {
      return _mm_srli_epi32(_mm_madd_epi16(upDown, weights), 14);
    };
    return _mm_packs_epi32(rows(_mm_unpacklo_epi16(up, down), _mm_unpacklo_epi16(gy, fy)),
                           rows(_mm_unpackhi_epi16(up, down), _mm_unpackhi_epi16(gy, fy)));
  }

  const AlphaPicture& picture_;
  __m128i u_[2], v_[2], du_, dv_, maxX_, maxY_, strides_;
};

// Eight pixels tinted from their samples and laid over what is there.
inline void shadeEight(Pixel* out, __m128i samples, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi16(samples, samples), high = _mm_unpackhi_epi16(samples, samples);
  auto* at = reinterpret_cast<__m128i*>(out);
  const auto four = [&](__m128i pairs, __m128i under) {  // each sample in all four channels
    return _mm_packus_epi16(
        overLanes(_mm_unpacklo_epi32(pairs, pairs), _mm_unpacklo_epi8(under, zero), true, factors),
        overLanes(_mm_unpackhi_epi32(pairs, pairs), _mm_unpackhi_epi8(under, zero), true, factors));
  };
  const __m128i under0 = _mm_loadu_si128(at), under1 = _mm_loadu_si128(at + 1);
  _mm_storeu_si128(at, four(low, under0));
  _mm_storeu_si128(at + 1, four(high, under1));
}

void drawSpanSse2(Pixel* out, const AlphaPicture& p, FixedWalk w, int n, const Factors& f) {
  const auto lane = [](std::uint32_t v) { return static_cast<short>(v); };
  const __m128i factors = _mm_setr_epi16(lane(f.b), lane(f.g), lane(f.r), lane(f.a), lane(f.b),
                                         lane(f.g), lane(f.r), lane(f.a));
  EightStep walk(p, w);
  for (int k = 0; k < n; k += 8) {
    const __m128i samples = walk.next();
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(samples, _mm_setzero_si128())) == 0xffff) continue;
    if (n - k >= 8) {
      shadeEight(out + k, samples, factors);
      continue;
    }
    Pixel rest[8];
    const auto bytes = static_cast<std::size_t>(n - k) * sizeof(Pixel);
    std::memcpy(rest, out + k, bytes);
    shadeEight(rest, samples, factors);
    std::memcpy(out + k, rest, bytes);
  }
}

#endif

using SpanDrawer = void (*)(Pixel*, const AlphaPicture&, FixedWalk, int, const Factors&);

void drawWith(SpanDrawer drawSpan, BitmapMutView target, const AlphaPicture& picture,
              const DrawGeometry& g, const std::vector<Span>& spans, std::uint8_t opacity,
              Color3 tint) {
  const Factors factors = factorsOf(opacity, tint);
  const FixedMap map(g.pixelToTexel);
  for (const Span& span : spans) {
    drawSpan(target.row(span.y) + span.x0, picture, map.walk(span.x0, span.y), span.x1 - span.x0,
             factors);
  }
}

}  // namespace

void drawAlphaQuadOver(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                       const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint) {
#if defined(__SSE2__)
  drawWith(drawSpanSse2, target, picture, g, spans, opacity, tint);
#else
  drawWith(drawSpanPortable, target, picture, g, spans, opacity, tint);
#endif
}

void drawAlphaQuadOverPortable(BitmapMutView target, const AlphaPicture& picture,
                               const DrawGeometry& g, const std::vector<Span>& spans,
                               std::uint8_t opacity, Color3 tint) {
  drawWith(drawSpanPortable, target, picture, g, spans, opacity, tint);
}

}  // namespace engine
