#pragma once
// Input: one finger and the back key.
//
// Touch listeners are asked in this order: fixed-priority ones with a negative
// priority (lowest first), then the ones attached to nodes, top-most drawn node
// first (draw_order.h), then fixed-priority ones with priority 0 or more. A
// listener claims a touch by answering true to "began"; a swallowing claimant
// hides the touch from everyone after it. Moves, the end and a cancel go to the
// claimants only. A node's listeners hear nothing while the node is not
// running, and die with it. While the global switch is off, no event reaches
// anyone, claimants included. Any key release is the back key.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;

/// A finger on the screen, in window coordinates (origin bottom-left).
struct Touch {
  Vec2 location;   ///< where it is now
  Vec2 previous;   ///< where it was at the previous event
  Vec2 start;      ///< where it went down
};

class TouchListener {
 public:
  /// Asked when a finger goes down; answer true to receive the rest of this touch.
  std::function<bool(const Touch&)> onBegan;
  /// The claimed finger moved.
  std::function<void(const Touch&)> onMoved;
  /// The claimed finger was lifted.
  std::function<void(const Touch&)> onEnded;
  /// The claimed touch was taken away (by the host, or by another listener).
  std::function<void(const Touch&)> onCancelled;

  /// A swallowing claimant keeps the touch from the listeners after it.
  void setSwallows(bool on) { swallows_ = on; }
  bool swallows() const { return swallows_; }
  /// A disabled listener hears nothing.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// Asked before the listeners of its node's descendants (a scroll view over its buttons).
  void setAskedBeforeDescendants(bool on) { beforeDescendants_ = on; }
  bool isAskedBeforeDescendants() const { return beforeDescendants_; }
  /// The node it is attached to, or null for a fixed-priority listener.
  Node* node() const { return node_; }
  /// The fixed priority (meaningless for a node listener).
  int priority() const { return priority_; }

 private:
  friend class InputDispatcher;
  Node* node_ = nullptr;
  int priority_ = 0;
  std::uint64_t serial_ = 0;
  bool swallows_ = false;
  bool enabled_ = true;
  bool beforeDescendants_ = false;
  bool dead_ = false;
};

class KeyListener {
 public:
  /// A key was released; every key counts as the back key.
  std::function<void(int keyCode)> onReleased;

  /// A disabled listener hears nothing.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// The node it is attached to, or null for a fixed-priority listener.
  Node* node() const { return node_; }

 private:
  friend class InputDispatcher;
  Node* node_ = nullptr;
  int priority_ = 0;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool dead_ = false;
};

class InputDispatcher {
 public:
  InputDispatcher();
  InputDispatcher(const InputDispatcher&) = delete;
  InputDispatcher& operator=(const InputDispatcher&) = delete;
  ~InputDispatcher();

  /// A touch listener ordered by where `node` is drawn; owned here, dies with the node.
  TouchListener* addTouchListener(Node& node);
  /// A touch listener with a fixed place in the order (see the top of this file).
  TouchListener* addTouchListener(int priority);
  /// A key listener ordered by where `node` is drawn; dies with the node.
  KeyListener* addKeyListener(Node& node);
  /// A key listener with a fixed place in the order.
  KeyListener* addKeyListener(int priority);
  /// Removes and destroys a listener (safe from inside its own handler).
  void removeListener(TouchListener* listener);
  void removeListener(KeyListener* listener);
  /// Removes every listener attached to `node` (it is being destroyed).
  void forget(const Node& node);

  /// The global switch: while off, no event reaches any listener. Claimants whose finger
  /// was lifted meanwhile hear onCancelled when it comes back on, so no press stays held.
  void setDispatchEnabled(bool on);
  bool isDispatchEnabled() const { return enabled_; }

  /// Turns dispatch off now and back on after `seconds` of stepped frames, whether or not the
  /// scene manager is paused meanwhile, so a hold can never leave the game deaf. A new hold
  /// replaces a pending one; switching dispatch by hand leaves a pending hold to run out.
  void holdFor(double seconds);
  /// True while a hold has not run out.
  bool isHolding() const { return holding_; }
  /// Moves a pending hold on by one frame; the engine calls it every frame, paused or not.
  void advanceHold(double dt);

  /// Makes `listener` the only claimant of the current touch; the others get onCancelled.
  void takeOverTouch(TouchListener* listener);
  /// Takes the finger that is down away from everyone: its claimants hear onCancelled now,
  /// and its later moves and lift reach no one. Does nothing once the finger is up.
  void cancelTouch();
  /// True while a finger is down and someone has claimed it.
  bool isTouchClaimed() const { return !claimants_.empty(); }

  /// A finger went down at `p` (window coordinates); `root` is the running scene (may be null).
  void touchBegan(Node* root, Vec2 p);
  /// The finger moved to `p`.
  void touchMoved(Vec2 p);
  /// The finger was lifted at `p`.
  void touchEnded(Vec2 p);
  /// The host took the touch away.
  void touchCancelled(Vec2 p);
  /// A key was released.
  void keyReleased(Node* root, int keyCode);

  /// Live touch and key listeners, for tests and dumps.
  std::size_t listenerCount() const;
  /// Touch listeners in the order they are asked now, for tests and dumps.
  std::vector<TouchListener*> touchOrder(Node* root) const;

 private:
  template <class L>
  std::vector<L*> ordered(Node* root, const std::vector<std::unique_ptr<L>>& all) const;
  bool hears(const TouchListener& l) const;
  void moveTouch(Vec2 p);
  void deliverToClaimants(const std::function<void(const Touch&)> TouchListener::*handler);
  void sweep();

  std::vector<std::unique_ptr<TouchListener>> touch_;
  std::vector<std::unique_ptr<KeyListener>> keys_;
  std::vector<TouchListener*> claimants_;
  // Claimants whose touch ended while the switch was off.
  std::vector<TouchListener*> owedCancel_;
  Touch touchState_;
  std::uint64_t serial_ = 0;
  double holdLength_ = 0;
  double holdElapsed_ = 0;
  bool holding_ = false;
  bool fingerDown_ = false;
  int depth_ = 0;
  bool enabled_ = true;
  bool dirty_ = false;
};

}  // namespace engine
