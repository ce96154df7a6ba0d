/*
 * Looks each service up in the current engine's slots on every call and keeps no copy of the
 * pointer, substituting a local fallback where one exists.
 */
#include "game/shell/Game_Services.h"

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/null_audio.h"
#include "engine/services/random.h"

namespace {

engine::ServiceSlots& slots() { return engine::Engine::current().services(); }

}  // namespace

engine::AudioEngine& Game_Audio() {
  static engine::NullAudio silent;
  return slots().audio != nullptr ? *slots().audio : silent;
}

engine::HostBridge* Game_Host() { return slots().host; }

engine::KeyValueStore* Game_Store() { return slots().store; }

engine::Files& Game_Files() {
  static engine::Files none;
  return slots().files != nullptr ? *slots().files : none;
}

engine::RandomGenerator& Game_Random() {
  // Being static, the fallback continues its sequence from call to call; a local one would start
  // again from its default seed each time.
  static engine::RandomGenerator fallback;
  return slots().random != nullptr ? *slots().random : fallback;
}

engine::RandomBits& Game_Random_Bits() {
  static engine::RandomBits fallback;
  return slots().randomBits != nullptr ? *slots().randomBits : fallback;
}
