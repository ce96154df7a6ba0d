#pragma once
// The desktop's sound: the engine's audio interface over SDL2_mixer.
//
// Music streams from its file; effects are decoded once per file and kept.
// The device stays open from construction to destruction: the game's end()
// stops and frees its sounds, and a game started again plays on.
// An effect id names the mixer channel it was started on only while that
// channel still plays it, so stopping an id whose sound has ended (and whose
// channel now plays something else) stops nothing.

#include <map>
#include <string>
#include <vector>

#include "engine/services/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace salon::host {

class MixerAudio final : public engine::AudioEngine {
 public:
  /// Opens the audio device; ok() says whether it could be.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  bool ok() const { return open_; }

  /// The player's switches, below whatever the game asks: music off keeps it silent
  /// at any volume the game sets, effects off silences every effect channel.
  void setMusicOn(bool on);
  void setEffectsOn(bool on);

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override;
  engine::EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) override;
  void stopEffect(engine::EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void end() override;

 private:
  Mix_Chunk* chunk(const std::string& file);

  void applyMusicVolume();

  bool open_ = false;
  bool musicOn_ = true;
  float gameMusicVolume_ = 1;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<engine::EffectId> channelOwner_;  // the id each channel was last started for
  engine::EffectId nextId_ = 1;
};

}  // namespace salon::host
