#pragma once
// What of a picture shows: found once when a picture that never changes is
// loaded, so that every later draw skips what cannot show.
//
// Most pictures here are cut-outs on a transparent sheet (the dress-up's
// items are 460 x 720 with 80 to 99.8 % of their pixels clear) and many have
// an opaque core, so a draw that knows where the clear and the opaque texels
// are can skip the first and copy the second instead of blending every pixel.
// Each row is kept as runs of texels that are not fully transparent, each run
// marked opaque or not; a picture of one colour is marked flat and drawn as a
// fill.

#include <cstdint>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

struct CoverageRun {
  int x0 = 0;
  int x1 = 0;
  /// Every texel of the run has alpha 255.
  bool opaque = false;
};

struct Coverage {
  /// The box of texels that are not fully transparent (rows from the top), empty when
  /// the picture is clear everywhere.
  PixelRect visible;
  /// Texels that are all opaque, rows from the top: the biggest box of whole 8 x 8 blocks
  /// of opaque texels (empty when there is none); what is drawn under it cannot show.
  PixelRect opaqueCore;
  /// True when every texel has the same value, `colour`.
  bool flat = false;
  Pixel colour = 0;
  /// Runs of row y are runs[rowStart[y]] up to runs[rowStart[y + 1]], left to right.
  std::vector<int> rowStart;
  std::vector<CoverageRun> runs;

  /// False when the picture's alpha changes too often for runs to pay (then only the
  /// box and the flat mark are known).
  bool hasRuns() const { return !rowStart.empty(); }
  /// The runs of row y.
  const CoverageRun* begin(int y) const { return runs.data() + rowStart[y]; }
  const CoverageRun* end(int y) const { return runs.data() + rowStart[y + 1]; }
};

/// Measures `picture` (premultiplied, rows from the top).
Coverage measureCoverage(BitmapView picture);

}  // namespace engine
