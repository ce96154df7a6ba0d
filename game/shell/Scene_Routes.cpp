#include "game/shell/Scene_Routes.h"

#include "engine/core/layer.h"

// Each screen adds its entry here, as `case n: return Its_Class::createScene();`, when it
// is built; until then its number has no scene.

std::unique_ptr<engine::Scene> Activity_Scene(int level) {
  switch (level) {
    default:
      return nullptr;
  }
}

std::unique_ptr<engine::Scene> Front_Scene(Front_Screen screen) {
  switch (screen) {
    case Front_Screen::Splash:
    case Front_Screen::Title:
    case Front_Screen::ActivitySelect:
    case Front_Screen::Loading:
      return nullptr;
  }
  return nullptr;
}
