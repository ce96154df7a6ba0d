#pragma once
// The command line of `salon`, shared by the window and the headless runner.
//
// Tools outside the project drive the headless runner by these options, so
// their names and meanings stay as they are; `salon --help` lists them all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace salon::host {

enum class AdsMode { None, Simulate };

struct Options {
  bool help = false;
  bool headless = false;
  std::string script;                 // empty: none; "-": standard input
  std::optional<double> seconds;      // stop after this much game time
  std::string writableDir;            // empty: the host's default
  std::string assetsDir;              // empty: the built assets
  std::optional<std::uint64_t> seed;  // both random sources
  engine::Size frame{1024, 768};      // device frame (the window's first size on the desktop)
  std::string hostLog;
  std::string audioLog;
  std::string log;
  AdsMode ads = AdsMode::None;
  std::optional<std::uint64_t> monkey;  // headless: play random events from this seed
  std::uint64_t events = 100000;        // how many the monkey plays
  std::string monkeyScript;             // where the monkey writes the events it played
};

/// What parsing gave: the options, or the reason they were refused.
struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

/// Parses the arguments after the program name. Each option takes `--name value` or
/// `--name=value`.
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// The text of `salon --help`.
std::string helpText();

/// Parses "WxH" with two positive whole numbers (at most 8192 each).
std::optional<engine::Size> parseFrameSize(const std::string& text);

/// Parses a decimal number of seconds from 0 to 86400 (one day).
std::optional<double> parseSeconds(const std::string& text);

}  // namespace salon::host
