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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/alpha_walk.h"

namespace engine {
namespace {

// Larger pictures are not particle textures; their indices would not fit the 16-bit lanes.
constexpr int kMaxSide = 1024;

AlphaFactors factorsOf(std::uint8_t opacity, Color3 tint) {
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

void drawSpanPortable(Pixel* out, const AlphaPicture& p, FixedWalk w, int n, const AlphaFactors& f) {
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

// The walk's registers in SSE2: eight pixels a step.
struct Sse2Lanes {
  using Reg = __m128i;
  static constexpr int kPixels = 8;
  static Reg set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static Reg set32(int v) { return _mm_set1_epi32(v); }
  static Reg add16(Reg a, Reg b) { return _mm_add_epi16(a, b); }
  static Reg sub16(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
  static Reg add32(Reg a, Reg b) { return _mm_add_epi32(a, b); }
  static Reg mullo16(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
  static Reg mulhiu16(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
  static Reg madd(Reg a, Reg b) { return _mm_madd_epi16(a, b); }
  static Reg and_(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg or_(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg min16(Reg a, Reg b) { return _mm_min_epi16(a, b); }
  static Reg max16(Reg a, Reg b) { return _mm_max_epi16(a, b); }
  static Reg cmpgt16(Reg a, Reg b) { return _mm_cmpgt_epi16(a, b); }
  static Reg packs32(Reg a, Reg b) { return _mm_packs_epi32(a, b); }
  static Reg unpacklo16(Reg a, Reg b) { return _mm_unpacklo_epi16(a, b); }
  static Reg unpackhi16(Reg a, Reg b) { return _mm_unpackhi_epi16(a, b); }
  template <int n> static Reg srli16(Reg a) { return _mm_srli_epi16(a, n); }
  template <int n> static Reg slli16(Reg a) { return _mm_slli_epi16(a, n); }
  template <int n> static Reg srli32(Reg a) { return _mm_srli_epi32(a, n); }
  template <int n> static Reg slli32(Reg a) { return _mm_slli_epi32(a, n); }
  template <int n> static Reg srai32(Reg a) { return _mm_srai_epi32(a, n); }
  static bool allZero(Reg a) {
    return _mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_setzero_si128())) == 0xffff;
  }
  static Reg pixelIndices16() { return _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7); }
  // 0, 1, 2, 3 times `step`, wrapping as the walk's coordinates do.
  static Reg pixelIndices32(std::int32_t step) {
    const auto k = [step](std::uint32_t i) { return static_cast<int>(i * static_cast<std::uint32_t>(step)); };
    return _mm_setr_epi32(0, k(1), k(2), k(3));
  }
  static void loadPixels(const Pixel* at, Reg& first, Reg& second) {
    first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 4));
  }
  static void storePixels(Pixel* at, Reg first, Reg second) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 4), second);
  }
  // The four texels of a sample at each of base + at[0..4) (two neighbouring row pairs,
  // see AlphaPicture::rowPair), one 32-bit lane a pixel.
  static Reg gatherAt(const std::uint16_t* base, const std::int32_t* at) {
    const auto square = [&](int i) {
      std::uint32_t four;
      std::memcpy(&four, base + at[i], sizeof four);
      return _mm_cvtsi32_si128(static_cast<int>(four));
    };
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(square(0), square(1)),
                              _mm_unpacklo_epi32(square(2), square(3)));
  }
  static Reg gather(const std::uint16_t* base, Reg offsets) {
    alignas(16) std::int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), offsets);
    return gatherAt(base, at);
  }
  static void gatherColumns(const std::uint16_t* base, const std::int32_t* at, Reg& first, Reg& second) {
    first = gatherAt(base, at);
    second = gatherAt(base, at + 4);
  }
  static Reg load16(const std::uint16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
};

