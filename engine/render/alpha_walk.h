#pragma once
// Internal: the alpha walks of alpha_quad.cpp, written once over their vector
// registers and compiled for each width a processor may have: SSE2's eight
// pixels a step (alpha_quad.cpp), AVX2's sixteen (alpha_quad_avx2.cpp) and
// AVX-512's thirty-two (alpha_quad_avx512.cpp), each under its file's target.
// `L` gives the register type and the operations.
//
// A wide register works as SSE2 registers side by side, one a 128-bit part:
// 16-bit lanes hold the step's pixels in order, and of the 32-bit lanes that
// hold one pixel each, part q of one register holds pixels 8q to 8q + 3 and
// part q of the other 8q + 4 to 8q + 7, so every operation within a part
// does what it does in SSE2 and the bytes are the same.
//
// Everything here is in an unnamed namespace: each file that includes it gets
// its own copy, compiled for its own processor, and no copy can stand in for
// another at link time.

#include <cstdint>
#include <vector>

#include "engine/render/alpha_quad.h"

namespace engine {

// Per-channel factors (0..255) of tint and opacity, in the order the walk applies them.
struct AlphaFactors {
  std::uint32_t b, g, r, a;
};

// An unturned draw's texel columns (padded, clamped) and 7-bit fractions, for the pixels
// from x0 on: every row walks the same ones.
struct UnturnedColumns {
  int x0;
  const std::int32_t* column;
  const std::uint16_t* fraction;
};

#if defined(__x86_64__) || defined(__i386__)
/// The walks sixteen pixels a step; only for processors with AVX2.
void drawTurnedAlphaAvx2(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                         const std::vector<Span>& spans, const AlphaFactors& f);
void drawUnturnedAlphaAvx2(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                           const std::vector<Span>& spans, const AlphaFactors& f,
                           const UnturnedColumns& columns);
void drawTurnedAlphaAvx512(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                           const std::vector<Span>& spans, const AlphaFactors& f);
void drawUnturnedAlphaAvx512(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                             const std::vector<Span>& spans, const AlphaFactors& f,
                             const UnturnedColumns& columns);
#endif

namespace {

// The walk's texel index along a side of `size` texels, clamped into the padded picture:
// the pair it reads is then what the clamped walk reads.
inline int paddedTexel(std::int32_t c, int size) {
  const int at = (c >> 16) + 1;
  return at < 0 ? 0 : at > size ? size : at;
}

// x * k / 255 rounded, per 16-bit lane, exactly as mulDiv255 (x, k <= 255):
// with t = x k + 128, (t + t / 256) / 256 is t * 257 / 65536 for every such t.
template <class L>
inline typename L::Reg mulDiv255Lanes(typename L::Reg x, typename L::Reg k) {
  const auto t = L::add16(L::mullo16(x, k), L::set16(128));
  return L::mulhiu16(t, L::set16(257));
}

// Four samples from their texel squares (one 32-bit lane a pixel) and weights: top texels in
// the low bytes, bottom ones in the high. Each row across is at most 255 x 128, so up and
// down share a 32-bit lane for the weights down. (Helpers here are functions, not lambdas:
// a lambda would not be compiled for the including file's processor.)
template <class L>
inline typename L::Reg weighFour(typename L::Reg squares, typename L::Reg across, typename L::Reg down) {
  const auto low = L::set16(0xff);
  const auto up = L::madd(L::and_(squares, low), across);
  const auto under = L::madd(L::template srli16<8>(squares), across);
  return L::template srli32<14>(L::madd(L::or_(up, L::template slli32<16>(under)), down));
}

// The step's samples (0..255) from their texel squares (one register a half of the pixels'
// 32-bit lanes) and 7-bit fractions: across first, then down, the same exact sum of texels
// times weight products as the four-channel walk.
template <class L>
inline typename L::Reg weigh(typename L::Reg first, typename L::Reg second, typename L::Reg fx,
                             typename L::Reg fy) {
  const auto whole = L::set16(128);
  const auto gx = L::sub16(whole, fx), gy = L::sub16(whole, fy);
  return L::packs32(weighFour<L>(first, L::unpacklo16(gx, fx), L::unpacklo16(gy, fy)),
                    weighFour<L>(second, L::unpackhi16(gx, fx), L::unpackhi16(gy, fy)));
}

// Tint and opacity as one factor a channel, each in every 16-bit lane.
template <class L>
struct FactorPlanes {
  typename L::Reg b, g, r, a;
  explicit FactorPlanes(const AlphaFactors& f)
      : b(L::set16(f.b)), g(L::set16(f.g)), r(L::set16(f.r)), a(L::set16(f.a)) {}
};

// A step's pixels, one channel a register (16-bit lanes): no channel is shuffled to
// meet its sample, and the sample's alpha is found once for all four channels.
template <class L>
struct Planes {
  typename L::Reg b, g, r, a;
};

template <class L>
inline Planes<L> split(typename L::Reg first, typename L::Reg second) {
  using R = typename L::Reg;
  const R low = L::set16(0xff);
  // Each pixel's low and high halves, kept whole through the signed pack.
  const R gb = L::packs32(L::template srai32<16>(L::template slli32<16>(first)),
                          L::template srai32<16>(L::template slli32<16>(second)));
  const R ar = L::packs32(L::template srai32<16>(first), L::template srai32<16>(second));
  return {L::and_(gb, low), L::template srli16<8>(gb), L::and_(ar, low), L::template srli16<8>(ar)};
}

// A channel of the samples, tinted by `factor`, over a channel of what is there.
template <class L>
inline typename L::Reg over(typename L::Reg samples, typename L::Reg factor, typename L::Reg under,
                            typename L::Reg keep) {
  return L::add16(mulDiv255Lanes<L>(samples, factor), mulDiv255Lanes<L>(under, keep));
}

// A step's pixels tinted from their samples and laid over what is there. Every channel of
// the result is at most its alpha plus what is kept of 255, so none spills into the next.
template <class L>
inline void shadeStep(Pixel* out, typename L::Reg samples, const FactorPlanes<L>& f) {
  using R = typename L::Reg;
  R first, second;
  L::loadPixels(out, first, second);
  const Planes<L> d = split<L>(first, second);
  const R alpha = mulDiv255Lanes<L>(samples, f.a);
  const R keep = L::sub16(L::set16(255), alpha);
  const R a = L::add16(alpha, mulDiv255Lanes<L>(d.a, keep));
  const R green = over<L>(samples, f.g, d.g, keep);
  const R gb = L::or_(over<L>(samples, f.b, d.b, keep), L::template slli16<8>(green));
  const R ar = L::or_(over<L>(samples, f.r, d.r, keep), L::template slli16<8>(a));
  L::storePixels(out, L::unpacklo16(gb, ar), L::unpackhi16(gb, ar));
}

// Lays a step's samples over the pixels from out[k] of a span of n (fewer at its end);
// `room` pixels of the row follow out[0]. A clear sample leaves its pixel's bits as they
// were, so a short step with room behind it clears the samples past the span and writes
// a whole step.
template <class L>
inline void shadeAt(Pixel* out, int k, int n, int room, typename L::Reg samples,
                    const FactorPlanes<L>& f) {
  constexpr int kStep = L::kPixels;
  if (L::allZero(samples)) return;
  if (n - k >= kStep) {
    shadeStep<L>(out + k, samples, f);
    return;
  }
  if (room - k >= kStep) {
    const auto inSpan = L::cmpgt16(L::set16(n - k), L::pixelIndices16());
    shadeStep<L>(out + k, L::and_(samples, inSpan), f);
    return;
  }
  Pixel rest[kStep];
  for (int i = 0; i < n - k; ++i) rest[i] = out[k + i];
  shadeStep<L>(rest, samples, f);
  for (int i = 0; i < n - k; ++i) out[k + i] = rest[i];
}

// A turned draw's walk, the part every span shares: each lane's offset from the span's
// first pixel, in whole coordinates and in the 16-bit fractions.
template <class L>
struct TurnedLanes {
  using R = typename L::Reg;
  TurnedLanes(const AlphaPicture& p, const FixedMap& map) {
    const FixedWalk w = map.walk(0, 0);
    uLanes[0] = L::pixelIndices32(w.du);
    uLanes[1] = L::add32(uLanes[0], L::set32(4 * w.du));
    vLanes[0] = L::pixelIndices32(w.dv);
    vLanes[1] = L::add32(vLanes[0], L::set32(4 * w.dv));
    du = L::set32(L::kPixels * w.du);
    dv = L::set32(L::kPixels * w.dv);
    // The fractions wrap in their own 16-bit lanes as the whole coordinates step.
    ufLanes = L::mullo16(L::pixelIndices16(), L::set16(w.du));
    vfLanes = L::mullo16(L::pixelIndices16(), L::set16(w.dv));
    duf = L::set16(L::kPixels * w.du);
    dvf = L::set16(L::kPixels * w.dv);
    maxX = L::set16(p.width());
    maxY = L::set16(p.height());
    strides = L::set32(1 | (p.stride() << 16));
  }

