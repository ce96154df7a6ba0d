#pragma once
// The grown-up's way out of the kiosk: Ctrl+Shift+Q held down together for
// three seconds. Nothing on screen shows it, and a child mashing keys lets go
// long before; the time is the host's frame time, so a script can hold it.

namespace salon::host {

class ParentHold {
 public:
  static constexpr double kSeconds = 3.0;

  /// Tells whether the combination is down at `now` seconds; true once it has been
  /// held without a break for kSeconds.
  bool update(bool down, double now) {
    if (!down) since_ = -1;
    else if (since_ < 0) since_ = now;
    return since_ >= 0 && now - since_ >= kSeconds;
  }

 private:
  double since_ = -1;
};

}  // namespace salon::host
