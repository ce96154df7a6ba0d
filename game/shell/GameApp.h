#pragma once
// The application object: it hears the host's life cycle (launch finished,
// background, foreground), sets up the view, the music and the first-launch
// flag, and runs the first scene. It also owns the banner squeeze every
// activity applies to itself once a second.

#include <string>

#include "engine/core/app.h"
#include "engine/core/geometry.h"

namespace engine {
class Action;
class Layer;
}  // namespace engine

/// The design space every layout is written in: 1024 x 768, origin bottom-left, y up.
inline constexpr float kDesignWidth = 1024;
inline constexpr float kDesignHeight = 768;

/// The looping background music, started at launch and restarted when found silent.
inline constexpr const char* kBackgroundMusic = "LEVEL SCREEN MUSIC.mp3";
/// Its volume.
inline constexpr float kMusicVolume = 0.7f;

/// The persistent flag recorded on the very first launch.
inline constexpr const char* kFirstTimeKey = "FIRST_TIME";

class GameApp : public engine::App {
 public:
  GameApp() = default;
  /// Shuts the audio engine down entirely.
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// The launch sequence: frame size, design size, log line, music, first-launch flag,
  /// device values, first scene. Always reports success.
  bool onLaunched() override;
  /// Pauses the music and every sound effect (the engine has stopped its frame loop).
  void onEnterBackground() override;
  /// Resumes the music and every sound effect where they were paused.
  void onEnterForeground() override;
  /// Acts on the rewarded-video results the host queued since the last frame.
  void onFrameStart() override;

  /// Restarts stopped music; on a layer still at vertical scale 1.0, pivots it at its
  /// bottom centre and squeezes it below the host's top banner. Each activity calls it
  /// when built and once a second after. A null layer only gets the music check.
  static void GetBannerHeight(engine::Layer* layer);
  /// What every activity does with it: GetBannerHeight now, then a repeat-forever on the
  /// layer of a 1 s delay and GetBannerHeight again. Returns that action (the layer owns it).
  static engine::Action* watchBanner(engine::Layer* layer);
};

/// A design position as a window position: the screens' layout rule (with the fixed
/// 1024 x 768 window it is the point itself).
engine::Vec2 designPoint(float x, float y);

/// Starts the background music, looping (the volume is set once at launch).
void playBackgroundMusic();
