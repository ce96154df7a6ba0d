#pragma once
// A screen's layout header gives its places as the game's design points; the
// generator draws with its own points. P turns one into the other, a place or
// a whole array of them.

#include <array>
#include <cstddef>

#include "engine/core/geometry.h"
#include "tools/assetgen/draw.h"

namespace assetgen {

inline Point P(engine::Vec2 v) { return {v.x, v.y}; }
template <std::size_t N>
std::array<Point, N> P(const std::array<engine::Vec2, N>& places) {
  std::array<Point, N> points;
  for (std::size_t i = 0; i < N; ++i) points[i] = P(places[i]);
  return points;
}

}  // namespace assetgen
