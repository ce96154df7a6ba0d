#pragma once
// `salon --headless`: the game with no window and no audio device, on the
// virtual clock, driven by a script (see host/common/script.h), run for a
// fixed time, or played by the monkey (monkey.h).

#include <istream>
#include <ostream>

#include "engine/services/recording_audio.h"
#include "host/common/game_session.h"
#include "host/common/options.h"
#include "host/common/script.h"

namespace salon::host {

// The frame is only drawn when a shot asks for it: stepping 20 s of the game took 0.12 s
// here, while drawing and writing one frame as PNG took about 100 ms.
class HeadlessTarget : public ScriptTarget {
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

/// Runs the headless game; `standardInput` serves `--script -`. Returns the exit status
/// (0 done, 1 a bad script line or a failed output, 2 a setup failure), with the reason
/// written to `errors`.
int runHeadless(const Options& options, std::istream& standardInput, std::ostream& errors);

}  // namespace salon::host
