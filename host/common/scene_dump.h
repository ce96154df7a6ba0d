#pragma once
// The JSON picture of the running game that `dump FILE` writes: the time, the
// scene stack's depth, the event-dispatch switch, every game-wide variable by
// its name, and the running scene's tree with each node's placement, looks,
// running actions and window-space bounding box.

#include <string>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace salon::host {

class JsonWriter;

/// The whole dump as one JSON document; `seconds` is the time it is taken at.
std::string dumpGame(engine::Engine& engine, double seconds);

/// One node and its subtree.
void dumpNode(JsonWriter& out, const engine::Node& node);

/// The node's class without the engine's namespace ("Sprite", "View_1_HandSpa").
std::string nodeType(const engine::Node& node);

}  // namespace salon::host
