// The alpha walks sixteen pixels a step, for processors with AVX2 (the
// caller asks the processor first). Only this file is compiled for AVX2, and
// only from the line below the headers on: what the headers define stays
// code every processor runs.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>
#include <vector>

#include "engine/render/alpha_quad.h"
#include "engine/render/draw_geometry.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/render/alpha_walk.h"

namespace engine {
namespace {

// The walk's registers in AVX2: sixteen pixels a step, each 128-bit half as an SSE2
// register (see alpha_walk.h); only the pixels' loads and stores cross the halves.
struct Avx2Lanes {
  using Reg = __m256i;
  static constexpr int kPixels = 16;
  static Reg set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static Reg set32(int v) { return _mm256_set1_epi32(v); }
  static Reg add16(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
  static Reg sub16(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
  static Reg add32(Reg a, Reg b) { return _mm256_add_epi32(a, b); }
  static Reg mullo16(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
  static Reg mulhiu16(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
  static Reg madd(Reg a, Reg b) { return _mm256_madd_epi16(a, b); }
  static Reg and_(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  static Reg or_(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  static Reg min16(Reg a, Reg b) { return _mm256_min_epi16(a, b); }
  static Reg max16(Reg a, Reg b) { return _mm256_max_epi16(a, b); }
  static Reg cmpgt16(Reg a, Reg b) { return _mm256_cmpgt_epi16(a, b); }
  static Reg packs32(Reg a, Reg b) { return _mm256_packs_epi32(a, b); }
  static Reg unpacklo16(Reg a, Reg b) { return _mm256_unpacklo_epi16(a, b); }
  static Reg unpackhi16(Reg a, Reg b) { return _mm256_unpackhi_epi16(a, b); }
  template <int n> static Reg srli16(Reg a) { return _mm256_srli_epi16(a, n); }
  template <int n> static Reg slli16(Reg a) { return _mm256_slli_epi16(a, n); }
  template <int n> static Reg srli32(Reg a) { return _mm256_srli_epi32(a, n); }
  template <int n> static Reg slli32(Reg a) { return _mm256_slli_epi32(a, n); }
  template <int n> static Reg srai32(Reg a) { return _mm256_srai_epi32(a, n); }
  static bool allZero(Reg a) { return _mm256_testz_si256(a, a) != 0; }
  static Reg pixelIndices16() {
    return _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  }
  // Pixels 0-3 and 8-11 times `step`, wrapping as the walk's coordinates do.
  static Reg pixelIndices32(std::int32_t step) {
    const auto k = [step](std::uint32_t i) { return static_cast<int>(i * static_cast<std::uint32_t>(step)); };
    return _mm256_setr_epi32(0, k(1), k(2), k(3), k(8), k(9), k(10), k(11));
  }
  // Pixels 0-3 and 8-11 into `first`, 4-7 and 12-15 into `second`.
  static void loadPixels(const Pixel* at, Reg& first, Reg& second) {
    const Reg low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const Reg high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 8));
    first = _mm256_permute2x128_si256(low, high, 0x20);
    second = _mm256_permute2x128_si256(low, high, 0x31);
  }
  static void storePixels(Pixel* at, Reg first, Reg second) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 8), _mm256_permute2x128_si256(first, second, 0x31));
  }
  // The four texels of each lane's sample, at base + offset (in row-pair entries).
  static Reg gather(const std::uint16_t* base, Reg offsets) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), offsets, 2);
  }
  // The squares at base + at[0..16), laid as the pixels are (see loadPixels).
  static void gatherColumns(const std::uint16_t* base, const std::int32_t* at, Reg& first, Reg& second) {
    Reg offsets[2];
    loadPixels(reinterpret_cast<const Pixel*>(at), offsets[0], offsets[1]);
    first = gather(base, offsets[0]);
    second = gather(base, offsets[1]);
  }
  static Reg load16(const std::uint16_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
};

}  // namespace

void drawTurnedAlphaAvx2(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                         const std::vector<Span>& spans, const AlphaFactors& f) {
  drawTurned<Avx2Lanes>(target, p, map, spans, f);
}

void drawUnturnedAlphaAvx2(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                           const std::vector<Span>& spans, const AlphaFactors& f,
                           const UnturnedColumns& columns) {
  drawUnturned<Avx2Lanes>(target, p, map, spans, f, columns);
}

}  // namespace engine

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
