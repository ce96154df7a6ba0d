#include "engine/render/measured_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/clip_mask.h"
#include "engine/render/draw_geometry.h"
#include "engine/render/plain_draw.h"
#include "engine/render/rotated_bilinear.h"
#include "engine/render/simd_blend.h"

// Every path here gives the bits the plain path gives (tests compare them):
// a clear texel under a blend that keeps uncovered pixels changes nothing, so
// skipping it is exact; an opaque texel drawn over at full opacity untinted
// replaces the pixel, so copying it is exact; and the blending loops round
// as pixman does. Measured with the render bench's reference scenes (one
// core): see the figures at the top of compositor.h. Whole-row loops with
// per-four-texel clear and opaque tests lose to the runs on small pictures,
// whose rows stay in the cache, and win on big ones (the six layers: 1.9 to
// about 1.0 of pixman); tried and dropped: vector copies instead of memcpy,
// rows started on a 16-byte boundary, an AVX2 row loop, the rows of a band
// drawn layer after layer while they stay in the cache.

namespace engine {
namespace {

// The source colour after the tint and the opacity, rounded as the plain path
// rounds (the tint first, then the opacity).
Pixel modulated(Pixel p, const DrawOptions& o) {
  if (!(o.tint == Color3::white()) && readsSourceColour(o.blend)) {
    p = packPixel(mulDiv255(redOf(p), o.tint.r), mulDiv255(greenOf(p), o.tint.g),
                  mulDiv255(blueOf(p), o.tint.b), alphaOf(p));
  }
  if (o.opacity == 255) return p;
  return packPixel(mulDiv255(redOf(p), o.opacity), mulDiv255(greenOf(p), o.opacity),
                   mulDiv255(blueOf(p), o.opacity), mulDiv255(alphaOf(p), o.opacity));
}

// ---- Over, one row of texels onto one row of pixels ----

#if defined(__SSE2__)
// Four pixels a step; the runs are already split by alpha, so no step needs a
// test for clear or opaque texels.
void overRow(Pixel* out, const Pixel* in, int n, const DrawOptions& o) {
  const bool tinted = !(o.tint == Color3::white()), faded = o.opacity != 255;
  const auto t = [](std::uint8_t c) { return static_cast<short>(c); };
  const __m128i tint = _mm_setr_epi16(t(o.tint.b), t(o.tint.g), t(o.tint.r), 255, t(o.tint.b),
                                      t(o.tint.g), t(o.tint.r), 255);
  const __m128i opacity = _mm_set1_epi16(static_cast<short>(o.opacity));
  const __m128i zero = _mm_setzero_si128();
  const auto blend = [&](__m128i s, __m128i d) {
    if (tinted) s = mulDiv255x4(s, tint);
    return overLanes(s, d, faded, opacity);
  };
  fourAtATime(out, in, n, [&](__m128i s, __m128i d) {
    return _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
  });
}
#else
void overRow(Pixel* out, const Pixel* in, int n, const DrawOptions& o) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = modulated(in[i], o);
    const std::uint32_t keep = 255 - alphaOf(s);
    const Pixel d = out[i];
    out[i] = s + packPixel(mulDiv255(redOf(d), keep), mulDiv255(greenOf(d), keep),
                           mulDiv255(blueOf(d), keep), mulDiv255(alphaOf(d), keep));
  }
}
#endif

// ---- Over, untinted at full opacity, a whole row with its clear and opaque texels ----

// For a picture too big to stay in the cache: reading every texel of the row in
// order lets the processor stream the rows in ahead of the loop, which the
// runs, skipping the clear ones, defeat (the six full-screen layers of the
// render bench take two thirds of the time this way). Four texels a step: all
// clear is skipped, all opaque copied, any other blended.
void overWholeRowPortable(Pixel* out, const Pixel* in, int n) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = in[i];
    const std::uint32_t keep = 255 - alphaOf(s);
    if (keep == 255) continue;
    const Pixel d = out[i];
    out[i] = s + packPixel(mulDiv255(redOf(d), keep), mulDiv255(greenOf(d), keep),
                           mulDiv255(blueOf(d), keep), mulDiv255(alphaOf(d), keep));
  }
}

#if defined(__SSE2__)
void overWholeRow(Pixel* out, const Pixel* in, int n) {
  const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i unused = _mm_setzero_si128();
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i a = _mm_and_si128(s, alphas);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
    auto* at = reinterpret_cast<__m128i*>(out + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
      _mm_storeu_si128(at, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    const __m128i lo = overLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), false, unused);
    const __m128i hi = overLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), false, unused);
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
  overWholeRowPortable(out + i, in + i, n - i);
}
#else
void overWholeRow(Pixel* out, const Pixel* in, int n) { overWholeRowPortable(out, in, n); }
#endif

// ---- Erase (zero, one minus source alpha): what the brush covers fades out ----