// The texel columns (padded, clamped) and 7-bit fractions of the pixels from x0 on, as an
// unturned walk `w` from x0 steps them, with a step's columns more of texel 0 for the last step.
void walkColumns(const AlphaPicture& p, FixedWalk w, int n, std::vector<std::int32_t>& columns,
                 std::vector<std::uint16_t>& fractions) {
  constexpr std::size_t kWidestStep = 32;
  columns.assign(static_cast<std::size_t>(n) + kWidestStep, 0);
  fractions.assign(static_cast<std::size_t>(n) + kWidestStep, 0);
  auto u = static_cast<std::uint32_t>(w.u);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k, u += static_cast<std::uint32_t>(w.du)) {
    columns[k] = paddedTexel(static_cast<std::int32_t>(u), p.width());
    fractions[k] = static_cast<std::uint16_t>((u >> 9) & 0x7f);
  }
}

// An unturned draw's columns, found once a draw.
void drawUnturned(BitmapMutView target, const AlphaPicture& p, const DrawGeometry& g,
                  const FixedMap& map, const std::vector<Span>& spans, const AlphaFactors& f,
                  AlphaWalk walk) {
  thread_local std::vector<std::int32_t> columns;
  thread_local std::vector<std::uint16_t> fractions;
  walkColumns(p, map.walk(g.bounds.x, g.bounds.y), g.bounds.width, columns, fractions);
  const UnturnedColumns walked{g.bounds.x, columns.data(), fractions.data()};
  if (walk == AlphaWalk::Avx512) {
    drawUnturnedAlphaAvx512(target, p, map, spans, f, walked);
  } else if (walk == AlphaWalk::Avx2) {
    drawUnturnedAlphaAvx2(target, p, map, spans, f, walked);
  } else {
    drawUnturned<Sse2Lanes>(target, p, map, spans, f, walked);
  }
}

#endif

void drawPortable(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                  const std::vector<Span>& spans, const AlphaFactors& factors) {
  const FixedMap map(g.pixelToTexel);
  for (const Span& span : spans) {
    drawSpanPortable(target.row(span.y) + span.x0, picture, map.walk(span.x0, span.y), span.x1 - span.x0,
             factors);
  }
}

#if defined(__SSE2__)

// The walks of vector registers, `walk` wide.
void drawVector(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
              const std::vector<Span>& spans, const AlphaFactors& f, AlphaWalk walk) {
  const FixedMap map(g.pixelToTexel);
  if (map.unturned()) {
    drawUnturned(target, picture, g, map, spans, f, walk);
  } else if (walk == AlphaWalk::Avx512) {
    drawTurnedAlphaAvx512(target, picture, map, spans, f);
  } else if (walk == AlphaWalk::Avx2) {
    drawTurnedAlphaAvx2(target, picture, map, spans, f);
  } else {
    drawTurned<Sse2Lanes>(target, picture, map, spans, f);
  }
}

#endif

}  // namespace

std::vector<AlphaWalk> alphaWalks() {
  std::vector<AlphaWalk> walks{AlphaWalk::Portable};
#if defined(__SSE2__)
  walks.push_back(AlphaWalk::Sse2);
  if (__builtin_cpu_supports("avx2")) walks.push_back(AlphaWalk::Avx2);
  if (__builtin_cpu_supports("avx512bw")) walks.push_back(AlphaWalk::Avx512);
#endif
  return walks;
}

void drawAlphaQuadOver(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                       const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint) {
  static const AlphaWalk best = alphaWalks().back();
  drawAlphaQuadOverWith(best, target, picture, g, spans, opacity, tint);
}

void drawAlphaQuadOverWith([[maybe_unused]] AlphaWalk walk, BitmapMutView target, const AlphaPicture& picture,
                           const DrawGeometry& g, const std::vector<Span>& spans,
                           std::uint8_t opacity, Color3 tint) {
  const AlphaFactors factors = factorsOf(opacity, tint);
#if defined(__SSE2__)
  if (walk != AlphaWalk::Portable) {
    drawVector(target, picture, g, spans, factors, walk);
    return;
  }
#endif
  drawPortable(target, picture, g, spans, factors);
}

}  // namespace engine
