#pragma once
// `salon`: the game in a resizable SDL2 window. The mouse is the finger,
// Escape, Backspace and the Android back key are the back key, minimising
// sends the game to the background; the frame is stretched to the window.
// With --script the window plays the script on the virtual clock, its input
// injected as mouse events, so it can be compared with the headless runner.

#include <ostream>

#include "host/common/options.h"

namespace salon::host {

/// Runs the game in a window until it is closed or the game ends; returns the exit status.
int runDesktop(const Options& options, std::ostream& errors);

}  // namespace salon::host
