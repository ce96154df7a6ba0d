#pragma once
// The traversal that turns a node tree into compositor calls.
//
// A Painter walks a tree in the core's drawing order (draw_order.h), gives
// every node the map from its own space to the target and its displayed
// opacity, and calls its draw(). Work that cannot show is skipped before any
// pixel is touched: hidden subtrees, nodes of opacity 0, nodes whose content
// rectangle lies wholly outside the target, and everything drawn before a
// sprite that covers the whole target with opaque pixels (a screen's
// background over what it keeps hidden under it; through a clip, such as the
// part of a frame drawn again, the clear is of the clip's pixels and the cover
// hides the same). Nodes that change how
// their whole subtree lands (clipping, waves) derive from SubtreePainter and
// draw their children themselves, through paintChildren().

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/render/compositor.h"

namespace engine {

class DrawList;
class Painter;

/// A node that draws its own subtree (its content and all its children). Being one is
/// what makes the walk hand the subtree over: no such node can forget to say so.
class SubtreePainter : public Node {
 public:
  /// Draws the node and its children; `painter` stands at the node (transform(), opacity()).
  virtual void paintSubtree(Painter& painter) const = 0;
  const SubtreePainter* subtreePainter() const final { return this; }
};

class Painter {
 public:
  /// Draws onto `target` (borrowed; it must outlive the painter).
  explicit Painter(const Target& target);
  /// Draws onto `target` filled with `clearColour` first. The fill is skipped when the
  /// first draw covers every pixel with opaque copies (a full-screen background), since
  /// the frame's clear would otherwise cost as much as drawing a sprite layer.
  Painter(const Target& target, Pixel clearColour);

  /// Draws `root` and its subtree; `parentToTarget` maps the root's parent space to target
  /// space (identity for a scene drawn into the frame).
  void paintTree(const Node& root, const Affine& parentToTarget = Affine::identity());
  /// Draws the node's children, and the node's own draw() in its place among them, onto
  /// `target` with the current transform; for SubtreePainter implementations.
  void paintChildren(const Node& node, const Target& target);

  // ---- Drawing a tree in two parts (frame_renderer.h) ----

  /// After a paintTree() onto a recording target: the first node (by its place in the
  /// tree's drawing order) that wrote down a volatile draw, if any.
  std::optional<std::size_t> firstVolatileNode() const { return firstVolatileNode_; }
  /// After a paintTree() onto a recording target: the entries written down before the
  /// node placed `node`-th drew (at most the node of the first volatile draw).
  std::size_t entriesBefore(std::size_t node) const { return entriesBefore_.at(node); }
  /// Makes paintTree() draw only the nodes placed in [begin, end) of the drawing order.
  void limitToNodes(std::size_t begin, std::size_t end) { nodesBegin_ = begin, nodesEnd_ = end; }

  /// A node (by its place in the drawing order) whose draw sets a box of the target to
  /// opaque pixels whatever lies under them (DrawList::Entry::core).
  struct Occluder {
    std::size_t node;
    std::size_t firstEntry;  ///< the first entry the node wrote down
    PixelRect core;
  };
  /// After a paintTree() onto a recording target: the nodes that hide a box of at least
  /// kLeastOccluded pixels, in drawing order, each with its biggest such box.
  const std::vector<Occluder>& occluders() const { return occluders_; }
  static constexpr std::int64_t kLeastOccluded = 64 * 64;

  // ---- For a node's draw() ----

  /// Where the current draws land, for code that writes to its pixels itself.
  const Target& target() const;
  /// The current node's space to target space.
  const Affine& transform() const { return transform_; }
  /// The current node's displayed opacity, 0-255.
  std::uint8_t opacity() const { return opacity_; }
  /// Draws a picture; `options.transform` maps picture space into the node's space.
  void drawPicture(BitmapView picture, DrawOptions options) const;
  /// Fills the rectangle (0, 0)-(size) of the node's space.
  void fillRect(Size size, Color4 colour, BlendFunc blend = BlendFunc::over()) const;
  /// True when a rectangle of the node's space could change a pixel of the target.
  bool reachesTarget(const Rect& local) const;

 private:
  void paint(const Node& root, const Affine& rootToTarget, bool rootTakesOver);
  void paintOne(const Node& node, const Affine& toTarget, bool takesOver);
  // True when the node is a sprite whose draw alone sets every target pixel, opaque.
  bool coversTargetAlone(const Node& node, const Affine& toTarget) const;
  void flushClear() const;
  void noteOccluder(std::size_t node, const DrawList& record, std::size_t firstEntry);

  const Target* target_;
  std::optional<std::size_t> firstVolatileNode_;
  std::vector<std::size_t> entriesBefore_;
  std::vector<Occluder> occluders_;
  std::size_t nodesBegin_ = 0;
  std::size_t nodesEnd_ = SIZE_MAX;
  Affine transform_;
  std::uint8_t opacity_ = 255;
  Pixel clearColour_ = 0;
  mutable bool clearPending_ = false;
};

}  // namespace engine
