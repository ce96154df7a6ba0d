#pragma once
// Clipping nodes: children show only where a stencil is opaque enough.
//
// The stencil is drawn, invisibly, with the clipping node's transform times
// its own; a target pixel belongs to the clip when the stencil's alpha there
// is above the threshold (or, inverted, when it is not). The stencil may be
// owned by the clipping node or be a node that lives elsewhere in the tree
// (a sprite that is both drawn and used as the clip's shape).

#include <memory>

#include "engine/core/node.h"
#include "engine/render/clip_mask.h"
#include "engine/render/painter.h"

namespace engine {

class ClippingNode : public SubtreePainter {
 public:
  /// A clipping node without a stencil (it shows nothing, or everything when inverted).
  ClippingNode();
  /// A clipping node owning `stencil`.
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil);
  ~ClippingNode() override;

  /// Takes ownership of a stencil (replacing the previous one).
  void setStencil(std::unique_ptr<Node> stencil);
  /// Uses a node owned elsewhere as the stencil; it must outlive its use here (or be replaced).
  void setSharedStencil(Node* stencil);
  /// The stencil, or null.
  Node* stencil() const { return stencil_; }

  /// Children show where the stencil's alpha is above `threshold` (0 to 1; default 0).
  void setAlphaThreshold(float threshold);
  float alphaThreshold() const { return threshold_; }
  /// Shows children where the stencil is NOT above the threshold instead.
  void setInverted(bool on) { changeShown(inverted_, on); }
  bool isInverted() const { return inverted_; }

  void paintSubtree(Painter& painter) const override;

 private:
  struct KeptMask;
  // The pixels of `target` where the stencil, under the painter's current transform, is
  // above the threshold; empty without a stencil.
  const ClipMask& stencilMask(const Affine& parentToTarget, const Target& target) const;

  std::unique_ptr<Node> ownedStencil_;
  Node* stencil_ = nullptr;
  float threshold_ = 0;
  bool inverted_ = false;
  mutable std::unique_ptr<KeptMask> kept_;
};

}  // namespace engine
