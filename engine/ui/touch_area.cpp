#include "engine/ui/touch_area.h"

#include "engine/ui/scroll_view.h"

namespace engine::ui {

Rect windowBox(const Node& node) {
  const Size s = node.contentSize();
  return node.nodeToWorld().applyToRect(Rect(0, 0, s.width, s.height));
}

bool boxHolds(const Rect& box, Vec2 windowPoint) {
  return !box.isEmpty() && box.contains(windowPoint);
}

namespace {

// True when the node and every ancestor are visible.
bool isShownWithAncestors(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// True when every scroll view around the node is enabled and shows this window point.
bool reachableThroughScrollViews(const Node& node, Vec2 windowPoint) {
  for (const Node* n = node.parent(); n != nullptr; n = n->parent()) {
    const auto* view = dynamic_cast<const ScrollView*>(n);
    if (view != nullptr && (!view->isEnabled() || !view->viewContains(windowPoint))) return false;
  }
  return true;
}

}  // namespace

bool touchableAt(const Node& node, Vec2 windowPoint) {
  return isShownWithAncestors(node) && boxHolds(windowBox(node), windowPoint) &&
         reachableThroughScrollViews(node, windowPoint);
}

}  // namespace engine::ui
