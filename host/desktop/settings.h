#pragma once
// What the window remembers between launches, in the user's configuration
// directory: its size and place, and the sound switches. A missing, unreadable
// or damaged file gives the defaults; a value out of its range is ignored.

#include <optional>
#include <string>

namespace salon::host {

/// The window's place on the desktop, in screen points.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

struct DesktopSettings {
  std::optional<WindowPlace> window;  // none: centred, at the device frame's size
  bool music = true;
  bool effects = true;
  friend bool operator==(const DesktopSettings&, const DesktopSettings&) = default;
};

/// "$XDG_CONFIG_HOME/salon/settings.json", else "$HOME/.config/salon/settings.json";
/// empty when neither variable is set.
std::string settingsPath();

DesktopSettings loadSettings(const std::string& path);

/// Writes the settings whole (a crash mid-write leaves the old file); false on failure.
bool saveSettings(const std::string& path, const DesktopSettings& settings);

}  // namespace salon::host
