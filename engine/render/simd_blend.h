#pragma once
// Internal: premultiplied "over" of two pixels at once in SSE2 16-bit lanes,
// rounded exactly as pixman rounds, shared by our own drawing loops.

#if defined(__SSE2__)
#include <emmintrin.h>

#include "engine/render/pixel.h"

namespace engine {

/// One to three pixels in the low lanes of a register, the others zero.
inline __m128i loadFew(const Pixel* p, int count) {
  const __m128i first = count >= 2 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))
                                   : _mm_cvtsi32_si128(static_cast<int>(p[0]));
  return count == 3 ? _mm_unpacklo_epi64(first, _mm_cvtsi32_si128(static_cast<int>(p[2]))) : first;
}

inline void storeFew(Pixel* p, int count, __m128i v) {
  if (count >= 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  } else {
    p[0] = static_cast<Pixel>(_mm_cvtsi128_si32(v));
  }
  if (count == 3) p[2] = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

/// Runs `step` (four texels and the four pixels under them to the pixels' new
/// values) along a row of `n`. The last one to three go through it too, in the
/// low lanes: rounded alike, and no pixel by pixel tail to pay for on the short
/// runs of small pictures.
template <class Step>
void fourAtATime(Pixel* out, const Pixel* in, int n, Step step) {
  int i = 0;
  for (; i + 3 < n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(at, step(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), _mm_loadu_si128(at)));
  }
  if (i < n) storeFew(out + i, n - i, step(loadFew(in + i, n - i), loadFew(out + i, n - i)));
}

/// x * k / 255 rounded, per 16-bit lane, exactly as mulDiv255 (x, k <= 255):
/// with t = x k + 128, (t + t / 256) / 256 is t * 257 / 65536 for every such t.
inline __m128i mulDiv255x4(__m128i x, __m128i k) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

/// Two pixels in 16-bit lanes: times `factors` (when `modulate`), then over what is
/// there. Branch-free: a clear sample leaves the pixel as it was (d * 255 / 255 = d) and
/// an opaque one replaces it (d * 0 = 0), exactly.
inline __m128i overLanes(__m128i samples, __m128i under, bool modulate, __m128i factors) {
  if (modulate) samples = mulDiv255x4(samples, factors);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, 0xff), 0xff);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(samples, mulDiv255x4(under, keep));
}

}  // namespace engine

#endif
