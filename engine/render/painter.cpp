#include "engine/render/painter.h"

#include <algorithm>
#include <vector>

#include "engine/core/draw_order.h"
#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

// The traversal asks the core for the drawing order and draws in it. Each
// node's map to the target is the product of the maps on its way up to the
// root: trees are shallow (scene, layer, a node or two), so this costs a few
// multiplications a node and no bookkeeping per frame. A node under a
// SubtreePainter is left to that ancestor.

namespace engine {
namespace {

Rect targetRect(const Target& t) {
  return {0, 0, static_cast<float>(t.pixels.width()), static_cast<float>(t.pixels.height())};
}

// A draw that covers the whole target covers whatever part of it a clip lets
// through: under a clip (the part of a frame drawn again) the same draws are
// hidden as without.
Target unclipped(const Target& t) { return {t.pixels, t.rows, nullptr, nullptr}; }

// The node's space to the root's space; false when an ancestor below the
// root paints the node's subtree itself.
bool placeUnder(const Node& root, const Node& node, Affine& toRoot) {
  Affine m = node.nodeToParent();
  for (const Node* up = node.parent(); up != &root; up = up->parent()) {
    if (up->subtreePainter()) return false;
    m = up->nodeToParent() * m;
  }
  toRoot = m;
  return true;
}

}  // namespace

Painter::Painter(const Target& target) : target_(&target) {}

Painter::Painter(const Target& target, Pixel clearColour)
    : target_(&target), clearColour_(clearColour), clearPending_(true) {}

void Painter::paintTree(const Node& root, const Affine& parentToTarget) {
  if (root.isVisible()) paint(root, parentToTarget * root.nodeToParent(), true);
  flushClear();
}

void Painter::paintChildren(const Node& node, const Target& target) {
  flushClear();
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
  const bool rootPaintsSubtree = rootTakesOver && root.subtreePainter();
  if (rootPaintsSubtree || root.children().empty()) {
    paintOne(root, rootToTarget, rootPaintsSubtree);
    return;
  }
  struct Placed {
    const Node* node;
    Affine toTarget;
  };
  std::vector<Placed> placed;
  // The order list wants a mutable root; nothing here changes the tree.
  for (const Node* node : listInDrawingOrder(const_cast<Node&>(root))) {
    Affine toRoot = Affine::identity();
    if (node != &root && !placeUnder(root, *node, toRoot)) continue;
    placed.push_back({node, node == &root ? rootToTarget : rootToTarget * toRoot});
  }
  // Whatever comes before a picture that covers the whole target with opaque
  // pixels cannot show, the clear included.
  std::size_t first = placed.size();
  while (first > 0 && !coversTargetAlone(*placed[first - 1].node, placed[first - 1].toTarget)) --first;
  if (first > 0) {
    --first;
    clearPending_ = false;
  }
  // Only the tree's own walk (from paintTree) is limited and watched for volatile draws.
  const std::size_t begin = rootTakesOver ? std::max(first, nodesBegin_) : first;
  const std::size_t end = rootTakesOver ? std::min(placed.size(), nodesEnd_) : placed.size();
  DrawList* const record = rootTakesOver ? target_->record : nullptr;
  if (record) entriesBefore_.assign(begin + 1, record->entries().size());
  for (std::size_t i = begin; i < end; ++i) {
    const std::size_t entriesBefore = record ? record->entries().size() : 0;
    const Node& node = *placed[i].node;
    paintOne(node, placed[i].toTarget, &node != &root && node.subtreePainter() != nullptr);
    if (record) noteOccluder(i, *record, entriesBefore);
    if (!record || firstVolatileNode_) continue;
    if (record->hasVolatileFrom(entriesBefore)) {
      firstVolatileNode_ = i;
    } else {
      entriesBefore_.push_back(record->entries().size());
    }
  }
}

void Painter::noteOccluder(std::size_t node, const DrawList& record, std::size_t firstEntry) {
  const auto area = [](const PixelRect& r) { return r.empty() ? 0 : std::int64_t{r.width} * r.height; };
  PixelRect biggest;
  for (std::size_t e = firstEntry; e < record.entries().size(); ++e) {
    const PixelRect& core = record.entries()[e].core;
    if (area(core) > area(biggest)) biggest = core;
  }
  if (area(biggest) >= kLeastOccluded) occluders_.push_back({node, firstEntry, biggest});
}

bool Painter::coversTargetAlone(const Node& node, const Affine& toTarget) const {
  if (node.displayedOpacity() != 255) return false;
  // Asked of node after node from the top of every walk: most are told apart by their box
  // before the cast (a false answer only leaves the draws under them to be made).
  const Size size = node.contentSize();
  const Rect box = toTarget.applyToRect({0, 0, size.width, size.height});
  const Rect all = targetRect(*target_);
  if (box.minX() > all.minX() || box.minY() > all.minY() || box.maxX() < all.maxX() || box.maxY() < all.maxY())
    return false;
  const auto* sprite = dynamic_cast<const Sprite*>(&node);
  if (!sprite || !sprite->picture()) return false;
  DrawOptions options;
  options.transform = toTarget;
  options.flipX = sprite->isFlippedX();
  options.flipY = sprite->isFlippedY();
  options.blend = sprite->blendFunc();
  return coversTarget(unclipped(*target_), sprite->picture()->bitmap().view(), options);
}

void Painter::paintOne(const Node& node, const Affine& toTarget, bool takesOver) {
  transform_ = toTarget;
  opacity_ = static_cast<std::uint8_t>(node.displayedOpacity());
  if (takesOver) {
    node.subtreePainter()->paintSubtree(*this);
    return;
  }
  if (opacity_ == 0) return;
  const Size size = node.contentSize();
  if (size.width > 0 && size.height > 0 && !reachesTarget({0, 0, size.width, size.height})) return;
  node.draw(*this);
}

const Target& Painter::target() const {
  flushClear();
  return *target_;
}

void Painter::flushClear() const {
  if (!clearPending_) return;
  clearPending_ = false;
  clearTarget(*target_, clearColour_);
}

void Painter::drawPicture(BitmapView picture, DrawOptions options) const {
  options.transform = transform_ * options.transform;
  if (clearPending_ && coversTarget(unclipped(*target_), picture, options)) clearPending_ = false;
  flushClear();
  engine::drawPicture(*target_, picture, options);
}

void Painter::fillRect(Size size, Color4 colour, BlendFunc blend) const {
  flushClear();
  engine::fillRect(*target_, size, transform_, colour, blend);
}

bool Painter::reachesTarget(const Rect& local) const {
  return transform_.applyToRect(local).intersects(targetRect(*target_));
}

}  // namespace engine
