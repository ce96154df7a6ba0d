/*
 * Decides which touch and key listeners hear an event, and in what order, and owns them all. A
 * finger going down sorts the listeners afresh and gathers claimants; later moves, the lift and a
 * cancel go through deliverToClaimants() to those alone. Loops that call handlers raise depth_, so
 * a removal meanwhile only marks its listener dead_, and sweep() frees it when the outermost loop
 * is over; the raw pointers such loops hold stay valid until then. Turning dispatch off silences
 * everything, and claimants whose touch ends in that time are kept in owedCancel_ until it is on
 * again.
 */
#include "engine/core/input_dispatcher.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/draw_order.h"
#include "engine/core/node.h"
#include "engine/core/timing.h"

namespace engine {
namespace {

// The walk starts at the parent, so a node does not count as its own descendant.
bool isStrictDescendant(const Node* node, const Node* ancestor) {
  for (const Node* p = node->parent(); p != nullptr; p = p->parent()) {
    if (p == ancestor) return true;
  }
  return false;
}

}  // namespace

InputDispatcher::InputDispatcher() = default;
InputDispatcher::~InputDispatcher() = default;

TouchListener* InputDispatcher::addTouchListener(Node& node) {
  auto l = std::make_unique<TouchListener>();
  l->node_ = &node;
  // One counter serves touch and key listeners. It settles ties in ordered(): two listeners on the
  // same node are asked in the order they were added.
  l->serial_ = ++serial_;
  touch_.push_back(std::move(l));
  return touch_.back().get();
}

TouchListener* InputDispatcher::addTouchListener(int priority) {
  auto l = std::make_unique<TouchListener>();
  l->priority_ = priority;
  l->serial_ = ++serial_;
  touch_.push_back(std::move(l));
  return touch_.back().get();
}

KeyListener* InputDispatcher::addKeyListener(Node& node) {
  auto l = std::make_unique<KeyListener>();
  l->node_ = &node;
  l->serial_ = ++serial_;
  keys_.push_back(std::move(l));
  return keys_.back().get();
}

KeyListener* InputDispatcher::addKeyListener(int priority) {
  auto l = std::make_unique<KeyListener>();
  l->priority_ = priority;
  l->serial_ = ++serial_;
  keys_.push_back(std::move(l));
  return keys_.back().get();
}

void InputDispatcher::removeListener(TouchListener* listener) {
  if (listener == nullptr) return;
  listener->dead_ = true;
  // Both lists hold raw pointers, so the listener must leave them before sweep() can destroy it.
  std::erase(claimants_, listener);
  std::erase(owedCancel_, listener);
  dirty_ = true;
  sweep();
}

void InputDispatcher::removeListener(KeyListener* listener) {
  if (listener == nullptr) return;
  listener->dead_ = true;
  dirty_ = true;
  sweep();
}

void InputDispatcher::forget(const Node& node) {
  for (auto& l : touch_) {
    if (l->node_ == &node) {
      l->dead_ = true;
      // During a delivery the listener outlives this call, so it must not keep a pointer to a node
      // that is going away.
      l->node_ = nullptr;
      std::erase(claimants_, l.get());
      std::erase(owedCancel_, l.get());
      dirty_ = true;
    }
  }
  for (auto& l : keys_) {
    if (l->node_ == &node) {
      l->dead_ = true;
      l->node_ = nullptr;
      dirty_ = true;
    }
  }
  sweep();
}

// Listeners removed while an event is being delivered are destroyed once it is over.
void InputDispatcher::sweep() {
  // When this returns early inside a delivery, dirty_ stays set, and the sweep after the outermost
  // loop does the work.
  if (depth_ > 0 || !dirty_) return;
  std::erase_if(touch_, [](const auto& l) { return l->dead_; });
  std::erase_if(keys_, [](const auto& l) { return l->dead_; });
  dirty_ = false;
}

template <class L>
std::vector<L*> InputDispatcher::ordered(Node* root, const std::vector<std::unique_ptr<L>>& all) const {
  std::unordered_map<const Node*, double> rank;
  // Without a root no node gets a rank, so only fixed-priority listeners are returned. The same
  // lookup leaves out listeners whose node is not under the root.
  if (root != nullptr) {
    const std::vector<Node*> drawn = listInDrawingOrder(*root, Visibility::All);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      // With three nodes drawn, the last one gets 3 - 2 = 1 and the first gets 3 - 0 = 3; a lower
      // key is asked earlier.
      rank[drawn[i]] = static_cast<double>(drawn.size() - i);  // top-most drawn gets rank 1
    }
  }
  struct Item {
    L* listener;
    int band;  // 0: fixed, negative priority; 1: on a node; 2: fixed, the rest
    double key;
  };
  std::vector<Item> items;
  for (const auto& l : all) {
    if (l->dead_) continue;
    if (l->node_ == nullptr) {
      items.push_back({l.get(), l->priority_ < 0 ? 0 : 2, static_cast<double>(l->priority_)});
    } else if (const auto it = rank.find(l->node_); it != rank.end()) {
      items.push_back({l.get(), 1, it->second});
    }
  }
  // KeyListener has no beforeDescendants_, so this block must not be compiled for it.
  if constexpr (std::is_same_v<L, TouchListener>) {
    // A listener asked before its descendants takes the place just above the top-most of them.
    const std::vector<Item> plain = items;
    for (Item& item : items) {
      if (item.band != 1 || !item.listener->beforeDescendants_) continue;
      for (const Item& other : plain) {
        if (other.band == 1 && other.key < item.key &&
            isStrictDescendant(other.listener->node_, item.listener->node_)) {
          // Ranks are whole numbers, so half a step fits between two nodes. With its own key 5 and
          // descendants at 4 and 2, the item moves to 3.5 and then to 1.5, ahead of both.
          item.key = other.key - 0.5;
        }
      }
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.key != b.key) return a.key < b.key;
    return a.listener->serial_ < b.listener->serial_;
  });
  std::vector<L*> out;
  out.reserve(items.size());
  for (const Item& item : items) out.push_back(item.listener);
  return out;
}

