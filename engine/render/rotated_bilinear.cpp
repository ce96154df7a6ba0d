// Rotated bilinear sampling with premultiplied over, in plain integer code.
//
// Each pixel whose centre lies on the drawn quad walks the picture in 16.16
// fixed point like pixman, weighs the four texels around it with 7-bit
// fractions (edge texels repeat, as a GPU clamps), and interpolates the four
// channels at once: on x86-64 with SSE2, elsewhere with the channels packed
// in 64-bit words. The SSE2 code finds, once per span, the run of pixels whose
// texels all lie inside the picture and does those two at a time with no
// bounds checks and no branches (weights for both pixels in one register,
// one multiply-add per texel row); only the few pixels near the edges take
// the clamped path. An unturned walk (no vertical step) reads the same two
// texel rows with the same vertical weights for its whole span, so it weighs
// them once per texel column the span reads, then each pixel its two
// neighbouring columns across. At one texel a pixel (a picture moved by a
// fraction of a pixel, unscaled) every pixel has the same weights and its
// texels are neighbours, read four at a time; a move along one axis weighs one
// texel pair. Every walk forms the same sums and gives the same bits,
// truncated as pixman truncates, no pixel more than 1/255 from pixman's
// general path. Measured with the render bench (20 sprites of 120 x 120
// turned, a shared and loaded machine): the 64-bit code about 12 ns a pixel,
// the SSE2 code about 4, pixman's general path about 20. An AVX2 variant
// (four pixels a step) was tried and was slower on this processor.

#include "engine/render/rotated_bilinear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/simd_blend.h"

namespace engine {
namespace {

using u64 = std::uint64_t;

constexpr u64 kLanes16 = 0x00ff00ff00ff00ffull;
constexpr u64 kLanes32 = 0x0000ffff0000ffffull;

// 0xAARRGGBB to 16-bit lanes 0x00AA00GG00RR00BB.
inline u64 spread(Pixel p) { return ((static_cast<u64>(p & 0xff00ff00u) << 24) | (p & 0x00ff00ffu)); }

class Sampler {
 public:
  Sampler(BitmapView picture, bool clearRing) : picture_(picture), clearRing_(clearRing) {}

  /// Every texel on the picture's outer ring is clear. A sample with a texel past an edge
  /// repeats only ring texels, so it is clear then and changes no pixel.
  bool clearRing() const { return clearRing_; }

  // The bilinear sample at 16.16 texel coordinates already shifted by half a texel.
  Pixel sample(std::int32_t u, std::int32_t v) const {
    const int x = u >> 16, y = v >> 16;
    const u64 fx = (static_cast<std::uint32_t>(u) >> 9) & 0x7f;
    const u64 fy = (static_cast<std::uint32_t>(v) >> 9) & 0x7f;
    Pixel t00, t10, t01, t11;
    if (x >= 0 && y >= 0 && x + 1 < picture_.width() && y + 1 < picture_.height()) {
      const Pixel* top = picture_.row(y) + x;
      const Pixel* bottom = top + picture_.stride();
      t00 = top[0], t10 = top[1], t01 = bottom[0], t11 = bottom[1];
    } else {
      t00 = at(x, y), t10 = at(x + 1, y), t01 = at(x, y + 1), t11 = at(x + 1, y + 1);
    }
    // Vertical step in 16-bit lanes (at most 255 * 128), then horizontal in
    // 32-bit lanes (at most 255 * 128 * 128), truncated as pixman does.
    const u64 left = spread(t00) * (128 - fy) + spread(t01) * fy;
    const u64 right = spread(t10) * (128 - fy) + spread(t11) * fy;
    const u64 even = ((left & kLanes32) * (128 - fx) + (right & kLanes32) * fx) >> 14;
    const u64 odd = (((left >> 16) & kLanes32) * (128 - fx) + ((right >> 16) & kLanes32) * fx) >> 14;
    // even holds B (bits 0..) and G (bits 32..); odd holds R and A.
    return static_cast<Pixel>((even & 0xff) | ((even >> 24) & 0xff00) | ((odd & 0xff) << 16) |
                              ((odd >> 8) & 0xff000000u));
  }

