// When actions start, step and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using ActionTiming = EngineTest;

struct BoundaryCase {
  float seconds;
  int lastFrameRunning;  // the action ends during the frame after this one
};

class RunsAnAction : public EngineTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(RunsAnAction, FromStartUntilTheFrameInWhichItEnds) {
  Node* n = addNode();
  n->runAction(moveTo(GetParam().seconds, {120, 0}));
  EXPECT_EQ(n->numberOfRunningActions(), 1u);  // running from the moment it is started
  frames(static_cast<std::uint64_t>(GetParam().lastFrameRunning));
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  EXPECT_NE(n->position().x, 120);
  frames(1);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  // An exact comparison: the last step must land on the target itself, not on a sum of rounded
  // steps.
  EXPECT_EQ(n->position().x, 120);
}

// Most of these lengths have no exact float. 0.6f is stored slightly above 0.6, for instance, yet
// the action must end in frame 36 and not spill over into frame 37.
INSTANTIATE_TEST_SUITE_P(Durations, RunsAnAction,
                         ::testing::Values(BoundaryCase{0, 0}, BoundaryCase{0.0001f, 0},
                                           BoundaryCase{0.05f, 2}, BoundaryCase{0.2f, 11},
                                           BoundaryCase{0.6f, 35}, BoundaryCase{1.0f, 59},
                                           BoundaryCase{1.3f, 77}));

// Both delays run out in frame 30, and a comes first in the runner's order. The count that b's
// callback reads must already leave out a's finished action. The starting 99 would give away a
// callback that never ran.
TEST_F(ActionTiming, FinishedActionIsGoneBeforeLaterCallbacksOfTheSameFrameAsk) {
  Node* a = addNode();
  Node* b = addNode();
  a->runAction(delay(0.5f));
  std::size_t seen = 99;
  b->runAction(chain(delay(0.5f), call([&] { seen = a->numberOfRunningActions(); })));
  frames(30);
  EXPECT_EQ(seen, 0u);
}

TEST_F(ActionTiming, ZeroLengthStepsFireInOrderWithinOneFrame) {
  Node* n = addNode();
  std::vector<std::string> log;
  // The text is copied into the callback, which runs long after this lambda has returned. The log
  // is captured by reference and so must outlive the action.
  auto note = [&](std::string s) { return call([&log, s] { log.push_back(s); }); };
  n->runAction(chain(note("a"), place({5, 5}), note("b"), delay(0), note("c"), hide(),
                     fadeTo(0, 10), note("d")));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(n->position(), (Vec2{5, 5}));
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->opacity(), 10);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, StepsSharingAFrameFireAtTheirMoment) {
  Node* n = addNode();
  std::vector<std::pair<std::string, std::uint64_t>> log;
  auto note = [&](std::string s) {
    // While a callback runs, frameCount does not yet include the frame being played, so 1 is added
    // to number the first frame 1.
    return call([this, &log, s] { log.emplace_back(s, engine_.frameCount() + 1); });
  };
  // 0.01 and 0.015 both fall inside the first frame (0 to 0.0167), 0.5 in frame 30.
  n->runAction(chain(delay(0.01f), note("a"), delay(0.005f), note("b"), delay(0.485f), note("c"),
                     note("d")));
  frames(60);
  const std::vector<std::pair<std::string, std::uint64_t>> expected{
      {"a", 1}, {"b", 1}, {"c", 30}, {"d", 30}};
  EXPECT_EQ(log, expected);
}

TEST_F(ActionTiming, LoopsCarryLeftoverTimeAndDoNotDrift) {
  Node* n = addNode();
  int ticks = 0;
  // 0.025 s is a frame and a half: ticks fall on frames 2, 3, 5, 6, 8, ...
  n->runAction(forever(chain(delay(0.025f), call([&] { ++ticks; }))));
  frames(60);
  EXPECT_EQ(ticks, 40);
  // Frame 3600 is 60 s, or 2400 ticks of 0.025 s. Running one frame more leaves room for rounding
  // without adding a tick, because the next one is due at frame 3601.5.
  frames(3601 - 60);
  EXPECT_EQ(ticks, 2400);
}

