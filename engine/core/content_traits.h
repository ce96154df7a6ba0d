#pragma once
// Small abilities that some node kinds have and some actions need.
//
// The frame animation and the progress actions act on whatever node offers
// the matching ability; the render module's sprite and bar implement them.
// A node without the ability is left unchanged (and the action says so once
// in the log).

#include <string>

namespace engine {

/// A node that can show another picture, chosen by file name.
class PictureHolder {
 public:
  virtual ~PictureHolder() = default;
  /// Shows the picture of this file (an unknown file shows nothing).
  virtual void setPictureFile(const std::string& file) = 0;
};

/// A node with a fill amount in per cent, 0 to 100.
class PercentageHolder {
 public:
  virtual ~PercentageHolder() = default;
  /// Sets the fill; values outside 0-100 are clamped by the implementer.
  virtual void setPercentage(float percent) = 0;
  /// The current fill.
  virtual float percentage() const = 0;
};

}  // namespace engine
