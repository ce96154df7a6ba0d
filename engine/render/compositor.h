#pragma once
// The compositor: draws pictures and filled rectangles onto a target.
//
// Spaces. A target is addressed in target space: origin at its bottom-left,
// y up, one unit per pixel, the same orientation as the game's design space.
// For a TopFirst target (the frame, any loaded picture) target point (x, y)
// lies in stored row height - y, so the window's 1024 x 768 frame is exactly
// the design space; for a BottomFirst target (an off-screen canvas) it lies
// in row y. A picture is addressed in picture space: origin at the
// bottom-left of the drawn region, y up, one unit per texel. The draw's
// transform maps picture space to target space, so a node's world transform
// times its anchor offset is all a node has to give.
//
// Cost. Every draw is clipped to the target (and its clip mask) first and
// costs nothing when nothing is left. pixman does the work wherever it has
// the operator (see blend.cpp) and a fast path; rotated bilinear "over",
// pixman's slow general path, is ours (rotated_bilinear.cpp).
//
// Measured with the render bench (medians of 15, interleaved, one pinned core
// of a shared machine whose load moves the figures by up to 1.5 times): the
// busy reference scene 0.35 to 0.48 of raw pixman and 0.25 to 0.34 of SDL2;
// the 200-stamp erasing stroke 1.0 to 1.12 of pixman; the six full-screen
// layers 0.87 to 1.13 of pixman. The layers were 1.6 to 2.2 while every draw
// went through its runs: skipping the clear runs of a picture too big for the
// cache breaks the stream the processor would fetch its rows by, so a big
// draw now reads whole rows (measured_draw.cpp).
//
// Edges follow a GPU's rules: a pixel is drawn when its centre lies on the
// transformed picture, and bilinear sampling repeats the edge texels, so a
// scaled background keeps solid edges and unbounded blend functions (such as
// one, zero) change nothing outside the picture.

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/blend.h"
#include "engine/render/coverage.h"
#include "engine/render/filter.h"

namespace engine {

class ClipMask;
class DrawList;
class DrawnAlready;
class PictureChanges;

/// Where draws land. Borrows the pixels, the clip mask and the draw list.
struct Target {
  BitmapMutView pixels;
  RowOrder rows = RowOrder::TopFirst;
  /// When set, only pixels inside the mask change.
  const ClipMask* clip = nullptr;
  /// When set, draws change no pixel: each is written down in the list instead.
  DrawList* record = nullptr;
  /// When set, the first draws are passed over: the pixels hold them already.
  DrawnAlready* drawnAlready = nullptr;

  /// The same target seen through `mask` (which must outlive it).
  Target withClip(const ClipMask& mask) const { return {pixels, rows, &mask, record, drawnAlready}; }
};

/// How a picture is drawn.
struct DrawOptions {
  /// Picture space to target space.
  Affine transform;
  /// The part of the picture drawn, in stored pixels (rows from the top);
  /// empty means the whole picture.
  PixelRect region;
  bool flipX = false;
  bool flipY = false;
  std::uint8_t opacity = 255;
  /// Multiplies the picture's colour; white leaves it unchanged.
  Color3 tint;
  BlendFunc blend;
  Filter filter = Filter::Bilinear;
  /// What of the picture shows, when known (a loaded picture): lets the draw skip clear
  /// texels and copy opaque ones. Used only for the whole picture (empty `region`).
  const Coverage* coverage = nullptr;
  /// The picture's stamp (Picture::stamp) when its pixels never change, 0 otherwise: a
  /// frame may keep what a draw equal to one of the last frame's left there.
  std::uint64_t stamp = 0;
  /// For a picture drawn into, what changed in it between stamps: a frame may then draw
  /// again only the part of an earlier draw of it that changed. Used only for the whole
  /// picture (empty `region`).
  const PictureChanges* changes = nullptr;
};

/// Draws `picture` (a premultiplied, TopFirst picture) onto `target`.
void drawPicture(const Target& target, BitmapView picture, const DrawOptions& options);

/// Fills the rectangle (0, 0)-(size) of a space that `transform` maps into
/// target space with a straight-alpha colour; pixels whose centres lie inside
/// are covered.
void fillRect(const Target& target, Size size, const Affine& transform, Color4 colour,
              BlendFunc blend = BlendFunc::over());

/// Sets every pixel of the target (within its clip) to `pixel`.
void clearTarget(const Target& target, Pixel pixel);

/// True when the draw sets every pixel of the target to an opaque value that does not
/// depend on what was there (an opaque picture copied or drawn "over" at full opacity,
/// unrotated, over the whole target, no clip).
bool coversTarget(const Target& target, BitmapView picture, const DrawOptions& options);

/// A box of target space as the whole stored pixels of the target it meets, clipped to
/// the target: every pixel a draw inside the box may change.
PixelRect storedBox(const Rect& box, const Target& target);

/// The box of target pixels (stored rows) a draw may change, already clipped
/// to the target; empty when the draw would change nothing.
PixelRect drawBounds(const Target& target, int pictureWidth, int pictureHeight,
                     const DrawOptions& options);

}  // namespace engine
