#include "engine/core/graveyard.h"

#include "engine/core/node.h"

namespace engine {

Graveyard::~Graveyard() { clear(); }

void Graveyard::bury(std::unique_ptr<Node> node) {
  if (node) buried_.push_back(std::move(node));
}

void Graveyard::clear() {
  // A destructor may bury more nodes; keep going until none is left.
  while (!buried_.empty()) {
    std::vector<std::unique_ptr<Node>> batch;
    batch.swap(buried_);
    batch.clear();
  }
}

}  // namespace engine
