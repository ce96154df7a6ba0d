/*
 * Works in two steps: parseLine turns a line of text into a Command without touching the game, and
 * runCommand carries it out on a ScriptTarget, stepping frames as it goes. A script file goes
 * through loadScript and runCommands, so a mistake in its last line is found before its first
 * command runs. runScript reads and runs line by line instead, for input that arrives while the
 * game is running. In both, errors name the script and the line, counted from 1.
 */
#include "host/common/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/common/game_session.h"
#include "host/common/options.h"
#include "host/common/scene_dump.h"

namespace salon::host {

namespace {

// The offset lets parseLine and parseHost cut the rest of a line from the original text, with the
// spaces inside it kept.
struct Token {
  std::string text;
  std::size_t end;  // offset just past it in the line
};

// The casts matter because std::isspace is undefined for negative values, which a plain char
// holding a UTF-8 byte can have.
std::vector<Token> tokenize(const std::string& line) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Blanks at the end of the line leave i equal to start, and no empty token is added.
    if (i > start) out.push_back({line.substr(start, i - start), i});
  }
  return out;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// std::from_chars also reads "inf" and "nan", so the finite check is needed to keep them out of
// the touch positions.
std::optional<float> coordinate(const std::string& text) {
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

const std::vector<std::pair<std::string, Command::Kind>>& pointCommands() {
  static const std::vector<std::pair<std::string, Command::Kind>> table = {
      {"tap", Command::Kind::Tap}, {"down", Command::Kind::Down},
      {"move", Command::Kind::Move}, {"up", Command::Kind::Up}};
  return table;
}

ParsedLine refuse(std::string why) { return {{}, std::move(why)}; }

// Reads `count` numbers after the command word: coordinates, then (for drag) seconds.
std::string numbers(const std::vector<Token>& t, std::size_t count, std::vector<float>& out) {
  // The command word is a token too: drag asks for 5 numbers and needs 6 tokens. The message uses
  // t[0], so callers must pass at least that word.
  if (t.size() != count + 1)
    return t[0].text + " takes " + std::to_string(count) + " numbers, not " +
           std::to_string(t.size() - 1);
  for (std::size_t i = 1; i <= count; ++i) {
    const auto v = coordinate(t[i].text);
    if (!v) return "'" + t[i].text + "' is not a number";
    out.push_back(*v);
  }
  return {};
}

ParsedLine parseHost(const std::string& line, const std::vector<Token>& t) {
  Command c;
  // Three tokens are enough, so an answer may be empty. The text is cut from the line, not joined
  // from tokens: "host answer METHOD two  words" keeps both spaces.
  if (t.size() >= 3 && t[1].text == "answer") {
    c.kind = Command::Kind::HostAnswer;
    c.text = t[2].text;
    c.answer = trim(line.substr(t[2].end));
    return {c, {}};
  }
  if (t.size() == 3 && t[1].text == "reward") {
    c.kind = Command::Kind::HostReward;
    if (t[2].text == "loaded") c.reward = RewardResult::Loaded;
    else if (t[2].text == "failed") c.reward = RewardResult::Failed;
    else if (t[2].text == "earned") c.reward = RewardResult::Earned;
    else return refuse("host reward takes loaded, failed or earned, not '" + t[2].text + "'");
    return {c, {}};
  }
  return refuse("host takes 'answer METHOD TEXT' or 'reward loaded|failed|earned'");
}

}  // namespace

ParsedLine parseLine(const std::string& raw) {
  // Everything from the first # on is a comment, so neither a file name nor an answer can contain
  // one. Without a # find gives npos and the whole line is kept.
  const std::string line = raw.substr(0, raw.find('#'));
  const std::vector<Token> t = tokenize(line);
  // A blank or comment line is not an error; it gives a default Command.
  if (t.empty()) return {};
  const std::string& word = t[0].text;
  Command c;
  std::vector<float> n;
  for (const auto& [name, kind] : pointCommands()) {
    if (word != name) continue;
    if (std::string e = numbers(t, 2, n); !e.empty()) return refuse(e);
    c.kind = kind;
    c.from = {n[0], n[1]};
    return {c, {}};
  }
  if (word == "wait" || word == "drag" || word == "glide") {
    // glide takes the same five numbers as drag; only runCommand tells them apart.
    const bool drag = word != "wait";
    if (std::string e = numbers(t, drag ? 5 : 1, n); !e.empty()) return refuse(e);
    std::string error;
    // The last token is read a second time as a double and held to the range of 0 to 86400. The
    // float copy in n is not used.
    const auto seconds = parseSeconds(t.back().text, error);
    if (!seconds) return refuse(error);
    c.kind = word == "wait"   ? Command::Kind::Wait
             : word == "drag" ? Command::Kind::Drag
                              : Command::Kind::Glide;
    c.seconds = *seconds;
    if (drag) c.from = {n[0], n[1]}, c.to = {n[2], n[3]};
    return {c, {}};
  }
  if (word == "back" || word == "background" || word == "foreground") {
    if (t.size() != 1) return refuse(word + " takes nothing after it");
    c.kind = word == "back"         ? Command::Kind::Back
             : word == "background" ? Command::Kind::Background
                                    : Command::Kind::Foreground;
    return {c, {}};
  }
  if (word == "shot" || word == "dump") {
    // Takes the rest of the line, so "shot my picture.png" writes to "my picture.png" without
    // quotes.
    c.text = trim(line.substr(t[0].end));
    if (c.text.empty()) return refuse(word + " needs a file name");
    c.kind = word == "shot" ? Command::Kind::Shot : Command::Kind::Dump;
    return {c, {}};
  }
  if (word == "host") return parseHost(line, t);
  return refuse("unknown command '" + word + "'");
}

namespace {

// Rounds to the nearest frame, because the division can land just below a whole number and cutting
// it off would lose a frame. With frames of 1/60 s, 0.5 seconds gives 30 and 0.005 seconds gives
// 0.
std::uint64_t framesOf(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds / engine::kFrameSeconds));
}

