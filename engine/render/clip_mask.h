#pragma once
// Clip masks: the set of target pixels a draw may change, for clipping nodes.
//
// A mask is made from a stencil picture: a pixel belongs to it when the
// stencil, drawn there as it would be drawn on screen, has alpha above the
// threshold. Inside, a mask is a pixman region (rows of rectangles), which
// pixman applies to every operator at no cost per pixel.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/compositor.h"

namespace engine {

class ClipMask {
 public:
  /// An empty mask: nothing shows through it.
  ClipMask();
  ~ClipMask();
  ClipMask(ClipMask&&) noexcept;
  ClipMask& operator=(ClipMask&&) noexcept;
  ClipMask(const ClipMask&) = delete;
  ClipMask& operator=(const ClipMask&) = delete;

  /// The pixels of `target` (its size and row order, not its contents) where
  /// `stencil` drawn with `options` has alpha > threshold * 255. The target's
  /// own clip, if any, narrows the result, so clips nest.
  static ClipMask fromStencil(const Target& target, BitmapView stencil, const DrawOptions& options,
                              float threshold);
  /// The pixels of `coverage` (placed with its top-left at target pixel
  /// (x, y)) whose alpha is above `alphaAbove`.
  static ClipMask fromAlpha(BitmapView coverage, int x, int y, std::uint32_t alphaAbove);

  /// Every pixel of `box`.
  static ClipMask fromRect(const PixelRect& box);
  /// Every pixel of any of the boxes.
  static ClipMask fromRects(const std::vector<PixelRect>& boxes);

  /// The pixels in both masks.
  ClipMask intersected(const ClipMask& other) const;
  /// The pixels in either mask.
  ClipMask united(const ClipMask& other) const;
  /// The pixels of `box` that are not in this mask.
  ClipMask complementWithin(const PixelRect& box) const;
  bool contains(int x, int y) const;
  /// True when a pixel of `box` is in the mask.
  bool meets(const PixelRect& box) const;
  bool isEmpty() const;
  /// The number of pixels in the mask.
  std::int64_t area() const;
  /// The smallest box holding every pixel of the mask.
  PixelRect extents() const;
  /// The mask as rectangles that do not overlap, rows top to bottom.
  int rectangleCount() const;
  PixelRect rectangle(int i) const;
  /// A hash of the pixels in the mask, never 0 (masks of the same pixels get the same one).
  std::uint64_t fingerprint() const;

  struct Region;
  /// Internal: the pixman region.
  const Region& region() const { return *region_; }

 private:
  std::unique_ptr<Region> region_;
};

}  // namespace engine