  R uLanes[2], vLanes[2], du, dv;  // whole coordinates, 32-bit lanes
  R ufLanes, vfLanes, duf, dvf;    // fractions, 16-bit lanes
  R maxX, maxY, strides;
};

// A step's walk along one span: clamped texel indices and 7-bit fractions in 16-bit lanes.
template <class L>
class TurnedStep {
 public:
  using R = typename L::Reg;
  TurnedStep(const AlphaPicture& p, const TurnedLanes<L>& lanes, FixedWalk w)
      : base_(p.rowPair(0)), lanes_(lanes) {
    const R u = L::set32(w.u + 0x10000), v = L::set32(w.v + 0x10000);  // the padding's texel
    for (int i = 0; i < 2; ++i) {
      u_[i] = L::add32(u, lanes.uLanes[i]);
      v_[i] = L::add32(v, lanes.vLanes[i]);
    }
    uf_ = L::add16(L::set16(w.u), lanes.ufLanes);
    vf_ = L::add16(L::set16(w.v), lanes.vfLanes);
  }

  // The step's samples; moves on by a step.
  R next() {
    const R zero = L::set16(0);
    const R tx = L::min16(L::max16(whole(u_), zero), lanes_.maxX);
    const R ty = L::min16(L::max16(whole(v_), zero), lanes_.maxY);
    const R fx = L::template srli16<9>(uf_), fy = L::template srli16<9>(vf_);
    uf_ = L::add16(uf_, lanes_.duf);
    vf_ = L::add16(vf_, lanes_.dvf);
    const R first = L::gather(base_, L::madd(L::unpacklo16(tx, ty), lanes_.strides));
    const R second = L::gather(base_, L::madd(L::unpackhi16(tx, ty), lanes_.strides));
    for (int i = 0; i < 2; ++i) {
      u_[i] = L::add32(u_[i], lanes_.du);
      v_[i] = L::add32(v_[i], lanes_.dv);
    }
    return weigh<L>(first, second, fx, fy);
  }