  // A texel, edges repeated.
  Pixel texel(int x, int y) const { return at(x, y); }

 private:
  Pixel at(int x, int y) const {
    return picture_.at(std::clamp(x, 0, picture_.width() - 1), std::clamp(y, 0, picture_.height() - 1));
  }

  BitmapView picture_;
  bool clearRing_;
};

// x * k / 255 on the four channels at once (k in 0..255).
inline Pixel scale(Pixel p, std::uint32_t k) {
  u64 lanes = (spread(p) & kLanes16) * k + 0x0080008000800080ull;
  lanes = ((lanes + ((lanes >> 8) & kLanes16)) >> 8) & kLanes16;
  return static_cast<Pixel>(lanes | (lanes >> 24));
}

// Per-channel multiply by (r, g, b, a) factors in 0..255.
inline Pixel modulate(Pixel p, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return packPixel(mulDiv255(redOf(p), r), mulDiv255(greenOf(p), g), mulDiv255(blueOf(p), b),
                   mulDiv255(alphaOf(p), a));
}

inline Pixel over(Pixel s, Pixel d) { return s + scale(d, 255 - alphaOf(s)); }

// One span's worth of pixels: the sampler walks (u, v) by (du, dv) a pixel.
struct SpanWalk {
  Pixel* out;
  int x0, x1;
  std::int32_t u, v, du, dv;
};

// Opacity and tint as per-channel factors (0..255), the way both paths apply them.
struct Modulation {
  std::uint32_t r, g, b, a;
  bool tinted;
  bool any;
};

#if defined(__SSE2__)

inline __m128i modulationFactors(const Modulation& m) {
  const auto b = static_cast<short>(m.b), g = static_cast<short>(m.g), r = static_cast<short>(m.r),
             a = static_cast<short>(m.a);
  return _mm_setr_epi16(b, g, r, a, b, g, r, a);
}

// One texel row's (left, right) pair with the channels interleaved as 16-bit
// lanes (L.b, R.b, L.g, R.g, ...), ready for a multiply-add.
inline __m128i pairsOf(__m128i twoTexels) {
  return _mm_unpacklo_epi8(_mm_unpacklo_epi8(twoTexels, _mm_srli_si128(twoTexels, 4)),
                           _mm_setzero_si128());
}

// pixman weighs vertically, then horizontally, and truncates once at the end;
// that is exactly the sum of the four texels times the products of their
// weights (at most 128 x 128), so one multiply-add per texel row does it.
// The weights of both rows for (u0, v0) and (u1, v1) in uv = (u0, v0, u1, v1):
// 32-bit lanes 0 and 1 hold each pixel's ((1 - fx) w, fx w) as 16-bit halves.
inline void rowWeights(__m128i uv, __m128i& top, __m128i& bottom) {
  const __m128i f = _mm_and_si128(_mm_srli_epi32(uv, 9), _mm_set1_epi32(0x7f));
  const __m128i g = _mm_sub_epi32(_mm_set1_epi32(128), f);
  const __m128i fx = _mm_shuffle_epi32(f, _MM_SHUFFLE(2, 0, 2, 0));
  const __m128i fy = _mm_shuffle_epi32(f, _MM_SHUFFLE(3, 1, 3, 1));
  const __m128i gx = _mm_shuffle_epi32(g, _MM_SHUFFLE(2, 0, 2, 0));
  const __m128i gy = _mm_shuffle_epi32(g, _MM_SHUFFLE(3, 1, 3, 1));
  const __m128i across = _mm_or_si128(gx, _mm_slli_epi32(fx, 16));
  top = _mm_mullo_epi16(across, _mm_or_si128(gy, _mm_slli_epi32(gy, 16)));
  bottom = _mm_mullo_epi16(across, _mm_or_si128(fy, _mm_slli_epi32(fy, 16)));
}

// The sample from two texel rows (8 bytes each) and their broadcast weights,
// as four 32-bit lanes B, G, R, A (each 0..255).
inline __m128i weigh(__m128i up, __m128i down, __m128i top, __m128i bottom) {
  const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairsOf(up), top), _mm_madd_epi16(pairsOf(down), bottom));
  return _mm_srli_epi32(sum, 14);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Narrows [lo, hi) to the steps k of the walk c + k dc (16.16) whose texel
// pair (c >> 16, (c >> 16) + 1) lies inside [0, size).
void narrowInside(std::int64_t c, std::int64_t dc, int size, int& lo, int& hi) {
  const std::int64_t last = (static_cast<std::int64_t>(size - 1) << 16) - 1;
  if (last < 0 || (dc == 0 && (c < 0 || c > last))) {
    hi = lo;
    return;
  }
  if (dc == 0) return;
  const std::int64_t from = dc > 0 ? -floorDiv(c, dc) : -floorDiv(c - last, dc);
  const std::int64_t to = dc > 0 ? floorDiv(last - c, dc) : floorDiv(-c, dc);
  lo = static_cast<int>(std::max<std::int64_t>(lo, from));
  hi = static_cast<int>(std::min<std::int64_t>(hi, to + 1));
}

// A pixel whose texels may lie past the picture's edges: the edge texels repeat.
void drawClampedPixel(const Sampler& sampler, const SpanWalk& w, const Modulation& m, int k) {
  const __m128i zero = _mm_setzero_si128();
  const std::int32_t u = w.u + k * w.du, v = w.v + k * w.dv;
  const int tx = u >> 16, ty = v >> 16;
  const auto texels = [&sampler](int px, int py) {
    return _mm_cvtsi64_si128(static_cast<long long>(
        sampler.texel(px, py) | (static_cast<u64>(sampler.texel(px + 1, py)) << 32)));
  };
  __m128i top, bottom;
  rowWeights(_mm_setr_epi32(u, v, u, v), top, bottom);
  const __m128i sample = weigh(texels(tx, ty), texels(tx, ty + 1), _mm_shuffle_epi32(top, 0),
                               _mm_shuffle_epi32(bottom, 0));
  Pixel* out = w.out + w.x0 + k;
  const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
  const __m128i shaded = overLanes(_mm_packs_epi32(sample, zero), under, m.any, modulationFactors(m));
  *out = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(shaded, zero)));
}

