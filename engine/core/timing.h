#pragma once
// Time in the engine: one frame is exactly 1/60 s and every clock (the
// virtual one of tests and the headless runner, the wall clock of the desktop)
// advances the world only by whole frames, so a run is the same on every
// machine.
//
// Elapsed time is summed in double and compared with a tolerance of one
// microsecond. The game writes its delays as floats: 0.6f is 0.60000002 s and
// 36 frames sum to 0.59999999 s, so an exact comparison lands each 0.6 s tick
// one frame late (on frame 37, then 74, ...); with the tolerance it falls on
// frame 36, 72, ... as the layouts intend. Repeated calls keep their own grid
// (the next due time is the previous due time plus the interval, never "now
// plus the interval"), and actions hand the time left over at their end to
// whatever comes next, so nothing drifts however long it loops.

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

/// True when `elapsed` has reached `moment` within the tolerance.
constexpr bool reached(double elapsed, double moment) { return elapsed >= moment - kTimeTolerance; }

}  // namespace engine