 private:
  // The whole texel coordinates of the step's pixels in order, in 16-bit lanes.
  static R whole(const R* c) {
    return L::packs32(L::template srai32<16>(c[0]), L::template srai32<16>(c[1]));
  }

  const std::uint16_t* base_;
  const TurnedLanes<L>& lanes_;
  R u_[2], v_[2], uf_, vf_;
};

template <class L>
void drawTurned(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                const std::vector<Span>& spans, const AlphaFactors& f) {
  const FactorPlanes<L> factors(f);
  const TurnedLanes<L> lanes(p, map);
  for (const Span& span : spans) {
    Pixel* out = target.row(span.y) + span.x0;
    const int n = span.x1 - span.x0, room = target.width() - span.x0;
    TurnedStep<L> walk(p, lanes, map.walk(span.x0, span.y));
    for (int k = 0; k < n; k += L::kPixels) shadeAt<L>(out, k, n, room, walk.next(), factors);
  }
}

// The first k in [lo, hi) where `holds` fails on columns[k] (it holds for a run from lo),
// looked for from `guess`: neighbouring rows of a picture end near each other.
template <class Test>
int partitionNear(const std::int32_t* columns, int lo, int hi, int guess, const Test& holds) {
  int k = guess < lo ? lo : guess > hi ? hi : guess;
  while (k > lo && !holds(columns[k - 1])) --k;
  while (k < hi && holds(columns[k])) ++k;
  return k;
}

// An unturned draw: every row walks the same texel columns and every pixel of a row reads
// the same two texel rows, and a row leaves out the pixels at its ends whose texels are
// all clear.
template <class L>
void drawUnturned(BitmapMutView target, const AlphaPicture& p, const FixedMap& map,
                  const std::vector<Span>& spans, const AlphaFactors& f, const UnturnedColumns& c) {
  const FactorPlanes<L> factors(f);
  int lastFrom = 0, lastTo = 0;
  for (const Span& span : spans) {
    const FixedWalk w = map.walk(span.x0, span.y);
    const int ty = paddedTexel(w.v, p.height());
    const AlphaPicture::Visible a = p.visible(ty), b = p.visible(ty + 1);
    const int first = a.first < b.first ? a.first : b.first, last = a.last > b.last ? a.last : b.last;
    if (first > last) continue;
    // The columns run one way, so the pixels whose texel pairs lie before the visible
    // columns start the span and those past them end it.
    const bool rising = w.du >= 0;
    const auto before = [&](std::int32_t col) { return rising ? col + 1 < first : col > last; };
    const auto notPast = [&](std::int32_t col) { return rising ? col <= last : col + 1 >= first; };
    const int from = partitionNear(c.column, span.x0 - c.x0, span.x1 - c.x0, lastFrom, before);
    const int to = partitionNear(c.column, from, span.x1 - c.x0, lastTo, notPast);
    lastFrom = from, lastTo = to;
    const auto fy = L::set16(static_cast<int>((static_cast<std::uint32_t>(w.v) >> 9) & 0x7f));
    const std::uint16_t* pairs = p.rowPair(ty);
    Pixel* out = target.row(span.y) + c.x0 + from;
    const int n = to - from, room = target.width() - c.x0 - from;
    for (int k = 0; k < n; k += L::kPixels) {
      typename L::Reg squares[2];
      L::gatherColumns(pairs, c.column + from + k, squares[0], squares[1]);
      const auto samples = weigh<L>(squares[0], squares[1], L::load16(c.fraction + from + k), fy);
      shadeAt<L>(out, k, n, room, samples, factors);
    }
  }
}

}  // namespace
}  // namespace engine