#if defined(__SSE2__)
// Each pixel's keep factor is made once from the texel's alpha in its 32-bit
// lane and spread to the pixel's four 16-bit channels.
template <bool faded>
void eraseRowOf(Pixel* out, const Pixel* in, int n, std::uint8_t opacity) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i fade = _mm_set1_epi16(static_cast<short>(opacity));
  fourAtATime(out, in, n, [&](__m128i texels, __m128i d) {
    __m128i alpha = _mm_srli_epi32(texels, 24);
    if (faded) alpha = mulDiv255x4(alpha, fade);
    __m128i keep = _mm_sub_epi32(full, alpha);
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const __m128i lo = mulDiv255x4(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep));
    const __m128i hi = mulDiv255x4(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep));
    return _mm_packus_epi16(lo, hi);
  });
}

void eraseRow(Pixel* out, const Pixel* in, int n, std::uint8_t opacity) {
  if (opacity == 255) return eraseRowOf<false>(out, in, n, opacity);
  eraseRowOf<true>(out, in, n, opacity);
}
#else
void eraseRow(Pixel* out, const Pixel* in, int n, std::uint8_t opacity) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t keep = 255 - mulDiv255(alphaOf(in[i]), opacity);
    const Pixel d = out[i];
    out[i] = packPixel(mulDiv255(redOf(d), keep), mulDiv255(greenOf(d), keep), mulDiv255(blueOf(d), keep),
                       mulDiv255(alphaOf(d), keep));
  }
}
#endif

// About what the cache nearest a core holds, in pixels of texels and pixels together.
constexpr int kStreamedPixels = 64 * 1024;

constexpr BlendFunc kErase{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};

// Fetches the texels and pixels of the next row's runs while this row is blended:
// skipping the clear runs breaks the stream a prefetcher would follow.
// `shift` and the pixel columns [from, to) as in drawOffsetRuns.
void prefetchRuns(const Pixel* in, const Pixel* out, int shift, int from, int to, const CoverageRun* run,
                  const CoverageRun* end) {
#if defined(__SSE2__)
  for (; run != end; ++run) {
    const int x1 = std::min(run->x1 - shift, to);
    for (int x = std::max(run->x0 - shift, from); x < x1; x += 16) {
      _mm_prefetch(reinterpret_cast<const char*>(in + x + shift), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(out + x), _MM_HINT_T0);
    }
  }
#else
  (void)in, (void)out, (void)shift, (void)from, (void)to, (void)run, (void)end;
#endif
}

// True when a row's runs, from `run` to `end`, hold texels that blend (neither clear nor
// opaque) within the pixel columns [from, to); `shift` as in drawOffsetRuns. A big draw
// reads such a row whole, streamed; a row that only copies opaque runs and skips clear ones
// (a background's) moves fewer bytes run by run.
bool blendsWithin(const CoverageRun* run, const CoverageRun* end, int shift, int from, int to) {
  for (; run != end; ++run) {
    if (!run->opaque && run->x0 - shift < to && run->x1 - shift > from) return true;
  }
  return false;
}

// An unscaled, unturned draw "over" or erasing, within the box `b` of target
// pixels: per row, clear runs are skipped, opaque ones at full opacity copied
// (untinted over) or cleared (erase), and the rest blended.
void drawOffsetRunsWithin(const PixelRect& b, const Target& target, BitmapView picture, const Coverage& c,
                          const PixelRect& crop, const DrawGeometry& g, const DrawOptions& o) {
  const bool erase = o.blend == kErase;
  const bool copies = o.opacity == 255 && (erase || o.tint == Color3::white());
  // A small draw's rows stay in the cache from one draw to the next; only a big one streams.
  const bool prefetch = b.width * b.height > kStreamedPixels;
  for (int y = b.y; y < b.y + b.height; ++y) {
    const int regionRow = g.rowsReversed ? crop.height - 1 - (y + g.offsetY) : y + g.offsetY;
    const int row = crop.y + regionRow;
    Pixel* out = target.pixels.row(y);
    const Pixel* in = picture.row(row);
    const int shift = crop.x + g.offsetX;  // texel column of pixel x is x + shift
    if (prefetch && copies && !erase && blendsWithin(c.begin(row), c.end(row), shift, b.x, b.x + b.width)) {
      overWholeRow(out + b.x, in + b.x + shift, b.width);
      continue;
    }
    if (prefetch && y + 1 < b.y + b.height) {
      const int next = crop.y + (g.rowsReversed ? crop.height - 2 - (y + g.offsetY) : y + 1 + g.offsetY);
      prefetchRuns(picture.row(next), target.pixels.row(y + 1), shift, b.x, b.x + b.width, c.begin(next),
                   c.end(next));
    }
    for (const CoverageRun* run = c.begin(row); run != c.end(row); ++run) {
      const int x0 = std::max(run->x0 - shift, b.x), x1 = std::min(run->x1 - shift, b.x + b.width);
      if (x1 <= x0) continue;
      const auto count = static_cast<std::size_t>(x1 - x0);
      if (run->opaque && copies && erase) {
        std::memset(out + x0, 0, count * sizeof(Pixel));
      } else if (run->opaque && copies) {
        std::memcpy(out + x0, in + x0 + shift, count * sizeof(Pixel));
      } else if (erase) {
        eraseRow(out + x0, in + x0 + shift, x1 - x0, o.opacity);
      } else {
        overRow(out + x0, in + x0 + shift, x1 - x0, o);
      }
    }
  }
}