// Three rounds of 30 frames end in frame 90. Each round has to take the position reached so far as
// its start, otherwise x would end at 10 and not at 30.
TEST_F(ActionTiming, RepeatPlaysTheBodyAgainFromWhereTheNodeIs) {
  Node* n = addNode();
  n->runAction(repeat(moveBy(0.5f, {10, 0}), 3));
  frames(89);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  frames(1);
  EXPECT_NEAR(n->position().x, 30, 1e-3f);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// The body must not run even once, though the action still needs a frame to be found finished and
// taken away.
TEST_F(ActionTiming, RepeatOfZeroRoundsEndsOnItsFirstFrame) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(repeat(call([&] { ++calls; }), 0));
  frames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// A body without length uses up no time, so leftover time cannot tell how many rounds are due. One
// round is played per frame: two calls after two frames, and a third call at most however many
// frames follow.
TEST_F(ActionTiming, RepeatOfAnInstantBodyPlaysOneRoundPerFrame) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(repeat(call([&] { ++calls; }), 3));
  frames(2);
  EXPECT_EQ(calls, 2);
  frames(5);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatCountReachesTheLargestUnsigned) {
  Node* n = addNode();
  int beats = 0;
  Action* a = n->runAction(repeat(chain(delay(0.1f), call([&] { ++beats; })), 4294967295u));
  // About 429 million seconds. At that size neighbouring floats lie 32 s apart, so the length has
  // to be kept in a wider type. Even the tiny excess in 0.1f would add up to some 6 s over this
  // many rounds, more than the tolerance allows.
  EXPECT_NEAR(a->duration(), 0.1 * 4294967295.0, 1.0);
  frames(600);
  EXPECT_EQ(beats, 100);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ForeverNeverEnds) {
  Node* n = addNode();
  n->runAction(forever(chain(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f))));
  frames(6000);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  EXPECT_NEAR(n->scaleX(), 1.0f, 1e-4f);  // 6000 frames = 250 whole beats
}