// Once the game has ended no frame is stepped again: the host has closed it, so input and
// waits do nothing and the time stands still, while dumps and shots still show the end.
void input(ScriptTarget& target, engine::TouchPhase phase, engine::Vec2 design) {
  // The point is converted when the event is sent, not when the line is parsed, so it follows the
  // scenes' mapping at that moment. The frame stepped after it keeps two events from falling into
  // the same frame.
  target.touch(phase, target.session().engine().scenes().windowToFrame(design));
  target.advanceFrame();
}

bool writeDump(GameSession& session, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dumpGame(session.engine(), session.now());
  // Closing flushes what is still buffered, so a full disk shows up in the stream's state before
  // it is tested.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

// `error` must be empty on entry, since the result is taken from it at the end; both callers pass
// a fresh string for each command.
bool runCommand(ScriptTarget& target, const Command& c, std::string& error) {
  using K = Command::Kind;
  using P = engine::TouchPhase;
  GameSession& s = target.session();
  switch (c.kind) {
    case K::None: break;
    case K::Wait:
      // Both conditions are tested before each frame, so a long wait ends as soon as the game does
      // or the target is stopped.
      for (std::uint64_t i = framesOf(c.seconds); i > 0 && !s.ended() && !target.stopped(); --i)
        target.advanceFrame();
      break;
    case K::Tap:
      // A tap takes two frames, so the game sees the finger down in one and up in the next.
      input(target, P::Down, c.from);
      input(target, P::Up, c.from);
      break;
    case K::Down: input(target, P::Down, c.from); break;
    case K::Move: input(target, P::Move, c.from); break;
    case K::Up: input(target, P::Up, c.from); break;
    case K::Drag:
    case K::Glide: {
      const bool drag = c.kind == K::Drag;
      if (drag) input(target, P::Down, c.from);
      const std::uint64_t steps = framesOf(c.seconds);
      // With 0 steps the loop is skipped, along with its division by zero, and a drag is just a
      // press at the start and a release at the end. A move from x = 0 to x = 100 in 4 steps sends
      // 25, 50, 75 and 100, so the last step lands on the target.
      for (std::uint64_t i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        input(target, P::Move, c.from + (c.to - c.from) * f);
      }
      // A glide sends moves alone, with no press or release. A drag takes two frames more than its
      // seconds give.
      if (drag) input(target, P::Up, c.to);
      break;
    }
    case K::Back:
      s.back();
      target.advanceFrame();
      break;
    // Neither this nor foreground steps a frame, so game time stands still between the two unless
    // another command moves it on.
    case K::Background: s.enterBackground(); break;
    case K::Foreground: s.enterForeground(); break;
    case K::HostAnswer: s.host().setAnswer(c.text, c.answer); break;
    case K::HostReward:
      s.deliverReward(c.reward);
      target.advanceFrame();  // the game hears it at the start of a frame
      break;
    case K::Shot:
      if (!target.shot(c.text)) error = "cannot write the picture '" + c.text + "'";
      break;
    case K::Dump:
      if (!writeDump(s, c.text)) error = "cannot write the dump '" + c.text + "'";
      break;
  }
  return error.empty();
}

namespace {

int report(std::ostream& errors, const std::string& name, std::size_t line,
           const std::string& why) {
  errors << name << ":" << line << ": " << why << "\n";
  return 1;
}

}  // namespace

// Stops at the first bad line and gives nothing back, so a script is never run in part because of
// a parse error.
std::optional<std::vector<Command>> parseScript(std::istream& in, const std::string& name,
                                                std::ostream& errors) {
  std::vector<Command> commands;
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    ParsedLine p = parseLine(line);
    if (!p.error.empty()) {
      report(errors, name, number, p.error);
      return std::nullopt;
    }
    // Blank lines are stored too. runCommands reports index + 1 as the line number, and leaving
    // them out would shift it.
    commands.push_back(std::move(p.command));
  }
  return commands;
}

