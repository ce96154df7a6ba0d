#pragma once
// Internal: which pixman operator, if any, computes a blend function exactly.

#include <pixman.h>

#include <optional>

#include "engine/render/pixel.h"

#include "engine/render/blend.h"

namespace engine {

/// The Porter-Duff operator equal to `f`, or empty when pixman has none.
std::optional<pixman_op_t> pixmanOperator(BlendFunc f);

/// Blends one premultiplied pixel by the factors of `f`, clamped as a GPU does.
Pixel blendPixel(BlendFunc f, Pixel source, Pixel destination);

}  // namespace engine
