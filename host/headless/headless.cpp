#include "host/headless/headless.h"

#include <optional>

#include "host/common/game_session.h"
#include "host/headless/monkey.h"
#include "host/common/script.h"

namespace salon::host {

int runHeadless(const Options& options, std::istream& standardInput, std::ostream& errors) {
  Options headless = options;
  headless.headless = true;
  if (options.monkey) return runMonkey(headless, errors);
  if (options.script.empty() && !options.seconds) {
    // Nothing would ever end the run: the game only ends when asked to.
    errors << "salon: --headless needs --script FILE or --seconds S\n";
    return 2;
  }
  std::optional<std::vector<Command>> commands;
  if (options.script != "-" && !options.script.empty()) {
    int status = 0;
    commands = loadScript(options.script, errors, status);
    if (!commands) return status;
  }
  HeadlessTarget target(headless);
  std::string error;
  if (!target.session().start(error)) {
    errors << "salon: " << error << "\n";
    return 2;
  }
  if (options.script == "-") return runScript(target, standardInput, "-", errors);
  if (commands) return runCommands(target, *commands, options.script, errors);
  GameSession& s = target.session();
  while (!s.ended() && s.now() + engine::kTimeTolerance < *options.seconds) s.frame();
  return 0;
}

}  // namespace salon::host
