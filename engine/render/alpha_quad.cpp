// One alpha sample a pixel instead of four channels: the sample is the same
// sum of texels times weight products the four-channel walk forms, truncated
// the same way, and tint and opacity are the same per-channel factors, so the
// bits are the same. The padding turns the walk's clamping into a clamp of the
// texel index (a pair of repeated edge texels is what clamping reads), and the
// SSE2 loop takes eight pixels a step: indices and weights in 16-bit lanes, one
// 32-bit load a pixel for its four texels (each texel kept beside the one below
// it), and the pixels under them split into one register a channel, so tint and
// opacity meet each sample once and no channel is shuffled to meet it.

#include "engine/render/alpha_quad.h"

#include <algorithm>
#include <cstring>

#include "engine/render/simd_blend.h"

namespace engine {
namespace {

// Larger pictures are not particle textures; their indices would not fit the 16-bit lanes.
constexpr int kMaxSide = 1024;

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
      pairs_(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 1)),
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
  for (int y = 0; y <= h; ++y) {
    const std::uint8_t* top = alpha->row(y);
    std::uint16_t* out = alpha->pairs_.data() + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < stride; ++x) out[x] = static_cast<std::uint16_t>(top[x] | top[x + stride] << 8);
  }
  return alpha;
}

namespace {

// The walk's texel index along a side of `size` texels, clamped into the padded picture:
// the pair it reads is then what the clamped walk reads.
inline int paddedTexel(std::int32_t c, int size) {
  const int at = (c >> 16) + 1;
  return at < 0 ? 0 : at > size ? size : at;
}

void drawSpanPortable(Pixel* out, const AlphaPicture& p, FixedWalk w, int n, const Factors& f) {
  for (int k = 0; k < n; ++k, w.u += w.du, w.v += w.dv) {
    const std::uint8_t* top = p.row(paddedTexel(w.v, p.height())) + paddedTexel(w.u, p.width());
    const std::uint8_t* bottom = top + p.stride();
    const std::uint32_t fx = (static_cast<std::uint32_t>(w.u) >> 9) & 0x7f, gx = 128 - fx;
    const std::uint32_t fy = (static_cast<std::uint32_t>(w.v) >> 9) & 0x7f, gy = 128 - fy;
    const std::uint32_t s =
        ((top[0] * gx + top[1] * fx) * gy + (bottom[0] * gx + bottom[1] * fx) * fy) >> 14;
    if (s == 0) continue;
    const Pixel d = out[k];
    const std::uint32_t alpha = mulDiv255(s, f.a), keep = 255 - alpha;
    const auto over = [&](std::uint32_t factor, std::uint32_t under) {
      return mulDiv255(s, factor) + mulDiv255(under, keep);
    };
    out[k] = packPixel(over(f.r, redOf(d)), over(f.g, greenOf(d)), over(f.b, blueOf(d)),
                       alpha + mulDiv255(alphaOf(d), keep));
  }
}

#if defined(__SSE2__)

// The four texels of a sample at each of base + at[0..4) (two neighbouring row pairs, see
// AlphaPicture::rowPair), one 32-bit lane a pixel.
inline __m128i gatherSquares(const std::uint16_t* base, const std::int32_t* at) {
  const auto square = [&](int i) {
    std::uint32_t four;
    std::memcpy(&four, base + at[i], sizeof four);
    return _mm_cvtsi32_si128(static_cast<int>(four));
  };
  return _mm_unpacklo_epi64(_mm_unpacklo_epi32(square(0), square(1)),
                            _mm_unpacklo_epi32(square(2), square(3)));
}

// Eight samples (0..255) from their texel squares (pixels 0..3, then 4..7) and 7-bit
// fractions: across first, then down, the same exact sum of texels times weight products
// as the four-channel walk.
inline __m128i weigh(__m128i first, __m128i second, __m128i fx, __m128i fy) {
  const __m128i low = _mm_set1_epi16(0xff), whole = _mm_set1_epi16(128);
  const __m128i gx = _mm_sub_epi16(whole, fx), gy = _mm_sub_epi16(whole, fy);
  const auto four = [&](__m128i squares, __m128i across, __m128i down) {
    // Top texels in the low bytes, bottom ones in the high: each row across is at most
    // 255 x 128, so up and down share a 32-bit lane for the weights down.
    const __m128i up = _mm_madd_epi16(_mm_and_si128(squares, low), across);
    const __m128i under = _mm_madd_epi16(_mm_srli_epi16(squares, 8), across);
    return _mm_srli_epi32(_mm_madd_epi16(_mm_or_si128(up, _mm_slli_epi32(under, 16)), down), 14);
  };
  return _mm_packs_epi32(
      four(first, _mm_unpacklo_epi16(gx, fx), _mm_unpacklo_epi16(gy, fy)),
      four(second, _mm_unpackhi_epi16(gx, fx), _mm_unpackhi_epi16(gy, fy)));
}

// A turned draw's eight-pixel walk, the part every span shares: each lane's offset from
// the span's first pixel, in whole coordinates and in the 16-bit fractions.
class EightLanes {
 public:
  EightLanes(const AlphaPicture& p, const FixedMap& map) {
    const FixedWalk w = map.walk(0, 0);
    uLanes_[0] = _mm_setr_epi32(0, w.du, 2 * w.du, 3 * w.du);
    uLanes_[1] = _mm_add_epi32(uLanes_[0], _mm_set1_epi32(4 * w.du));
    vLanes_[0] = _mm_setr_epi32(0, w.dv, 2 * w.dv, 3 * w.dv);
    vLanes_[1] = _mm_add_epi32(vLanes_[0], _mm_set1_epi32(4 * w.dv));
    du_ = _mm_set1_epi32(8 * w.du);
    dv_ = _mm_set1_epi32(8 * w.dv);
    // The fractions wrap in their own 16-bit lanes as the whole coordinates step.
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    ufLanes_ = _mm_mullo_epi16(lanes, _mm_set1_epi16(static_cast<short>(w.du)));
    vfLanes_ = _mm_mullo_epi16(lanes, _mm_set1_epi16(static_cast<short>(w.dv)));
    duf_ = _mm_set1_epi16(static_cast<short>(8 * w.du));
    dvf_ = _mm_set1_epi16(static_cast<short>(8 * w.dv));
    maxX_ = _mm_set1_epi16(static_cast<short>(p.width()));
    maxY_ = _mm_set1_epi16(static_cast<short>(p.height()));
    strides_ = _mm_set1_epi32(1 | (p.stride() << 16));
  }

