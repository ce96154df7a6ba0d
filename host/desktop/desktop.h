#pragma once
// `salon`: the game in a resizable SDL2 window. The mouse is the finger,
// Escape, Backspace and the Android back key are the back key, minimising
// sends the game to the background; the picture keeps the device frame's
// shape inside the window, with black bars. F11 switches fullscreen, M and S
// the music and the effects; --kiosk holds the child in the game until a
// grown-up holds Ctrl+Shift+Q for three seconds.
// With --script the window plays the script on the virtual clock, its input
// injected as mouse events, so it can be compared with the headless runner.

#include <ostream>

#include "host/common/options.h"

namespace salon::host {

/// Runs the game in a window until it is closed or the game ends (a kiosk: until the
/// grown-up's hold); returns the exit status.
int runDesktop(const Options& options, std::ostream& errors);

}  // namespace salon::host
