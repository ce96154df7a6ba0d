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
  bool version = false;
  bool headless = false;
  std::string script;                 // empty: none; "-": standard input
  std::optional<double> seconds;      // stop after this much game time
  std::string writableDir;            // empty: the host's default
  std::string assetsDir;              // empty: the folder beside the program
  std::optional<std::uint64_t> seed;  // both random sources
  engine::Size frame{1024, 768};      // device frame (the window's first size on the desktop)
  std::string hostLog;
  std::string audioLog;
  std::string log;
  AdsMode ads = AdsMode::None;
  // The window's own: how it shows, and the sound switches it remembers.
  bool fullscreen = false;
  bool kiosk = false;   // fullscreen, and only the parent's key combination ends it
  bool noMusic = false;
  bool noEffects = false;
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

/// The text of `salon --version`.
std::string versionText();

/// Parses "WxH" with two whole numbers from 1 to 8192; else `error` says why not.
std::optional<engine::Size> parseFrameSize(const std::string& text, std::string& error);

/// Parses a decimal number of seconds from 0 to 86400 (one day); else `error` says why not.
std::optional<double> parseSeconds(const std::string& text, std::string& error);

}  // namespace salon::host
