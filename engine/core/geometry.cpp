/*
 * Does the rectangle and affine arithmetic that is not inline in the header. Rectangles are
 * combined by their extreme edges, and maps follow the header's column layout, with the
 * translation applied last.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

Rect Rect::unionWith(const Rect& o) const {
  // An empty rectangle would otherwise stretch the result towards its origin.
  if (o.isEmpty()) return *this;
  if (isEmpty()) return o;
  const float x0 = std::min(minX(), o.minX());
  const float y0 = std::min(minY(), o.minY());
  const float x1 = std::max(maxX(), o.maxX());
  const float y1 = std::max(maxY(), o.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::rotation(float degreesClockwise) {
  const double rad = static_cast<double>(degreesClockwise) * std::numbers::pi / 180.0;
  const auto cs = static_cast<float>(std::cos(rad));
  const auto sn = static_cast<float>(std::sin(rad));
  // Clockwise on a y-up plane: (1, 0) turns towards (0, -1).
  return {cs, -sn, sn, cs, 0, 0};
}

Rect Affine::applyToRect(const Rect& r) const {
  // All four corners are needed, since a turn can make any of them extreme: 90 degrees clockwise
  // takes (0, 0, 4, 2) to (0, -4, 2, 4).
  const Vec2 corners[] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                          apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::inverted() const {
  const float det = determinant();
  if (det == 0) return identity();
  const float k = 1.0f / det;
  // For a scale of 2 with tx = 6, the inverse has scale 0.5 and tx = -3, so 8 maps back to 1.
  return {d * k,  -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace engine
