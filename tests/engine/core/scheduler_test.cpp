/*
 * Pins down the exact frame on which timers are called, with the engine stepping 60 frames to the
 * second. A CallLog hands out callbacks that note the frame and the time passed to them, and the
 * tests compare these lists after stepping. Timers belong to a node and a key, and they count only
 * while that node is running and the scene manager is not paused. Scheduling takes the interval,
 * the number of extra calls and the delay, in that order.
 */
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/layer.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using SchedulerTest = EngineTest;

// Frame numbers (1-based) on which calls happen.
struct CallLog {
  std::vector<std::uint64_t> frames;
  std::vector<float> dts;
  // The callback keeps a pointer to this log and a reference to the engine, so the log must
  // outlive any timer that may still be called. The frame in progress is not yet counted while
  // timers run, hence the + 1: a call in the very first frame is noted as 1.
  TimerCallback recorder(Engine& e) {
    return [this, &e](float dt) {
      frames.push_back(e.frameCount() + 1);
      dts.push_back(dt);
    };
  }
};

struct OnceCase {
  float delay;
  std::uint64_t frame;
};

class OnceAfterDelay : public EngineTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OnceAfterDelay, FiresOnceOnTheDueFrame) {
  CallLog log;
  Node* n = addNode();
  n->scheduleOnce("once", GetParam().delay, log.recorder(engine_));
  EXPECT_TRUE(n->isScheduled("once"));
  // The 100 frames beyond the due one show that the call does not repeat.
  frames(GetParam().frame + 100);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{GetParam().frame}));
  EXPECT_FALSE(n->isScheduled("once"));
}

// Delays are rounded up to whole frames, with at least one: 0.01 s is 0.6 of a frame and is due on
// frame 1, as is a delay of 0. 0.3 s is exactly 18 frames and must not slip to 19 through float
// error.
INSTANTIATE_TEST_SUITE_P(Delays, OnceAfterDelay,
                         ::testing::Values(OnceCase{0, 1}, OnceCase{0.0001f, 1}, OnceCase{0.01f, 1},
                                           OnceCase{0.05f, 3}, OnceCase{0.3f, 18},
                                           OnceCase{1.0f, 60}, OnceCase{2.0f, 120}));

TEST_F(SchedulerTest, RepeatedTicksKeepToTheirGrid) {
  CallLog log;
  addNode()->schedule("tick", 0.6f, kRepeatForever, 0, log.recorder(engine_));
  frames(36 * 200);
  ASSERT_EQ(log.frames.size(), 200u);
  for (std::size_t k = 0; k < log.frames.size(); ++k) {
    // Tick k must fall on frame 36 * k, even the 200th on frame 7200. Rounding errors that added
    // up from tick to tick would show here.
    ASSERT_EQ(log.frames[k], 36 * (k + 1)) << "tick " << k + 1;
  }
  // A repeated call receives the time since the call before it, not the length of a frame.
  EXPECT_NEAR(log.dts[5], 0.6f, 1e-4f);
}

TEST_F(SchedulerTest, IntervalThatIsNotAWholeNumberOfFramesAveragesOut) {
  CallLog log;
  addNode()->schedule("tick", 0.04f, kRepeatForever, 0, log.recorder(engine_));  // 2.4 frames
  frames(600);
  // Calls are due at 2.4, 4.8, 7.2 frames and so on, and happen on frames 3, 5 and 8. The
  // overshoot is carried over, which makes 600 / 2.4 = 250 calls; restarting the count at each
  // call would give 200.
  EXPECT_EQ(log.frames.size(), 250u);
  EXPECT_EQ(log.frames.front(), 3u);
}

TEST_F(SchedulerTest, DelayThenRepeatCountExtraCalls) {
  CallLog log;
  Node* n = addNode();
  // The 4 counts the calls after the first, so there are five. The first comes when the delay is
  // over, on frame 6.
  n->schedule("drop", 0.1f, 4, 0.1f, log.recorder(engine_));
  frames(100);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{6, 12, 18, 24, 30}));
  EXPECT_FALSE(n->isScheduled("drop"));
}

TEST_F(SchedulerTest, ExplicitDelayComesBeforeTheFirstInterval) {
  CallLog log;
  // A delay that is given takes the place of the first interval: the first call is on frame 30,
  // not 60 or 90, and the next ones follow 60 frames apart.
  addNode()->schedule("late", 1.0f, 2, 0.5f, log.recorder(engine_));
  frames(300);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{30, 90, 150}));
}

