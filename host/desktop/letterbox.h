#pragma once
// The picture in a window of another shape: as large as fits, centred, with
// black bars along the two sides it does not reach. Clicks are mapped back
// through the same rectangle, so a click lands on what it is over and a click
// on a bar reaches nothing.

#include <optional>

#include "engine/core/geometry.h"

namespace salon::host {

/// Where the picture is drawn, in whole window pixels.
struct Letterbox {
  int left = 0, top = 0, width = 0, height = 0;
};

/// The largest rectangle of `picture`'s shape that fits `window`, centred.
Letterbox fitPicture(engine::Size picture, engine::Size window);

/// The picture pixel under a window pixel; nothing when it is on a bar.
std::optional<engine::Vec2> pictureAt(const Letterbox& box, engine::Size picture,
                                      engine::Vec2 window);
/// The picture pixel nearest a window pixel: a finger slid onto a bar stays on the edge.
engine::Vec2 nearestPictureAt(const Letterbox& box, engine::Size picture, engine::Vec2 window);
/// The window pixel that shows a picture pixel.
engine::Vec2 windowAt(const Letterbox& box, engine::Size picture, engine::Vec2 pixel);

}  // namespace salon::host
