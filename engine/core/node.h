#pragma once
// The node tree: every thing on screen is a node owned by its parent.
//
// A parent owns its children through std::unique_ptr; every other pointer to a
// node (the parent link, the pointers addChild returns, handles kept by the
// game) is a non-owning observer. A node removed from its parent is not
// destroyed on the spot but at the end of the frame (Engine::step), so a node
// may remove itself from inside its own action call-back, scheduled call or
// touch handler.
//
// Actions, scheduled calls and input listeners of a node live in the engine's
// action runner, scheduler and input dispatcher; they only advance while the
// node is running (inside the running scene) and die with the node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/scene_revision.h"
#include "engine/core/timing.h"

namespace engine {

class Painter;
class SubtreePainter;
class Action;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- Tree ----

  /// Adds a child drawn in order of local z, then of insertion; returns it, still owned here.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZ = 0) {
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)), localZ);
    return raw;
  }
  /// As addChild, also setting the child's tag.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZ, int tag) {
    child->setTag(tag);
    return addChild(std::move(child), localZ);
  }
  /// Leaves the parent; the node is destroyed at the end of the frame. No-op without a parent.
  void removeFromParent();
  /// Removes a direct child (destroyed at the end of the frame); ignores a node that is not one.
  void removeChild(Node* child);
  /// Removes every child (destroyed at the end of the frame).
  void removeAllChildren();
  /// Leaves the parent and hands ownership to the caller (to re-parent it); null without a parent.
  std::unique_ptr<Node> detachFromParent();
  /// The parent, or null for a root.
  Node* parent() const { return parent_; }
  /// The children, sorted by local z then insertion.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  /// The first child with this tag, or null.
  Node* getChildByTag(int tag) const;
  /// The first child with this name, or null.
  Node* getChildByName(std::string_view name) const;

  // ---- Properties ----

  /// Where the anchor point sits in the parent's space (layers: where the bottom-left sits).
  void setPosition(Vec2 p) { changePlacement(position_, p); }
  void setPosition(float x, float y) { changePlacement(position_, {x, y}); }
  void setPositionX(float x) { changePlacement(position_.x, x); }
  void setPositionY(float y) { changePlacement(position_.y, y); }
  Vec2 position() const { return position_; }
  /// The anchor point as a fraction of the content size; (0, 0) is the bottom-left.
  void setAnchor(Vec2 a) { changePlacement(anchor_, a); }
  Vec2 anchor() const { return anchor_; }
  /// The untransformed size of the node's content.
  void setContentSize(Size s) { changePlacement(contentSize_, s); }
  Size contentSize() const { return contentSize_; }
  /// Sets both scales.
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    changePlacement(scaleX_, sx);
    changePlacement(scaleY_, sy);
  }
  void setScaleX(float sx) { changePlacement(scaleX_, sx); }
  void setScaleY(float sy) { changePlacement(scaleY_, sy); }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  /// Rotation in degrees, clockwise positive as seen on screen.
  void setRotation(float degrees) { changePlacement(rotation_, degrees); }
  float rotation() const { return rotation_; }
  /// A hidden node and its subtree are not drawn (their listeners still hear input).
  void setVisible(bool v) { changeShown(visible_, v); }
  bool isVisible() const { return visible_; }
  /// Opacity 0-255; values outside are clamped.
  void setOpacity(int opacity);
  int opacity() const { return opacity_; }
  /// Opacity as drawn: this node's, times its parent's displayed one if the parent cascades.
  int displayedOpacity() const;
  /// Makes the children's displayed opacity include this node's (off by default).
  void setCascadeOpacity(bool on) { changeShown(cascadeOpacity_, on); }
  bool cascadesOpacity() const { return cascadeOpacity_; }
  /// Colour multiplied into what the node draws; white leaves it unchanged.
  void setTint(Color3 c) { changeShown(tint_, c); }
  Color3 tint() const { return tint_; }
  /// A free integer for the game; -1 until set.
  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  /// A free string for the game; empty until set.
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }
  /// Order among siblings: lower first; negative ones are drawn before the parent.
  void setLocalZOrder(int z);
  int localZOrder() const { return localZ_; }
  /// Lifts the node and its subtree above everything of lower global z (draw and input).
  void setGlobalZOrder(float z);
  /// The node's own global z, 0 unless set.
  float globalZOrder() const { return globalZ_; }
  /// True once setGlobalZOrder has been called; otherwise the node takes its parent's.
  bool hasOwnGlobalZOrder() const { return globalZSet_; }
  /// The global z the node is ordered by: its own if set, else its parent's.
  float effectiveGlobalZOrder() const;

  // ---- Space ----

  /// Maps the node's own space into its parent's.
  Affine nodeToParent() const;
  /// Maps the node's own space into the world (the root's parent space = the window).
  Affine nodeToWorld() const;
  /// Maps the world into the node's own space.
  Affine worldToNode() const;
  /// A world (window) point in the node's own space.
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  /// A point of the node's own space in the world (window).
  Vec2 convertToWorldSpace(Vec2 localPoint) const;
  /// The axis-aligned box of the transformed content rectangle, in the parent's space.
  Rect boundingBox() const;

  // ---- Running ----

  /// Called when the node becomes part of the running scene; overrides must call the base.
  virtual void onEnter();
  /// Called when the node leaves the running scene; overrides must call the base.
  virtual void onExit();
  /// True while the node is part of the running scene.
  bool isRunning() const { return running_; }

  // ---- Actions (see action.h) ----

  /// Starts an action on this node; it runs until it finishes or is stopped. Returns it.
  Action* runAction(std::unique_ptr<Action> action);
  /// Stops every action of this node.
  void stopAllActions();
  /// Stops one action of this node (ignored if it has already ended).
  void stopAction(Action* action);
  /// Stops the first running action with this tag.
  void stopActionByTag(int tag);
  /// The first running action with this tag, or null.
  Action* getActionByTag(int tag) const;
  /// Actions started on this node and not yet finished or stopped.
  std::size_t numberOfRunningActions() const;

  // ---- Scheduled calls (see scheduler.h) ----

  /// Calls fn once after `delay` s; replaces a pending call of the same key.
  void scheduleOnce(std::string key, float delay, TimerCallback fn);
  /// Calls fn after `delay` (or one interval when 0), then `repeat` more times every interval.
  void schedule(std::string key, float interval, std::uint32_t repeat, float delay,
                TimerCallback fn);
  /// Calls fn every frame; replaces a pending call of the same key.
  void scheduleEveryFrame(std::string key, TimerCallback fn);
  /// Cancels the pending call of this key, if any.
  void unschedule(std::string_view key);
  /// Cancels every pending call of this node.
  void unscheduleAll();
  /// True while a call of this key is pending.
  bool isScheduled(std::string_view key) const;

  // ---- Drawing ----

  /// Draws the node's own content (not its children) in its own space; the renderer calls it.
  virtual void draw(Painter&) const {}
  /// The node itself when it draws its whole subtree (a clip, the waves), else null;
  /// asked of every node on every frame's walk, where a cast would cost more than the draw.
  virtual const SubtreePainter* subtreePainter() const { return nullptr; }

 protected:
  /// Layers and scenes: the position places the bottom-left corner; the anchor stays the pivot.
  void setPlacedByCorner(bool on) { changePlacement(placedByCorner_, on); }

 private:
  /// Sets a field nodeToParent() reads, forgetting the map made from the old value.
  template <class T>
  void changePlacement(T& field, const T& value) {
    if (field == value) return;
    toParentKnown_ = false;
    changeShown(field, value);
  }
  void adopt(std::unique_ptr<Node> child, int localZ);
  std::unique_ptr<Node> release(Node* child);
  void insertInOrder(std::unique_ptr<Node> child);
  std::unique_ptr<Node> takeOut(Node* child);
  void sortIntoPlace(Node* child);
  void forgetEngineState();

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  float globalZ_ = 0;
  int localZ_ = 0;
  int tag_ = -1;
  std::uint8_t opacity_ = 255;
  Color3 tint_;
  bool visible_ = true;
  bool cascadeOpacity_ = false;
  bool globalZSet_ = false;
  bool placedByCorner_ = false;
  // Every frame's walk asks for each node's map, usually unchanged since the last.
  mutable Affine toParent_;
  mutable bool toParentKnown_ = false;
  bool running_ = false;
  std::string name_;
};

}  // namespace engine
