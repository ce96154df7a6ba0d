// `salon`: the game in a window, or with --headless on the virtual clock.

#include <iostream>

#include "host/common/options.h"
#include "host/headless/headless.h"
#ifdef SALON_WINDOW
#include "host/desktop/desktop.h"
#endif

// Returns 2 for options that do not parse and for a windowless build started without --headless, 0
// after help or version, and otherwise what the chosen runner returns.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const salon::host::ParsedOptions parsed = salon::host::parseOptions(args);
  // Tested before help and version, so a parse error next to --help still ends with 2 and prints
  // no help.
  if (!parsed.error.empty()) {
    std::cerr << "salon: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << salon::host::helpText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << salon::host::versionText();
    return 0;
  }
  if (parsed.options.headless) return salon::host::runHeadless(parsed.options, std::cin, std::cerr);
#ifdef SALON_WINDOW
  return salon::host::runDesktop(parsed.options, std::cerr);
#else
  std::cerr << "salon: no display to open a window on (this build has no window); --headless "
               "runs the game without one\n";
  return 2;
#endif
}
