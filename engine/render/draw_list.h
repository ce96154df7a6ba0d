#pragma once
// What a frame draws, written down, and where two frames can differ.
//
// Before a frame is drawn, the scene is walked once onto a recording target
// (Target::record): the draws touch no pixel but each adds an entry, the box
// of pixels it may change and the key of everything that decides what it
// leaves there given the pixels under it: the picture's stamp, the part of it
// drawn, placement, flips, opacity, tint, blend, filter and the clip it is
// drawn through. A draw whose pixels may change while its key stays (a
// picture without a stamp, a particle, a warped subtree) is volatile: equal
// to nothing.
//
// Two frames' lists are matched as a common subsequence of equal entries;
// every entry left out adds its box to the damage. A pixel outside the damage
// is covered by the same draws in the same order in both frames, so it is the
// same in both: only the damage is drawn again. A draw of a picture drawn into
// (a canvas) that differs from the last frame's only in the picture's stamp,
// where the picture noted its changes since, adds only the pixels that sample
// the changed part.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"

namespace engine {

/// What decides the pixels a draw leaves, given those under it.
struct DrawKey {
  std::uint64_t stamp = 0;  ///< the picture's stamp; 0 for a fill
  std::uint64_t clip = 0;   ///< the clip's fingerprint; 0 for none
  std::array<float, 6> transform{};
  PixelRect region;
  float width = 0;   ///< the picture's or the fill's size
  float height = 0;
  Pixel colour = 0;  ///< a fill's
  BlendFunc blend;
  Color3 tint;
  std::uint8_t opacity = 255;
  Filter filter = Filter::Bilinear;
  bool flipX = false;
  bool flipY = false;
  bool measured = false;  ///< drawn knowing its coverage
  friend bool operator==(const DrawKey&, const DrawKey&) = default;
};

class DrawList {
 public:
  struct Entry {
    PixelRect box;
    DrawKey key;
    bool isVolatile = false;
    /// For a picture drawn into: its changes (valid while the picture lives) and where its
    /// texels land (stored target pixels, continuous).
    const PictureChanges* changes = nullptr;
    Map texelToPixel;
    /// Stored target pixels the draw sets to opaque whatever lies under them: a part of its
    /// box that hides every earlier draw (empty when none is known).
    PixelRect core;
  };

  /// Forgets the entries, keeping their storage.
  void clear() { entries_.clear(); }
  /// Notes drawPicture(target, picture, options).
  void addPicture(const Target& target, BitmapView picture, const DrawOptions& options);
  /// Notes a fill of the rectangle (0, 0)-(size) placed by `transform` with a premultiplied pixel.
  void addFill(const Target& target, Size size, const Affine& transform, Pixel pixel, BlendFunc blend);
  /// Notes a draw inside `box` that equals no other (nothing, for an empty box).
  void addVolatile(const PixelRect& box);

  const std::vector<Entry>& entries() const { return entries_; }
  /// The box holding every entry's box.
  PixelRect extents() const;
  /// True when both lists hold the same draws, none volatile: drawn onto the same pixels,
  /// they leave the same pixels.
  bool drawsAsSameAs(const DrawList& other) const;
  /// True when an entry from the `first`-th on is volatile.
  bool hasVolatileFrom(std::size_t first) const;
  /// Becomes the first `count` entries of `list`.
  void assignFirst(const DrawList& list, std::size_t count);

 private:
  std::vector<Entry> entries_;
};

/// The draws a frame's pixels already hold when its list only adds entries after the
/// last frame's: drawing passes over the first `count` draws that would write an entry
/// (a draw that writes none changes no pixel either), and draws what comes after.
class DrawnAlready {
 public:
  /// The next frame's pixels hold its first `count` draws.
  void reset(std::size_t count) { left_ = count; }

  /// True when drawPicture(target, picture, options) is to be passed over.
  bool holdsPicture(const Target& target, BitmapView picture, const DrawOptions& options);
  /// True when the fill is to be passed over.
  bool holdsFill(const Target& target, Size size, const Affine& transform, Pixel pixel, BlendFunc blend);

 private:
  bool holdsProbed();

  std::size_t left_ = 0;
  DrawList probe_;  // one entry at most, its storage kept
};

/// True when `before` is `after` with entries taken off its end: drawing `after` over the
/// pixels `before` left needs only the entries it adds.
bool onlyAddsDraws(const DrawList& before, const DrawList& after);

/// A few rectangles holding every pixel added; boxes that meet or lie close are merged
/// when their union costs little more than the two.
class Damage {
 public:
  static constexpr std::size_t kMostRects = 32;

  void clear() { rects_.clear(); }
  void add(PixelRect box);
  const std::vector<PixelRect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  /// The pixels of the rectangles, those where they overlap counted twice.
  std::int64_t area() const;

 private:
  void mergeCheapestPair();

  std::vector<PixelRect> rects_;
};

/// Adds to `damage` the box of every entry of `before` and `after` outside their common
/// subsequence of equal entries (found walking both in order, looking a few entries
/// ahead for draws added or removed).
void addDifferences(const DrawList& before, const DrawList& after, Damage& damage);

}  // namespace engine