TEST_F(SchedulerTest, IntervalShorterThanAFrameMeansEveryFrame) {
  CallLog log;
  // Over sixteen intervals fit into one frame, yet there is one call per frame and the others are
  // not made up for.
  addNode()->schedule("fast", 0.001f, kRepeatForever, 0, log.recorder(engine_));
  frames(10);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SchedulerTest, EveryFrameGetsTheFrameLength) {
  CallLog log;
  addNode()->scheduleEveryFrame("frame", log.recorder(engine_));
  frames(3);
  EXPECT_EQ(log.frames.size(), 3u);
  EXPECT_FLOAT_EQ(log.dts[1], static_cast<float>(kFrameSeconds));
}

TEST_F(SchedulerTest, SameKeyReplacesThePendingCall) {
  CallLog first, second;
  Node* n = addNode();
  n->scheduleOnce("enable", 1.0f, first.recorder(engine_));
  frames(30);
  // The new call counts from here: 30 + 60 = 90. The one it replaces would have come on frame 60
  // and is gone.
  n->scheduleOnce("enable", 1.0f, second.recorder(engine_));
  frames(200);
  EXPECT_TRUE(first.frames.empty());
  EXPECT_EQ(second.frames, (std::vector<std::uint64_t>{90}));
}

TEST_F(SchedulerTest, KeysArePerNode) {
  CallLog a, b;
  addNode()->scheduleOnce("same", 0.5f, a.recorder(engine_));
  addNode()->scheduleOnce("same", 0.5f, b.recorder(engine_));
  frames(40);
  EXPECT_EQ(a.frames.size(), 1u);
  EXPECT_EQ(b.frames.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleByKeyAndAll) {
  CallLog log;
  Node* n = addNode();
  n->schedule("a", 0.1f, kRepeatForever, 0, log.recorder(engine_));
  n->schedule("b", 0.1f, kRepeatForever, 0, log.recorder(engine_));
  n->unschedule("a");
  EXPECT_FALSE(n->isScheduled("a"));
  EXPECT_TRUE(n->isScheduled("b"));
  // Six frames are one interval, so the single call comes from "b" alone.
  frames(6);
  EXPECT_EQ(log.frames.size(), 1u);
  n->unscheduleAll();
  frames(60);
  EXPECT_EQ(log.frames.size(), 1u);
  EXPECT_EQ(engine_.scheduler().totalCount(), 0u);
}

TEST_F(SchedulerTest, CallCanSwapItsOwnScheduleFromInside) {
  // A slow tick that a check switches to a fast one, as a loading bar does.
  Node* n = addNode();
  CallLog ticks;
  TimerCallback tick = ticks.recorder(engine_);
  n->schedule("progress", 0.6f, kRepeatForever, 0, tick);
  // The check runs on frame 60 and removes itself and the slow tick while it is being called. The
  // slow tick ran on frame 36 and would have been next on 72; the fast one counts three frames at
  // a time from 60, giving 63, 66 and 69.
  n->schedule("check", 1.0f, kRepeatForever, 0, [&, n, tick](float) {
    n->unschedule("check");
    n->unschedule("progress");
    n->schedule("progress", 0.05f, kRepeatForever, 0, tick);
  });
  frames(60 + 9);
  EXPECT_EQ(ticks.frames, (std::vector<std::uint64_t>{36, 63, 66, 69}));
  EXPECT_FALSE(n->isScheduled("check"));
}

TEST_F(SchedulerTest, CallScheduledDuringThePassStartsCountingNextFrame) {
  Node* a = addNode();
  Node* b = addNode();
  CallLog log;
  // The inner call has no delay either, but it is added during the pass of frame 1 and so waits
  // for frame 2. Otherwise a callback that reschedules itself with no delay could keep one pass
  // going without end.
  a->scheduleOnce("spawn", 0, [&](float) { b->scheduleOnce("child", 0, log.recorder(engine_)); });
  frames(3);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{2}));
}

TEST_F(SchedulerTest, NodeOutOfTheRunningSceneWaitsAndResumesWithWhatWasLeft) {
  CallLog log;
  Node* n = addNode();
  n->scheduleOnce("later", 1.0f, log.recorder(engine_));
  frames(30);
  engine_.scenes().pushScene(std::make_unique<Scene>());
  EXPECT_FALSE(n->isRunning());
  frames(300);
  EXPECT_TRUE(log.frames.empty());
  engine_.scenes().popScene();
  // 30 of the 60 frames had passed before the push. The 300 frames underneath do not count, so the
  // call comes 30 frames after the pop, on frame 360.
  frames(40);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{360}));
}

TEST_F(SchedulerTest, PausedSceneManagerHoldsEveryCall) {
  CallLog log;
  addNode()->schedule("tick", 0.5f, kRepeatForever, 0, log.recorder(engine_));
  engine_.scenes().pause();
  frames(100);
  EXPECT_TRUE(log.frames.empty());
  engine_.scenes().resume();
  frames(30);
  // Frames are still counted during the pause, so the first tick falls on 100 + 30.
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{130}));
}

}  // namespace
}  // namespace engine
