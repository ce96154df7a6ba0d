#pragma once
// Internal: draws of pictures whose coverage is known (coverage.h), for the
// blend functions under which a clear texel changes nothing.

#include "engine/render/compositor.h"
#include "engine/render/coverage.h"

namespace engine {

/// Draws `picture` as drawPicture would, skipping what cannot show: nothing at all for a
/// clear picture, a fill for a flat one, otherwise only its visible box, copying opaque runs
/// and blending the others. `options.region` must be empty and the blend must leave
/// uncovered pixels as they were.
/// The same draw of only the visible texels of a width x height picture, with one clear
/// texel around them (`region` set to them), in the same place: the pixels it may change.
DrawOptions visiblePartOf(const Coverage& coverage, int width, int height, const DrawOptions& options);

void drawMeasured(const Target& target, BitmapView picture, const Coverage& coverage,
                  const DrawOptions& options);

}  // namespace engine
