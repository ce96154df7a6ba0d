/*
 * Scales one rectangle to fit inside another and converts points between the two. fitPicture gives
 * the box; the other functions take it with the same picture size, and multiply by the ratio of
 * box to picture or by its inverse. No state is kept, so a box holds only for the sizes it was
 * computed from.
 */
#include "host/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace salon::host {

Letterbox fitPicture(engine::Size picture, engine::Size window) {
  if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0)
    return {};
  // The smaller ratio wins, so neither side overflows: 1024x768 in 1920x1080 gives min(1.875,
  // 1.406), a 1440x1080 box with left 240.
  const float scale = std::min(window.width / picture.width, window.height / picture.height);
  const int w = static_cast<int>(std::lround(picture.width * scale));
  const int h = static_cast<int>(std::lround(picture.height * scale));
  return {(static_cast<int>(window.width) - w) / 2, (static_cast<int>(window.height) - h) / 2, w,
          h};
}

namespace {

engine::Vec2 unclamped(const Letterbox& box, engine::Size picture, engine::Vec2 window) {
  return {(window.x - static_cast<float>(box.left)) * picture.width / static_cast<float>(box.width),
          (window.y - static_cast<float>(box.top)) * picture.height / static_cast<float>(box.height)};
}

}  // namespace

std::optional<engine::Vec2> pictureAt(const Letterbox& box, engine::Size picture,
                                      engine::Vec2 window) {
  // An empty box, as fitPicture returns for a size that is not positive, would make unclamped
  // divide by zero.
  if (box.width <= 0 || box.height <= 0) return std::nullopt;
  const engine::Vec2 p = unclamped(box, picture, window);
  if (p.x < 0 || p.y < 0 || p.x >= picture.width || p.y >= picture.height) return std::nullopt;
  return p;
}

engine::Vec2 nearestPictureAt(const Letterbox& box, engine::Size picture, engine::Vec2 window) {
  if (box.width <= 0 || box.height <= 0) return {};
  const engine::Vec2 p = unclamped(box, picture, window);
  // The upper bound is the last pixel, since pictureAt already counts picture.width itself as
  // outside.
  return {std::clamp(p.x, 0.0f, picture.width - 1), std::clamp(p.y, 0.0f, picture.height - 1)};
}

engine::Vec2 windowAt(const Letterbox& box, engine::Size picture, engine::Vec2 pixel) {
  return {static_cast<float>(box.left) + pixel.x * static_cast<float>(box.width) / picture.width,
          static_cast<float>(box.top) + pixel.y * static_cast<float>(box.height) / picture.height};
}

}  // namespace salon::host
