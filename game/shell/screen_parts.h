#pragma once
// What every screen builds and tests alike: placed sprites and bars, the one
// touch listener a screen keeps its last touch point with, the two hit tests
// (a point in a node's box, one node's box against another's) and the numbered
// picture and key names ("X_%d.png") the game's files follow.

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/geometry.h"

namespace engine {
class Node;
class ProgressBar;
class Sprite;
class TouchListener;
}  // namespace engine

namespace parts {

/// A sprite of `file` added to `parent` at `position` with `scale` and local z `z`.
engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position,
                          float scale = 1.0f, int z = 0);
/// An empty bar of `file` at `position` that fills from left to right, growing out of
/// `midpoint` (0..1 across the picture).
engine::ProgressBar* addProgressBar(engine::Node& parent, const std::string& file,
                                    engine::Vec2 position, engine::Vec2 midpoint);

/// What a screen does with its touches, once the point is recorded; any may be empty.
struct TouchHandlers {
  std::function<void()> began = {};
  std::function<void()> moved = {};
  std::function<void()> ended = {};
};
/// A touch listener on `layer` that claims every touch and does not swallow it, keeps its
/// last point in the layer's space in `touchPoint`, then calls the matching handler.
engine::TouchListener* listenForTouches(engine::Node& layer, engine::Vec2& touchPoint,
                                        TouchHandlers handlers = {});

/// True when `point` (in the parent's space) lies in the node's bounding box. A node scaled
/// to nothing cannot be touched; one whose picture is missing answers on a fingertip's
/// square (40 x 40) round its place, so a lost file never blocks the game.
bool touched(const engine::Node& node, engine::Vec2 point);
/// True while the node runs an action: a button that pulses or a panel that still moves
/// refuses taps.
bool runsAction(const engine::Node& node);
/// True when the bounding boxes of two nodes with the same parent overlap, each box as
/// `touched` takes it.
bool overlaps(const engine::Node& a, const engine::Node& b);

/// `format` with its %d fields filled: numberedName("V1_PanalThumb_%d.png", 3).
template <class... Numbers>
std::string numberedName(const char* format, Numbers... numbers) {
  static_assert((std::is_integral_v<Numbers> && ...), "a numbered name takes whole numbers");
  char name[96];
  const int length = std::snprintf(name, sizeof name, format, static_cast<int>(numbers)...);
  return length < 0 ? std::string() : std::string(name);
}

}  // namespace parts
