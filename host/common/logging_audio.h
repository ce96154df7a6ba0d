#pragma once
// An audio engine that writes one line per call to the audio log and passes
// the call on to the real back end (the mixer, or the recording back end of
// the headless runner, which keeps the music state the game asks about).

#include "engine/services/audio_engine.h"
#include "host/common/json_lines.h"

namespace salon::host {

class LoggingAudio final : public engine::AudioEngine {
 public:
  LoggingAudio(engine::AudioEngine& inner, JsonLines& log) : inner_(inner), log_(log) {}

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
  engine::EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) override;
  void stopEffect(engine::EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void end() override { inner_.end(); }

 private:
  struct Fields {
    const std::string* file = nullptr;
    const engine::EffectId* id = nullptr;
    const bool* loop = nullptr;
    const float* volume = nullptr;
  };
  void write(const char* op, Fields fields);

  engine::AudioEngine& inner_;
  JsonLines& log_;
};

}  // namespace salon::host
