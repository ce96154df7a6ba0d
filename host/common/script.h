#pragma once
// The runner's script: one command a line, `#` starts a comment, coordinates
// in design space (origin bottom-left). A line is parsed whole before any of
// it runs, so a bad line does nothing at all.
//
//   wait S                       advance S seconds of virtual time
//   tap X Y                      down, then up one frame later
//   down X Y | move X Y | up X Y one finger event (each takes one frame)
//   drag X1 Y1 X2 Y2 S           down, one move per frame along the line for S s, up
//   glide X1 Y1 X2 Y2 S          as drag, with no down and no up: the finger stays as it is
//   back | background | foreground
//   host answer METHOD TEXT      what the host answers to METHOD from now on
//   host reward loaded|failed|earned
//   shot FILE | dump FILE        the frame as PNG, the running scene as JSON

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "host/common/stand_in_host.h"

namespace salon::host {

class GameSession;

struct Command {
  enum class Kind { None, Wait, Tap, Down, Move, Up, Drag, Glide, Back, Background, Foreground,
                    HostAnswer, HostReward, Shot, Dump };
  Kind kind = Kind::None;   // None: an empty or comment-only line
  engine::Vec2 from, to;    // design points
  double seconds = 0;       // wait, drag, glide
  std::string text;         // the file, or the answer's method
  std::string answer;       // the answer's text
  RewardResult reward = RewardResult::Loaded;
};

/// A parsed line, or why it was refused.
struct ParsedLine {
  Command command;
  std::string error;
};

ParsedLine parseLine(const std::string& line);

/// Where a script runs: the headless session, or the window.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual GameSession& session() = 0;
  /// Steps one frame (and shows it, in a window).
  virtual void advanceFrame() = 0;
  /// A finger event at a frame pixel, delivered by the next frame.
  virtual void touch(engine::TouchPhase phase, engine::Vec2 framePixel) = 0;
  /// Writes what is on screen now as PNG.
  virtual bool shot(const std::string& path) = 0;
  /// True once the target takes no more commands (its window was closed): the script ends.
  virtual bool stopped() const { return false; }
  /// Called before each command, when no command holds the session: a kiosk window starts
  /// an ended game over here.
  virtual void beforeCommand() {}
};

/// Runs one command; false with `error` set when an output could not be written.
bool runCommand(ScriptTarget& target, const Command& command, std::string& error);

/// Parses a whole script (a file) so that a bad line anywhere stops the run before it
/// starts: the commands, or nothing with "NAME:LINE: reason" written to `errors`.
std::optional<std::vector<Command>> parseScript(std::istream& in, const std::string& name,
                                                std::ostream& errors);

/// Reads the script file at `path` whole and parses it. On failure nothing: `status` is 2
/// for a file that cannot be read (a directory, say), 1 for a bad line, and `errors` says why.
std::optional<std::vector<Command>> loadScript(const std::string& path, std::ostream& errors,
                                               int& status);

/// Runs parsed commands (entry i is line i + 1); 0, or 1 with "NAME:LINE: reason" on
/// `errors` when an output could not be written.
int runCommands(ScriptTarget& target, const std::vector<Command>& commands,
                const std::string& name, std::ostream& errors);

/// Runs a script read line by line, each line as soon as it is read (standard input). A
/// bad line or a failed output is reported on `errors` as "NAME:LINE: reason" and gives 1;
/// the end of the input gives 0.
int runScript(ScriptTarget& target, std::istream& in, const std::string& name,
              std::ostream& errors);

}  // namespace salon::host
