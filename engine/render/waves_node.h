#pragma once
// A node that draws its children through a moving "waves" grid warp.
//
// The children are drawn into an off-screen picture the size of the target
// (for the frame: the window), which is then warped through a grid laid over
// it: each grid vertex swings by a sine of its position and of time, sideways
// (vertical waves) and/or up and down (horizontal waves). The effect runs on
// game time while the node runs; one cycle lasts `duration` seconds and the
// cycles repeat unless looping is turned off, after which the children are
// drawn unwarped.

#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

namespace engine {

/// The waves effect's settings.
struct WavesSettings {
  int gridWidth = 15;    ///< grid cells across
  int gridHeight = 10;   ///< grid cells up
  int waves = 5;         ///< whole waves per cycle
  float amplitude = 5;   ///< largest swing, in pixels
  bool horizontal = true;   ///< vertices swing up and down along x
  bool vertical = false;    ///< vertices swing sideways along y
  float duration = 5;    ///< seconds per cycle
};

class WavesNode : public SubtreePainter {
 public:
  /// A node warping its children with these settings, looping.
  static std::unique_ptr<WavesNode> create(const WavesSettings& settings);
  explicit WavesNode(const WavesSettings& settings);

  const WavesSettings& settings() const { return settings_; }
  /// Repeats the cycle endlessly (on by default); off: one cycle, then no warp.
  void setLooping(bool on) { changeShown(looping_, on); }
  bool isLooping() const { return looping_; }
  /// Seconds of effect time played so far.
  double elapsed() const { return elapsed_; }
  /// True while the warp shows.
  bool isWarping() const;
  /// Moves the effect on by dt seconds (the frame loop does this while the node runs).
  void advance(float dt);

  void onEnter() override;
  void onExit() override;
  void paintSubtree(Painter& painter) const override;

 private:
  // Columns from `x` on (to the next run) read the row `rowShift` stored rows away.
  struct ColumnRun {
    int x;
    int rowShift;
  };
  // Where the warp reads each result pixel from, this frame.
  struct Shifts {
    std::vector<ColumnRun> columns;  // left to right, from column 0
    std::vector<int> sideways;       // per stored row: columns moved right
  };
  // The stored pixels the warped children may change: a few boxes.
  std::vector<PixelRect> reach(Painter& painter) const;
  Shifts shiftsNow(RowOrder rows) const;
  void warp(const Shifts& shifts, const PixelRect& box) const;
  // Draws the box of warped_ back onto the same stored pixels of `target`.
  void drawWarped(const Target& target, const PixelRect& box) const;

  WavesSettings settings_;
  double elapsed_ = 0;
  bool looping_ = true;
  // The children as drawn and as warped; kept between frames to spare two
  // window-sized allocations a frame.
  mutable Bitmap scratch_;
  mutable Bitmap warped_;
  // The boxes of scratch_ that may hold ink (all others are clear).
  mutable std::vector<PixelRect> dirty_;
  // The children's draws written down, to find their boxes.
  mutable DrawList drawn_;
};

}  // namespace engine
