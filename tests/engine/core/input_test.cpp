/*
 * Feeds touches and key releases straight into the engine's input dispatcher and checks who hears
 * them and in what order. Listeners append strings such as "low:began" to one log held by the
 * fixture, so a whole exchange is compared as a single vector. touchBegan offers the touch to
 * listeners one after another and collects those that claim it; touchMoved and touchEnded then go
 * to the claimants alone. The other tests cut into that path with the dispatch switch, timed
 * holds, cancelling, takeover, or removal from inside a handler. Frames are stepped only where a
 * hold must run out or a removed node must die.
 */
#include "engine/core/input_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layer.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class InputTest : public EngineTest {
 protected:
  InputDispatcher& input() { return engine_.input(); }

  // A listener that records every event under `name` and claims when `claims` says so.
  TouchListener* watch(TouchListener* l, const std::string& name, bool claims = true,
                       bool swallows = false) {
    // Each handler captures its own copy of the name, because the argument is gone by the time an
    // event arrives. A test that needs special behaviour calls watch first and then assigns over a
    // single handler, which leaves the others recording.
    l->onBegan = [this, name, claims](const Touch&) {
      log.push_back(name + ":began");
      return claims;
    };
    l->onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
    l->onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
    l->onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
    l->setSwallows(swallows);
    return l;
  }
  // One complete touch with a single small move: the default goes down at (10, 10), then moves to
  // and lifts at (11, 11). Only touchBegan is given the scene, since the later phases follow the
  // claim and not the tree.
  void tap(Vec2 p = {10, 10}) {
    input().touchBegan(scene_, p);
    input().touchMoved(p + Vec2{1, 1});
    input().touchEnded(p + Vec2{1, 1});
  }

  std::vector<std::string> log;
};

// Listeners are added in a scrambled order, so the order of registration cannot produce the
// expected result by luck. All of them decline, which keeps the touch travelling to the end of the
// list. Negative numbers come first in ascending order (-7, -3), then the node listeners from
// front to back, then 5. "lifted" beats "high" although its parent lies below "high", because its
// global z of 1 outranks the tree.
TEST_F(InputTest, OrderIsFixedNegativeThenTopMostNodeFirstThenTheRest) {
  Node* low = addNode();
  Node* high = addNode();
  Node* lifted = low->addChild(std::make_unique<Node>());
  lifted->setGlobalZOrder(1);
  watch(input().addTouchListener(5), "fixed5", false);
  watch(input().addTouchListener(*low), "low", false);
  watch(input().addTouchListener(*high), "high", false);
  watch(input().addTouchListener(*lifted), "lifted", false);
  watch(input().addTouchListener(-3), "fixed-3", false);
  watch(input().addTouchListener(-7), "fixed-7", false);
  input().touchBegan(scene_, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"fixed-7:began", "fixed-3:began", "lifted:began",
                                           "high:began", "low:began", "fixed5:began"}));
}

// Touches are offered in the reverse of drawing order: a child at z 1 is drawn over its parent and
// is asked before it, and a child at z -1 is drawn under the parent and is asked after it.
TEST_F(InputTest, NegativeLocalZIsBelowTheParent) {
  Node* parent = addNode();
  Node* under = parent->addChild(std::make_unique<Node>(), -1);
  Node* over = parent->addChild(std::make_unique<Node>(), 1);
  watch(input().addTouchListener(*under), "under", false);
  watch(input().addTouchListener(*parent), "parent", false);
  watch(input().addTouchListener(*over), "over", false);
  input().touchBegan(scene_, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"over:began", "parent:began", "under:began"}));
}

// The node added later lies on top, so "claims" is asked first. It claims without swallowing, so
// "declines" still gets its began, but its false return leaves it out of the move and the lift.
// The lift also releases the claim, which the last check reads.
TEST_F(InputTest, OnlyClaimantsHearTheRestOfTheTouch) {
  watch(input().addTouchListener(*addNode()), "declines", false);
  watch(input().addTouchListener(*addNode()), "claims", true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"claims:began", "declines:began", "claims:moved",
                                           "claims:ended"}));
  EXPECT_FALSE(input().isTouchClaimed());
}

