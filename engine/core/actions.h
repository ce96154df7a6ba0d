#pragma once
// Every ready-made action, built by these factories and started with
// Node::runAction. Times are in seconds.
//
// "To" actions go from the value the node has when the action starts to the
// given one. "By" moves and turns add their change on top of whatever else
// moves the node meanwhile (a placement, another action), so they can be
// combined; "by" scales multiply the start scale.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/composites.h"
#include "engine/core/easing.h"
#include "engine/core/geometry.h"

namespace engine {

// ---- Motion ----

/// Moves the node's position to `to`.
std::unique_ptr<Tween> moveTo(float seconds, Vec2 to);
/// Moves the node's position by `delta`.
std::unique_ptr<Tween> moveBy(float seconds, Vec2 delta);
/// Scales both axes to `scale`.
std::unique_ptr<Tween> scaleTo(float seconds, float scale);
/// Scales to (sx, sy).
std::unique_ptr<Tween> scaleTo(float seconds, float sx, float sy);
/// Multiplies both start scales by `factor`.
std::unique_ptr<Tween> scaleBy(float seconds, float factor);
/// Multiplies the start scales by (fx, fy).
std::unique_ptr<Tween> scaleBy(float seconds, float fx, float fy);
/// Turns to `degrees` (clockwise positive), straight from the start value.
std::unique_ptr<Tween> rotateTo(float seconds, float degrees);
/// Turns by `degrees` (clockwise positive).
std::unique_ptr<Tween> rotateBy(float seconds, float degrees);
/// Hops `jumps` times, each `height` high, while moving by `delta`.
std::unique_ptr<Tween> jumpBy(float seconds, Vec2 delta, float height, int jumps);
/// Hops `jumps` times, each `height` high, landing at `to`.
std::unique_ptr<Tween> jumpTo(float seconds, Vec2 to, float height, int jumps);
/// Does nothing for a while (a pause inside a chain).
std::unique_ptr<Tween> delay(float seconds);

// ---- Looks ----

/// Changes opacity to `opacity` (0-255).
std::unique_ptr<Tween> fadeTo(float seconds, int opacity);
/// Changes opacity to 255.
std::unique_ptr<Tween> fadeIn(float seconds);
/// Changes opacity to 0.
std::unique_ptr<Tween> fadeOut(float seconds);
/// Changes the tint to `color`.
std::unique_ptr<Tween> tintTo(float seconds, Color3 color);
/// Hides and shows the node `times` times (hidden for the first half of each), then restores
/// the visibility it had.
std::unique_ptr<Tween> blink(float seconds, int times);
/// Moves a PercentageHolder's fill from its current value to `percent`.
std::unique_ptr<Tween> progressTo(float seconds, float percent);
/// Moves a PercentageHolder's fill from `from` to `to`.
std::unique_ptr<Tween> progressFromTo(float seconds, float from, float to);
/// Shows the pictures in turn on a PictureHolder, `secondsEach` per picture; the last stays.
std::unique_ptr<Tween> flipBook(std::vector<std::string> files, float secondsEach);

// ---- Instant steps ----

/// Puts the node at `position`.
std::unique_ptr<Action> place(Vec2 position);
/// Makes the node visible.
std::unique_ptr<Action> show();
/// Makes the node invisible.
std::unique_ptr<Action> hide();
/// Calls `fn` (it may stop actions, remove nodes or change scenes).
std::unique_ptr<Action> call(std::function<void()> fn);
/// Removes the node from its parent (it is destroyed at the end of the frame).
std::unique_ptr<Action> removeSelf();

}  // namespace engine
