#include "host/headless/headless.h"

#include <optional>

#include "engine/services/recording_audio.h"
#include "host/common/game_session.h"
#include "host/common/script.h"

namespace salon::host {

namespace {

// The frame is only drawn when a shot asks for it: stepping 20 s of the game took 0.12 s
// here, while drawing and writing one frame as PNG took about 100 ms.
class HeadlessTarget final : public ScriptTarget {
 public:
  explicit HeadlessTarget(const Options& options) : session_(options, audio_) {}
  GameSession& session() override { return session_; }
  void advanceFrame() override { session_.frame(); }
  void touch(engine::TouchPhase phase, engine::Vec2 framePixel) override {
    session_.touch(phase, framePixel);
  }
  bool shot(const std::string& path) override { return session_.shot(path); }

 private:
  engine::RecordingAudio audio_;  // plays nothing, but knows whether music is playing
  GameSession session_;
};

}  // namespace

int runHeadless(const Options& options, std::istream& standardInput, std::ostream& errors) {
  Options headless = options;
  headless.headless = true;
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
