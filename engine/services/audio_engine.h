#pragma once
// The audio contract: one background music track and any number of sound
// effects. The game talks only to this interface, so the desktop host can put
// a real mixer behind it while tests and the headless runner use the recording
// back end. Main thread only. A missing file plays nothing and is not an error.

#include <string>

namespace engine {

/// Identifies one started effect; 0 never names an effect.
using EffectId = unsigned int;

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  /// Starts `file` as the music, replacing any music already playing or paused.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  /// Stops the music; it cannot be resumed afterwards.
  virtual void stopMusic() = 0;
  /// Holds the music where it is; resumeMusic continues from there.
  virtual void pauseMusic() = 0;
  /// Continues paused music; does nothing when the music is not paused.
  virtual void resumeMusic() = 0;
  /// Sets the music volume, 0.0 (silent) to 1.0 (full); kept across tracks.
  virtual void setMusicVolume(float volume) = 0;
  /// True from playMusic until the music is stopped or ends, paused included.
  virtual bool isMusicPlaying() const = 0;

  /// Starts one effect and returns its id (0 when nothing could be started).
  virtual EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) = 0;
  /// Stops one effect; an id that has ended or never existed is ignored.
  virtual void stopEffect(EffectId id) = 0;
  /// Stops every effect, paused ones included.
  virtual void stopAllEffects() = 0;
  /// Holds every playing effect.
  virtual void pauseAllEffects() = 0;
  /// Continues every effect held by pauseAllEffects.
  virtual void resumeAllEffects() = 0;

  /// Stops everything and releases the device; the engine is done with audio.
  virtual void end() = 0;
};

}  // namespace engine
