#include "engine/render/clipping_node.h"

#include <algorithm>
#include <cmath>

#include "engine/render/clip_mask.h"

// The stencil is drawn on its own into a scratch picture that covers only the
// box it can reach, and its alpha is turned into a pixman region; children
// then draw straight onto the target through that region, so clipping costs
// one small scratch draw per frame, not a second full-frame layer.

namespace engine {
namespace {

// The box a subtree can touch, in target space.
void reach(const Node& node, const Affine& toTarget, Rect& box) {
  const Size size = node.contentSize();
  if (size.width > 0 && size.height > 0) {
    box = box.unionWith(toTarget.applyToRect({0, 0, size.width, size.height}));
  }
  for (const auto& child : node.children()) {
    if (child->isVisible()) reach(*child, toTarget * child->nodeToParent(), box);
  }
}

// A target-space box as whole stored pixels of the target, clipped to it.
PixelRect storedBox(const Rect& r, const Target& target) {
  const float w = static_cast<float>(target.pixels.width());
  const float h = static_cast<float>(target.pixels.height());
  // Clamp before converting, so a huge or broken box cannot overflow an int.
  const auto clampTo = [](float v, float hi) { return v >= 0 ? (v <= hi ? v : hi) : 0.0f; };
  const int x0 = static_cast<int>(std::floor(clampTo(r.minX(), w)));
  const int x1 = static_cast<int>(std::ceil(clampTo(r.maxX(), w)));
  int y0 = static_cast<int>(std::floor(clampTo(r.minY(), h)));
  int y1 = static_cast<int>(std::ceil(clampTo(r.maxY(), h)));
  if (target.rows == RowOrder::TopFirst) {
    const int top = static_cast<int>(h) - y1;
    y1 = static_cast<int>(h) - y0;
    y0 = top;
  }
  return intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, target.pixels.width(), target.pixels.height()});
}

// Where the stencil's alpha is above the threshold, in stored target pixels.
ClipMask stencilMask(const Node& stencil, const Affine& parentToTarget, const Target& target,
                     float threshold) {
  if (!stencil.isVisible()) return {};
  const Affine toTarget = parentToTarget * stencil.nodeToParent();
  Rect reached;
  reach(stencil, toTarget, reached);
  const PixelRect box = storedBox(reached, target);
  if (box.empty()) return {};
  Bitmap scratch(box.width, box.height);
  // Same pixel grid as the target, shifted so the box's corner is the scratch's.
  const float shiftY = target.rows == RowOrder::TopFirst
                           ? static_cast<float>(box.y + box.height - target.pixels.height())
                           : static_cast<float>(-box.y);
  const Affine shift = Affine::translation(static_cast<float>(-box.x), shiftY);
  const Target scratchTarget{scratch.mutView(), target.rows, nullptr};
  Painter(scratchTarget).paintTree(stencil, shift * parentToTarget);
  const float t = std::clamp(threshold, 0.0f, 1.0f);
  return ClipMask::fromAlpha(scratch.view(), box.x, box.y, static_cast<std::uint32_t>(t * 255.0f));
}

}  // namespace

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
  auto node = std::make_unique<ClippingNode>();
  node->setStencil(std::move(stencil));
  return node;
}

void ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
  ownedStencil_ = std::move(stencil);
  stencil_ = ownedStencil_.get();
  markSceneChanged();
}

void ClippingNode::setSharedStencil(Node* stencil) {
  ownedStencil_.reset();
  stencil_ = stencil;
  markSceneChanged();
}

void ClippingNode::setAlphaThreshold(float threshold) {
  changeShown(threshold_, std::clamp(threshold, 0.0f, 1.0f));
}

void ClippingNode::paintSubtree(Painter& painter) const {
  const Target& target = painter.target();
  ClipMask mask = stencil_ ? stencilMask(*stencil_, painter.transform(), target, threshold_)
                           : ClipMask();
  if (inverted_) mask = mask.complementWithin({0, 0, target.pixels.width(), target.pixels.height()});
  if (target.clip) mask = mask.intersected(*target.clip);
  if (mask.isEmpty()) return;
  painter.paintChildren(*this, target.withClip(mask));
}

}  // namespace engine
