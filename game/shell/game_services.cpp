/*
 * Looks up each service in the current engine's slots on every call, so the game follows an engine
 * reset without keeping pointers of its own. Audio, files and the two random sources fall back to
 * a function-local static when their slot is null, while the host bridge and the store are passed
 * on as null for the caller to handle.
 */
#include "game/shell/game_services.h"

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/null_audio.h"
#include "engine/services/random.h"

namespace {

engine::ServiceSlots& slots() { return engine::Engine::current().services(); }

}  // namespace

engine::AudioEngine& gameAudio() {
  static engine::NullAudio silent;
  return slots().audio != nullptr ? *slots().audio : silent;
}

engine::HostBridge* gameHost() { return slots().host; }

engine::KeyValueStore* gameStore() { return slots().store; }

engine::Files& gameFiles() {
  static engine::Files none;
  return slots().files != nullptr ? *slots().files : none;
}

// The fallback is one object for the whole process, so its sequence runs on across engine resets
// instead of starting again.
engine::RandomGenerator& gameRandom() {
  static engine::RandomGenerator fallback;
  return slots().random != nullptr ? *slots().random : fallback;
}

engine::RandomBits& gameRandomBits() {
  static engine::RandomBits fallback;
  return slots().randomBits != nullptr ? *slots().randomBits : fallback;
}