 private:
  friend class EightStep;
  __m128i uLanes_[2], vLanes_[2], du_, dv_;     // whole coordinates, 32-bit lanes
  __m128i ufLanes_, vfLanes_, duf_, dvf_;       // fractions, 16-bit lanes
  __m128i maxX_, maxY_, strides_;
};

// Eight pixels' walk along one span: clamped texel indices and 7-bit fractions in 16-bit lanes.
class EightStep {
 public:
  EightStep(const AlphaPicture& p, const EightLanes& lanes, FixedWalk w) : picture_(p), lanes_(lanes) {
    const __m128i u = _mm_set1_epi32(w.u + 0x10000), v = _mm_set1_epi32(w.v + 0x10000);  // the padding's texel
    for (int i = 0; i < 2; ++i) {
      u_[i] = _mm_add_epi32(u, lanes.uLanes_[i]);
      v_[i] = _mm_add_epi32(v, lanes.vLanes_[i]);
    }
    uf_ = _mm_add_epi16(_mm_set1_epi16(static_cast<short>(w.u)), lanes.ufLanes_);
    vf_ = _mm_add_epi16(_mm_set1_epi16(static_cast<short>(w.v)), lanes.vfLanes_);
  }

  // The eight samples; moves on by eight pixels.
  __m128i next() {
    const __m128i zero = _mm_setzero_si128();
    const auto whole = [](const __m128i* c) {
      return _mm_packs_epi32(_mm_srai_epi32(c[0], 16), _mm_srai_epi32(c[1], 16));
    };
    const __m128i tx = _mm_min_epi16(_mm_max_epi16(whole(u_), zero), lanes_.maxX_);
    const __m128i ty = _mm_min_epi16(_mm_max_epi16(whole(v_), zero), lanes_.maxY_);
    const __m128i fx = _mm_srli_epi16(uf_, 9), fy = _mm_srli_epi16(vf_, 9);
    uf_ = _mm_add_epi16(uf_, lanes_.duf_);
    vf_ = _mm_add_epi16(vf_, lanes_.dvf_);
    alignas(16) std::int32_t at[8];
    const __m128i strides = lanes_.strides_;
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(_mm_unpacklo_epi16(tx, ty), strides));
    _mm_store_si128(reinterpret_cast<__m128i*>(at + 4), _mm_madd_epi16(_mm_unpackhi_epi16(tx, ty), strides));
    for (int i = 0; i < 2; ++i) {
      u_[i] = _mm_add_epi32(u_[i], lanes_.du_);
      v_[i] = _mm_add_epi32(v_[i], lanes_.dv_);
    }
    const std::uint16_t* base = picture_.rowPair(0);
    return weigh(gatherSquares(base, at), gatherSquares(base, at + 4), fx, fy);
  }

