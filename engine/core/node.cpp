/*
 * Keeps a tree of owned nodes in drawing order and works out where each one lies from its own
 * cached map and those of its ancestors. A child comes in through adopt and goes out through
 * release, which keep parent link, sibling order and running state in step; a removed child then
 * goes to the engine's graveyard, a detached one to the caller. Actions and scheduled calls are
 * passed to the current Engine with the node as their target.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <iterator>

#include "engine/core/action.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// Arrival numbers differ, so no two adopted siblings tie: z 0 arrival 5, z 0 arrival 7 and z -1
// arrival 9 draw as 9, 5, 7.
bool drawsBefore(const Node& a, std::uint64_t arrivalA, const Node& b, std::uint64_t arrivalB) {
  if (a.localZOrder() != b.localZOrder()) return a.localZOrder() < b.localZOrder();
  return arrivalA < arrivalB;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
  // Children first, so that every node of the subtree unregisters itself.
  children_.clear();
  forgetEngineState();
}

// The scheduler keeps plain pointers to its targets and reads them on each pass, so no entry may
// outlive the node.
void Node::forgetEngineState() {
  Engine& e = Engine::current();
  e.actions().forget(*this);
  e.scheduler().unscheduleAll(*this);
  e.input().forget(*this);
}

// ---- Tree ----

void Node::adopt(std::unique_ptr<Node> child, int localZ) {
  if (!child || child->parent_ != nullptr || child.get() == this) return;
  Node* raw = child.get();
  raw->parent_ = this;
  // Both sort keys must be set before insertInOrder, which compares them to find the place.
  raw->localZ_ = localZ;
  raw->arrival_ = nextArrival();
  insertInOrder(std::move(child));
  if (running_) raw->onEnter();
}

// The children stay sorted, so a newcomer's place is found by halving: a scene
// filled with many nodes is built in n log n, not n squared.
void Node::insertInOrder(std::unique_ptr<Node> child) {
  markSceneChanged();
  auto place = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                                  return drawsBefore(*a, a->arrival_, *b, b->arrival_);
                                });
  children_.insert(place, std::move(child));
}

// Searched from the end, so emptying a parent from the back stays linear.
std::unique_ptr<Node> Node::takeOut(Node* child) {
  auto it = std::find_if(children_.rbegin(), children_.rend(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.rend()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  // base() lies one past the element a reverse iterator names, so one step on gives the child
  // itself; only an emptied pointer is erased.
  children_.erase(std::next(it).base());
  markSceneChanged();
  return owned;
}

// Goes round release, so a reordered node keeps its parent and gets no onExit or onEnter.
void Node::sortIntoPlace(Node* child) {
  if (std::unique_ptr<Node> owned = takeOut(child)) insertInOrder(std::move(owned));
}

std::unique_ptr<Node> Node::release(Node* child) {
  std::unique_ptr<Node> owned = takeOut(child);
  if (!owned) return nullptr;
  // The parent link is cleared after onExit, so an override can still reach parent(), though the
  // node is no longer among its children.
  if (owned->running_) owned->onExit();
  owned->parent_ = nullptr;
  return owned;
}

void Node::removeFromParent() {
  if (parent_ != nullptr) parent_->removeChild(this);
}

void Node::removeChild(Node* child) { Engine::current().graveyard().bury(release(child)); }

void Node::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

std::unique_ptr<Node> Node::detachFromParent() {
  return parent_ == nullptr ? nullptr : parent_->release(this);
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// ---- Properties ----

void Node::setOpacity(int opacity) {
  // Clamped while still an int: a bare cast would turn 300 into 44.
  changeShown(opacity_, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}

int Node::displayedOpacity() const {
  if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
  // Climbs until a parent does not cascade. Integer division rounds down: 128 under a displayed
  // 128 gives 16384 / 255 = 64.
  return opacity_ * parent_->displayedOpacity() / 255;
}

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  markSceneChanged();
  // The arrival number is kept, so a node sent to another z and back returns to its old place
  // among its equals.
  if (parent_ != nullptr) parent_->sortIntoPlace(this);
}

void Node::setGlobalZOrder(float z) {
  changeShown(globalZ_, z);
  changeShown(globalZSet_, true);
}

float Node::effectiveGlobalZOrder() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n->globalZSet_) return n->globalZ_;
  }
  return 0;
}

// ---- Space ----

Affine Node::nodeToParent() const {
  // A field read below must be changed through changePlacement, or this map goes stale.
  if (toParentKnown_) return toParent_;
  const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  const Vec2 origin = placedByCorner_ ? position_ + pivot : position_;
  // Applied right to left: 100 x 50 content with anchor (0.5, 0.5), scale 2, no rotation and
  // position (200, 100) has pivot (50, 25); its corner (0, 0) goes to (-50, -25), (-100, -50),
  // then (100, 50).
  toParent_ = Affine::translation(origin.x, origin.y) * Affine::rotation(rotation_) *
              Affine::scaling(scaleX_, scaleY_) * Affine::translation(-pivot.x, -pivot.y);
  toParentKnown_ = true;
  return toParent_;
}

// Composed anew on each call, since a change to an ancestor clears only that ancestor's own cached
// map.
Affine Node::nodeToWorld() const {
  Affine m = nodeToParent();
  for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->nodeToParent() * m;
  return m;
}

Affine Node::worldToNode() const { return nodeToWorld().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNode().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 localPoint) const { return nodeToWorld().apply(localPoint); }

Rect Node::boundingBox() const {
  return nodeToParent().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- Running ----

void Node::onEnter() {
  // Set before the walk, so that a child added during it is entered by adopt; the list copied
  // below does not hold it.
  running_ = true;
  // A child added or removed by another child's onEnter must not upset the walk.
  std::vector<Node*> kids;
  for (const auto& c : children_) kids.push_back(c.get());
  for (Node* c : kids) {
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
}

void Node::onExit() {
  running_ = false;
  std::vector<Node*> kids;
  for (const auto& c : children_) kids.push_back(c.get());
  for (Node* c : kids) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
}

// ---- Actions ----

Action* Node::runAction(std::unique_ptr<Action> action) {
  return Engine::current().actions().run(*this, std::move(action));
}

void Node::stopAllActions() { Engine::current().actions().stopAll(*this); }

void Node::stopAction(Action* action) { Engine::current().actions().stop(*this, action); }

void Node::stopActionByTag(int tag) { Engine::current().actions().stopByTag(*this, tag); }

Action* Node::getActionByTag(int tag) const { return Engine::current().actions().findByTag(*this, tag); }

std::size_t Node::numberOfRunningActions() const { return Engine::current().actions().countFor(*this); }

// ---- Scheduled calls ----

void Node::scheduleOnce(std::string key, float delay, TimerCallback fn) {
  Engine::current().scheduler().scheduleOnce(*this, std::move(key), delay, std::move(fn));
}

void Node::schedule(std::string key, float interval, std::uint32_t repeat, float delay,
                    TimerCallback fn) {
  Engine::current().scheduler().schedule(*this, std::move(key), interval, repeat, delay,
                                         std::move(fn));
}

void Node::scheduleEveryFrame(std::string key, TimerCallback fn) {
  Engine::current().scheduler().scheduleEveryFrame(*this, std::move(key), std::move(fn));
}

void Node::unschedule(std::string_view key) { Engine::current().scheduler().unschedule(*this, key); }

void Node::unscheduleAll() { Engine::current().scheduler().unscheduleAll(*this); }

// A call stays pending while the node is not running; its time just stands still.
bool Node::isScheduled(std::string_view key) const {
  return Engine::current().scheduler().isScheduled(*this, key);
}

}  // namespace engine
