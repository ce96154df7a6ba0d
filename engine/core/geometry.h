#pragma once
// Plain value types for 2D placement and colour.
//
// Every coordinate in the engine has its origin at the bottom-left with y up,
// the way the game's layouts are written; only the host's frame pixels (see
// SceneManager::frameToWindow) start at the top-left.

#include <cstdint>

namespace engine {

/// A point or a displacement.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator*(float k, Vec2 a) { return {a.x * k, a.y * k}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
  constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }

  /// Euclidean length.
  float length() const;
  /// Distance to another point.
  float distanceTo(Vec2 other) const { return (other - *this).length(); }
};

/// A width and a height; negative values are not meaningful.
struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  friend constexpr bool operator==(Size a, Size b) = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  friend constexpr bool operator==(const Rect& a, const Rect& b) = default;

  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
  /// True when the rectangle has no area.
  constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  /// True when the point lies inside or on the edge.
  constexpr bool contains(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  /// True when the two rectangles overlap or touch.
  constexpr bool intersects(const Rect& o) const {
    return !(o.minX() > maxX() || o.maxX() < minX() || o.minY() > maxY() || o.maxY() < minY());
  }
  /// The smallest rectangle holding both; an empty operand is ignored.
  Rect unionWith(const Rect& o) const;
};

/// A 2x3 affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// The map that changes nothing.
  static constexpr Affine identity() { return {}; }
  /// A shift by (x, y).
  static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  /// A stretch by (sx, sy) around the origin.
  static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// A turn around the origin, clockwise as seen on screen (y up) for positive degrees.
  static Affine rotation(float degreesClockwise);

  /// Composition: (m * n).apply(p) == m.apply(n.apply(p)).
  friend constexpr Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b,         m.b * n.a + m.d * n.b,
            m.a * n.c + m.c * n.d,         m.b * n.c + m.d * n.d,
            m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  friend constexpr bool operator==(const Affine& m, const Affine& n) = default;

  /// Maps a point.
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a displacement (ignores the translation).
  constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The axis-aligned box around the mapped rectangle.
  Rect applyToRect(const Rect& r) const;
  /// The inverse map; a degenerate map (zero determinant) gives the identity.
  Affine inverted() const;
  /// Determinant of the linear part.
  constexpr float determinant() const { return a * d - b * c; }
};

/// An opaque colour, 0-255 per channel.
struct Color3 {
  std::uint8_t r = 255, g = 255, b = 255;

  constexpr Color3() = default;
  constexpr Color3(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : r(red), g(green), b(blue) {}
  friend constexpr bool operator==(Color3, Color3) = default;

  static constexpr Color3 white() { return {255, 255, 255}; }
  static constexpr Color3 black() { return {0, 0, 0}; }
};

/// A colour with alpha, 0-255 per channel, not premultiplied.
struct Color4 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr Color4() = default;
  constexpr Color4(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4(Color3 c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  friend constexpr bool operator==(Color4, Color4) = default;

  /// The colour without its alpha.
  constexpr Color3 rgb() const { return {r, g, b}; }
};

}  // namespace engine
