/*
 * Turns the argument list into an Options by way of two tables: flags, which are set to true, and
 * value options, whose setters parse the text and store it. parseOptions goes from left to right,
 * stops at the first error and lets a repeated option replace the earlier value. The number
 * parsers accept a text only if it is used up to its last character, and they report a refusal as
 * text rather than by throwing.
 */
#include "host/common/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace salon::host {

namespace {

// std::from_chars skips no blanks and takes no plus sign, and the end check refuses trailing text:
// "12" gives 12, while " 12", "+12" and "12px" give nothing. A number too large for the type is
// refused through ec, and so is "-1" for an unsigned type.
template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
  Number n{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

using Setter = std::function<std::string(Options&, const std::string&)>;

// A setter returns an empty string when it has stored the value and the error message otherwise;
// parseOptions relies on that to tell the two apart. The table is built on the first call and
// shared afterwards.
const std::map<std::string, Setter, std::less<>>& valueOptions() {
  static const std::map<std::string, Setter, std::less<>> table = {
      {"--script", [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--seconds",
       [](Options& o, const std::string& v) {
         std::string error;
         o.seconds = parseSeconds(v, error);
         return o.seconds ? std::string() : "--seconds: " + error;
       }},
      {"--writable-dir",
       [](Options& o, const std::string& v) { o.writableDir = v; return std::string(); }},
      {"--assets", [](Options& o, const std::string& v) { o.assetsDir = v; return std::string(); }},
      {"--seed",
       [](Options& o, const std::string& v) {
         o.seed = parseWhole<std::uint64_t>(v);
         return o.seed ? std::string()
                       : "--seed needs a whole number from 0 to 18446744073709551615, not '" +
                             v + "'";
       }},
      {"--frame",
       [](Options& o, const std::string& v) {
         std::string error;
         const auto size = parseFrameSize(v, error);
         // A refused size leaves the default frame in place.
         if (size) o.frame = *size;
         return size ? std::string() : "--frame: " + error;
       }},
      {"--host-log", [](Options& o, const std::string& v) { o.hostLog = v; return std::string(); }},
      {"--audio-log", [](Options& o, const std::string& v) { o.audioLog = v; return std::string(); }},
      {"--log", [](Options& o, const std::string& v) { o.log = v; return std::string(); }},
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

// Gives a pointer into `o`, so it is good only as long as that object lives. Null means the name
// is not a flag, and parseOptions then tries the value options.
bool* flagOf(Options& o, std::string_view name) {
  const std::pair<std::string_view, bool*> flags[] = {
      {"--help", &o.help},         {"-h", &o.help},           {"--version", &o.version},
      {"--headless", &o.headless}, {"--fullscreen", &o.fullscreen}, {"--kiosk", &o.kiosk},
      {"--no-music", &o.noMusic},  {"--no-effects", &o.noEffects}};
  for (const auto& [flag, field] : flags)
    if (flag == name) return field;
  return nullptr;
}

}  // namespace

std::string versionText() { return std::string("salon ") + SALON_VERSION + "\n"; }

std::optional<engine::Size> parseFrameSize(const std::string& text, std::string& error) {
  // The text is cut at the first x: "800x600" gives 800 and 600. In "800x600x2" the second part is
  // "600x2", which is not a whole number, so the text is refused.
  const auto x = text.find('x');
  const auto w = parseWhole<long>(std::string_view(text).substr(0, x));
  // Without an x the height must be ruled out here, because npos + 1 wraps to 0 and the second
  // part would be the whole text again: "800" would pass as 800 by 800.
  const auto h = x == std::string::npos ? std::nullopt
                                        : parseWhole<long>(std::string_view(text).substr(x + 1));
  if (!w || !h) {
    error = "'" + text + "' is not WIDTHxHEIGHT in whole pixels";
    return std::nullopt;
  }
  // Signed numbers let "-5x10" parse and get this message about the range instead of the one about
  // the form.
  if (*w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
    error = "'" + text + "' is outside the range of 1 to 8192 pixels a side";
    return std::nullopt;
  }
  return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// Tells two refusals apart: text that is no number, such as "5s", and a number outside the range,
// such as "-1" or "90000".
std::optional<double> parseSeconds(const std::string& text, std::string& error) {
  double s = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  const bool whole = end == text.data() + text.size() && !text.empty();
  // An out-of-range result still counts as a number here, so "1e999" gets the range message below.
  // NaN has to be caught by name, since it compares false with both bounds and would pass them.
  if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(s)) {
    error = "'" + text + "' is not a number of seconds";
    return std::nullopt;
  }
  // A day of game time at most: a larger figure is a typo that would run for ever.
  if (ec == std::errc::result_out_of_range || !std::isfinite(s) || s < 0 || s > 86400) {
    error = "'" + text + "' is outside the range of 0 to 86400 seconds (one day)";
    return std::nullopt;
  }
  return s;
}

// On an error the result holds the options set up to that point along with the message, so a
// caller has to look at `error` before using them.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // The split is at the first equals sign, so a value may contain more of them: "--log=a=b"
    // gives the name "--log" and the value "a=b". "-h" has one dash and is never split.
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      // "--log=" gives an empty value, not a missing one, so the next argument is not used up for
      // it.
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    // Flags are tried first, so a flag never takes the argument after it, and "--kiosk=1" is an
    // error.
    if (bool* flag = flagOf(out.options, name)) {
      if (value) return {out.options, name + " takes no value"};
      *flag = true;
      continue;
    }
    const auto& table = valueOptions();
    const auto it = table.find(name);
    if (it == table.end()) return {out.options, "unknown option '" + name + "' (see --help)"};
    if (!value) {
      if (i + 1 >= args.size()) return {out.options, name + " needs a value"};
      // The argument is taken as it stands, even if it begins with a dash, which is what makes
      // "--script -" work. Moving i on keeps the loop from reading it again as an option.
      value = args[++i];
    }
    if (std::string error = it->second(out.options, *value); !error.empty())
      return {out.options, error};
  }
  return out;
}

// This text is kept by hand apart from the tables in flagOf and valueOptions, so a new or changed
// option has to be entered here as well. The defaults and ranges it quotes, such as 1024x768 and
// 86400, have to follow the code too.
std::string helpText() {
  return R"(Usage: salon [OPTIONS]

Starts the salon game in a window (SDL2), or with --headless on a virtual
clock with no window and no audio device, driven by a script.

  --headless           run without a window, on the virtual clock (1 frame = 1/60 s)
  --script FILE        headless: the script to run ("-" reads standard input line by
                       line as lines arrive); headless without one, --seconds is
                       needed. In a window: played on the virtual clock with its
                       input injected as mouse events
  --seconds S          without a script: stop after S seconds of game time, or when
                       the game ends (0 to 86400)
  --writable-dir DIR   the game's writable directory (store, saved nail pictures);
                       headless default: a fresh temporary directory removed at exit;
                       window default: $XDG_DATA_HOME/salon or ~/.local/share/salon
  --assets DIR         where the pictures, sounds and fonts are (default: the
                       installed ones beside the program, else the build's)
  --seed N             seed of both random sources (default 1)
  --frame WxH          device frame in pixels, 1 to 8192 a side (default 1024x768;
                       in a window: its size until one is remembered)
  --host-log FILE      one JSON line per host call and per reward callback
  --audio-log FILE     one JSON line per audio engine call
  --log FILE           the engine's debug log lines (default: standard error)
  --ads none|simulate  none (default): no advert is ever shown or ready;
                       simulate: plain host-drawn adverts with an SDK's timings,
                       and a grown-up's question before every outside page
  --fullscreen         in a window: start fullscreen (F11 switches)
  --kiosk              in a window: fullscreen that Escape and closing do not end;
                       a grown-up ends it by holding Ctrl+Shift+Q for 3 seconds
  --no-music           in a window: switch the music off (remembered; M switches)
  --no-effects         in a window: switch the sound effects off (remembered; S switches)
  --version            the version
  --help               this text

In a window: the mouse is the finger, Escape, Backspace or the Android back key
is the back key, minimising the window sends the game to the background and
restoring it brings it back; closing the window quits. The picture keeps its
shape, with black bars where the window's differs. The window's size and place
and the sound switches are kept in $XDG_CONFIG_HOME/salon/settings.json
(~/.config/salon/settings.json).
Exit status: 0 done, 1 a script line or an output failed, 2 a bad command line
or a setup failure (unreadable script, no assets, no display, unwritable log).
)";
}

}  // namespace salon::host
