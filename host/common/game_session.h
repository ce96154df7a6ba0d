#pragma once
// One run of the game as a host runs it, shared by the window and the
// headless runner: the services lent to the engine, the stand-in host, the
// logs, the library's start and its "launch finished", and the frame step.
//
// Time here is the host's virtual time: frames stepped by the session times
// 1/60 s, background included (the game's own clock stops in the background,
// the stand-in's adverts do not), and it stamps every log line.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/services/files.h"
#include "engine/services/key_value_store.h"
#include "engine/services/random.h"
#include "host/common/json_lines.h"
#include "host/common/logging_audio.h"
#include "host/common/options.h"
#include "host/common/overlay_painter.h"
#include "host/common/stand_in_host.h"

namespace salon::host {

class GameSession final : public HostEvents {
 public:
  /// A session over `audio` (the mixer, or a recording back end); not started yet.
  GameSession(const Options& options, engine::AudioEngine& audio);
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Opens the logs and the writable directory, lends the services, starts the library
  /// and reports "launch finished". False with `error` set when something could not be
  /// opened; nothing has been launched then.
  bool start(std::string& error);

  /// One frame: the stand-in's due events, then the engine's step; nothing once the game ended.
  void frame();
  /// Host virtual time in seconds.
  double now() const { return static_cast<double>(frames_) * engine::kFrameSeconds; }
  /// True once the game has ended its scene manager.
  bool ended() const;

  /// A finger event at a frame pixel; while an advert covers the game it goes to the advert.
  void touch(engine::TouchPhase phase, engine::Vec2 framePixel);
  /// The back key released.
  void back();

  // HostEvents: the stand-in's requests, and the runner's own.
  void deliverReward(RewardResult result) override;
  void enterBackground() override;
  void enterForeground() override;

  /// Draws the current frame with the host's advert overlays over it (1024 x 768).
  engine::BitmapView composedFrame();
  /// Draws and writes the frame as PNG; false on failure.
  bool shot(const std::string& path);

  engine::Engine& engine() { return engine::Engine::current(); }
  StandInHost& host() { return host_; }
  const std::string& writableDir() const { return writableDir_; }

  /// The Android key code of the back key, which the engine hears as any key release.
  static constexpr int kBackKeyCode = 4;

 private:
  bool openWritableDir(std::string& error);

  Options options_;
  TimeSource clock_;
  JsonLines hostLog_;
  JsonLines audioLog_;
  std::FILE* debugLog_ = nullptr;
  LoggingAudio audio_;
  StandInHost host_;
  engine::Files files_;
  engine::RandomGenerator random_;
  engine::RandomBits randomBits_;
  std::unique_ptr<engine::KeyValueStore> store_;
  engine::FrameRenderer renderer_;
  OverlayPainter overlayPainter_;
  engine::Bitmap composed_;
  std::string writableDir_;
  bool ownsWritableDir_ = false;
  bool launched_ = false;
  std::uint64_t frames_ = 0;
};

}  // namespace salon::host