std::optional<std::vector<Command>> loadScript(const std::string& path, std::ostream& errors,
                                               int& status) {
  // 2 stands for a script that cannot be read and is the answer for each early return below; it
  // becomes 1 for a bad line or 0 for a good script at the end.
  status = 2;
  std::error_code ec;
  // Opening a directory as a file can succeed on Linux and fail only on reading, so it is caught
  // here. The error_code form does not throw for a missing path, which the open below then
  // reports.
  if (std::filesystem::is_directory(path, ec)) {
    errors << "salon: the script '" << path << "' is a directory, not a file\n";
    return std::nullopt;
  }
  std::ifstream file(path);
  if (!file) {
    errors << "salon: cannot read the script '" << path << "'\n";
    return std::nullopt;
  }
  // Line errors are held back until the read is known to be complete; a line cut short by a read
  // failure would otherwise be blamed on the script.
  std::ostringstream lineErrors;
  auto commands = parseScript(file, path, lineErrors);
  if (file.bad()) {
    errors << "salon: cannot read the script '" << path << "' to its end\n";
    return std::nullopt;
  }
  errors << lineErrors.str();
  status = commands ? 0 : 1;
  return commands;
}

int runCommands(ScriptTarget& target, const std::vector<Command>& commands,
                const std::string& name, std::ostream& errors) {
  // A stopped target ends the script early with status 0, not as an error.
  for (std::size_t i = 0; i < commands.size() && !target.stopped(); ++i) {
    target.beforeCommand();
    std::string error;
    if (!runCommand(target, commands[i], error)) return report(errors, name, i + 1, error);
  }
  return 0;
}

int runScript(ScriptTarget& target, std::istream& in, const std::string& name,
              std::ostream& errors) {
  std::string line;
  // stopped() is tested before getline, which can block on standard input; the other order would
  // wait for one more line after a stop.
  for (std::size_t number = 1; !target.stopped() && std::getline(in, line); ++number) {
    const ParsedLine p = parseLine(line);
    // The commands before this line have already run and their effects remain, unlike with a
    // script that is parsed first.
    if (!p.error.empty()) return report(errors, name, number, p.error);
    target.beforeCommand();
    std::string error;
    if (!runCommand(target, p.command, error)) return report(errors, name, number, error);
  }
  return 0;
}

}  // namespace salon::host
