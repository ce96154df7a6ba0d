#pragma once
// The frame: what the player sees, drawn once per frame from the scene manager.
//
// The frame is the 1024 x 768 window in premultiplied RGBA, rows top first,
// cleared to opaque black before each draw. During a fade it shows the scene
// the fade shows, under black of the fade's blackness.
//
// A frame is drawn only when the scene revision (scene_revision.h) moved, or
// the scene shown is another, since the frame last drawn; otherwise the last
// picture stands, which is exactly what a redraw would give. A drawn frame is
// first walked onto a recording target (draw_list.h), which costs 0.01 to
// 0.3 ms on the real screens, and its list is matched with the last frame's:
// only the boxes of the draws that differ are painted again, through a clip of
// at most Damage::kMostRects rectangles, the black clear included and what a
// full-screen opaque background hides still skipped. A frame that only adds
// draws after the last one's (a popup opening) paints just those. A frame is
// drawn whole when it shows another scene, after drawTree(), or when the boxes
// cover more than half of it (a clip then costs more than it saves). A fade's
// scene is drawn the same way, and what shows is a copy of it under the black. The render bench's busy screen drawn whole (a full
// background, 60 sprites of 104 to 136 px scaled, 20 of them turned, some
// faded or tinted) takes about 3.7 ms here, against 7.6 to 8.0 ms for the
// same list through raw pixman calls and 10.5 ms through SDL2's software
// renderer with linear filtering.
//
// Measured with bench_screens (one pinned core of a heavily loaded machine,
// medians of three runs interleaved with the renderer that drew every changed
// frame whole): the cream stirring went from 2.5 to 0.35 ms a frame, the fish
// spa's treatment from 3.2 to 0.63, the hand spa's bowl from 3.2 to 1.7 (its
// waves, a sixth of the window, warp anew every frame), the dress-up's burst
// from 1.5 to 1.0 (particles over most of the screen), the nail studio's
// refresh from 1.4 to 0.87, the carousel's slide from 1.1 to 0.88 (it moves a
// third of the screen) and the title's pop-in from 0.58 to 0.41. The nail
// painting stays within the machine's noise, about 3 ms: 1.4 ms of it is the
// stroke painted into the nail's canvas. A screen's first frame is drawn
// whole, as before, and is still the worst.
//
// When the scenes shown change (another running scene, a fade begun or
// ended), the renderer lets the texture cache forget the pictures no node
// holds any more, in a later frame, once the scenes left have been destroyed:
// a play-through keeps the pictures of the screens on show, not of every
// screen it has passed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/render/bitmap.h"
#include "engine/render/clip_mask.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

namespace engine {

class Node;
class Scene;

class FrameRenderer : public Display {
 public:
  FrameRenderer();

  /// Draws the running scene (or the fade) into the frame, unless nothing it shows
  /// changed since the last frame drawn.
  void drawFrame(const SceneManager& scenes) override;
  /// Draws any tree into the frame, cleared first (for tools and tests).
  void drawTree(const Node& root);
  /// The last frame drawn (black before the first).
  BitmapView frame() const { return darkened_ ? faded_.view() : frame_.view(); }
  /// Frames drawn so far (skipped frames not counted; a frame whose changes left every
  /// pixel as it was counts, with nothing redrawn).
  std::uint64_t framesDrawn() const { return frames_; }
  /// The rectangles of the frame (stored rows) the last frame drawn painted again: the
  /// whole frame, a few rectangles, or none.
  const std::vector<PixelRect>& lastRedrawn() const { return redrawn_; }
  /// The last frame as PNG bytes.
  std::vector<std::uint8_t> screenshotPng() const;
  /// Writes the last frame as a PNG file at `path`; false (and a log line) on failure.
  bool saveScreenshot(const std::string& path) const;

 private:
  void clear();
  void forgetPicturesOfScenesLeft(const SceneManager& scenes);
  // Writes down what drawing `shown` would draw, and paints again what differs from the
  // frame last drawn (all of it when `whole`).
  void redraw(const Scene& shown, bool whole);
  // Paints the part `within` of the frame: the nodes placed before `cut` (whose draws
  // are the first `entries` of the frame's list) copied from the underlay where it
  // holds them, the others drawn.
  void paintOverUnderlay(const Scene& shown, const ClipMask& within, std::size_t cut, std::size_t entries);
  ClipMask keptUnderlay(std::size_t entries, ClipMask& changed);
  bool halfOrMore(const Damage& damage) const;
  void paintWhole(const Node& root);
  // Shows the frame drawn under black of opacity `blackness`.
  void showUnderBlack(std::uint8_t blackness);
  // Paints the draws of `root` after its first `kept`, which the frame holds already.
  void paintOver(const Node& root, std::size_t kept);

  Bitmap frame_;  // the scene as drawn, whatever fade is over it
  Bitmap faded_;  // shown instead while a fade darkens it
  bool darkened_ = false;
  std::uint64_t frames_ = 0;
  // What the frame shows, as drawn (valid while `listed_`), and what this frame draws.
  DrawList shownList_;
  DrawList nextList_;
  bool listed_ = false;
  Damage damage_;
  DrawnAlready drawnAlready_;
  std::vector<PixelRect> redrawn_;
  // What the nodes before the cut (at or before the first volatile draw: a particle,
  // the waves) leave on the black frame, in the pixels underlayHolds_, for the draws
  // underlayList_: the part of the frame under what changes every frame, copied instead
  // of drawn again.
  Bitmap underlay_;
  ClipMask underlayHolds_;
  DrawList underlayList_;
  DrawList nextUnderlayList_;
  // The nodes (in drawing order) the underlay holds are those before this one.
  std::optional<std::size_t> cut_;
  // What the frame shows now; none until a scene has been drawn.
  struct Drawn {
    const Scene* scene;
    std::uint64_t revision;
  };
  std::optional<Drawn> drawn_;
  // The scenes the last frame showed: the running one and a fade's outgoing one.
  const Scene* running_ = nullptr;
  const Scene* outgoing_ = nullptr;
  std::optional<std::uint64_t> scenesLeftAt_;  // the engine frame they changed in
};

}  // namespace engine