// The move ends in frame 30 and the fade in frame 60. The finished part must stay on its target
// while the whole keeps running.
TEST_F(ActionTiming, TogetherEndsWithItsLongestPart) {
  Node* n = addNode();
  n->runAction(together(moveTo(0.5f, {50, 0}), fadeTo(1.0f, 0)));
  frames(30);
  EXPECT_EQ(n->position().x, 50);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  frames(29);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(n->opacity(), 0);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// When the longer delay ends at 0.2 s, the shorter one has 0.1 s left over. The chain may pass on
// only the smaller remainder, so the call falls in frame 12 and not in frame 6.
TEST_F(ActionTiming, TogetherHandsTheShortestLeftoverToTheNextStep) {
  Node* n = addNode();
  int frameOfCall = -1;
  n->runAction(chain(together(delay(0.1f), delay(0.2f)),
                     call([&] { frameOfCall = static_cast<int>(engine_.frameCount()) + 1; })));
  frames(20);
  EXPECT_EQ(frameOfCall, 12);
}

TEST_F(ActionTiming, PlaceAndMoveByTogetherBothCount) {
  // A relative move adds to a placement made at the same moment.
  Node* n = addNode();
  // From y = -1000, adding 1000 gives 0. A move that wrote its own start plus its share, with the
  // start read before the placement, would end at y = 1000 instead.
  n->runAction(together(place({300, -1000}), ease(moveBy(0.3f, {0, 1000}), Easing::in(1))));
  frames(18);
  EXPECT_NEAR(n->position().x, 300, 1e-3f);
  EXPECT_NEAR(n->position().y, 0, 1e-2f);
}

TEST_F(ActionTiming, StopAllFromACallbackCancelsTheRestOfTheChain) {
  Node* n = addNode();
  bool after = false;
  // The first callback stops the very chain that is calling it. The runner therefore has to cope
  // with an action being cancelled in the middle of its own step, and must not go on to the next
  // link.
  n->runAction(chain(call([n] { n->stopAllActions(); }), call([&] { after = true; })));
  n->runAction(moveBy(1, {60, 0}));
  frames(10);
  EXPECT_FALSE(after);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  EXPECT_EQ(n->position().x, 0);  // the second action was stopped before its first step
}

TEST_F(ActionTiming, StopByTagLeavesTheOthers) {
  Node* n = addNode();
  // The tag is set while the test still owns the action, before runAction takes it over.
  auto tagged = [](std::unique_ptr<Action> a, int tag) {
    a->setTag(tag);
    return a;
  };
  n->runAction(tagged(moveBy(1, {60, 0}), 1));
  Action* fade = n->runAction(tagged(fadeTo(1, 0), 2));
  // No frame has been stepped yet, so the stopped move leaves x at 0. The fade goes on alone, and
  // 30 frames bring it from 255 to about 128.
  n->stopActionByTag(1);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  EXPECT_EQ(n->getActionByTag(1), nullptr);
  EXPECT_EQ(n->getActionByTag(2), fade);
  frames(30);
  EXPECT_EQ(n->position().x, 0);
  EXPECT_NEAR(n->opacity(), 128, 1);
  n->stopAction(fade);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionStartedByACallbackFirstStepsOnTheNextFrame) {
  Node* a = addNode();
  Node* b = addNode();  // later in the runner's order than a
  Node* c = addNode();
  c->runAction(delay(10));  // c's slot exists before a's call-back runs
  // The runner is in the middle of its pass when these two actions are added, and both nodes come
  // after a. Neither may be stepped in this frame, whether its slot is new, like b's, or already
  // there, like c's.
  a->runAction(call([&] {
    b->runAction(moveBy(1, {60, 0}));
    c->runAction(moveBy(1, {60, 0}));
  }));
  frames(1);
  EXPECT_EQ(b->position().x, 0);
  EXPECT_EQ(c->position().x, 0);
  frames(1);
  // 60 units in 60 frames is 1 per frame, so a value of 1 means exactly one step has been made.
  EXPECT_NEAR(b->position().x, 1, 1e-4f);
  EXPECT_NEAR(c->position().x, 1, 1e-4f);
}

// A node's place in the running order is fixed by its first action and outlives it. If an emptied
// slot were dropped, b would be heard before a in the second frame.
TEST_F(ActionTiming, NodesKeepTheOrderOfTheirFirstActionAfterTheirActionsRunOut) {
  Node* a = addNode();
  Node* b = addNode();
  std::vector<std::string> heard;
  a->runAction(call([&] { heard.push_back("a"); }));
  b->runAction(call([&] { heard.push_back("b"); }));
  frames(1);
  ASSERT_EQ(a->numberOfRunningActions(), 0u);
  // b starts again before a does; the frame still plays a's actions first.
  b->runAction(chain(delay(0.01f), call([&] { heard.push_back("b"); })));
  a->runAction(chain(delay(0.01f), call([&] { heard.push_back("a"); })));
  frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// Time outside the scene does not count, so the move needs its full 60 frames after the node is
// added. The pointer n stays valid because handing over the unique_ptr moves ownership, not the
// node.
TEST_F(ActionTiming, NodeOutsideTheRunningSceneWaits) {
  auto loose = std::make_unique<Node>();
  Node* n = loose.get();
  n->runAction(moveBy(1, {60, 0}));
  frames(30);
  EXPECT_EQ(n->position().x, 0);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  scene_->addChild(std::move(loose));
  frames(60);
  EXPECT_NEAR(n->position().x, 60, 1e-3f);
}

TEST_F(ActionTiming, PausedSceneManagerFreezesActions) {
  Node* n = addNode();
  n->runAction(moveBy(1, {60, 0}));
  frames(15);
  engine_.scenes().pause();
  frames(100);
  EXPECT_NEAR(n->position().x, 15, 1e-3f);
  engine_.scenes().resume();
  // 15 frames before the pause and 45 after it make up the whole second. The 100 frames in between
  // add nothing, and resuming must not make up for them.
  frames(45);
  EXPECT_NEAR(n->position().x, 60, 1e-3f);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ClonesRunIndependently) {
  // Never run itself, only cloned. After 60 frames a has finished both halves and is back at 1,
  // while b, started 30 frames later, is at its peak of 2. Shared progress would bring both to the
  // same scale.
  auto pulse = chain(scaleTo(0.5f, 2.0f), scaleTo(0.5f, 1.0f));
  Node* a = addNode();
  Node* b = addNode();
  a->runAction(pulse->clone());
  frames(30);
  b->runAction(pulse->clone());
  frames(30);
  EXPECT_NEAR(a->scaleX(), 1.0f, 1e-4f);
  EXPECT_NEAR(b->scaleX(), 2.0f, 1e-4f);
  EXPECT_NEAR(pulse->duration(), 1.0, 1e-6);
}

}  // namespace
}  // namespace engine
