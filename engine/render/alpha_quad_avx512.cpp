// The alpha walks thirty-two pixels a step, for processors with AVX-512BW
// (the caller asks the processor first). Only this file is compiled for it,
// and only from the line below the headers on: what the headers define stays
// code every processor runs.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>
#include <vector>

#include "engine/render/alpha_quad.h"
#include "engine/render/draw_geometry.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif
#if !defined(__clang__)
// GCC 12's own shift intrinsics start from an undefined register it then warns about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/render/alpha_walk.h"

namespace engine {
namespace {

// The walk's registers in AVX-512: thirty-two pixels a step, each 128-bit quarter as an
// SSE2 register (see alpha_walk.h); only the pixels' loads and stores cross the quarters.
struct Avx512Lanes {
  using Reg = __m512i;
  static constexpr int kPixels = 32;
  static Reg set16(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }
  static Reg set32(int v) { return _mm512_set1_epi32(v); }
  static Reg add16(Reg a, Reg b) { return _mm512_add_epi16(a, b); }
  static Reg sub16(Reg a, Reg b) { return _mm512_sub_epi16(a, b); }
  static Reg add32(Reg a, Reg b) { return _mm512_add_epi32(a, b); }
  static Reg mullo16(Reg a, Reg b) { return _mm512_mullo_epi16(a, b); }
  static Reg mulhiu16(Reg a, Reg b) { return _mm512_mulhi_epu16(a, b); }
  static Reg madd(Reg a, Reg b) { return _mm512_madd_epi16(a, b); }
  static Reg and_(Reg a, Reg b) { return _mm512_and_si512(a, b); }
  static Reg or_(Reg a, Reg b) { return _mm512_or_si512(a, b); }
  static Reg min16(Reg a, Reg b) { return _mm512_min_epi16(a, b); }
  static Reg max16(Reg a, Reg b) { return _mm512_max_epi16(a, b); }
  static Reg cmpgt16(Reg a, Reg b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
  static Reg packs32(Reg a, Reg b) { return _mm512_packs_epi32(a, b); }
  static Reg unpacklo16(Reg a, Reg b) { return _mm512_unpacklo_epi16(a, b); }
  static Reg unpackhi16(Reg a, Reg b) { return _mm512_unpackhi_epi16(a, b); }
  template <int n> static Reg srli16(Reg a) { return _mm512_srli_epi16(a, n); }
  template <int n> static Reg slli16(Reg a) { return _mm512_slli_epi16(a, n); }
  template <int n> static Reg srli32(Reg a) { return _mm512_srli_epi32(a, n); }
  template <int n> static Reg slli32(Reg a) { return _mm512_slli_epi32(a, n); }
  template <int n> static Reg srai32(Reg a) { return _mm512_srai_epi32(a, n); }
  static bool allZero(Reg a) { return _mm512_test_epi64_mask(a, a) == 0; }
  static Reg pixelIndices16() {
    return _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                            13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  }
  // Pixels 0-3, 8-11, 16-19 and 24-27 times `step`, wrapping as the walk's coordinates do.
  static Reg pixelIndices32(std::int32_t step) {
    const auto k = [step](std::uint32_t i) {
      return static_cast<int>(i * static_cast<std::uint32_t>(step));
    };
    return _mm512_setr_epi32(0, k(1), k(2), k(3), k(8), k(9), k(10), k(11), k(16), k(17), k(18),
                             k(19), k(24), k(25), k(26), k(27));
  }
  // Pixels 0-3, 8-11, 16-19, 24-27 into `first`, the other four of each eight into `second`.
  static void loadPixels(const Pixel* at, Reg& first, Reg& second) {
    const Reg low = _mm512_loadu_si512(at), high = _mm512_loadu_si512(at + 16);
    first = _mm512_permutex2var_epi64(low, _mm512_setr_epi64(0, 1, 4, 5, 8, 9, 12, 13), high);
    second = _mm512_permutex2var_epi64(low, _mm512_setr_epi64(2, 3, 6, 7, 10, 11, 14, 15), high);
  }
  static void storePixels(Pixel* at, Reg first, Reg second) {
    const Reg low = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const Reg high = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    _mm512_storeu_si512(at, _mm512_permutex2var_epi64(first, low, second));
    _mm512_storeu_si512(at + 16, _mm512_permutex2var_epi64(first, high, second));
  }
  // The four texels of each lane's sample, at base + offset (in row-pair entries).
  static Reg gather(const std::uint16_t* base, Reg offsets) {
    return _mm512_i32gather_epi32(offsets, base, 2);
  }
  // The squares at base + at[0..32), laid as the pixels are (see loadPixels).
  static void gatherColumns(const std::uint16_t* base, const std::int32_t* at, Reg& first, Reg& second) {
    Reg offsets[2];
    loadPixels(reinterpret_cast<const Pixel*>(at), offsets[0], offsets[1]);
    first = gather(base, offsets[0]);
    second = gather(base, offsets[1]);
  }
  static Reg load16(const std::uint16_t* at) { return _mm512_loadu_si512(at); }
};

}  // namespace

void drawTurnedAlphaAvx512(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                           const std::vector<Span>& spans, const AlphaFactors& f) {
  drawTurned<Avx512Lanes>(target, p, map, spans, f);
}

void drawUnturnedAlphaAvx512(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                             const std::vector<Span>& spans, const AlphaFactors& f,
                             const UnturnedColumns& columns) {
  drawUnturned<Avx512Lanes>(target, p, map, spans, f, columns);
}

}  // namespace engine

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
