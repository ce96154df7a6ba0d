#pragma once
// The two things that drive Engine::step(): a virtual clock that advances the
// world by exact frames on request (tests, the headless runner), and a wall
// clock that runs the frames that real time says are due (the desktop).

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class VirtualClock {
 public:
  explicit VirtualClock(Engine& engine) : engine_(engine) {}
  /// Steps `frames` frames.
  void advanceFrames(std::uint64_t frames);
  /// Steps the whole number of frames nearest to `seconds`.
  void advanceSeconds(double seconds);

 private:
  Engine& engine_;
};

class WallClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Source = std::function<TimePoint()>;

  /// A clock reading `now` (the steady clock unless a test gives its own source).
  explicit WallClock(Engine& engine, Source now = &std::chrono::steady_clock::now);
  /// Steps every frame that has fallen due since the last call, at most kMaxCatchUp; after a
  /// longer stall (or while in the background) the missed frames are dropped. Returns the
  /// frames stepped.
  int pump();
  /// Time until the next frame falls due (zero if one is due now).
  std::chrono::nanoseconds untilNextFrame() const;

  /// Frames stepped at most by one pump() before the clock gives up catching up.
  static constexpr int kMaxCatchUp = 4;

 private:
  Engine& engine_;
  Source now_;
  TimePoint origin_;
  std::uint64_t done_ = 0;  // frames stepped since origin_
};

}  // namespace engine
