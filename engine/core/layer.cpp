/*
 * Gives layers and scenes their common start: the window's size, a central pivot and placement by
 * the corner.
 */
#include "engine/core/layer.h"

#include "engine/core/scene_manager.h"

namespace engine {
namespace {

void makeFullWindow(Node& n) {
  n.setContentSize(SceneManager::kWindowSize);
  n.setAnchor({0.5f, 0.5f});
}

}  // namespace

Layer::Layer() {
  setPlacedByCorner(true);
  makeFullWindow(*this);
}

Scene::Scene() {
  setPlacedByCorner(true);
  makeFullWindow(*this);
}

}  // namespace engine