std::size_t InputDispatcher::listenerCount() const {
  const auto live = [](const auto& l) { return !l->dead_; };
  return static_cast<std::size_t>(std::count_if(touch_.begin(), touch_.end(), live) +
                                  std::count_if(keys_.begin(), keys_.end(), live));
}

std::vector<TouchListener*> InputDispatcher::touchOrder(Node* root) const {
  return ordered(root, touch_);
}

// Asked again right before a handler is called, so a handler that turns dispatch off or disables
// another listener affects the rest of the same round.
bool InputDispatcher::hears(const TouchListener& l) const {
  return enabled_ && !l.dead_ && l.enabled_ && (l.node_ == nullptr || l.node_->isRunning());
}

void InputDispatcher::touchBegan(Node* root, Vec2 p) {
  touchState_ = {p, p, p};
  // Done even while dispatch is off: a touch that starts then has no claimants, and turning
  // dispatch on midway does not give it any.
  claimants_.clear();
  fingerDown_ = true;
  if (!enabled_) return;
  ++depth_;
  for (TouchListener* l : ordered(root, touch_)) {
    if (!hears(*l) || !l->onBegan) continue;
    // A listener that removed itself, or took the touch away, while answering cannot claim.
    const bool claims = l->onBegan(touchState_);
    // A cancelTouch() from inside onBegan has already told the earlier claimants and emptied the
    // list; going on would collect claimants for a touch that is over.
    if (!fingerDown_) break;
    if (claims && !l->dead_) {
      claimants_.push_back(l);
      if (l->swallows_) break;
    }
  }
  --depth_;
  sweep();
}

void InputDispatcher::moveTouch(Vec2 p) {
  touchState_.previous = touchState_.location;
  touchState_.location = p;
}

