#pragma once
// An audio back end that plays nothing but remembers every call in order and
// models what a listener would hear, so tests can check the sounds a screen
// makes and the headless runner can print them. Sounds never end on their own:
// a test says when one reaches its end.

#include <map>
#include <string>
#include <vector>

#include "engine/services/audio_engine.h"

namespace engine {

/// One call made on the recording back end; fields that the call does not take stay at
/// their defaults.
struct AudioCall {
  std::string op;    // "playMusic", "stopEffect", ...: the operation's name
  std::string file;  // playMusic, playEffect
  bool loop = false;
  float pitch = 0.0f;
  float pan = 0.0f;
  float gain = 0.0f;
  float volume = 0.0f;  // setMusicVolume
  EffectId id = 0;      // playEffect's answer, stopEffect's argument
};

/// One line for a log: the op and the arguments that call takes.
std::string formatAudioCall(const AudioCall& call);

enum class SoundState { Stopped, Playing, Paused };

class RecordingAudio final : public AudioEngine {
 public:
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override;
  EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void end() override;

  /// Every call so far, oldest first (queries are not recorded).
  const std::vector<AudioCall>& calls() const { return calls_; }
  /// Forgets the recorded calls; the modelled state stays.
  void clearCalls() { calls_.clear(); }

  /// The music's state, its file (empty before any playMusic), loop flag and volume.
  SoundState musicState() const { return musicState_; }
  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }
  float musicVolume() const { return musicVolume_; }

  /// The state of one effect; an unknown or ended id reads as stopped.
  SoundState effectState(EffectId id) const;
  /// The file a live effect was started with; empty for an unknown or ended id.
  std::string effectFile(EffectId id) const;
  /// Ids of the effects still playing or paused, oldest first.
  std::vector<EffectId> liveEffects() const;

  /// Test hook: playing music that does not loop reaches its end and stops.
  void finishMusic();
  /// Test hook: a playing effect that does not loop reaches its end and is gone.
  void finishEffect(EffectId id);

 private:
  struct Effect {
    std::string file;
    bool loop = false;
    SoundState state = SoundState::Playing;
  };

  void record(AudioCall call) { calls_.push_back(std::move(call)); }

  std::vector<AudioCall> calls_;
  SoundState musicState_ = SoundState::Stopped;
  std::string musicFile_;
  bool musicLoop_ = false;
  float musicVolume_ = 1.0f;
  std::map<EffectId, Effect> effects_;  // live effects only
  EffectId nextId_ = 1;
};

}  // namespace engine
