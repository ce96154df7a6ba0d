#include "host/headless/headless.h"

#include <fstream>
#include <optional>

#include "host/common/game_session.h"
#include "host/headless/monkey.h"
#include "host/common/script.h"

namespace salon::host {

int runHeadless(const Options& options, std::istream& standardInput, std::ostream& errors) {
  Options headless = options;
  headless.headless = true;
  if (options.monkey) return runMonkey(headless, errors);
  std::optional<std::vector<Command>> commands;
  if (!options.script.empty() && options.script != "-") {
    std::ifstream file(options.script);
    if (!file) {
      errors << "salon: cannot read the script '" << options.script << "'\n";
      return 2;
    }
    commands = parseScript(file, options.script, errors);
    if (!commands) return 1;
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
  while (!s.ended() && (!options.seconds || s.now() + engine::kTimeTolerance < *options.seconds))
    s.frame();
  return 0;
}

}  // namespace salon::host
