/*
 * Makes an empty scene and moves the layer into it, so the caller owns both through the returned
 * pointer.
 */
#include "game/shell/scene_with.h"

#include "engine/core/layer.h"

std::unique_ptr<engine::Scene> sceneWith(std::unique_ptr<engine::Node> layer) {
  auto scene = std::make_unique<engine::Scene>();
  scene->addChild(std::move(layer));
  return scene;
}
