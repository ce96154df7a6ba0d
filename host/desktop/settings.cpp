/*
 * Keeps the window's place and the sound switches in a small JSON file. Loading starts from the
 * defaults and checks each value by itself, so one bad entry does not cost the others. Saving
 * writes a neighbouring file and renames it over the old one. Both accept the empty path that
 * settingsPath may return: loading gives defaults, saving gives false.
 */
#include "host/desktop/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace salon::host {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kLargestSide = 16384;  // points; a larger window is a damaged file

// A number with a fraction part, even 3.0, is refused and not rounded. The range is checked in
// long long, before narrowing to int could change the value.
std::optional<int> whole(const Json& object, const char* key, int low, int high) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  if (v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

bool flag(const Json& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// All or nothing: one bad member drops the whole place. Negative x and y are allowed, since a
// screen may lie left of or above the main one.
std::optional<WindowPlace> placeOf(const Json& settings) {
  const auto it = settings.find("window");
  if (it == settings.end() || !it->is_object()) return std::nullopt;
  const auto x = whole(*it, "x", -kLargestSide, kLargestSide);
  const auto y = whole(*it, "y", -kLargestSide, kLargestSide);
  const auto w = whole(*it, "width", 1, kLargestSide);
  const auto h = whole(*it, "height", 1, kLargestSide);
  if (!x || !y || !w || !h) return std::nullopt;
  return WindowPlace{*x, *y, *w, *h};
}

}  // namespace

std::string settingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A variable set to an empty string counts as unset.
  if (config && *config) return (fs::path(config) / "salon/settings.json").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".config/salon/settings.json").string();
  return {};
}

DesktopSettings loadSettings(const std::string& path) {
  DesktopSettings out;
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return out;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken JSON yields a discarded value, which fails the is_object test
  // below.
  const Json settings = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!settings.is_object()) return out;
  out.window = placeOf(settings);
  out.music = flag(settings, "music", true);
  out.effects = flag(settings, "effects", true);
  return out;
}

bool saveSettings(const std::string& path, const DesktopSettings& settings) {
  if (path.empty()) return false;
  Json out;
  if (settings.window) {
    const WindowPlace& w = *settings.window;
    out["window"] = {{"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height}};
  }
  out["music"] = settings.music;
  out["effects"] = settings.effects;
  std::error_code ec;
  // The error is not tested here: without the directory the file cannot be opened, and the flush
  // below reports that.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string fresh = path + ".new";
  {
    std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
    file << out.dump(2) << "\n";
    if (!file.flush()) return false;
  }
  // The block above has closed the file by now, so the complete text is on hand under the new name
  // before it replaces the old.
  fs::rename(fresh, path, ec);
  return !ec;
}

}  // namespace salon::host
