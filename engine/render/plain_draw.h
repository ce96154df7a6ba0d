#pragma once
// Internal: the compositor's general paths, which the measured draws
// (measured_draw.h) fall back to where they have no shortcut.

#include <vector>

#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"

namespace engine {

/// drawPicture without the coverage shortcuts: pixman where it has the operator, our
/// rotated bilinear path, or a per-pixel blend.
void drawPlain(const Target& target, BitmapView picture, const DrawOptions& options);

/// fillRect with a premultiplied pixel.
void fillPixel(const Target& target, Size size, const Affine& transform, Pixel pixel, BlendFunc blend);

/// The covered pixels of a draw, row by row, within the target's clip, in a list the
/// compositor reuses for every draw: valid until the next call.
std::vector<Span>& clippedSpans(const Target& target, const DrawGeometry& g);

}  // namespace engine
