// Blend functions onto pixman's operators.
//
// pixman's Porter-Duff operators cover every pair whose source factor is
// one of {0, 1, Da, 1-Da} and whose destination factor is one of
// {0, 1, Sa, 1-Sa}, save three; those, and any pair with a source-alpha
// source factor or a destination-alpha destination factor, are blended by
// blendPixel in the compositor's own loop.

#include <array>

#include "engine/render/pixman_blend.h"

namespace engine {

std::optional<BlendFactor> blendFactorFromGl(int glEnum) {
  switch (glEnum) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x302: return BlendFactor::SourceAlpha;
    case 0x303: return BlendFactor::OneMinusSourceAlpha;
    case 0x304: return BlendFactor::DestinationAlpha;
    case 0x305: return BlendFactor::OneMinusDestinationAlpha;
    default: return std::nullopt;
  }
}

namespace {

constexpr int kNone = -1;

// Rows: source factor Zero, One, Da, 1-Da. Columns: destination Zero, One, Sa, 1-Sa.
constexpr std::array<std::array<int, 4>, 4> kOperators = {{
    {PIXMAN_OP_CLEAR, PIXMAN_OP_DST, PIXMAN_OP_IN_REVERSE, PIXMAN_OP_OUT_REVERSE},
    {PIXMAN_OP_SRC, PIXMAN_OP_ADD, kNone, PIXMAN_OP_OVER},
    {PIXMAN_OP_IN, kNone, kNone, PIXMAN_OP_ATOP},
    {PIXMAN_OP_OUT, PIXMAN_OP_OVER_REVERSE, PIXMAN_OP_ATOP_REVERSE, PIXMAN_OP_XOR},
}};

int sourceRow(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 1;
    case BlendFactor::DestinationAlpha: return 2;
    case BlendFactor::OneMinusDestinationAlpha: return 3;
    default: return kNone;
  }
}

int destinationColumn(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 1;
    case BlendFactor::SourceAlpha: return 2;
    case BlendFactor::OneMinusSourceAlpha: return 3;
    default: return kNone;
  }
}

std::uint32_t factorValue(BlendFactor f, std::uint32_t sa, std::uint32_t da) {
  switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SourceAlpha: return sa;
    case BlendFactor::OneMinusSourceAlpha: return 255 - sa;
    case BlendFactor::DestinationAlpha: return da;
    case BlendFactor::OneMinusDestinationAlpha: return 255 - da;
  }
  return 0;
}

}  // namespace

std::optional<pixman_op_t> pixmanOperator(BlendFunc f) {
  const int row = sourceRow(f.source);
  const int column = destinationColumn(f.destination);
  if (row == kNone || column == kNone || kOperators[row][column] == kNone) return std::nullopt;
  return static_cast<pixman_op_t>(kOperators[row][column]);
}

Pixel blendPixel(BlendFunc f, Pixel s, Pixel d) {
  const std::uint32_t fs = factorValue(f.source, alphaOf(s), alphaOf(d));
  const std::uint32_t fd = factorValue(f.destination, alphaOf(s), alphaOf(d));
  Pixel out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t c = mulDiv255((s >> shift) & 0xff, fs) + mulDiv255((d >> shift) & 0xff, fd);
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

}  // namespace engine