 private:
  const AlphaPicture& picture_;
  const EightLanes& lanes_;
  __m128i u_[2], v_[2], uf_, vf_;
};

// Tint and opacity as one factor a channel, each in all eight 16-bit lanes.
struct FactorPlanes {
  __m128i b, g, r, a;
};

FactorPlanes factorPlanes(const Factors& f) {
  const auto plane = [](std::uint32_t v) { return _mm_set1_epi16(static_cast<short>(v)); };
  return {plane(f.b), plane(f.g), plane(f.r), plane(f.a)};
}

// Eight pixels, one channel a register (16-bit lanes): no channel is shuffled to meet its
// sample, and the sample's alpha is found once for all four channels.
struct Planes {
  __m128i b, g, r, a;
};

inline Planes split(__m128i first, __m128i second) {
  const __m128i low = _mm_set1_epi16(0xff);
  // Each pixel's low and high halves, kept whole through the signed pack.
  const auto lowHalves = [](__m128i p) { return _mm_srai_epi32(_mm_slli_epi32(p, 16), 16); };
  const __m128i gb = _mm_packs_epi32(lowHalves(first), lowHalves(second));
  const __m128i ar = _mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16));
  return {_mm_and_si128(gb, low), _mm_srli_epi16(gb, 8), _mm_and_si128(ar, low), _mm_srli_epi16(ar, 8)};
}

// Eight pixels tinted from their samples and laid over what is there. Every channel of the
// result is at most its alpha plus what is kept of 255, so none spills into the next.
inline void shadeEight(Pixel* out, __m128i samples, const FactorPlanes& f) {
  auto* at = reinterpret_cast<__m128i*>(out);
  const Planes d = split(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
  const __m128i alpha = mulDiv255x4(samples, f.a);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const auto over = [&](__m128i factor, __m128i under) {
    return _mm_add_epi16(mulDiv255x4(samples, factor), mulDiv255x4(under, keep));
  };
  const __m128i a = _mm_add_epi16(alpha, mulDiv255x4(d.a, keep));
  const __m128i gb = _mm_or_si128(over(f.b, d.b), _mm_slli_epi16(over(f.g, d.g), 8));
  const __m128i ar = _mm_or_si128(over(f.r, d.r), _mm_slli_epi16(a, 8));
  _mm_storeu_si128(at, _mm_unpacklo_epi16(gb, ar));
  _mm_storeu_si128(at + 1, _mm_unpackhi_epi16(gb, ar));
}

// Lays eight samples over the pixels from out[k] of a span of n (fewer at its end); `room`
// pixels of the row follow out[0]. A clear sample leaves its pixel's bits as they were, so
// a short step with room behind it clears the samples past the span and writes eight.
inline void shadeAt(Pixel* out, int k, int n, int room, __m128i samples, const FactorPlanes& f) {
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(samples, _mm_setzero_si128())) == 0xffff) return;
  if (n - k >= 8) {
    shadeEight(out + k, samples, f);
    return;
  }
  if (room - k >= 8) {
    const __m128i inSpan = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(n - k)),
                                           _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
    shadeEight(out + k, _mm_and_si128(samples, inSpan), f);
    return;
  }
  Pixel rest[8];
  for (int i = 0; i < n - k; ++i) rest[i] = out[k + i];
  shadeEight(rest, samples, f);
  for (int i = 0; i < n - k; ++i) out[k + i] = rest[i];
}

void drawTurnedSse2(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                    const std::vector<Span>& spans, const Factors& f) {
  const FactorPlanes factors = factorPlanes(f);
  const EightLanes lanes(p, map);
  for (const Span& span : spans) {
    Pixel* out = target.row(span.y) + span.x0;
    const int n = span.x1 - span.x0, room = target.width() - span.x0;
    EightStep walk(p, lanes, map.walk(span.x0, span.y));
    for (int k = 0; k < n; k += 8) shadeAt(out, k, n, room, walk.next(), factors);
  }
}

