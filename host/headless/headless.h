#pragma once
// `salon --headless`: the game with no window and no audio device, on the
// virtual clock, driven by a script (see host/common/script.h) or run for a
// fixed time.

#include <istream>
#include <ostream>

#include "host/common/options.h"

namespace salon::host {

/// Runs the headless game; `standardInput` serves `--script -`. Returns the exit status
/// (0 done, 1 a bad script line or a failed output, 2 a setup failure), with the reason
/// written to `errors`.
int runHeadless(const Options& options, std::istream& standardInput, std::ostream& errors);

}  // namespace salon::host