// The steps [from, to) of the walk, through the clamped path unless they are surely clear.
void drawClampedPixels(const Sampler& sampler, const SpanWalk& w, const Modulation& m, int from, int to) {
  if (sampler.clearRing()) return;
  for (int k = from; k < to; ++k) drawClampedPixel(sampler, w, m, k);
}

// The steps [lo, hi) of the walk whose texel pairs all lie inside the picture; `rows` false
// leaves the rows to the caller.
void insideSteps(BitmapView picture, const SpanWalk& w, bool rows, int& lo, int& hi) {
  const int n = w.x1 - w.x0;
  lo = 0, hi = n;
  narrowInside(w.u, w.du, picture.width(), lo, hi);
  if (rows) narrowInside(w.v, w.dv, picture.height(), lo, hi);
  lo = std::clamp(lo, 0, n);
  hi = std::clamp(hi, lo, n);
}

// Alpha 255 in all 16-bit lanes of two samples.
inline bool bothOpaque(__m128i samples) {
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(samples, alphaLanes), alphaLanes)) == 0xffff;
}

// Four samples (two in each) over the four pixels at `out`: opaque ones at full opacity
// replace the pixels unread.
inline void storeFourOver(Pixel* at, __m128i low, __m128i high, const Modulation& m, __m128i factors) {
  auto* out = reinterpret_cast<__m128i*>(at);
  if (!m.any && bothOpaque(low) && bothOpaque(high)) {
    _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i under = _mm_loadu_si128(out);
  _mm_storeu_si128(out, _mm_packus_epi16(overLanes(low, _mm_unpacklo_epi8(under, zero), m.any, factors),
                                         overLanes(high, _mm_unpackhi_epi8(under, zero), m.any, factors)));
}

void drawSpanSse2(const Sampler& sampler, BitmapView picture, const SpanWalk& w, const Modulation& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factors = modulationFactors(m);
  int lo, hi;
  insideSteps(picture, w, true, lo, hi);
  drawClampedPixels(sampler, w, m, 0, lo);
  const Pixel* base = picture.data();
  const int stride = picture.stride();
  std::int32_t u = w.u + lo * w.du, v = w.v + lo * w.dv;
  __m128i uv = _mm_setr_epi32(u, v, u + w.du, v + w.dv);
  const __m128i step = _mm_setr_epi32(2 * w.du, 2 * w.dv, 2 * w.du, 2 * w.dv);
  int k = lo;
  for (; k + 1 < hi; k += 2, u += 2 * w.du, v += 2 * w.dv, uv = _mm_add_epi32(uv, step)) {
    const Pixel* first = base + static_cast<std::ptrdiff_t>(v >> 16) * stride + (u >> 16);
    const Pixel* second =
        base + static_cast<std::ptrdiff_t>((v + w.dv) >> 16) * stride + ((u + w.du) >> 16);
    const auto row = [](const Pixel* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const __m128i up1 = row(first), down1 = row(first + stride), up2 = row(second), down2 = row(second + stride);
    // Eight clear texels give two clear samples, which leave both pixels as they are.
    const __m128i any = _mm_or_si128(_mm_or_si128(up1, down1), _mm_or_si128(up2, down2));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xffff) continue;
    __m128i top, bottom;
    rowWeights(uv, top, bottom);
    const __m128i samples = _mm_packs_epi32(
        weigh(up1, down1, _mm_shuffle_epi32(top, 0x00), _mm_shuffle_epi32(bottom, 0x00)),
        weigh(up2, down2, _mm_shuffle_epi32(top, 0x55), _mm_shuffle_epi32(bottom, 0x55)));
    auto* out = reinterpret_cast<__m128i*>(w.out + w.x0 + k);
    // Two opaque samples at full opacity replace the pixels: no need to read them.
    if (!m.any && bothOpaque(samples)) {
      _mm_storel_epi64(out, _mm_packus_epi16(samples, zero));
      continue;
    }
    const __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(out), zero);
    _mm_storel_epi64(out, _mm_packus_epi16(overLanes(samples, under, m.any, factors), zero));
  }
  for (; k < hi; ++k) drawClampedPixel(sampler, w, m, k);
  drawClampedPixels(sampler, w, m, hi, w.x1 - w.x0);
}

