/*
 * Drives the main loop and the two clocks that step it. Touches and key releases are queued from
 * outside and wait for the next frame, which handles input, then scheduled calls, then actions,
 * and draws last. The tests record what they hear in logs or counters and compare the whole
 * sequence. The loop tests use the fixture's running scene. The clock tests have no fixture, so
 * they reset the engine themselves at both ends to leave nothing behind for the next test.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/app.h"
#include "engine/core/clocks.h"
#include "engine/core/display.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using MainLoop = EngineTest;

// Notes each request to draw and whether a scene was running at the time. The log belongs to the
// test and must outlive the display.
struct RecordingDisplay : Display {
  explicit RecordingDisplay(std::vector<std::string>* log) : log_(log) {}
  void drawFrame(const SceneManager& scenes) override {
    log_->push_back(scenes.runningScene() != nullptr ? "draw" : "draw nothing");
  }
  std::vector<std::string>* log_;
};

// Notes the life-cycle calls in order. The value of answer is what onLaunched returns, and so what
// launch should report.
struct RecordingApp : App {
  bool onLaunched() override {
    log.push_back("launched");
    return answer;
  }
  void onEnterBackground() override { log.push_back("background"); }
  void onEnterForeground() override { log.push_back("foreground"); }
  std::vector<std::string> log;
  bool answer = true;
};

TEST_F(MainLoop, FrameRunsInputThenCallsThenActionsThenDraws) {
  std::vector<std::string> log;
  RecordingDisplay display(&log);
  // The engine now holds the address of a local, so no frame may be stepped once the test body has
  // returned.
  engine_.services().display = &display;
  Node* n = addNode();
  n->runAction(call([&] { log.push_back("action"); }));
  // A delay of 0 is due in the very next frame, which lets the call be compared with the action of
  // that same frame.
  n->scheduleOnce("call", 0, [&](float) { log.push_back("scheduled"); });
  engine_.input().addTouchListener(*n)->onBegan = [&](const Touch&) {
    log.push_back("touch");
    return false;
  };
  engine_.queueTouch(TouchPhase::Down, 1, {0, 0});
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"touch", "scheduled", "action", "draw"}));
  EXPECT_EQ(engine_.frameCount(), 1u);
  EXPECT_NEAR(engine_.seconds(), kFrameSeconds, 1e-12);
}

// The frame has twice the scene's size, and its y runs down while the scene's runs up. Pixel (0,
// 0) at the top left therefore becomes (0, 768), and (2048, 1536) at the bottom right becomes
// (1024, 0).
TEST_F(MainLoop, QueuedTouchesAreConvertedFromFramePixels) {
  engine_.scenes().setFrameSize({2048, 1536});
  std::vector<Vec2> seen;
  TouchListener* l = engine_.input().addTouchListener(*addNode());
  l->onBegan = [&](const Touch& t) {
    seen.push_back(t.location);
    return true;
  };
  l->onEnded = [&](const Touch& t) { seen.push_back(t.location); };
  engine_.queueTouch(TouchPhase::Down, 3, {0, 0});
  engine_.queueTouch(TouchPhase::Up, 3, {2048, 1536});
  frames(1);
  EXPECT_EQ(seen, (std::vector<Vec2>{{0, 768}, {1024, 0}}));
}

// While finger 1 is down, the press, move and release of finger 2 are dropped. The cancel of
// finger 1 frees the slot, so the last press of finger 2 counts as a new touch. Seven queued
// events thus give four calls.
TEST_F(MainLoop, OnlyTheFirstFingerIsFollowed) {
  std::vector<std::string> log;
  TouchListener* l = engine_.input().addTouchListener(*addNode());
  l->onBegan = [&](const Touch&) {
    log.push_back("began");
    return true;
  };
  l->onMoved = [&](const Touch&) { log.push_back("moved"); };
  l->onEnded = [&](const Touch&) { log.push_back("ended"); };
  l->onCancelled = [&](const Touch&) { log.push_back("cancelled"); };
  engine_.queueTouch(TouchPhase::Down, 1, {10, 10});
  engine_.queueTouch(TouchPhase::Down, 2, {20, 20});
  engine_.queueTouch(TouchPhase::Move, 2, {25, 25});
  engine_.queueTouch(TouchPhase::Up, 2, {25, 25});
  engine_.queueTouch(TouchPhase::Move, 1, {12, 12});
  engine_.queueTouch(TouchPhase::Cancel, 1, {12, 12});
  engine_.queueTouch(TouchPhase::Down, 2, {30, 30});
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "cancelled", "began"}));
}

TEST_F(MainLoop, KeyReleaseIsDeliveredOnTheNextStep) {
  int released = -1;
  engine_.input().addKeyListener(*addNode())->onReleased = [&](int code) { released = code; };
  engine_.queueKeyRelease(27);
  // Queuing alone must not call the listener, so the starting -1 is still there until a frame is
  // stepped.
  EXPECT_EQ(released, -1);
  frames(1);
  EXPECT_EQ(released, 27);
}

TEST_F(MainLoop, BackgroundStopsTheLoopUntilForeground) {
  RecordingApp app;
  EXPECT_TRUE(engine_.launch(app));
  // launch passes on the app's answer, and the app stays registered even when that answer is
  // false.
  app.answer = false;
  EXPECT_FALSE(engine_.launch(app));
  EXPECT_EQ(engine_.app(), &app);
  int ticks = 0;
  addNode()->scheduleEveryFrame("tick", [&](float) { ++ticks; });
  frames(3);
  engine_.enterBackground();
  engine_.enterBackground();  // reported once
  // These frames are asked for but not run: neither the scheduled call nor frameCount moves until
  // the engine is back in the foreground.
  frames(50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(engine_.frameCount(), 3u);
  engine_.enterForeground();
  frames(2);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(app.log,
            (std::vector<std::string>{"launched", "launched", "background", "foreground"}));
}

TEST_F(MainLoop, DisplayIsNotAskedAfterTheEnd) {
  std::vector<std::string> log;
  RecordingDisplay display(&log);
  engine_.services().display = &display;
  frames(2);
  engine_.scenes().end();
  frames(2);
  // One line for each of the two frames before the end. The two frames after it must add none, not
  // even a "draw nothing".
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MainLoop, ResetGivesAFreshContextAndDestroysTheOldScenes) {
  bool destroyed = false;
  struct Marker : Node {
    explicit Marker(bool* flag) : flag_(flag) {}
    ~Marker() override { *flag_ = true; }
    bool* flag_;
  };
  // The endless action gives the old context something to leave behind, so a count of 0 after the
  // reset means it was cleared and had not simply run out.
  scene_->addChild(std::make_unique<Marker>(&destroyed))->runAction(forever(delay(1)));
  // From here on scene_ points into the old context, so the test uses only fresh.
  Engine& fresh = Engine::reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(&Engine::current(), &fresh);
  EXPECT_EQ(fresh.scenes().runningScene(), nullptr);
  EXPECT_EQ(fresh.actions().totalCount(), 0u);
  EXPECT_EQ(fresh.frameCount(), 0u);
}

TEST(VirtualClock, AdvancesWholeFrames) {
  Engine& e = Engine::reset();
  VirtualClock clock(e);
  clock.advanceSeconds(1.0);
  EXPECT_EQ(e.frameCount(), 60u);
  // 0.02 s is 1.2 frames, which rounds to one.
  clock.advanceSeconds(0.02);  // nearest whole frame
  EXPECT_EQ(e.frameCount(), 61u);
  clock.advanceFrames(4);
  EXPECT_EQ(e.frameCount(), 65u);
  Engine::reset();
}

TEST(WallClock, RunsTheFramesRealTimeSaysAreDue) {
  Engine& e = Engine::reset();
  using namespace std::chrono;
  WallClock::TimePoint now{};
  // The clock reads time through this callback, so the test moves time on by changing now and
  // never has to sleep.
  WallClock clock(e, [&] { return now; });
  EXPECT_EQ(clock.pump(), 0);
  EXPECT_GT(clock.untilNextFrame(), nanoseconds(0));
  now += milliseconds(50);  // three frames of 16.7 ms
  EXPECT_EQ(clock.pump(), 3);
  EXPECT_EQ(clock.pump(), 0);
  now += milliseconds(17);
  EXPECT_EQ(clock.pump(), 1);
  // Ten seconds would be 600 frames. One pump runs no more than kMaxCatchUp of them and drops the
  // rest, which is why the next pump finds nothing due.
  now += seconds(10);  // a stall: catch up a little, then start afresh
  EXPECT_EQ(clock.pump(), WallClock::kMaxCatchUp);
  EXPECT_EQ(clock.pump(), 0);
  EXPECT_EQ(e.frameCount(), static_cast<std::uint64_t>(4 + WallClock::kMaxCatchUp));
  Engine::reset();
}

// Only the 20 ms after the return may count, enough for one frame. If the 30 s were kept, the last
// pump would run a full catch-up instead.
TEST(WallClock, DropsTheTimeSpentInTheBackground) {
  Engine& e = Engine::reset();
  using namespace std::chrono;
  WallClock::TimePoint now{};
  WallClock clock(e, [&] { return now; });
  e.enterBackground();
  now += seconds(30);
  EXPECT_EQ(clock.pump(), 0);
  e.enterForeground();
  now += milliseconds(20);
  EXPECT_EQ(clock.pump(), 1);
  Engine::reset();
}

}  // namespace
}  // namespace engine
