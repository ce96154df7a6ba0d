#pragma once
// Time in the engine: one frame is exactly 1/60 s and every clock (the
// virtual one of tests and the headless runner, the wall clock of the desktop)
// advances the world only by whole frames, so a run is the same on every
// machine.
//
// The game writes its delays as floats, and 0.6f is 0.60000002 s: a hundred
// such ticks would add up to 2.4 microseconds too much, and the tick that should
// fall on frame 3600 would slip to 3601. So every delay is first rounded to the
// microsecond (0.6f becomes 0.6). Frames have no exact binary form either (30
// of them sum to 0.49999999999999994 s), so a moment counts as reached within
// one microsecond. Repeated calls keep their own grid (the next due time is the
// previous due time plus the interval, never "now plus the interval"), and
// actions hand the time left over at their end to whatever comes next, so
// nothing drifts however long it loops: a 0.6 s tick is on frame 36 x k for
// every k.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

/// Length of one frame in seconds.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// Slack when deciding whether a moment has been reached.
inline constexpr double kTimeTolerance = 1e-6;

/// Repeat count meaning "until stopped".
inline constexpr std::uint32_t kRepeatForever = std::numeric_limits<std::uint32_t>::max();

/// A scheduled call; receives the seconds since its previous call (or since it was scheduled).
using TimerCallback = std::function<void(float dt)>;

/// A delay given by the game, in seconds rounded to the microsecond (negative ones are 0).
inline double toSeconds(double seconds) {
  return seconds > 0 ? std::round(seconds * 1e6) / 1e6 : 0.0;
}

/// True when `elapsed` has reached `moment` within the tolerance.
constexpr bool reached(double elapsed, double moment) { return elapsed >= moment - kTimeTolerance; }

}  // namespace engine
