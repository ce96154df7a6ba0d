#pragma once
// An audio back end that plays nothing, for runs without any sound device.

#include "engine/services/audio_engine.h"

namespace engine {

class NullAudio final : public AudioEngine {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  /// Always false: nothing is ever heard.
  bool isMusicPlaying() const override { return false; }
  /// Always 0: no effect is ever started.
  EffectId playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void stopEffect(EffectId) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void end() override {}
};

}  // namespace engine
