#pragma once
// `salon --headless --monkey SEED --events N`: random play, as a child who
// presses everything would, to find what scripts written by hand do not.
//
// The stream is made of the runner's own script commands, so every run can be
// written out (--monkey-script) and replayed with --script. Most taps land on
// something that listens (a button, a touch area) so that the monkey follows the
// carousel, the next buttons and the popups into every activity there is; the
// rest are taps anywhere, drags, bursts of moves, half touches, back keys, trips
// to the background, host answers (yes, no, empty, garbage, huge) and reward
// callbacks. When the game ends the monkey starts it again, in a fresh writable
// directory and with the next seed drawn from its own.
//
// It fails (exit 1, one line naming the seed, the event and the screen) when the
// game crashes, when input stays off or the screen answers no touch for 60 s of
// game time with no fade or covering advert under way, or when the heap held as
// a game starts (decoded pictures aside, which have their own budget) grows more
// than 10 % over what it was at the first start after 100,000 events.

#include <cstdint>
#include <ostream>
#include <string>

#include "host/common/options.h"

namespace salon::host {

class GameSession;

/// Watches a game frame by frame for a screen that no longer answers a touch: input off,
/// or nothing drawn and running that listens, with no fade, covering advert or trip to
/// the background under way.
class StuckWatch {
 public:
  /// How long a screen may answer nothing: 60 s of game time.
  static constexpr std::uint64_t kStuckFrames = 60 * 60;
  /// Looks at the game after one of its frames.
  void afterFrame(GameSession& session);
  /// Why the game is stuck, or empty while it is not.
  const std::string& fault() const { return fault_; }

 private:
  std::uint64_t deafFrames_ = 0;
  std::string fault_;
};

/// The heap in use less the decoded pictures that nodes hold, whose cache fills up to its
/// budget by design; pictures that no node holds are dropped first, since an ended game
/// leaves them (and what was measured of them) in the cache until another screen shows.
/// Measured as a game starts, what grows here is a leak.
std::uint64_t heapLeftBehind();

/// From here on a fatal signal or a sanitizer's report writes the monkey's failure line
/// for the event under way to standard error and ends the process with status 1.
void catchCrashes();

/// Plays `options.events` random events from the seed `*options.monkey`; 0 when the game
/// came through, 1 with the reason on `errors` when it did not, 2 on a setup failure.
int runMonkey(const Options& options, std::ostream& errors);

}  // namespace salon::host
