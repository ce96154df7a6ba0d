#pragma once
// Layers and scenes: full-window nodes that screens are built from.
//
// Both start with the window's size (1024 x 768). Their position places their
// bottom-left corner, whatever the anchor; the anchor (the centre unless
// changed) is only the pivot of scale and rotation, so a layer with anchor
// (0.5, 0) squeezed in y keeps its bottom edge where it was.

#include "engine/core/node.h"

namespace engine {

class Layer : public Node {
 public:
  /// A window-sized layer at the origin, pivoting around its centre.
  Layer();
};

/// The root of what is on screen; holds layers. Run it through the scene manager.
class Scene : public Node {
 public:
  /// A window-sized scene at the origin, pivoting around its centre.
  Scene();
};

}  // namespace engine
