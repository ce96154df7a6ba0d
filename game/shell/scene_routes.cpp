/*
 * Keeps one process-wide table of scene makers and turns an activity number or a FrontScreen into
 * a new scene. An index outside the table and an entry without a maker both give null.
 */
#include "game/shell/scene_routes.h"

#include "engine/core/layer.h"

namespace {

SceneRoutes& table() {
  static SceneRoutes routes;
  return routes;
}

std::unique_ptr<engine::Scene> make(SceneMaker maker) {
  return maker != nullptr ? maker() : nullptr;
}

}  // namespace

void installSceneRoutes(const SceneRoutes& routes) { table() = routes; }

std::unique_ptr<engine::Scene> activityScene(int level) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  if (level < 0 || level >= static_cast<int>(table().activities.size())) return nullptr;
  return make(table().activities[static_cast<std::size_t>(level)]);
}

std::unique_ptr<engine::Scene> frontScene(FrontScreen screen) {
  const auto index = static_cast<std::size_t>(screen);
  return index < table().front.size() ? make(table().front[index]) : nullptr;
}
