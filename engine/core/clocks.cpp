/*
 * Turns requested or elapsed time into whole Engine::step() calls. The wall clock compares the
 * frames due since an origin with those already stepped, and runs the difference. A stall or time
 * in the background moves the origin forward, so the lost time is not replayed.
 */
#include "engine/core/clocks.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/timing.h"

namespace engine {
namespace {

constexpr auto kFrame = std::chrono::duration<double>(kFrameSeconds);

}  // namespace

void VirtualClock::advanceFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) engine_.step();
}

void VirtualClock::advanceSeconds(double seconds) {
  // A negative count cast to unsigned would ask for a huge number of frames.
  if (seconds <= 0) return;
  advanceFrames(static_cast<std::uint64_t>(std::llround(seconds / kFrameSeconds)));
}

WallClock::WallClock(Engine& engine, Source now)
    : engine_(engine), now_(std::move(now)), origin_(now_()) {}

int WallClock::pump() {
  const TimePoint now = now_();
  if (engine_.isInBackground()) {
    origin_ = now;
    done_ = 0;
    return 0;
  }
  const auto due = static_cast<std::uint64_t>(std::chrono::duration<double>(now - origin_) / kFrame);
  std::uint64_t behind = due > done_ ? due - done_ : 0;
  // With 10 frames due and 3 done, 7 are behind: 4 run and 3 are dropped.
  if (behind > static_cast<std::uint64_t>(kMaxCatchUp)) {
    // Too far behind (a stall): run a few frames and start counting afresh from now.
    origin_ = now;
    done_ = 0;
    behind = kMaxCatchUp;
  } else {
    done_ += behind;
  }
  for (std::uint64_t i = 0; i < behind; ++i) engine_.step();
  return static_cast<int>(behind);
}

std::chrono::nanoseconds WallClock::untilNextFrame() const {
  // Multiplying from the origin keeps rounding errors from adding up frame by frame.
  const auto next = origin_ + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  kFrame * static_cast<double>(done_ + 1));
  const auto left = next - now_();
  return left.count() > 0 ? std::chrono::duration_cast<std::chrono::nanoseconds>(left)
                          : std::chrono::nanoseconds(0);
}

}  // namespace engine
