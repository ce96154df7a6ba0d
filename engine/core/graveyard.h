#pragma once
// Nodes that have left the tree wait here until the end of the frame, so that
// a node may remove itself (or its scene may be replaced) from inside its own
// call-back while that call-back is still on the stack.

#include <memory>
#include <vector>

namespace engine {

class Node;

class Graveyard {
 public:
  Graveyard() = default;
  Graveyard(const Graveyard&) = delete;
  Graveyard& operator=(const Graveyard&) = delete;
  ~Graveyard();

  /// Keeps a detached node alive until the next clear().
  void bury(std::unique_ptr<Node> node);
  /// Destroys every buried node (also those buried by their destructors).
  void clear();
  /// Number of nodes waiting.
  std::size_t size() const { return buried_.size(); }

 private:
  std::vector<std::unique_ptr<Node>> buried_;
};

}  // namespace engine