TEST_F(InputTest, SwallowingClaimantHidesTheTouchFromThoseBelow) {
  watch(input().addTouchListener(*addNode()), "below", true);
  watch(input().addTouchListener(*addNode()), "sharer", true, false);
  // Both listeners underneath would claim if they were asked, so their silence comes from the
  // swallowing alone. A plain claim, as "sharer" makes, does not stop the touch, which shows in
  // the second round once top no longer swallows.
  TouchListener* top = watch(input().addTouchListener(*addNode()), "top", true, true);
  input().touchBegan(scene_, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));
  log.clear();
  input().touchEnded({0, 0});
  top->setSwallows(false);
  input().touchBegan(scene_, {0, 0});
  input().touchEnded({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"top:ended", "top:began", "sharer:began", "below:began",
                                           "top:ended", "sharer:ended", "below:ended"}));
}

TEST_F(InputTest, GlobalSwitchOffSilencesEveryoneIncludingClaimants) {
  watch(input().addTouchListener(*addNode()), "node");
  KeyListener* key = input().addKeyListener(*addNode());
  key->onReleased = [this](int) { log.push_back("key"); };
  input().touchBegan(scene_, {0, 0});
  // The finger is already down and claimed here. From now on the move, the lift, a whole further
  // tap and a key release are dropped, not queued for later.
  input().setDispatchEnabled(false);
  input().touchMoved({1, 1});
  input().touchEnded({1, 1});
  tap();
  input().keyReleased(scene_, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"node:began"}));
  // The claimant missed its lift, so switching back on gives it a cancelled before the next tap
  // starts. The key release lost in between is not replayed: the single "key" comes from the
  // release after this call.
  input().setDispatchEnabled(true);
  tap();
  input().keyReleased(scene_, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"node:began", "node:cancelled", "node:began",
                                           "node:moved", "node:ended", "key"}));
}

// A button pressed before the switch went off must not stay held down for good.
TEST_F(InputTest, FingerLiftedWhileSwitchIsOffCancelsTheClaimOnceItIsBackOn) {
  watch(input().addTouchListener(*addNode()), "kept");
  Node* leaving = addNode();
  watch(input().addTouchListener(*leaving), "removed");
  input().touchBegan(scene_, {0, 0});
  input().setDispatchEnabled(false);
  input().touchEnded({0, 0});
  // The claim of this listener is still waiting for its cancel. Forgetting the node drops that
  // debt, so "removed" gets no cancelled later, while "kept" does.
  input().forget(*leaving);
  input().setDispatchEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"removed:began", "kept:began"}));
  input().setDispatchEnabled(true);
  // Setting the switch to the state it already has must do nothing: the repeated off must not lose
  // the waiting cancel, and the repeated on must not send it twice.
  input().setDispatchEnabled(true);
  EXPECT_EQ(log, (std::vector<std::string>{"removed:began", "kept:began", "kept:cancelled"}));
}

TEST_F(InputTest, SwitchTurnedOffInsideBeganStopsTheRemainingListeners) {
  watch(input().addTouchListener(*addNode()), "below", true);
  TouchListener* top = input().addTouchListener(*addNode());
  // The switch has to be looked at between listeners and not just when a touch arrives: "below" is
  // next in line and would claim if it were asked.
  top->onBegan = [this](const Touch&) {
    log.push_back("top:began");
    input().setDispatchEnabled(false);
    return true;
  };
  input().touchBegan(scene_, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));
}

TEST_F(InputTest, DisabledListenerHearsNothing) {
  TouchListener* l = watch(input().addTouchListener(*addNode()), "l");
  input().touchBegan(scene_, {0, 0});
  // Disabling takes effect in the middle of a claimed touch. The lift brings neither an ended nor
  // a cancelled, and the following tap is not offered at all.
  l->setEnabled(false);
  input().touchEnded({0, 0});
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"l:began"}));
}

