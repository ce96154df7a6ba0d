#include "engine/core/draw_order.h"

#include <algorithm>
#include <utility>

#include "engine/core/node.h"

namespace engine {
namespace {

using Placed = std::pair<Node*, float>;  // a node and the global z it is ordered by

void collect(Node& node, float inheritedZ, Visibility which, std::vector<Placed>& out) {
  if (which == Visibility::VisibleOnly && !node.isVisible()) return;
  const float z = node.hasOwnGlobalZOrder() ? node.globalZOrder() : inheritedZ;
  const auto& kids = node.children();  // already sorted by local z, then insertion
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(*kids[i], z, which, out);
  out.emplace_back(&node, z);
  for (; i < kids.size(); ++i) collect(*kids[i], z, which, out);
}

}  // namespace

std::vector<Node*> listInDrawingOrder(Node& root, Visibility which) {
  std::vector<Placed> placed;
  collect(root, root.effectiveGlobalZOrder(), which, placed);
  const auto byZ = [](const Placed& a, const Placed& b) { return a.second < b.second; };
  // Most trees are in order already (every frame walks them; a sort takes a buffer).
  if (!std::is_sorted(placed.begin(), placed.end(), byZ)) std::stable_sort(placed.begin(), placed.end(), byZ);
  std::vector<Node*> out;
  out.reserve(placed.size());
  for (const Placed& p : placed) out.push_back(p.first);
  return out;
}

}  // namespace engine
