#pragma once
// Every screen's createScene, and the overlays' own, wrap one new layer in a
// new scene the same way.

#include <memory>

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// A new scene holding `layer` as its only child.
std::unique_ptr<engine::Scene> sceneWith(std::unique_ptr<engine::Node> layer);