TEST_F(InputTest, ListenersOfAPushedUnderSceneWaitForItToReturn) {
  watch(input().addTouchListener(*addNode()), "under");
  engine_.scenes().pushScene(std::make_unique<Scene>());
  Scene* top = engine_.scenes().runningScene();
  // The touch is given to the pushed scene, while the listener's node sits in the scene
  // underneath, which is not running. The listener stays registered all the while and hears the
  // tap after the pop without being added again.
  input().touchBegan(top, {0, 0});
  input().touchEnded({0, 0});
  EXPECT_TRUE(log.empty());
  engine_.scenes().popScene();
  tap();
  EXPECT_EQ(log.front(), "under:began");
}

TEST_F(InputTest, ListenerCanTakeOverAClaimedTouchAndCancelTheOthers) {
  // A scroll area over a button: the button swallows, the scroll area is asked first.
  Node* scroll = addNode();
  Node* button = scroll->addChild(std::make_unique<Node>());
  TouchListener* scrollListener = watch(input().addTouchListener(*scroll), "scroll");
  // Without this the button, drawn over its parent, would be asked first and would swallow the
  // touch before the scroll area could claim it.
  scrollListener->setAskedBeforeDescendants(true);
  watch(input().addTouchListener(*button), "button", true, true);
  scrollListener->onMoved = [this, scrollListener](const Touch& t) {
    log.push_back("scroll:moved");
    // The distance is measured from where the finger went down, not from the last move. At x = 101
    // it is 1 and nothing happens; at x = 130 it is 30 and the takeover runs. This handler is
    // called before the button's, so the button gets cancelled in place of that second move. At x
    // = 160 the takeover is asked for again and has nobody left to cancel.
    if (t.location.distanceTo(t.start) > 10) input().takeOverTouch(scrollListener);
  };
  input().touchBegan(scene_, {100, 100});
  input().touchMoved({101, 100});
  input().touchMoved({130, 100});
  input().touchMoved({160, 100});
  input().touchEnded({160, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"scroll:began", "button:began", "scroll:moved",
                                           "button:moved", "scroll:moved", "button:cancelled",
                                           "scroll:moved", "scroll:ended"}));
}

TEST_F(InputTest, TouchCarriesStartAndPreviousLocations) {
  TouchListener* l = input().addTouchListener(*addNode());
  std::vector<Touch> seen;
  l->onBegan = [&](const Touch& t) {
    seen.push_back(t);
    return true;
  };
  l->onMoved = [&](const Touch& t) { seen.push_back(t); };
  input().touchBegan(scene_, {1, 2});
  input().touchMoved({3, 4});
  input().touchMoved({5, 6});
  // Stops the test if an event is missing, since the checks below read index 2. The entries are
  // the down and two moves: previous follows the last reported point, (3, 4), while start stays at
  // (1, 2).
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].location, (Vec2{5, 6}));
  EXPECT_EQ(seen[2].previous, (Vec2{3, 4}));
  EXPECT_EQ(seen[2].start, (Vec2{1, 2}));
}

TEST_F(InputTest, HandlerMayRemoveItsOwnNodeOrListener) {
  Node* n = addNode();
  TouchListener* l = input().addTouchListener(*n);
  // The raw pointer stays good inside the handler, because a removed node lives until the frame
  // ends. The dispatcher must cope with its list changing while it walks it, here through a node
  // and below through a direct removeListener.
  l->onBegan = [n](const Touch&) {
    n->removeFromParent();
    return true;
  };
  TouchListener* fixed = input().addTouchListener(1);
  fixed->onBegan = [this, fixed](const Touch&) {
    input().removeListener(fixed);
    return true;
  };
  input().touchBegan(scene_, {0, 0});
  input().touchEnded({0, 0});
  // The node's listener goes away with the node, so the count reaches zero only after this frame.
  // The fixed one belongs to no node and went when it removed itself, which also proves that it
  // was asked.
  frames(1);
  EXPECT_EQ(input().listenerCount(), 0u);
}

