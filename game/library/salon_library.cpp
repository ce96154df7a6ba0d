/*
 * Holds the one GameApp and prepares the engine for a session. Both the start and the fresh engine
 * install the scene routes, so either may run first.
 */
#include "game/library/salon_library.h"

#include <memory>
#include <utility>

#include "engine/render/particle_node.h"
#include "game/library/scene_table.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/quorvix_natives.h"
#include "game/shell/scene_routes.h"

namespace {

// A function-local static is built on first use, so a call made during static initialisation still
// finds a valid, empty slot.
std::unique_ptr<GameApp>& slot() {
  static std::unique_ptr<GameApp> app;
  return app;
}

}  // namespace

GameApp& salonStartLibrary() {
  installSceneRoutes(salonSceneRoutes());
  // The new object is stored first, so the old one dies while a live one is in place.
  std::unique_ptr<GameApp> old = std::exchange(slot(), std::make_unique<GameApp>());
  old.reset();
  return *slot();
}

void salonStopLibrary() { slot().reset(); }

GameApp* salonApp() { return slot().get(); }

bool salonLaunch(engine::Engine& engine) {
  if (salonApp() == nullptr) salonStartLibrary();
  return engine.launch(*salonApp());
}

engine::Engine& salonFreshEngine(const engine::ServiceSlots& services, engine::Size frame,
                                 std::uint64_t particleSeed) {
  // The reset comes first, so the services and frame size below are set on the engine that is
  // returned.
  engine::Engine& e = engine::Engine::reset();
  e.services() = services;
  e.scenes().setFrameSize(frame);
  resetGameGlobals();
  dropQueuedRewards();
  installSceneRoutes(salonSceneRoutes());
  engine::seedParticles(particleSeed);
  return e;
}