// The same through the target's clip, a box of it at a time.
void drawOffsetRuns(const Target& target, BitmapView picture, const Coverage& c, const PixelRect& crop,
                    const DrawGeometry& g, const DrawOptions& o) {
  if (!target.clip) return drawOffsetRunsWithin(g.bounds, target, picture, c, crop, g, o);
  for (int i = 0; i < target.clip->rectangleCount(); ++i) {
    const PixelRect b = intersect(g.bounds, target.clip->rectangle(i));
    if (!b.empty()) drawOffsetRunsWithin(b, target, picture, c, crop, g, o);
  }
}

// Narrows each span of an unturned bilinear draw to the pixels whose four
// texels are not all clear, from the runs of the two texel rows it reads
// (one pixel wider on each side, so rounding never cuts a visible one).
void narrowToVisible(std::vector<Span>& spans, const Coverage& c, const PixelRect& crop,
                     const DrawGeometry& g) {
  const Map& m = g.pixelToTexel;
  std::erase_if(spans, [&](Span& s) {
    // The walk reads rows floor(v) and floor(v) + 1; one more each way covers rounding.
    const int first = static_cast<int>(std::floor(m.d * (s.y + 0.5) + m.ty - 0.5));
    const int top = std::clamp(first - 1, 0, crop.height - 1);
    const int bottom = std::clamp(first + 2, 0, crop.height - 1);
    int lo = crop.width, hi = 0;
    for (int r = top; r <= bottom; ++r) {
      const int row = crop.y + r;
      if (c.begin(row) == c.end(row)) continue;
      lo = std::min(lo, c.begin(row)->x0 - crop.x);
      hi = std::max(hi, (c.end(row) - 1)->x1 - crop.x);
    }
    if (hi <= lo) return true;
    // Texels lo - 1 ... hi - 1 start a pair that reaches a visible one: u - 0.5 in [lo - 1, hi).
    double from = (lo - 0.5 - m.tx) / m.a - 0.5, to = (hi + 0.5 - m.tx) / m.a - 0.5;
    if (from > to) std::swap(from, to);
    s.x0 = std::max(s.x0, static_cast<int>(std::floor(from)) - 1);
    s.x1 = std::min(s.x1, static_cast<int>(std::ceil(to)) + 2);
    return s.x1 <= s.x0;
  });
}

void drawBilinearOver(const Target& target, BitmapView picture, const Coverage& c, const PixelRect& crop,
                      const DrawGeometry& g, const DrawOptions& o) {
  std::vector<Span>& spans = clippedSpans(target, g);
  if (g.kind == DrawGeometry::Kind::AxisAligned && c.hasRuns()) narrowToVisible(spans, c, crop, g);
  // The crop reaches one texel past the visible box on every side where the picture has one.
  const PixelRect& v = c.visible;
  const bool clearRing = crop.x < v.x && crop.y < v.y && v.x + v.width < crop.x + crop.width &&
                         v.y + v.height < crop.y + crop.height;
  drawRotatedBilinearOver(target.pixels, picture.sub(crop), g, spans, o.opacity, o.tint, clearRing);
}

}  // namespace

// The crop keeps one clear texel around the visible box (within the picture), so
// that a bilinear sample at its edge reads the same texels as in the whole picture.
DrawOptions visiblePartOf(const Coverage& c, int width, int height, const DrawOptions& o) {
  const PixelRect grown{c.visible.x - 1, c.visible.y - 1, c.visible.width + 2, c.visible.height + 2};
  const PixelRect crop = intersect(grown, {0, 0, width, height});
  DrawOptions part = o;
  part.region = crop;
  const int left = o.flipX ? width - (crop.x + crop.width) : crop.x;
  const int bottom = o.flipY ? crop.y : height - (crop.y + crop.height);
  part.transform = o.transform * Affine::translation(static_cast<float>(left), static_cast<float>(bottom));
  return part;
}

void drawMeasured(const Target& target, BitmapView picture, const Coverage& c, const DrawOptions& options) {
  if (c.visible.empty()) return;
  if (c.flat) {
    const Size size(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    fillPixel(target, size, options.transform, modulated(c.colour, options), options.blend);
    return;
  }
  const DrawOptions o = visiblePartOf(c, picture.width(), picture.height(), options);
  const PixelRect crop = o.region;
  const bool over = o.blend == BlendFunc::over();
  const bool runs = (over || o.blend == kErase) && c.hasRuns();
  const Map place = texelToTarget(o.transform, o.flipX, o.flipY, crop.width, crop.height);
  const DrawGeometry g = planDraw(target, crop.width, crop.height, place);
  if (g.kind == DrawGeometry::Kind::Nothing) return;
  if (runs && g.kind == DrawGeometry::Kind::Offset) {
    drawOffsetRuns(target, picture, c, crop, g, o);
  } else if (over && o.filter == Filter::Bilinear && g.kind != DrawGeometry::Kind::Offset) {
    drawBilinearOver(target, picture, c, crop, g, o);
  } else {
    drawPlain(target, picture, o);
  }
}

}  // namespace engine
