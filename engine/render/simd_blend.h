#pragma once
// Internal: premultiplied "over" of two pixels at once in SSE2 16-bit lanes,
// rounded exactly as pixman rounds, shared by our own drawing loops.

#if defined(__SSE2__)
#include <emmintrin.h>

namespace engine {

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
