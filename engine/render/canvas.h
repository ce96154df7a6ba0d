#pragma once
// Canvases: off-screen RGBA pictures that nodes are drawn into.
//
// One unit of a canvas's space is one pixel, origin at its bottom-left, y up;
// a node drawn into it is placed by its own transform as if its parent's space
// were the canvas's, with its blend function. The raw picture is stored
// bottom row first, so a sprite made from it (which shows stored rows top
// first) is upside down unless flipped vertically; the canvas itself draws
// upright, and saved files are upright.
//
// The picture notes where each begin / end changed it (or each clear), so a
// frame showing it draws again only there: a brush stroke costs the frame the
// stroke's box, not the canvas's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/picture.h"

namespace engine {

class ClipMask;
class Sprite;

class Canvas : public Node {
 public:
  /// A transparent canvas of width x height pixels (an impossible size gives an empty one).
  static std::unique_ptr<Canvas> create(int width, int height);
  Canvas(int width, int height);

  /// Starts drawing, keeping what is there.
  void begin();
  /// Starts drawing on a canvas cleared to `colour` (straight alpha).
  void beginWithClear(Color4 colour);
  /// Draws `node` and its subtree into the canvas; only between begin and end.
  void drawNode(const Node& node);
  /// Draws `node` and its subtree into the part of the canvas within `box` (canvas space,
  /// rounded out to whole pixels) alone, leaving every pixel outside as it was.
  void drawNodeWithin(const Node& node, const Rect& box);
  /// Ends drawing; the picture is complete at once.
  void end();
  /// Sets every pixel to `colour`, at any time.
  void clear(Color4 colour);
  /// True between begin and end.
  bool isDrawing() const { return drawing_; }

  /// The picture, shared: sprites made from it see later drawing. Stored bottom row first;
  /// only the canvas's own calls draw into it (each gives the picture a new stamp).
  const PictureRef& picture() const { return picture_; }
  /// A new sprite of the picture, as stored (flip it vertically to see it upright).
  std::unique_ptr<Sprite> makeSprite() const;
  /// Writes an upright PNG with alpha named `name` into the writable directory; the full
  /// path, or empty (and a log line) when it could not be written or the name is unsafe.
  std::string saveToFile(const std::string& name) const;
  /// The picture's PNG bytes, upright; empty on failure.
  std::vector<std::uint8_t> encodePng() const;

  void draw(Painter& painter) const override;

 private:
  // Gives the picture a new stamp for a change of `box` (stored pixels); while drawing, the
  // boxes are noted together at end().
  void noteChange(const PixelRect& box);
  void paintNode(const Node& node, const ClipMask* clip);

  PictureRef picture_;
  bool drawing_ = false;
  std::uint64_t stampAtBegin_ = 0;
  PixelRect drawn_;  // what the drawing since begin() changed
};

}  // namespace engine
