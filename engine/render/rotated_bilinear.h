#pragma once
// Internal: our own path for bilinear "over" of rotated pictures, the case
// pixman only has a slow general path for.

#include <cstdint>

#include "engine/render/draw_geometry.h"

namespace engine {

/// Draws `picture` (the region) onto `target` as `g` places it, bilinear,
/// premultiplied over, with opacity and tint; matches pixman within 1/255.
void drawRotatedBilinearOver(BitmapMutView target, BitmapView picture, const DrawGeometry& g,
                             std::uint8_t opacity, Color3 tint);

}  // namespace engine
