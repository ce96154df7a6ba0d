#include "host/common/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace salon::host {

namespace {

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
  Number n{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

using Setter = std::function<std::string(Options&, const std::string&)>;

const std::map<std::string, Setter, std::less<>>& valueOptions() {
  static const std::map<std::string, Setter, std::less<>> table = {
      {"--script", [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--seconds",
       [](Options& o, const std::string& v) {
         o.seconds = parseSeconds(v);
         return o.seconds ? std::string() : "--seconds needs a number of seconds, not '" + v + "'";
       }},
      {"--writable-dir",
       [](Options& o, const std::string& v) { o.writableDir = v; return std::string(); }},
      {"--assets", [](Options& o, const std::string& v) { o.assetsDir = v; return std::string(); }},
      {"--seed",
       [](Options& o, const std::string& v) {
         o.seed = parseWhole<std::uint64_t>(v);
         return o.seed ? std::string() : "--seed needs a whole number, not '" + v + "'";
       }},
      {"--frame",
       [](Options& o, const std::string& v) {
         const auto size = parseFrameSize(v);
         if (size) o.frame = *size;
         return size ? std::string() : "--frame needs WIDTHxHEIGHT in pixels, not '" + v + "'";
       }},
      {"--host-log", [](Options& o, const std::string& v) { o.hostLog = v; return std::string(); }},
      {"--audio-log", [](Options& o, const std::string& v) { o.audioLog = v; return std::string(); }},
      {"--log", [](Options& o, const std::string& v) { o.log = v; return std::string(); }},
      {"--monkey",
       [](Options& o, const std::string& v) {
         o.monkey = parseWhole<std::uint64_t>(v);
         return o.monkey ? std::string() : "--monkey needs a whole number (its seed), not '" + v + "'";
       }},
      {"--events",
       [](Options& o, const std::string& v) {
         const auto n = parseWhole<std::uint64_t>(v);
         if (n) o.events = *n;
         return n && *n > 0 ? std::string() : "--events needs a positive whole number, not '" + v + "'";
       }},
      {"--monkey-script",
       [](Options& o, const std::string& v) { o.monkeyScript = v; return std::string(); }},
      {"--ads",
       [](Options& o, const std::string& v) {
         if (v == "none") o.ads = AdsMode::None;
         else if (v == "simulate") o.ads = AdsMode::Simulate;
         else return "--ads takes none or simulate, not '" + v + "'";
         return std::string();
       }},
  };
  return table;
}

}  // namespace

std::optional<engine::Size> parseFrameSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = parseWhole<int>(std::string_view(text).substr(0, x));
  const auto h = parseWhole<int>(std::string_view(text).substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 8192 || *h > 8192) return std::nullopt;
  return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<double> parseSeconds(const std::string& text) {
  double s = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // A day of game time at most: a larger figure is a typo that would run for ever.
  if (!std::isfinite(s) || s < 0 || s > 86400) return std::nullopt;
  return s;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "--help" || name == "-h" || name == "--headless") {
      if (value) return {out.options, name + " takes no value"};
      (name == "--headless" ? out.options.headless : out.options.help) = true;
      continue;
    }
    const auto& table = valueOptions();
    const auto it = table.find(name);
    if (it == table.end()) return {out.options, "unknown option '" + name + "' (see --help)"};
    if (!value) {
      if (i + 1 >= args.size()) return {out.options, name + " needs a value"};
      value = args[++i];
    }
    if (std::string error = it->second(out.options, *value); !error.empty())
      return {out.options, error};
  }
  if (out.options.monkey && !out.options.script.empty())
    return {out.options, "--monkey plays its own events: it takes no --script"};
  return out;
}

std::string helpText() {
  return R"(Usage: salon [OPTIONS]

Starts the salon game in a window (SDL2), or with --headless on a virtual
clock with no window and no audio device, driven by a script.

  --headless           run without a window, on the virtual clock (1 frame = 1/60 s)
  --script FILE        headless: the script to run ("-" reads standard input line by
                       line as lines arrive); without one the game runs until it ends
                       or --seconds have passed. In a window: played on the virtual
                       clock with its input injected as mouse events
  --seconds S          without a script: stop after S seconds of game time
  --writable-dir DIR   the game's writable directory (store, saved nail pictures);
                       headless default: a fresh temporary directory removed at exit;
                       window default: $XDG_DATA_HOME/salon or ~/.local/share/salon
  --assets DIR         where the pictures, sounds and fonts are (default: the build's)
  --seed N             seed of both random sources (default 1)
  --frame WxH          device frame in pixels (default 1024x768; in a window: its
                       first size)
  --host-log FILE      one JSON line per host call and per reward callback
  --audio-log FILE     one JSON line per audio engine call
  --log FILE           the engine's debug log lines (default: standard error)
  --ads none|simulate  none (default): no advert is ever shown or ready;
                       simulate: plain host-drawn adverts with an SDK's timings
  --monkey SEED        headless: play a seeded stream of random touches, drags, back
                       keys, trips to the background and host answers over every
                       screen, restarting the game when it ends; exit 1 naming the
                       seed, the event and the screen when the game crashes, input
                       stays off or a screen answers nothing for 60 s of game time,
                       or the heap at a game's start grows over 10 % after the
                       first 100000 events
  --events N           how many events the monkey plays (default 100000)
  --monkey-script FILE the monkey writes the events of its current game there, as
                       a script that replays them (its first line gives the options)
  --help               this text

In a window: the mouse is the finger, Escape, Backspace or the Android back key
is the back key, minimising the window sends the game to the background and
restoring it brings it back; closing the window quits.
Exit status: 0 done, 1 a script line or an output failed, 2 a bad command line
or a setup failure (unreadable script, no assets, unwritable log).
)";
}

}  // namespace salon::host
