/*
 * Gives every logged call the same keys in the same order, with null for what the call does not
 * have, so a reader can treat all lines alike. The calls that return nothing are logged first and
 * then passed on. Asking whether music plays and ending the engine are passed on without a line.
 */
#include "host/common/logging_audio.h"

namespace salon::host {

// The fields are pointers so that an absent one differs from false or 0. They point at the
// caller's arguments and are read before this returns.
void LoggingAudio::write(const char* op, Fields f) {
  if (!log_.enabled()) return;
  JsonWriter line = log_.begin();
  line.key("op").value(op);
  line.key("file");
  f.file ? line.value(*f.file) : line.null();
  line.key("id");
  f.id ? line.value(*f.id) : line.null();
  line.key("loop");
  f.loop ? line.value(*f.loop) : line.null();
  line.key("volume");
  f.volume ? line.value(*f.volume) : line.null();
  log_.finish(line);
}

void LoggingAudio::playMusic(const std::string& file, bool loop) {
  write("playMusic", {.file = &file, .loop = &loop});
  inner_.playMusic(file, loop);
}

void LoggingAudio::stopMusic() {
  write("stopMusic", {});
  inner_.stopMusic();
}

void LoggingAudio::pauseMusic() {
  write("pauseMusic", {});
  inner_.pauseMusic();
}

void LoggingAudio::resumeMusic() {
  write("resumeMusic", {});
  inner_.resumeMusic();
}

void LoggingAudio::setMusicVolume(float volume) {
  write("setMusicVolume", {.volume = &volume});
  inner_.setMusicVolume(volume);
}

// The id is only known once the effect has started, so this line follows the call.
engine::EffectId LoggingAudio::playEffect(const std::string& file, bool loop, float pitch,
                                          float pan, float gain) {
  const engine::EffectId id = inner_.playEffect(file, loop, pitch, pan, gain);
  // The gain is logged under "volume"; pitch and pan are not logged.
  write("playEffect", {.file = &file, .id = &id, .loop = &loop, .volume = &gain});
  return id;
}

void LoggingAudio::stopEffect(engine::EffectId id) {
  write("stopEffect", {.id = &id});
  inner_.stopEffect(id);
}

void LoggingAudio::stopAllEffects() {
  write("stopAllEffects", {});
  inner_.stopAllEffects();
}

void LoggingAudio::pauseAllEffects() {
  write("pauseAllEffects", {});
  inner_.pauseAllEffects();
}

void LoggingAudio::resumeAllEffects() {
  write("resumeAllEffects", {});
  inner_.resumeAllEffects();
}

}  // namespace salon::host