TEST_F(InputTest, AnyKeyReleaseReachesEveryRunningKeyListener) {
  std::vector<int> codes;
  KeyListener* a = input().addKeyListener(*addNode());
  KeyListener* b = input().addKeyListener(-1);
  a->onReleased = [&](int code) { codes.push_back(code); };
  // Multiplying by ten marks which listener spoke. For key 4 the fixed -1 listener comes before
  // the node's, giving 40 and then 4; for key 7 only the fixed one is still enabled, giving 70.
  b->onReleased = [&](int code) { codes.push_back(code * 10); };
  input().keyReleased(scene_, 4);
  a->setEnabled(false);
  input().keyReleased(scene_, 7);
  EXPECT_EQ(codes, (std::vector<int>{40, 4, 70}));
}

TEST_F(InputTest, CancellingTheTouchTellsItsClaimantsAndItsLiftReachesNoOne) {
  Node* under = addNode();
  watch(input().addTouchListener(*under), "under");
  input().touchBegan(scene_, {10, 10});
  input().touchMoved({12, 12});
  // Claimants are told at once, and the rest of this finger's life is dropped: the move and the
  // lift that follow find no claimant.
  input().cancelTouch();
  input().touchMoved({14, 14});
  input().touchEnded({14, 14});
  input().cancelTouch();  // the finger is up: nothing is left to take
  EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:moved", "under:cancelled"}));
}

TEST_F(InputTest, TouchCancelledWhileBeingClaimedIsClaimedByNoOne) {
  Node* below = addNode();
  Node* above = addNode();
  watch(input().addTouchListener(*below), "below");
  TouchListener* opener = watch(input().addTouchListener(*above), "above");
  opener->onBegan = [this](const Touch&) {
    log.push_back("above:began");
    input().cancelTouch();  // as a popup opened by the touch itself does
    // This true comes after the touch was cancelled, so it must not count as a claim. "above"
    // therefore gets neither a cancelled nor an ended, and "below" is not asked.
    return true;
  };
  input().touchBegan(scene_, {10, 10});
  input().touchEnded({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"above:began"}));
}

TEST_F(InputTest, CancellingInsideTheLiftChangesNothing) {
  TouchListener* l = watch(input().addTouchListener(*addNode()), "l");
  l->onEnded = [this](const Touch&) {
    log.push_back("l:ended");
    // The lift is already being delivered, so the touch is over for this claimant and no cancelled
    // may follow the ended.
    input().cancelTouch();
  };
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"l:began", "l:moved", "l:ended"}));
}

// A hold counts stepped frames itself, so pausing the scene manager (as a popup
// does) cannot keep the game deaf.
TEST_F(InputTest, AHoldEndsOnTimeEvenWhileTheSceneManagerIsPaused) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    // Half a second is 30 frames, so dispatch is still off after 29 and back on after the next
    // one, in both passes of the loop.
    input().holdFor(0.5);
    if (paused) engine_.scenes().pause();
    frames(29);
    EXPECT_FALSE(input().isDispatchEnabled());
    frames(1);
    EXPECT_TRUE(input().isDispatchEnabled());
    EXPECT_FALSE(input().isHolding());
    engine_.scenes().resume();
  }
}

TEST_F(InputTest, ANewHoldReplacesThePendingOneAndHandSwitchingLeavesItRunning) {
  input().holdFor(1.0);
  frames(6);
  input().holdFor(0.2);  // the later hold decides: 12 frames from now, not 54
  // Switching by hand neither drops nor restarts the hold. It still ends 12 frames after it was
  // asked for and turns dispatch on, although the last call by hand turned it off.
  input().setDispatchEnabled(true);
  input().setDispatchEnabled(false);
  frames(11);
  EXPECT_FALSE(input().isDispatchEnabled());
  frames(1);
  EXPECT_TRUE(input().isDispatchEnabled());
  // Runs past the point where the replaced hold would have ended, 42 frames further on, to show
  // that nothing changes there.
  frames(60);
  EXPECT_TRUE(input().isDispatchEnabled());
}

}  // namespace
}  // namespace engine
