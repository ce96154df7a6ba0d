#include "game/shell/scene_routes.h"

#include "engine/core/layer.h"
#include "game/dressup/DressUp_View.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/nailart/Nail_Art_View.h"

// Each screen adds its entry here, as `case n: return Its_Class::createScene();`, when it
// is built; until then its number has no scene.

std::unique_ptr<engine::Scene> activityScene(int level) {
  switch (level) {
    case 3:
      return Nail_Art_View::createScene();
    case 4:
      return DressUp_View::createScene();
    default:
      return nullptr;
  }
}

std::unique_ptr<engine::Scene> frontScene(FrontScreen screen) {
  switch (screen) {
    case FrontScreen::Splash:
      return Loding_Screen_Zembrix::createScene();
    case FrontScreen::Title:
      return NA_Main_Screen::createScene();
    case FrontScreen::ActivitySelect:
      return NA_LevelScreen::createScene();
    case FrontScreen::Loading:
      return Loading_AD::createScene();
  }
  return nullptr;
}