// Texel columns [first, last] of the two rows a walk starting at v reads (rows clamped),
// weighed vertically: each column's four channels as 16-bit lanes, one word a column, in a
// buffer kept from one span to the next (valid until the next call).
const u64* weighedColumns(BitmapView picture, std::int32_t v, int first, int last) {
  thread_local std::vector<u64> buffer;
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  if (buffer.size() < count + 1) buffer.resize(count + 1);
  const int ty = v >> 16, bottom = picture.height() - 1;
  const Pixel* up = picture.row(std::clamp(ty, 0, bottom)) + first;
  const Pixel* down = picture.row(std::clamp(ty + 1, 0, bottom)) + first;
  const auto fy = static_cast<short>((static_cast<std::uint32_t>(v) >> 9) & 0x7f);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(128 - fy)), take = _mm_set1_epi16(fy);
  const __m128i zero = _mm_setzero_si128();
  const auto weigh = [&](u64* at, __m128i t, __m128i b) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                     _mm_add_epi16(_mm_mullo_epi16(t, keep), _mm_mullo_epi16(b, take)));
  };
  u64* out = buffer.data();
  std::size_t i = 0;
  for (; i + 3 < count; i += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + i));
    weigh(out + i, _mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
    weigh(out + i + 2, _mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
  }
  for (; i < count; i += 2) {  // the last pair may write one column past `last`, which it has room for
    const bool pair = i + 1 < count;
    const __m128i t = _mm_cvtsi64_si128(static_cast<long long>(up[i] | (pair ? u64{up[i + 1]} << 32 : 0)));
    const __m128i b = _mm_cvtsi64_si128(static_cast<long long>(down[i] | (pair ? u64{down[i + 1]} << 32 : 0)));
    weigh(out + i, _mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
  }
  return buffer.data();
}

// An unturned walk (no vertical step): every pixel of the span reads the same two texel
// rows with the same vertical weights. The rows are weighed first, once per texel column
// the span reads (four columns a step, in 16-bit lanes, at most 255 x 128), then each pixel
// weighs its two neighbouring columns across in 32-bit lanes: the same sum of texels times
// weight products the general walk forms, so the same bits.
void drawRowSpanSse2(const Sampler& sampler, BitmapView picture, const SpanWalk& w, const Modulation& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factors = modulationFactors(m);
  int lo, hi;
  insideSteps(picture, w, false, lo, hi);
  drawClampedPixels(sampler, w, m, 0, lo);
  if (hi > lo) {
    const std::int32_t u = w.u + lo * w.du, du = w.du;
    const int first = std::min(u, u + (hi - 1 - lo) * du) >> 16;
    const int last = (std::max(u, u + (hi - 1 - lo) * du) >> 16) + 1;
    const u64* columns = weighedColumns(picture, w.v, first, last);
    __m128i us = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
    const __m128i step = _mm_set1_epi32(4 * du);
    // The four channels of columns x and x + 1 side by side, ready for a multiply-add.
    const auto pairAt = [&](std::int32_t at) {
      const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + ((at >> 16) - first)));
      return _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
    };
    const auto across = [&](std::int32_t at, __m128i weights) {
      return _mm_srli_epi32(_mm_madd_epi16(pairAt(at), weights), 14);
    };
    int k = lo;
    for (std::int32_t at = u; k + 3 < hi; k += 4, at += 4 * du, us = _mm_add_epi32(us, step)) {
      // Each pixel's (1 - fx, fx) as the two 16-bit halves of its 32-bit lane.
      const __m128i f = _mm_and_si128(_mm_srli_epi32(us, 9), _mm_set1_epi32(0x7f));
      const __m128i weights = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(128), f), _mm_slli_epi32(f, 16));
      const __m128i samples01 = _mm_packs_epi32(across(at, _mm_shuffle_epi32(weights, 0x00)),
                                                across(at + du, _mm_shuffle_epi32(weights, 0x55)));
      const __m128i samples23 = _mm_packs_epi32(across(at + 2 * du, _mm_shuffle_epi32(weights, 0xaa)),
                                                across(at + 3 * du, _mm_shuffle_epi32(weights, 0xff)));
      // Clear samples leave the pixels as they are.
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(samples01, samples23), zero)) == 0xffff) continue;
      storeFourOver(w.out + w.x0 + k, samples01, samples23, m, factors);
    }
    for (; k < hi; ++k) drawClampedPixel(sampler, w, m, k);
  }
  drawClampedPixels(sampler, w, m, hi, w.x1 - w.x0);
}

