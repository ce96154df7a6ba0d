#pragma once
// The one order in which a tree is drawn; input asks the same list, reversed,
// so what is drawn on top is what hears a touch first.
//
// Within a parent: children of negative local z, then the parent, then the
// others (ties keep insertion order). Then the whole list is stably sorted by
// effective global z, so a node with a higher global z and its subtree come
// after everything of lower global z.

#include <vector>

namespace engine {

class Node;

/// Which nodes the listing keeps.
enum class Visibility { VisibleOnly, All };

/// The nodes of the tree under `root` (included) in drawing order, bottom-most first.
/// VisibleOnly skips hidden nodes with their subtrees; All keeps them where they would be drawn.
std::vector<Node*> listInDrawingOrder(Node& root, Visibility which = Visibility::VisibleOnly);

}  // namespace engine
