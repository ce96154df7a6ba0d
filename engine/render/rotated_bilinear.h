#pragma once
// Internal: our own path for bilinear "over" of rotated pictures, the case
// pixman only has a slow general path for.

#include <cstdint>
#include <vector>

#include "engine/render/draw_geometry.h"

namespace engine {

/// Draws `picture` (the region) onto the pixels of `spans` of `target` as `g` places it,
/// bilinear, premultiplied over, with opacity and tint; matches pixman within 1/255.
/// `clearRing` tells that every texel on the picture's outer ring is clear (a measured
/// crop keeps one clear texel around what shows): the pixels sampling past its edges are
/// then skipped, as they would change nothing.
void drawRotatedBilinearOver(BitmapMutView target, BitmapView picture, const DrawGeometry& g,
                             const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint,
                             bool clearRing = false);

/// The same with the channels packed in 64-bit words, the code processors without SSE2
/// run; it gives the same bits (tests compare the two).
void drawRotatedBilinearOverPortable(BitmapMutView target, BitmapView picture, const DrawGeometry& g,
                                     const std::vector<Span>& spans, std::uint8_t opacity,
                                     Color3 tint);

}  // namespace engine
