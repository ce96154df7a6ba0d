#include "game/library/scene_table.h"

#include "engine/core/layer.h"
#include "game/dressup/DressUp_View.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/nailart/Nail_Art_View.h"
#include "game/shell/scene_routes.h"

// An activity adds its entry here, `&Its_Class::createScene` at its number, when it is
// built; until then its number has no scene.
const SceneRoutes& salonSceneRoutes() {
  static const SceneRoutes routes{
      .activities = {nullptr, &View_1_HandSpa::createScene, &View_2_FishSpa::createScene,
                     &Nail_Art_View::createScene, &DressUp_View::createScene},
      .front = {&Loding_Screen_Zembrix::createScene, &NA_Main_Screen::createScene,
                &NA_LevelScreen::createScene, &Loading_AD::createScene},
  };
  return routes;
}