// (p (128 - f) + q f) / 128 on 16-bit lanes of two pixels' channels (f in 0..127): the
// whole bilinear sum when one of the two weights is a whole texel, since pixman's sum is
// then 128 times this and its shift by 14 the same truncation.
inline __m128i lerp7(__m128i p, __m128i q, __m128i keep, __m128i take) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, keep), _mm_mullo_epi16(q, take)), 7);
}

// Four pixels' samples, vertical first in 16-bit lanes (at most 255 x 128), then across with
// one multiply-add in 32-bit ones, as the general walk sums them: `upLeft` holds the four
// pixels' left texels in the upper row, `upRight` their right ones, and so on.
inline void weighFour(__m128i upLeft, __m128i downLeft, __m128i upRight, __m128i downRight, __m128i keepY,
                      __m128i takeY, __m128i across, __m128i& low, __m128i& high) {
  const __m128i zero = _mm_setzero_si128();
  const auto column = [&](__m128i up, __m128i down, bool upper) {
    const __m128i t = upper ? _mm_unpackhi_epi8(up, zero) : _mm_unpacklo_epi8(up, zero);
    const __m128i b = upper ? _mm_unpackhi_epi8(down, zero) : _mm_unpacklo_epi8(down, zero);
    return _mm_add_epi16(_mm_mullo_epi16(t, keepY), _mm_mullo_epi16(b, takeY));
  };
  const auto sum = [&](__m128i l, __m128i r) {
    const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l, r), across), 14);
    const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(l, r), across), 14);
    return _mm_packs_epi32(lo, hi);
  };
  low = sum(column(upLeft, downLeft, false), column(upRight, downRight, false));
  high = sum(column(upLeft, downLeft, true), column(upRight, downRight, true));
}

