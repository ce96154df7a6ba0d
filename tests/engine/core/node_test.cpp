/*
 * Checks the node tree: the order of children, entering and leaving the scene, lifetime, opacity,
 * global z, and the maps between a node's space and its parent's. Tests of pure state use a Node
 * on the stack that is in no scene, while those about time or lifetime attach nodes to the running
 * scene and step frames. Removal has two stages, leaving at once and dying at the end of the
 * frame, so destruction is checked only after a step. The closing tests cover Layer, which is
 * placed by its corner and not by its anchor.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/draw_order.h"
#include "engine/core/layer.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using NodeTest = EngineTest;

using Log = std::shared_ptr<std::vector<std::string>>;

// Records its enter, exit and destruction; the log is shared so it outlives the node.
struct Probe : Node {
  explicit Probe(Log log, std::string id = {}) : log_(std::move(log)), id_(std::move(id)) {}
  // This body runs before the base destructor releases the children, so a parent is logged before
  // its child: "destroyed p", then "destroyed kid".
  ~Probe() override { log_->push_back("destroyed " + id_); }
  void onEnter() override {
    // The base call comes first because it enters the children. Their lines therefore precede this
    // node's own: "enter leaf", then "enter branch". onExit keeps the same order.
    Node::onEnter();
    log_->push_back("enter " + id_);
  }
  void onExit() override {
    Node::onExit();
    log_->push_back("exit " + id_);
  }
  Log log_;
  std::string id_;
};

// Reads the stored order of the children, which is the sorted one. Tests number children by tag so
// that an order can be written as a list of ints.
std::vector<int> tagsOf(const Node& parent) {
  std::vector<int> tags;
  for (const auto& c : parent.children()) tags.push_back(c->tag());
  return tags;
}

// Positions that went through scaling or rotation carry float rounding, so they are compared
// within a thousandth and not exactly.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected) {
  expectNear(actual.origin, expected.origin);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// The values that other tests rely on without setting them: -1 stands for no tag, the anchor is
// the bottom-left corner, and opacity does not cascade.
TEST_F(NodeTest, DefaultsOfAPlainNode) {
  Node n;
  EXPECT_EQ(n.tag(), -1);
  EXPECT_EQ(n.anchor(), (Vec2{0, 0}));
  EXPECT_EQ(n.opacity(), 255);
  EXPECT_TRUE(n.isVisible());
  EXPECT_EQ(n.scaleX(), 1.0f);
  EXPECT_EQ(n.scaleY(), 1.0f);
  EXPECT_EQ(n.tint(), Color3::white());
  EXPECT_TRUE(n.name().empty());
  EXPECT_FALSE(n.isRunning());
  EXPECT_FALSE(n.cascadesOpacity());
}

// addChild takes the local z and then the tag. With z values 2, -1, 2, 0 for tags 1 to 4, the
// order is tag 2, tag 4, and then tags 1 and 3, which share z 2 and stay as they were added.
TEST_F(NodeTest, ChildrenSortByLocalZThenInsertion) {
  Node parent;
  parent.addChild(std::make_unique<Node>(), 2, 1);
  parent.addChild(std::make_unique<Node>(), -1, 2);
  parent.addChild(std::make_unique<Node>(), 2, 3);
  parent.addChild(std::make_unique<Node>(), 0, 4);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 1, 3}));

  // A change of z moves the child, but among equals it keeps the place of its first arrival.
  parent.getChildByTag(3)->setLocalZOrder(0);
  // Tag 3 joins tag 4 at z 0 and goes ahead of it, because it was added earlier; appending it
  // behind its new equals would give 2, 4, 3, 1. Tag 1 then goes ahead of both for the same
  // reason.
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 3, 4, 1}));
  parent.getChildByTag(1)->setLocalZOrder(0);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(NodeTest, RemovingAChildTakesThatOneAndKeepsTheOthersInOrder) {
  struct Case {
    int removed;
    std::vector<int> left;
  };
  // Each of the four places is removed once, so the first, the last and the inner ones are all
  // covered. All children share z 0, so only identity can tell them apart.
  const Case cases[] = {{1, {2, 3, 4}}, {2, {1, 3, 4}}, {3, {1, 2, 4}}, {4, {1, 2, 3}}};
  for (const Case& c : cases) {
    Node parent;
    for (int tag = 1; tag <= 4; ++tag) parent.addChild(std::make_unique<Node>(), 0, tag);
    Node* gone = parent.getChildByTag(c.removed);
    parent.removeChild(gone);
    EXPECT_EQ(tagsOf(parent), c.left) << "removed " << c.removed;
    // Reading the removed node is allowed here because it is not destroyed before the frame ends.
    EXPECT_EQ(gone->parent(), nullptr);
    // A child moved to a new z is taken out of its old place, not a neighbour.
    parent.getChildByTag(c.left[1])->setLocalZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{c.left[1], c.left[0], c.left[2]}));
    Engine::current().step();  // the removed child dies with the frame
  }
}

// Both children carry tag 7, and the one added first is returned. A lookup that finds nothing
// gives null.
TEST_F(NodeTest, LookupByTagAndNameFindsTheFirst) {
  Node parent;
  Node* a = parent.addChild(std::make_unique<Node>(), 0, 7);
  Node* b = parent.addChild(std::make_unique<Node>(), 0, 7);
  b->setName("bar");
  EXPECT_EQ(parent.getChildByTag(7), a);
  EXPECT_EQ(parent.getChildByName("bar"), b);
  EXPECT_EQ(parent.getChildByTag(8), nullptr);
  EXPECT_EQ(parent.getChildByName("baz"), nullptr);
  EXPECT_EQ(a->parent(), &parent);
}

TEST_F(NodeTest, RemovedNodeLeavesAtOnceAndDiesAtTheEndOfTheFrame) {
  auto log = std::make_shared<std::vector<std::string>>();
  auto* p = scene_->addChild(std::make_unique<Probe>(log, "p"));
  p->addChild(std::make_unique<Probe>(log, "kid"));
  ASSERT_TRUE(p->isRunning());
  // Drops the enter lines written while the two nodes joined the running scene, so that only the
  // effects of the removal are compared.
  log->clear();

  p->removeFromParent();
  EXPECT_EQ(scene_->children().size(), 0u);
  EXPECT_EQ(*log, (std::vector<std::string>{"exit kid", "exit p"}));
  log->clear();
  frames(1);
  EXPECT_EQ(*log, (std::vector<std::string>{"destroyed p", "destroyed kid"}));
}

TEST_F(NodeTest, NodeCanRemoveItselfFromItsOwnCallbacks) {
  Node* byAction = addNode();
  Node* byTimer = addNode();
  // The node is removed while its own chain is running, with a move still to come. The raw capture
  // works because the node outlives the callback, and the later step must not keep the action
  // alive.
  byAction->runAction(chain(call([byAction] { byAction->removeFromParent(); }), moveBy(1, {5, 5})));
  byTimer->scheduleOnce("bye", 0, [byTimer](float) {
    byTimer->removeFromParent();
    // Called from inside the very timer it clears, on a node that has already left the scene. Both
    // must be harmless to the pass in progress.
    byTimer->unscheduleAll();
  });
  frames(2);
  EXPECT_TRUE(scene_->children().empty());
  EXPECT_EQ(engine_.actions().totalCount(), 0u);
  EXPECT_EQ(engine_.scheduler().totalCount(), 0u);
}

TEST_F(NodeTest, DestroyedNodeTakesItsActionsTimersAndListenersAlong) {
  Node* n = addNode();
  // This action and the timer below have no end of their own, so their counts can reach zero only
  // through the node's death.
  n->runAction(forever(delay(1)));
  n->scheduleEveryFrame("tick", [](float) {});
  engine_.input().addTouchListener(*n);
  engine_.input().addKeyListener(*n);
  n->removeFromParent();
  EXPECT_EQ(engine_.input().listenerCount(), 2u);  // still there until the node dies
  frames(1);
  EXPECT_EQ(engine_.actions().totalCount(), 0u);
  EXPECT_EQ(engine_.scheduler().totalCount(), 0u);
  EXPECT_EQ(engine_.input().listenerCount(), 0u);
}

TEST_F(NodeTest, DetachedNodeCanBeReparentedWithItsActions) {
  Node* n = addNode();
  n->runAction(moveBy(1, {60, 0}));
  Node* other = addNode();
  // Unlike removal, detaching hands the ownership back, so the node does not die with the frame.
  // It lives as long as this pointer or its next parent does.
  std::unique_ptr<Node> owned = n->detachFromParent();
  ASSERT_EQ(owned.get(), n);
  EXPECT_FALSE(n->isRunning());
  frames(30);
  EXPECT_EQ(n->position(), (Vec2{0, 0}));  // paused while out of the scene
  other->addChild(std::move(owned));
  EXPECT_TRUE(n->isRunning());
  // The move kept all of its time while the node was out of the scene. 30 of its 60 frames run now
  // and give half of the 60 units.
  frames(30);
  expectNear(n->position(), {30, 0});
}

TEST_F(NodeTest, AddingToARunningParentEntersTheWholeSubtree) {
  auto log = std::make_shared<std::vector<std::string>>();
  auto branch = std::make_unique<Probe>(log, "branch");
  // The parent is not running yet, so the leaf only joins the tree and does not enter. The
  // returned pointer stays valid when the branch is moved into the scene, as the node itself does
  // not move.
  Probe* leaf = branch->addChild(std::make_unique<Probe>(log, "leaf"));
  EXPECT_FALSE(leaf->isRunning());
  scene_->addChild(std::move(branch));
  EXPECT_TRUE(leaf->isRunning());
  EXPECT_EQ(*log, (std::vector<std::string>{"enter leaf", "enter branch"}));
}

TEST_F(NodeTest, OpacityIsClampedAndCascadesOnlyWhenAsked) {
  Node parent;
  Node* child = parent.addChild(std::make_unique<Node>());
  parent.setOpacity(128);
  child->setOpacity(200);
  EXPECT_EQ(child->displayedOpacity(), 200);
  parent.setCascadeOpacity(true);
  // Integer arithmetic: 200 * 128 / 255 is 25600 / 255, which is 100. Before the cascade was
  // switched on, the parent's 128 had no effect on the child.
  EXPECT_EQ(child->displayedOpacity(), 200 * 128 / 255);
  child->setOpacity(300);
  EXPECT_EQ(child->opacity(), 255);
  child->setOpacity(-4);
  EXPECT_EQ(child->opacity(), 0);
}

TEST_F(NodeTest, GlobalZIsInheritedUntilANodeSetsItsOwn) {
  Node root;
  Node* a = root.addChild(std::make_unique<Node>());
  Node* b = a->addChild(std::make_unique<Node>());
  Node* c = b->addChild(std::make_unique<Node>());
  a->setGlobalZOrder(1);
  // A node's own value replaces the inherited one and is not added to it: c ends at -2, not -1. b
  // has none and takes the 1 from a.
  c->setGlobalZOrder(-2);
  EXPECT_EQ(root.effectiveGlobalZOrder(), 0);
  EXPECT_EQ(b->effectiveGlobalZOrder(), 1);
  EXPECT_EQ(c->effectiveGlobalZOrder(), -2);
}

TEST_F(NodeTest, DrawingOrderFollowsGlobalZThenTheTree) {
  Node root;
  Node* a = root.addChild(std::make_unique<Node>());
  Node* b = root.addChild(std::make_unique<Node>());
  Node* behind = a->addChild(std::make_unique<Node>(), -1);
  Node* c = b->addChild(std::make_unique<Node>());
  // A child with a negative z is drawn before its parent, so "behind" comes between the root and
  // a.
  EXPECT_EQ(listInDrawingOrder(root), (std::vector<Node*>{&root, behind, a, b, c}));
  a->setGlobalZOrder(1);
  c->setGlobalZOrder(-2);
  // a lifts its own subtree; nodes of one z keep the tree's order among them.
  EXPECT_EQ(listInDrawingOrder(root), (std::vector<Node*>{c, &root, b, behind, a}));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
  Node n;
  n.setContentSize({100, 50});
  n.setPosition(200, 100);
  expectNear(n.boundingBox(), {200, 100, 100, 50});
  n.setAnchor({0.5f, 0.5f});
  // The position marks the anchor, so half the size is taken off: 200 - 50 = 150 and 100 - 25 =
  // 75. With the scale below, the box is 200 by 25 and starts at 200 - 100 and 100 - 12.5. A
  // quarter turn swaps the sides to 50 by 100, which gives 175 and 50.
  expectNear(n.boundingBox(), {150, 75, 100, 50});
  n.setScale(2, 0.5f);
  expectNear(n.boundingBox(), {100, 87.5f, 200, 25});
  n.setScale(1);
  n.setRotation(90);
  expectNear(n.boundingBox(), {175, 50, 50, 100});
}

TEST_F(NodeTest, RotationTurnsClockwiseAroundTheAnchor) {
  Node n;
  n.setContentSize({10, 10});
  n.setAnchor({0, 0});
  n.setRotation(90);
  // The top-left corner (0, 10) swings clockwise to the right of the pivot.
  expectNear(n.nodeToParent().apply({0, 10}), {10, 0});
}

// The map is kept between frames: every setter it reads from must be seen by the next read.
TEST_F(NodeTest, EveryPlacementSetterMovesTheMapReadBeforeIt) {
  const std::vector<std::pair<const char*, void (*)(Node&)>> setters = {
      {"position", [](Node& n) { n.setPosition(7, 3); }},
      {"position x", [](Node& n) { n.setPositionX(7); }},
      {"position y", [](Node& n) { n.setPositionY(3); }},
      {"anchor", [](Node& n) { n.setAnchor({0, 1}); }},
      {"content size", [](Node& n) { n.setContentSize({40, 10}); }},
      {"scale", [](Node& n) { n.setScale(2); }},
      {"scale x", [](Node& n) { n.setScaleX(2); }},
      {"scale y", [](Node& n) { n.setScaleY(2); }},
      {"rotation", [](Node& n) { n.setRotation(30); }},
  };
  for (const auto& [name, set] : setters) {
    Node n;
    n.setContentSize({20, 20});
    n.setAnchor({0.5f, 0.5f});
    // This read makes the node build and keep its map, so a setter that fails to mark it stale is
    // caught below. The point lies off the anchor at (10, 10), since scaling or turning would not
    // move the anchor itself.
    const Vec2 before = n.nodeToParent().apply({1, 2});
    set(n);
    // The second node gets the same values before its map is first read, so its result cannot come
    // from a stale copy.
    Node fresh;
    fresh.setContentSize({20, 20});
    fresh.setAnchor({0.5f, 0.5f});
    set(fresh);
    const Vec2 after = n.nodeToParent().apply({1, 2});
    // Guards against a setter that changes nothing, for which the comparison below would pass
    // anyway. A change in one coordinate is enough, as with "position x".
    EXPECT_FALSE(after.x == before.x && after.y == before.y) << name;
    expectNear(after, fresh.nodeToParent().apply({1, 2}));
  }
}

TEST_F(NodeTest, ConversionsBetweenNestedSpacesRoundTrip) {
  Node root;
  Node* mid = root.addChild(std::make_unique<Node>());
  mid->setPosition(100, 50);
  mid->setScale(2);
  Node* leaf = mid->addChild(std::make_unique<Node>());
  leaf->setPosition(10, 10);
  leaf->setRotation(90);
  // The leaf's origin is at (10, 10) in mid, which doubles it and adds (100, 50): (120, 70). The
  // point (1, 0) is turned clockwise to (0, -1) and doubled to (0, -2), which gives (120, 68).
  expectNear(leaf->convertToWorldSpace({0, 0}), {120, 70});
  expectNear(leaf->convertToWorldSpace({1, 0}), {120, 68});
  const Vec2 world{333, 444};
  expectNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(world)), world);
}

struct LayerCase {
  Vec2 anchor;
  float sx, sy;
  Rect expected;
};

class LayerPlacement : public EngineTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerPlacement, CornerIsPlacedScaleTurnsAroundTheAnchor) {
  Layer layer;
  EXPECT_EQ(layer.contentSize(), (Size{1024, 768}));
  layer.setAnchor(GetParam().anchor);
  // The position is left at its default, so the corner starts at (0, 0) for every anchor. The
  // anchor matters only as the point that stays still while the scale is applied.
  layer.setScale(GetParam().sx, GetParam().sy);
  expectNear(layer.boundingBox(), GetParam().expected);
}

// In the last case the anchor is the top-left corner: the height halves to 384, the top stays at
// 768, and so the bottom rises to 384. In the third the width halves to 512 around the centre at
// 512, which leaves 256 on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerPlacement,
    ::testing::Values(LayerCase{{0.5f, 0.5f}, 1, 1, {0, 0, 1024, 768}},
                      LayerCase{{0.5f, 0.0f}, 1, 0.5f, {0, 0, 1024, 384}},   // keeps its bottom edge
                      LayerCase{{0.5f, 0.5f}, 0.5f, 1, {256, 0, 512, 768}},  // shrinks to the centre
                      LayerCase{{0.0f, 1.0f}, 1, 0.5f, {0, 384, 1024, 384}}));

TEST_F(NodeTest, LayerPositionMovesItsCornerWhateverTheAnchor) {
  Layer layer;
  layer.setAnchor({0.5f, 0});
  layer.setPosition(-500, 0);
  // A plain node would start half a width further left, at -500 - 512 = -1012. A layer's corner
  // lands on the position itself.
  expectNear(layer.boundingBox(), {-500, 0, 1024, 768});
}

}  // namespace
}  // namespace engine
