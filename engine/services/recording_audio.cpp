/*
 * Logs audio calls and keeps a small model of what they would leave sounding. Each operation
 * appends its call first and then updates the music state or the map of live effects, so a call
 * that changes nothing is still recorded. An effect leaves the map when it is stopped or finished,
 * and the queries read its absence as stopped. The finish hooks change the model without recording
 * a call.
 */
#include "engine/services/recording_audio.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
AudioCall named(const char* op) {
  AudioCall call;
  call.op = op;
  return call;
}
}  // namespace

std::string formatAudioCall(const AudioCall& call) {
  char numbers[160];
  if (call.op == "playMusic") {
    std::snprintf(numbers, sizeof numbers, " loop=%d", call.loop ? 1 : 0);
    // The file name is joined as a string, outside the fixed buffer, so a long path is not cut
    // short.
    return call.op + " \"" + call.file + "\"" + numbers;
  }
  if (call.op == "playEffect") {
    std::snprintf(numbers, sizeof numbers, " loop=%d pitch=%.2f pan=%.2f gain=%.2f -> %u",
                  call.loop ? 1 : 0, call.pitch, call.pan, call.gain, call.id);
    return call.op + " \"" + call.file + "\"" + numbers;
  }
  if (call.op == "setMusicVolume") {
    std::snprintf(numbers, sizeof numbers, " %.2f", call.volume);
    return call.op + numbers;
  }
  if (call.op == "stopEffect") {
    std::snprintf(numbers, sizeof numbers, " %u", call.id);
    return call.op + numbers;
  }
  return call.op;
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  AudioCall call = named("playMusic");
  call.file = file;
  call.loop = loop;
  record(std::move(call));
  musicState_ = SoundState::Playing;
  musicFile_ = file;
  musicLoop_ = loop;
}

void RecordingAudio::stopMusic() {
  record(named("stopMusic"));
  musicState_ = SoundState::Stopped;
}

void RecordingAudio::pauseMusic() {
  record(named("pauseMusic"));
  // Only playing music can pause, so a later resume cannot start music that was already stopped.
  if (musicState_ == SoundState::Playing) musicState_ = SoundState::Paused;
}

void RecordingAudio::resumeMusic() {
  record(named("resumeMusic"));
  if (musicState_ == SoundState::Paused) musicState_ = SoundState::Playing;
}

void RecordingAudio::setMusicVolume(float volume) {
  AudioCall call = named("setMusicVolume");
  call.volume = volume;
  record(std::move(call));
  musicVolume_ = volume;
}

// Paused music counts as playing here; only stopping, ending or finishing it gives false.
bool RecordingAudio::isMusicPlaying() const { return musicState_ != SoundState::Stopped; }

EffectId RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
  const EffectId id = nextId_;
  // Ids skip 0 when the counter wraps, as 0 is what a back end that starts no effect answers:
  // after 4294967295 comes 1.
  nextId_ = nextId_ + 1 == 0 ? 1 : nextId_ + 1;
  AudioCall call = named("playEffect");
  call.file = file;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.id = id;
  record(std::move(call));
  effects_[id] = Effect{file, loop, SoundState::Playing};
  return id;
}

void RecordingAudio::stopEffect(EffectId id) {
  AudioCall call = named("stopEffect");
  call.id = id;
  record(std::move(call));
  // Erasing an id that is unknown or already gone does nothing, so stopping twice is harmless.
  effects_.erase(id);
}

void RecordingAudio::stopAllEffects() {
  record(named("stopAllEffects"));
  effects_.clear();
}

void RecordingAudio::pauseAllEffects() {
  record(named("pauseAllEffects"));
  for (auto& [id, effect] : effects_) {
    if (effect.state == SoundState::Playing) effect.state = SoundState::Paused;
  }
}

void RecordingAudio::resumeAllEffects() {
  record(named("resumeAllEffects"));
  for (auto& [id, effect] : effects_) {
    if (effect.state == SoundState::Paused) effect.state = SoundState::Playing;
  }
}

void RecordingAudio::end() {
  record(named("end"));
  musicState_ = SoundState::Stopped;
  // The id counter, the volume and the recorded calls survive, so effects started later do not
  // reuse the ids handed out before.
  effects_.clear();
}

SoundState RecordingAudio::effectState(EffectId id) const {
  const auto found = effects_.find(id);
  return found == effects_.end() ? SoundState::Stopped : found->second.state;
}

std::string RecordingAudio::effectFile(EffectId id) const {
  const auto found = effects_.find(id);
  return found == effects_.end() ? std::string() : found->second.file;
}

std::vector<EffectId> RecordingAudio::liveEffects() const {
  std::vector<EffectId> ids;
  // The map is sorted by id and ids count upwards, which gives the order of starting until the
  // counter wraps.
  for (const auto& [id, effect] : effects_) ids.push_back(id);
  return ids;
}

void RecordingAudio::finishMusic() {
  // Paused or looping music stays as it is, since neither can run out.
  if (musicState_ == SoundState::Playing && !musicLoop_) musicState_ = SoundState::Stopped;
}

void RecordingAudio::finishEffect(EffectId id) {
  const auto found = effects_.find(id);
  if (found == effects_.end()) return;
  const Effect& effect = found->second;
  // The loop flag is the one given to playEffect; a looping effect stays live until it is stopped.
  if (effect.state == SoundState::Playing && !effect.loop) effects_.erase(found);
}

}  // namespace engine
