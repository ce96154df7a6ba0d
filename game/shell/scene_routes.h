#pragma once
// Where every change of screen finds its next scene. Screens in different
// folders reach each other only through these two tables (scene_routes.cpp),
// so a screen can be built before the screens it leads to exist: an entry
// that has no screen yet gives no scene, and the caller then does nothing.

#include <memory>

namespace engine {
class Scene;
}

/// The scene of activity `level` (1 hand spa, 2 fish spa, 3 nail art studio, 4 dress-up),
/// made by that activity's createScene; null for any other number.
std::unique_ptr<engine::Scene> activityScene(int level);

/// The screens outside the activities.
enum class FrontScreen {
  Splash,          ///< Loding_Screen_Zembrix, the first scene
  Title,           ///< NA_Main_Screen
  ActivitySelect,  ///< NA_LevelScreen
  Loading,         ///< Loading_AD, between two activities
};

/// A new scene of that screen; null while the screen does not exist.
std::unique_ptr<engine::Scene> frontScene(FrontScreen screen);
