#pragma once
// Runs the actions of every node, once per frame, in the order the nodes first
// got an action and, per node, in the order the actions were started.
//
// An action is "running" from runAction until the frame in which it ends: it
// leaves the runner within that frame, before any later call-back can ask.
// Actions started during a frame's pass (from a call-back) first advance in
// the next frame, as do actions started outside the loop. An action stopped
// while it is on the stack is kept alive until the pass is over.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionRunner {
 public:
  ActionRunner();
  ActionRunner(const ActionRunner&) = delete;
  ActionRunner& operator=(const ActionRunner&) = delete;
  ~ActionRunner();

  /// Starts `action` on `target` and keeps it until it ends; returns it (owned here).
  Action* run(Node& target, std::unique_ptr<Action> action);
  /// Stops one action of `target`; ignores one that is not running.
  void stop(const Node& target, const Action* action);
  /// Stops every action of `target`.
  void stopAll(const Node& target);
  /// Stops the first running action of `target` with this tag.
  void stopByTag(const Node& target, int tag);
  /// The first running action of `target` with this tag, or null.
  Action* findByTag(const Node& target, int tag) const;
  /// Running actions of `target`.
  std::size_t countFor(const Node& target) const;
  /// Running actions of every node.
  std::size_t totalCount() const { return total_; }
  /// Drops everything about `target` (it is being destroyed).
  void forget(const Node& target);
  /// Advances the actions of every running node by dt seconds.
  void update(double dt);

 private:
  struct Entry {
    std::unique_ptr<Action> action;
    std::uint64_t bornInPass;
  };
  struct Slot {
    const Node* target;
    std::vector<Entry> entries;
    std::size_t live = 0;
  };

  Slot* slotOf(const Node& target) const;
  void retire(Slot& slot, std::size_t index);
  void compact();

  std::vector<std::unique_ptr<Slot>> slots_;
  std::unordered_map<const Node*, Slot*> byTarget_;
  std::vector<std::unique_ptr<Action>> retired_;
  std::uint64_t pass_ = 0;
  bool updating_ = false;
  bool holes_ = false;
  std::size_t total_ = 0;
};

}  // namespace engine
