#include "engine/render/clipping_node.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

// The stencil is drawn on its own into a scratch picture that covers only the
// box it can reach, and its alpha is turned into a pixman region; children
// then draw straight onto the target through that region, so clipping costs
// one small scratch draw, not a second full-frame layer. The region is kept
// while the stencil's draws stay the same (written down first, as a frame's
// are), so a still stencil costs no scratch draw at all: a frame's recording
// and drawing passes, and the frames after, share one.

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

}  // namespace

// What the last mask was made from, and the mask.
struct ClippingNode::KeptMask {
  DrawList draws;  // the stencil's draws onto the scratch picture
  PixelRect box;
  RowOrder rows = RowOrder::TopFirst;
  int targetHeight = 0;
  float threshold = 0;
  ClipMask mask;

  bool madeFrom(const DrawList& others, const PixelRect& b, const Target& target, float t) const {
    return box == b && rows == target.rows && targetHeight == target.pixels.height() &&
           threshold == t && draws.drawsAsSameAs(others);
  }
};

ClippingNode::ClippingNode() : kept_(std::make_unique<KeptMask>()) {}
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

const ClipMask& ClippingNode::stencilMask(const Affine& parentToTarget, const Target& target) const {
  static const ClipMask none;
  if (!stencil_ || !stencil_->isVisible()) return none;
  const Affine toTarget = parentToTarget * stencil_->nodeToParent();
  Rect reached;
  reach(*stencil_, toTarget, reached);
  const PixelRect box = storedBox(reached, target);
  if (box.empty()) return none;
  // Same pixel grid as the target, shifted so the box's corner is the scratch's.
  const float shiftY = target.rows == RowOrder::TopFirst
                           ? static_cast<float>(box.y + box.height - target.pixels.height())
                           : static_cast<float>(-box.y);
  const Affine shift = Affine::translation(static_cast<float>(-box.x), shiftY);
  thread_local DrawList draws;
  draws.clear();
  const Target recording{BitmapMutView(nullptr, box.width, box.height, box.width), target.rows,
                         nullptr, &draws};
  Painter(recording).paintTree(*stencil_, shift * parentToTarget);
  if (kept_->madeFrom(draws, box, target, threshold_)) return kept_->mask;
  Bitmap scratch(box.width, box.height);
  const Target scratchTarget{scratch.mutView(), target.rows, nullptr};
  Painter(scratchTarget).paintTree(*stencil_, shift * parentToTarget);
  KeptMask& kept = *kept_;
  std::swap(kept.draws, draws);
  kept.box = box;
  kept.rows = target.rows;
  kept.targetHeight = target.pixels.height();
  kept.threshold = threshold_;
  kept.mask = ClipMask::fromAlpha(scratch.view(), box.x, box.y,
                                  static_cast<std::uint32_t>(threshold_ * 255.0f));
  return kept.mask;
}

void ClippingNode::paintSubtree(Painter& painter) const {
  const Target& target = painter.target();
  const ClipMask* mask = &stencilMask(painter.transform(), target);
  ClipMask narrowed;  // made only when the stencil's mask is narrowed further
  if (inverted_) {
    narrowed = mask->complementWithin({0, 0, target.pixels.width(), target.pixels.height()});
    mask = &narrowed;
  }
  if (target.clip) {
    narrowed = mask->intersected(*target.clip);
    mask = &narrowed;
  }
  if (mask->isEmpty()) return;
  painter.paintChildren(*this, target.withClip(*mask));
}

}  // namespace engine
