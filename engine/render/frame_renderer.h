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
// full-screen opaque background hides still skipped. Within them, what the
// nodes before the first draw that changes every frame (a particle, the
// waves) leave is copied from an underlay, a frame-sized picture kept with
// its own list of draws and painted again only where that list changed; what
// a picture's opaque core hides (the fish spa's bowl over its table and
// background) is not drawn under it.
// A frame that only adds draws after the last one's (a popup opening) paints
// just those, over the picture already there. A scene pushed over another
// keeps the other's picture and list of draws, so that the frame it is back
// on top in draws it again only where it changed meanwhile. A frame is drawn
// whole when it shows another scene (but the one a push covered), after
// drawTree(), or when the boxes cover more than half of it (a clip then costs
// more than it saves); in that last case still over the underlay, where one
// holds the still screen under a burst spread across it. During a fade the scene
// is drawn the same way, and what shows is a copy of it under the black, made
// in one pass.
//
// Measured with bench_screens (the main thread pinned to one core of a
// shared machine whose load moved figures by up to 1.5 times between runs),
// median / worst ms a frame over three runs: the title's pop-in 0.31-0.50 /
// 0.74-1.06, the fade from the title 0.28-0.47 / 0.63-0.86, the carousel's
// slide 0.44-0.71 / 0.59-0.80, the dress-up's burst 0.45-0.55 / 1.2-1.7, the
// hand spa's bowl 0.37-0.52 / 1.4-1.5, the fish spa's treatment 0.37-0.52 /
// 1.0-1.3, the cream's stirring 0.30-0.39 / 0.54-0.68, the nail painting's
// fast stroke 0.22-0.25 / 0.70-0.77, the studio's refresh 0.30-0.38 /
// 0.77-0.82, the back key on the carousel 0.35-0.39 / 0.88-0.92 (the title
// built, its pictures decoded on the workers), the exit popup opening over
// an activity 0.29-0.55.
// The worst frames left are the particle bursts (300 turning stars) and a
// whole picture rising.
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
  // On a change of the scene shown: keeps the picture of a scene a push covers, and puts
  // it back when that scene shows again (true: the frame and its list are of `shown`).
  bool switchScene(const Scene* shown, std::size_t depth);
  // Writes down what drawing `shown` would draw, and paints again what differs from the
  // frame last drawn (all of it when `whole`).
  void redraw(const Scene& shown, bool whole);
  // Paints the part `within` of the frame: the nodes placed before `cut` (whose draws
  // are the first recorder.entriesBefore(cut) of the frame's list) copied from the
  // underlay where it holds them, the others drawn.
  void paintOverUnderlay(const Scene& shown, const ClipMask& within, std::size_t cut, const Painter& recorder);
  ClipMask keptUnderlay(std::size_t entries, ClipMask& changed);
  // Paints the part `within` of the frame, the nodes before the one that hides most of it
  // (if one hides enough) only outside what that node hides.
  void paintWithin(const Scene& shown, const ClipMask& within, const std::vector<Painter::Occluder>& occluders);
  std::int64_t pixelsHidden(const Painter::Occluder& o, const PixelRect& part) const;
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
  // The last scene a push covered, its frame and the list of draws it was drawn from;
  // kept while any scene is covered.
  struct Covered {
    const Scene* scene = nullptr;
    Bitmap frame;
    DrawList list;
  };
  Covered covered_;
  std::size_t depth_ = 0;  // scenes on the stack when the scene shown last changed
  // The scenes the last frame showed: the running one and a fade's outgoing one.
  const Scene* running_ = nullptr;
  const Scene* outgoing_ = nullptr;
  std::optional<std::uint64_t> scenesLeftAt_;  // the engine frame they changed in
};

}  // namespace engine