// A walk one texel a pixel with no vertical step (a picture moved by a fraction of a pixel,
// unscaled): every pixel has the same weights, and four pixels' left texels are four
// neighbours, their right ones the next four. Where a weight is a whole texel (a move along
// one axis only) only one pair of texels is weighed.
void drawShiftedSpanSse2(const Sampler& sampler, BitmapView picture, const SpanWalk& w, const Modulation& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factors = modulationFactors(m);
  int lo, hi;
  insideSteps(picture, w, false, lo, hi);
  drawClampedPixels(sampler, w, m, 0, lo);
  const int ty = w.v >> 16, last = picture.height() - 1;
  const Pixel* up = picture.row(std::clamp(ty, 0, last));
  const Pixel* down = picture.row(std::clamp(ty + 1, 0, last));
  const int first = w.u >> 16;  // the left texel of step 0
  const auto fx = static_cast<short>((static_cast<std::uint32_t>(w.u) >> 9) & 0x7f);
  const auto fy = static_cast<short>((static_cast<std::uint32_t>(w.v) >> 9) & 0x7f);
  const __m128i keepX = _mm_set1_epi16(static_cast<short>(128 - fx)), takeX = _mm_set1_epi16(fx);
  const __m128i keepY = _mm_set1_epi16(static_cast<short>(128 - fy)), takeY = _mm_set1_epi16(fy);
  const __m128i across = _mm_unpacklo_epi16(keepX, takeX);
  const auto four = [](const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  int k = lo;
  for (; k + 3 < hi; k += 4) {
    const int t = first + k;
    // Texels of no weight are not read, so they count as clear.
    const __m128i upLeft = four(up + t), upRight = fx ? four(up + t + 1) : zero;
    const __m128i downLeft = fy ? four(down + t) : zero, downRight = fx && fy ? four(down + t + 1) : zero;
    const __m128i any = _mm_or_si128(_mm_or_si128(upLeft, upRight), _mm_or_si128(downLeft, downRight));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xffff) continue;
    __m128i low, high;
    if (fy == 0) {
      low = lerp7(_mm_unpacklo_epi8(upLeft, zero), _mm_unpacklo_epi8(upRight, zero), keepX, takeX);
      high = lerp7(_mm_unpackhi_epi8(upLeft, zero), _mm_unpackhi_epi8(upRight, zero), keepX, takeX);
    } else if (fx == 0) {
      low = lerp7(_mm_unpacklo_epi8(upLeft, zero), _mm_unpacklo_epi8(downLeft, zero), keepY, takeY);
      high = lerp7(_mm_unpackhi_epi8(upLeft, zero), _mm_unpackhi_epi8(downLeft, zero), keepY, takeY);
    } else {
      weighFour(upLeft, downLeft, upRight, downRight, keepY, takeY, across, low, high);
    }
    storeFourOver(w.out + w.x0 + k, low, high, m, factors);
  }
  for (; k < hi; ++k) drawClampedPixel(sampler, w, m, k);
  drawClampedPixels(sampler, w, m, hi, w.x1 - w.x0);
}

void drawSpanBestSse2(const Sampler& sampler, BitmapView picture, const SpanWalk& w, const Modulation& m) {
  if (w.dv == 0 && w.du == 0x10000) {
    drawShiftedSpanSse2(sampler, picture, w, m);
  } else if (w.dv == 0) {
    drawRowSpanSse2(sampler, picture, w, m);
  } else {
    drawSpanSse2(sampler, picture, w, m);
  }
}

