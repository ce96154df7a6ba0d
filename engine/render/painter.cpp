#include "engine/render/painter.h"

#include <unordered_map>
#include <vector>

#include "engine/core/draw_order.h"
#include "engine/core/node.h"

// The traversal asks the core for the drawing order and draws in it; the
// transforms come from one walk down the tree, so each node's map to the
// target costs one multiplication whatever its depth. A node whose subtree is
// drawn by a SubtreePainter ancestor is left to that ancestor.

namespace engine {
namespace {

struct Placement {
  Affine toTarget;
  bool takesOver;
};

using Placements = std::unordered_map<const Node*, Placement>;

void place(const Node& node, const Affine& toTarget, bool honourTakeover, Placements& out) {
  const bool takesOver = honourTakeover && dynamic_cast<const SubtreePainter*>(&node) != nullptr;
  out[&node] = {toTarget, takesOver};
  if (takesOver) return;
  for (const auto& child : node.children()) {
    if (child->isVisible()) place(*child, toTarget * child->nodeToParent(), true, out);
  }
}

Rect targetRect(const Target& t) {
  return {0, 0, static_cast<float>(t.pixels.width()), static_cast<float>(t.pixels.height())};
}

}  // namespace

Painter::Painter(const Target& target) : target_(&target) {}

void Painter::paintTree(const Node& root, const Affine& parentToTarget) {
  if (!root.isVisible()) return;
  paint(root, parentToTarget * root.nodeToParent(), true);
}

void Painter::paintChildren(const Node& node, const Target& target) {
  const Target* savedTarget = target_;
  const Affine savedTransform = transform_;
  const std::uint8_t savedOpacity = opacity_;
  target_ = &target;
  paint(node, savedTransform, false);
  target_ = savedTarget;
  transform_ = savedTransform;
  opacity_ = savedOpacity;
}

void Painter::paint(const Node& root, const Affine& rootToTarget, bool rootTakesOver) {
  Placements placements;
  place(root, rootToTarget, rootTakesOver, placements);
  // The order list wants a mutable root; nothing here changes the tree.
  for (const Node* node : listInDrawingOrder(const_cast<Node&>(root))) {
    const auto found = placements.find(node);
    if (found == placements.end()) continue;  // drawn by a SubtreePainter ancestor
    paintOne(*node, found->second.toTarget, found->second.takesOver);
  }
}

void Painter::paintOne(const Node& node, const Affine& toTarget, bool takesOver) {
  transform_ = toTarget;
  opacity_ = static_cast<std::uint8_t>(node.displayedOpacity());
  if (takesOver) {
    dynamic_cast<const SubtreePainter&>(node).paintSubtree(*this);
    return;
  }
  if (opacity_ == 0) return;
  const Size size = node.contentSize();
  if (size.width > 0 && size.height > 0 && !reachesTarget({0, 0, size.width, size.height})) return;
  node.draw(*this);
}

void Painter::drawPicture(BitmapView picture, DrawOptions options) const {
  options.transform = transform_ * options.transform;
  engine::drawPicture(*target_, picture, options);
}

void Painter::fillRect(Size size, Color4 colour, BlendFunc blend) const {
  engine::fillRect(*target_, size, transform_, colour, blend);
}

bool Painter::reachesTarget(const Rect& local) const {
  return transform_.applyToRect(local).intersects(targetRect(*target_));
}

}  // namespace engine
