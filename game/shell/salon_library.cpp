/*
 * Owns the single GameApp in a function-local slot and prepares the engine it is launched on.
 * Salon_Launch creates the app when there is none, so an explicit start is optional.
 * Salon_Fresh_Engine leaves the app alone: it resets the engine, lends it the services and clears
 * the game's globals, and so belongs before the launch.
 */
#include "game/shell/salon_library.h"

#include <memory>
#include <utility>

#include "engine/render/particle_node.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix_Natives.h"

namespace {

std::unique_ptr<GameApp>& slot() {
  static std::unique_ptr<GameApp> app;
  return app;
}

}  // namespace

// The returned reference lasts until the next start or stop, as each destroys the app it names.
GameApp& Salon_Start_Library() {
  // The new object is stored first, so the old one dies while a live one is in place.
  std::unique_ptr<GameApp> old = std::exchange(slot(), std::make_unique<GameApp>());
  old.reset();
  return *slot();
}

void Salon_Stop_Library() { slot().reset(); }

GameApp* Salon_App() { return slot().get(); }

bool Salon_Launch(engine::Engine& engine) {
  if (Salon_App() == nullptr) Salon_Start_Library();
  return engine.launch(*Salon_App());
}

engine::Engine& Salon_Fresh_Engine(const engine::ServiceSlots& services, engine::Size frame,
                                   std::uint64_t particleSeed) {
  engine::Engine& e = engine::Engine::reset();
  e.services() = services;
  e.scenes().setFrameSize(frame);
  Reset_Game_Globals();
  dropQueuedRewards();
  engine::seedParticles(particleSeed);
  return e;
}