// A sprite's texels come from the shared cache at every draw, the frame's pixels having
// pushed them out of the core's own; the walk, turned or skipping clear runs, is no stream
// a prefetcher follows, so each line's wait would add up. Asking at once for every line the
// spans may read (the texels under their box) lets the waits overlap; more than the core's
// cache holds is left to the walk.
void prefetchTexels(BitmapView picture, const Map& pixelToTexel, const std::vector<Span>& spans) {
  if (spans.empty()) return;
  int x0 = spans.front().x0, x1 = spans.front().x1, y0 = spans.front().y, y1 = y0 + 1;
  for (const Span& s : spans) {
    x0 = std::min(x0, s.x0), x1 = std::max(x1, s.x1), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y + 1);
  }
  double u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
  for (const double x : {double(x0), double(x1)}) {
    for (const double y : {double(y0), double(y1)}) {
      const double u = pixelToTexel.applyX(x, y), v = pixelToTexel.applyY(x, y);
      u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
  }
  // One texel more each way: the pair a sample reads starts half a texel before it.
  const auto clampTo = [](double t, int size) { return static_cast<int>(std::clamp(t, 0.0, double(size))); };
  const int left = clampTo(std::floor(u0) - 1, picture.width()), right = clampTo(std::ceil(u1) + 1, picture.width());
  const int top = clampTo(std::floor(v0) - 1, picture.height()), bottom = clampTo(std::ceil(v1) + 1, picture.height());
  constexpr std::size_t kMostBytes = 256 * 1024;
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(Pixel);
  if (rowBytes == 0 || rowBytes * static_cast<std::size_t>(bottom - top) > kMostBytes) return;
  for (int y = top; y < bottom; ++y) {
    const char* row = reinterpret_cast<const char*>(picture.row(y) + left);
    for (std::size_t x = 0; x < rowBytes; x += 64) _mm_prefetch(row + x, _MM_HINT_T1);
    _mm_prefetch(row + rowBytes - 1, _MM_HINT_T1);
  }
}

#endif

void drawSpanPortable(const Sampler& sampler, BitmapView, const SpanWalk& w, const Modulation& m) {
  std::int32_t u = w.u, v = w.v;
  for (int x = w.x0; x < w.x1; ++x, u += w.du, v += w.dv) {
    Pixel s = sampler.sample(u, v);
    if (s == 0) continue;
    if (m.tinted) {
      s = modulate(s, m.r, m.g, m.b, m.a);
    } else if (m.any) {
      s = scale(s, m.a);
    }
    w.out[x] = alphaOf(s) == 255 ? s : over(s, w.out[x]);
  }
}

using SpanDrawer = void (*)(const Sampler&, BitmapView, const SpanWalk&, const Modulation&);

void drawWith(SpanDrawer drawSpan, BitmapMutView target, BitmapView picture, const DrawGeometry& g,
              const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint, bool clearRing) {
  const Sampler sampler(picture, clearRing);
  const bool tinted = !(tint == Color3::white());
  const Modulation modulation{mulDiv255(tint.r, opacity), mulDiv255(tint.g, opacity),
                              mulDiv255(tint.b, opacity), opacity, tinted,
                              tinted || opacity != 255};
  const FixedMap map(g.pixelToTexel);
  for (const Span& span : spans) {
    const FixedWalk walk = map.walk(span.x0, span.y);
    drawSpan(sampler, picture, {target.row(span.y), span.x0, span.x1, walk.u, walk.v, walk.du, walk.dv},
             modulation);
  }
}

}  // namespace

void drawRotatedBilinearOver(BitmapMutView target, BitmapView picture, const DrawGeometry& g,
                             const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint,
                             bool clearRing) {
#if defined(__SSE2__)
  prefetchTexels(picture, g.pixelToTexel, spans);
  drawWith(drawSpanBestSse2, target, picture, g, spans, opacity, tint, clearRing);
#else
  drawWith(drawSpanPortable, target, picture, g, spans, opacity, tint, clearRing);
#endif
}

void drawRotatedBilinearOverPortable(BitmapMutView target, BitmapView picture, const DrawGeometry& g,
                                     const std::vector<Span>& spans, std::uint8_t opacity,
                                     Color3 tint) {
  drawWith(drawSpanPortable, target, picture, g, spans, opacity, tint, false);
}

}  // namespace engine
