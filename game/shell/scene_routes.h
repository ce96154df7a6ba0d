#pragma once
// Where every change of screen finds its next scene. Screens in different
// folders reach each other only through this table, so a screen can be built
// before the screens it leads to exist: an entry that has no screen yet gives
// no scene, and the caller then does nothing.
//
// The shell sits below every screen and cannot know them; the table is filled
// by the library at the top (game/library/scene_table.cpp), the one place that
// knows every screen, when the library starts.

#include <array>
#include <memory>

namespace engine {
class Scene;
}

/// The screens outside the activities.
enum class FrontScreen {
  Splash,          ///< Loding_Screen_Zembrix, the first scene
  Title,           ///< NA_Main_Screen
  ActivitySelect,  ///< NA_LevelScreen
  Loading,         ///< Loading_AD, between two activities
};

/// A screen's createScene.
using SceneMaker = std::unique_ptr<engine::Scene> (*)();

/// Every screen's maker; a null entry has no screen yet.
struct SceneRoutes {
  /// By activity number, 1 to 4 (entry 0 stays empty).
  std::array<SceneMaker, 5> activities{};
  /// By FrontScreen.
  std::array<SceneMaker, 4> front{};
};

/// Fills the table (the library does, when it starts); a second call replaces it.
void installSceneRoutes(const SceneRoutes& routes);

/// The scene of activity `level` (1 hand spa, 2 fish spa, 3 nail art studio, 4 dress-up),
/// made by that activity's createScene; null for any other number.
std::unique_ptr<engine::Scene> activityScene(int level);

/// A new scene of that screen; null while the screen does not exist.
std::unique_ptr<engine::Scene> frontScene(FrontScreen screen);