void InputDispatcher::deliverToClaimants(
    const std::function<void(const Touch&)> TouchListener::*handler) {
  if (!enabled_) return;
  ++depth_;
  // Handlers may change claimants_ by removing listeners or taking the touch over, which would
  // invalidate iterators into it.
  const std::vector<TouchListener*> snapshot = claimants_;
  for (TouchListener* l : snapshot) {
    // A handler may have taken the touch over or removed a listener meanwhile.
    if (std::find(claimants_.begin(), claimants_.end(), l) == claimants_.end()) continue;
    if (hears(*l) && l->*handler) (l->*handler)(touchState_);
  }
  --depth_;
  sweep();
}

void InputDispatcher::touchMoved(Vec2 p) {
  moveTouch(p);
  deliverToClaimants(&TouchListener::onMoved);
}

void InputDispatcher::touchEnded(Vec2 p) {
  moveTouch(p);
  // Cleared before the handlers run, so a cancelTouch() from one of them does nothing.
  fingerDown_ = false;
  // With dispatch off the delivery below returns at once, so the claimants are noted here before
  // the list is cleared.
  if (!enabled_) owedCancel_.insert(owedCancel_.end(), claimants_.begin(), claimants_.end());
  deliverToClaimants(&TouchListener::onEnded);
  claimants_.clear();
}

void InputDispatcher::setDispatchEnabled(bool on) {
  enabled_ = on;
  // Turning dispatch off tells no one. Claimants keep their claim and hear the touch again if
  // dispatch returns while the finger is still down.
  if (!on || owedCancel_.empty()) return;
  // The list is emptied before any handler runs, so a nested call that turns dispatch on cannot
  // cancel the same listeners twice.
  const std::vector<TouchListener*> owed = std::exchange(owedCancel_, {});
  ++depth_;
  for (TouchListener* l : owed) {
    if (hears(*l) && l->onCancelled) l->onCancelled(touchState_);
  }
  --depth_;
  sweep();
}

void InputDispatcher::touchCancelled(Vec2 p) {
  moveTouch(p);
  fingerDown_ = false;
  if (!enabled_) owedCancel_.insert(owedCancel_.end(), claimants_.begin(), claimants_.end());
  deliverToClaimants(&TouchListener::onCancelled);
  claimants_.clear();
}

void InputDispatcher::holdFor(double seconds) {
  holdLength_ = toSeconds(seconds);
  holdElapsed_ = 0;
  holding_ = true;
  setDispatchEnabled(false);
}

void InputDispatcher::advanceHold(double dt) {
  if (!holding_) return;
  holdElapsed_ += dt;
  if (!reached(holdElapsed_, holdLength_)) return;
  // Cleared first, because turning dispatch on can run onCancelled handlers, and one of them may
  // start a new hold that must stay pending.
  holding_ = false;
  setDispatchEnabled(true);
}

void InputDispatcher::cancelTouch() {
  if (fingerDown_) touchCancelled(touchState_.location);
}

void InputDispatcher::takeOverTouch(TouchListener* listener) {
  if (listener == nullptr || listener->dead_) return;
  const std::vector<TouchListener*> others = claimants_;
  // The new claimant is in place before the others are told, so a handler that removes it also
  // takes it out of claimants_. It need not have claimed the touch before.
  claimants_ = {listener};
  ++depth_;
  for (TouchListener* l : others) {
    if (l != listener && hears(*l) && l->onCancelled) l->onCancelled(touchState_);
  }
  --depth_;
  sweep();
}

void InputDispatcher::keyReleased(Node* root, int keyCode) {
  if (!enabled_) return;
  ++depth_;
  for (KeyListener* l : ordered(root, keys_)) {
    const bool listening = !l->dead_ && l->enabled_ && (l->node_ == nullptr || l->node_->isRunning());
    // Keys are not claimed or swallowed: one release goes on to all the listeners that are
    // listening, unless a handler turns dispatch off.
    if (enabled_ && listening && l->onReleased) l->onReleased(keyCode);
  }
  --depth_;
  sweep();
}

}  // namespace engine
