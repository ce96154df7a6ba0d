#pragma once
// One run of the game as a device's activity runs it: the services lent to the
// engine (silent audio, the store and files in the directories the host names,
// seeded random sources, the host bridge), the library's "launch finished",
// and a frame step whose picture is copied out as premultiplied RGBA bytes.
//
// Main thread only: the host natives in front of it serialise every call and
// keep it on the game's own thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/services/files.h"
#include "engine/services/key_value_store.h"
#include "engine/services/null_audio.h"
#include "engine/services/random.h"

namespace salon::android {

/// What the host says at start.
struct DeviceStart {
  int frameWidth = 0;  // the device frame, in pixels
  int frameHeight = 0;
  std::string assetsDir;
  std::string writableDir;
  std::uint64_t seed = 1;  // of both random sources and the particle effects
};

class DeviceSession {
 public:
  /// The largest frame side a host may report; anything bigger is a fault of the host.
  static constexpr int kMaxFrameSide = 16384;
  /// Bytes of one copied frame: the 1024 x 768 window, four bytes a pixel, rows top first.
  static constexpr std::size_t kFrameBytes =
      static_cast<std::size_t>(engine::SceneManager::kWindowSize.width) *
      static_cast<std::size_t>(engine::SceneManager::kWindowSize.height) * 4;

  /// Checks `start` and launches the game with `host` lent as the bridge; null with
  /// `error` set when the frame size or a directory cannot be used.
  static std::unique_ptr<DeviceSession> start(const DeviceStart& start,
                                              engine::HostBridge& host, std::string& error);
  /// Unloads the game's object and resets the engine.
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  /// One frame, its picture copied into `out` (at least kFrameBytes, premultiplied R, G,
  /// B, A bytes). Nothing is stepped once the game has ended; the last picture is copied.
  void step(std::span<std::uint8_t> out);
  /// True once the game has ended its scene manager (the host then closes).
  bool ended() const;

  engine::Engine& engine() { return engine::Engine::current(); }

 private:
  explicit DeviceSession(const DeviceStart& start);

  engine::NullAudio audio_;
  engine::Files files_;
  engine::RandomGenerator random_;
  engine::RandomBits randomBits_;
  std::unique_ptr<engine::KeyValueStore> store_;
  engine::FrameRenderer renderer_;
};

/// Copies a 1024 x 768 frame as premultiplied R, G, B, A bytes, rows top first.
void copyFrameBytes(const engine::BitmapView& frame, std::span<std::uint8_t> out);

}  // namespace salon::android