// The texel columns (padded, clamped) and 7-bit fractions of the pixels from x0 on, as an
// unturned walk `w` from x0 steps them, with eight columns more of texel 0 for the last step.
void walkColumns(const AlphaPicture& p, FixedWalk w, int n, std::vector<std::int32_t>& columns,
                 std::vector<std::uint16_t>& fractions) {
  columns.assign(static_cast<std::size_t>(n) + 8, 0);
  fractions.assign(static_cast<std::size_t>(n) + 8, 0);
  auto u = static_cast<std::uint32_t>(w.u);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k, u += static_cast<std::uint32_t>(w.du)) {
    columns[k] = paddedTexel(static_cast<std::int32_t>(u), p.width());
    fractions[k] = static_cast<std::uint16_t>((u >> 9) & 0x7f);
  }
}

// The first k in [lo, hi) where `holds` fails on columns[k] (it holds for a run from lo),
// looked for from `guess`: neighbouring rows of a picture end near each other.
template <class Test>
int partitionNear(const std::int32_t* columns, int lo, int hi, int guess, const Test& holds) {
  int k = std::clamp(guess, lo, hi);
  while (k > lo && !holds(columns[k - 1])) --k;
  while (k < hi && holds(columns[k])) ++k;
  return k;
}

// An unturned draw: every row walks the same texel columns and every pixel of a row reads
// the same two texel rows, so the columns are found once a draw, and a row leaves out the
// pixels at its ends whose texels are all clear.
void drawUnturnedSse2(BitmapMutView target, const AlphaPicture& p, const DrawGeometry& g,
                      const FixedMap& map, const std::vector<Span>& spans, const Factors& f) {
  thread_local std::vector<std::int32_t> columns;
  thread_local std::vector<std::uint16_t> fractions;
  const int x0 = g.bounds.x;
  walkColumns(p, map.walk(x0, g.bounds.y), g.bounds.width, columns, fractions);
  const std::int32_t* column = columns.data();
  const std::uint16_t* fraction = fractions.data();
  const FactorPlanes factors = factorPlanes(f);
  int lastFrom = 0, lastTo = 0;
  for (const Span& span : spans) {
    const FixedWalk w = map.walk(span.x0, span.y);
    const int ty = paddedTexel(w.v, p.height());
    const AlphaPicture::Visible a = p.visible(ty), b = p.visible(ty + 1);
    const int first = std::min(a.first, b.first), last = std::max(a.last, b.last);
    if (first > last) continue;
    // The columns run one way, so the pixels whose texel pairs lie before the visible
    // columns start the span and those past them end it.
    const bool rising = w.du >= 0;
    const auto before = [&](std::int32_t c) { return rising ? c + 1 < first : c > last; };
    const auto notPast = [&](std::int32_t c) { return rising ? c <= last : c + 1 >= first; };
    const int from = partitionNear(column, span.x0 - x0, span.x1 - x0, lastFrom, before);
    const int to = partitionNear(column, from, span.x1 - x0, lastTo, notPast);
    lastFrom = from, lastTo = to;
    const auto rowFraction = static_cast<short>((static_cast<std::uint32_t>(w.v) >> 9) & 0x7f);
    const __m128i fy = _mm_set1_epi16(rowFraction);
    const std::uint16_t* pairs = p.rowPair(ty);
    Pixel* out = target.row(span.y) + x0 + from;
    const int n = to - from, room = target.width() - x0 - from;
    for (int k = 0; k < n; k += 8) {
      const std::int32_t* at = column + from + k;
      const __m128i fx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fraction + from + k));
      shadeAt(out, k, n, room, weigh(gatherSquares(pairs, at), gatherSquares(pairs, at + 4), fx, fy), factors);
    }
  }
}

#endif

void drawPortable(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                  const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint) {
  const Factors factors = factorsOf(opacity, tint);
  const FixedMap map(g.pixelToTexel);
  for (const Span& span : spans) {
    drawSpanPortable(target.row(span.y) + span.x0, picture, map.walk(span.x0, span.y), span.x1 - span.x0,
             factors);
  }
}

}  // namespace

void drawAlphaQuadOver(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                       const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint) {
#if defined(__SSE2__)
  const FixedMap map(g.pixelToTexel);
  if (map.unturned()) {
    drawUnturnedSse2(target, picture, g, map, spans, factorsOf(opacity, tint));
  } else {
    drawTurnedSse2(target, picture, map, spans, factorsOf(opacity, tint));
  }
#else
  drawPortable(target, picture, g, spans, opacity, tint);
#endif
}

void drawAlphaQuadOverPortable(BitmapMutView target, const AlphaPicture& picture,
                               const DrawGeometry& g, const std::vector<Span>& spans,
                               std::uint8_t opacity, Color3 tint) {
  drawPortable(target, picture, g, spans, opacity, tint);
}

}  // namespace engine
