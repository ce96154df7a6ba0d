#pragma once
// Internal: where a draw lands, in stored target pixels, and how each target
// pixel finds its texel.

#include <cstdint>
#include <vector>

#include "engine/render/compositor.h"

namespace engine {

/// A 2x3 map in double precision: x' = a x + c y + tx, y' = b x + d y + ty.
struct Map {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Map from(const Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
  friend Map operator*(const Map& m, const Map& n) {
    return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
            m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
            m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  double determinant() const { return a * d - b * c; }
  /// The inverse; only for maps with a usable determinant.
  Map inverted() const;
  double applyX(double x, double y) const { return a * x + c * y + tx; }
  double applyY(double x, double y) const { return b * x + d * y + ty; }
};

/// One draw, resolved to stored target pixels.
struct DrawGeometry {
  enum class Kind {
    Nothing,        // degenerate or fully clipped: no work at all
    Offset,         // texel for pixel: texel = pixel + (offsetX, offsetY), see rowsReversed
    AxisAligned,    // scaled and/or flipped, no rotation
    Rotated,        // anything else
  };
  Kind kind = Kind::Nothing;
  /// Stored target pixel (x, y) to region texel (u, v), both rows down, at
  /// continuous coordinates (pixel centres at +0.5).
  Map pixelToTexel;
  int offsetX = 0;
  int offsetY = 0;
  /// Offset draws only: the offsets address the region read bottom row first
  /// (a top-first picture drawn upright into a bottom-first canvas), which a
  /// negative stride gives pixman for free.
  bool rowsReversed = false;
  /// Target pixels that may change, clipped to the target and its clip.
  PixelRect bounds;
  /// Region size in texels.
  double width = 0;
  double height = 0;
};

/// Resolves a draw of a width x height region placed by `texelToTargetMap`.
DrawGeometry planDraw(const Target& target, double width, double height,
                      const Map& texelToTargetMap);

/// The picture-space to target-space map of a draw, region flips included,
/// with picture space taken rows down from the region's top-left.
Map texelToTarget(const Affine& transform, bool flipX, bool flipY, double width,
                  double height);

/// A run of pixels [x0, x1) in row y.
struct Span {
  int y;
  int x0;
  int x1;
};

/// A span's walk through the region in 16.16 fixed point, as pixman walks it: (u, v) is the
/// first pixel's sample point less half a texel, (du, dv) one pixel's step.
struct FixedWalk {
  std::int32_t u, v, du, dv;
};

/// A pixel-to-texel map in 16.16 fixed point, truncated as pixman stores its matrices.
class FixedMap {
 public:
  explicit FixedMap(const Map& m);
  /// The walk of the span that starts at pixel (x, y).
  FixedWalk walk(int x, int y) const {
    // The pixel centre through the matrix, rounded like pixman, less half a texel to find
    // the top-left texel of the four.
    const std::int64_t cx = (std::int64_t{x} << 16) + 0x8000, cy = (std::int64_t{y} << 16) + 0x8000;
    const auto u = static_cast<std::int32_t>(((a_ * cx + c_ * cy + (tx_ << 16)) + 0x8000) >> 16) - 0x8000;
    const auto v = static_cast<std::int32_t>(((b_ * cx + d_ * cy + (ty_ << 16)) + 0x8000) >> 16) - 0x8000;
    return {u, v, static_cast<std::int32_t>(a_), static_cast<std::int32_t>(b_)};
  }
  /// True when every row walks the same columns and every column the same rows.
  bool unturned() const { return b_ == 0 && c_ == 0; }

 private:
  std::int64_t a_, b_, c_, d_, tx_, ty_;
};

/// The pixels of `bounds` whose centres lie on the drawn quad, row by row, into `spans`
/// (emptied first, so a caller can keep one list for every draw).
void coveredSpans(const DrawGeometry& g, std::vector<Span>& spans);

}  // namespace engine
