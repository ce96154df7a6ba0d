#pragma once
// Internal: where a widget can be touched.
//
// Every widget hit-tests against the axis-aligned box of its content in
// window coordinates, so a widget inside a scaled or moved layer (or one
// scaled to 0, as closed popups are) is hit exactly where it is drawn.

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine::ui {

/// The node's content rectangle mapped into window coordinates (axis-aligned box).
Rect windowBox(const Node& node);
/// True when `box` has area and holds `windowPoint`.
bool boxHolds(const Rect& box, Vec2 windowPoint);
/// True when the node is shown, its window box holds the point and every scroll view around
/// it lets the point through: where a widget, whatever its kind, can be hit.
bool touchableAt(const Node& node, Vec2 windowPoint);

}  // namespace engine::ui
