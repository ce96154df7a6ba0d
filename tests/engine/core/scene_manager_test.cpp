/*
 * Exercises the stack of scenes: replacing, pushing, popping, ending, fading and pausing, and the
 * mapping between frame pixels and window coordinates. A change of scene takes effect inside the
 * call, while scenes that were dropped are destroyed when the frame ends, so enter and exit are
 * checked before a step and destruction after it. Actions and timers advance only in the running
 * scene while the manager is not paused. Positions of moving nodes therefore serve as clocks, with
 * 60 frames to the second.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using SceneManagerTest = EngineTest;

using Log = std::shared_ptr<std::vector<std::string>>;

// A scene that writes its life into a log shared so that it outlives the scene.
struct LoggedScene : Scene {
  LoggedScene(Log log, std::string id) : log_(std::move(log)), id_(std::move(id)) {}
  ~LoggedScene() override { log_->push_back(id_ + " destroyed"); }
  void onEnter() override {
    // The scene's own entering is finished before the line is written; onExit is built the same
    // way.
    Scene::onEnter();
    log_->push_back(id_ + " enter");
  }
  void onExit() override {
    Scene::onExit();
    log_->push_back(id_ + " exit");
  }
  Log log_;
  std::string id_;
};

TEST_F(SceneManagerTest, ReplaceSwitchesAtOnceAndDestroysTheOldSceneAtFrameEnd) {
  auto log = std::make_shared<std::vector<std::string>>();
  SceneManager& sm = engine_.scenes();
  sm.replaceScene(std::make_unique<LoggedScene>(log, "a"));
  auto b = std::make_unique<LoggedScene>(log, "b");
  // Taken before the move below, which leaves the unique pointer empty.
  Scene* bRaw = b.get();
  sm.replaceScene(std::move(b));
  EXPECT_EQ(sm.runningScene(), bRaw);
  EXPECT_EQ(sm.depth(), 1u);
  // The old scene exits before the new one enters, so the two do not run at the same time. "a" is
  // not yet destroyed at this point.
  EXPECT_EQ(*log, (std::vector<std::string>{"a enter", "a exit", "b enter"}));
  frames(1);
  EXPECT_EQ(log->back(), "a destroyed");
}

TEST_F(SceneManagerTest, ReplaceAllLeavesOnlyTheNewSceneAndNeverWakesTheOnesUnder) {
  auto log = std::make_shared<std::vector<std::string>>();
  SceneManager& sm = engine_.scenes();
  sm.replaceScene(std::make_unique<LoggedScene>(log, "under"));
  sm.pushScene(std::make_unique<LoggedScene>(log, "top"));
  auto next = std::make_unique<LoggedScene>(log, "next");
  Scene* nextRaw = next.get();
  // Popping down to the bottom and then replacing would enter "under" again for a moment. The log
  // below shows that it stays asleep and goes straight to destruction.
  sm.replaceAllScenes(std::move(next));
  EXPECT_EQ(sm.depth(), 1u);
  EXPECT_EQ(sm.runningScene(), nextRaw);
  EXPECT_EQ(*log, (std::vector<std::string>{"under enter", "under exit", "top enter", "top exit",
                                            "next enter"}));
  frames(1);
  // Counting checks that each scene dies exactly once without fixing which of the two goes first.
  EXPECT_EQ(std::count(log->begin(), log->end(), "under destroyed"), 1);
  EXPECT_EQ(std::count(log->begin(), log->end(), "top destroyed"), 1);
}

TEST_F(SceneManagerTest, SceneCanReplaceItselfFromItsOwnCallback) {
  Node* n = addNode();
  // The callback drops the scene that owns the node and the action being run. They must last until
  // the callback returns, and the rest of the chain must vanish with them, so that no action is
  // left after two frames.
  n->runAction(chain(call([this] { engine_.scenes().replaceScene(std::make_unique<Scene>()); }),
                     moveBy(1, {10, 0})));
  frames(2);
  EXPECT_NE(engine_.scenes().runningScene(), scene_);
  EXPECT_EQ(engine_.actions().totalCount(), 0u);
}

TEST_F(SceneManagerTest, PushedUnderSceneIsFrozenAndResumesOnPop) {
  Node* n = addNode();
  n->runAction(moveBy(1, {60, 0}));
  frames(30);
  engine_.scenes().pushScene(std::make_unique<Scene>());
  EXPECT_EQ(engine_.scenes().depth(), 2u);
  EXPECT_FALSE(n->isRunning());
  // A call scheduled right after the push waits under the pushed scene.
  bool called = false;
  // The delay is shorter than one frame, so this would be called on the next step if the node were
  // running. It waits out all 120 frames and is called on the first frame after the pop.
  n->scheduleOnce("after", 0.0001f, [&](float) { called = true; });
  frames(120);
  EXPECT_NEAR(n->position().x, 30, 1e-3f);
  EXPECT_FALSE(called);
  engine_.scenes().popScene();
  EXPECT_EQ(engine_.scenes().runningScene(), scene_);
  EXPECT_TRUE(n->isRunning());
  frames(1);
  EXPECT_TRUE(called);
  // The move had 30 of its 60 frames left. With the single frame above, these 29 use them up and
  // bring it from 30 to 60.
  frames(29);
  EXPECT_NEAR(n->position().x, 60, 1e-3f);
}

TEST_F(SceneManagerTest, PoppingTheLastSceneEnds) {
  engine_.scenes().popScene();
  EXPECT_TRUE(engine_.scenes().hasEnded());
  EXPECT_EQ(engine_.scenes().runningScene(), nullptr);
  // Once the manager has ended, a new scene is not taken in and there is still no running one.
  // Stepping the engine no longer counts frames either.
  engine_.scenes().replaceScene(std::make_unique<Scene>());
  EXPECT_EQ(engine_.scenes().runningScene(), nullptr);
  const auto before = engine_.frameCount();
  frames(5);
  EXPECT_EQ(engine_.frameCount(), before);
}

TEST_F(SceneManagerTest, EndStopsAndDestroysEveryScene) {
  auto log = std::make_shared<std::vector<std::string>>();
  engine_.scenes().pushScene(std::make_unique<LoggedScene>(log, "top"));
  engine_.scenes().end();
  EXPECT_TRUE(engine_.scenes().hasEnded());
  EXPECT_FALSE(scene_->isRunning());
  EXPECT_EQ(*log, (std::vector<std::string>{"top enter", "top exit"}));
  // Destroys the waiting scenes by hand. Up to here they are only stopped, which is why scene_
  // could still be read above.
  engine_.graveyard().clear();
  EXPECT_EQ(log->back(), "top destroyed");
}

TEST_F(SceneManagerTest, FadeRunsTheNewSceneAndShowsBothThroughBlack) {
  SceneManager& sm = engine_.scenes();
  auto incoming = std::make_unique<Scene>();
  Scene* in = incoming.get();
  Node* mover = in->addChild(std::make_unique<Node>());
  // The action is added while the scene is not running, so its second starts with the fade.
  mover->runAction(moveBy(1, {60, 0}));
  sm.replaceSceneWithFade(1.0f, std::move(incoming));
  EXPECT_EQ(sm.runningScene(), in);
  EXPECT_FALSE(scene_->isRunning());
  ASSERT_TRUE(sm.fade().has_value());
  EXPECT_TRUE(sm.isInputBlocked());

  frames(15);
  auto f = sm.fade();
  // 15 of 60 frames make a quarter. The first half of the fade darkens the old scene, so the
  // blackness is 0.25 * 2 = 0.5. At frame 45 the progress is 0.75, the new scene is shown, and the
  // blackness has come back down to 0.5.
  EXPECT_NEAR(f->progress, 0.25f, 1e-4f);
  EXPECT_EQ(f->shown, scene_);
  EXPECT_NEAR(f->blackness, 0.5f, 1e-4f);
  frames(30);
  f = sm.fade();
  EXPECT_EQ(f->shown, in);
  EXPECT_NEAR(f->blackness, 0.5f, 1e-4f);
  EXPECT_NEAR(mover->position().x, 45, 1e-3f);  // the new scene runs during the fade
  frames(15);
  EXPECT_FALSE(sm.fade().has_value());
  EXPECT_FALSE(sm.isInputBlocked());
}

TEST_F(SceneManagerTest, FadeBlocksInputUntilItEnds) {
  auto incoming = std::make_unique<Scene>();
  int touches = 0;
  TouchListener* l = engine_.input().addTouchListener(*incoming);
  l->onBegan = [&](const Touch&) {
    ++touches;
    return true;
  };
  int keys = 0;
  engine_.input().addKeyListener(*incoming)->onReleased = [&](int) { ++keys; };
  engine_.scenes().replaceSceneWithFade(0.5f, std::move(incoming));
  engine_.queueTouch(TouchPhase::Down, 0, {5, 5});
  engine_.queueTouch(TouchPhase::Up, 0, {5, 5});
  engine_.queueKeyRelease(4);
  // The fade lasts 30 frames. The first events arrive at its start and the next ones in frame 30,
  // its last, which still blocks. Neither are kept for later, so only those queued for frame 31
  // are counted.
  frames(29);
  engine_.queueTouch(TouchPhase::Down, 0, {5, 5});
  engine_.queueTouch(TouchPhase::Up, 0, {5, 5});
  engine_.queueKeyRelease(4);
  frames(1);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(keys, 0);
  engine_.queueTouch(TouchPhase::Down, 0, {5, 5});
  engine_.queueKeyRelease(4);
  frames(1);
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(keys, 1);
}

TEST_F(SceneManagerTest, PauseStopsTimeButNotInput) {
  Node* n = addNode();
  n->runAction(moveBy(1, {60, 0}));
  int touches = 0;
  engine_.input().addTouchListener(*n)->onBegan = [&](const Touch&) {
    ++touches;
    return false;
  };
  engine_.scenes().pause();
  engine_.queueTouch(TouchPhase::Down, 0, {1, 1});
  // Queued events are delivered by the step even under a pause. The move stands still for all ten
  // frames, so its position is compared exactly.
  frames(10);
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(n->position().x, 0);
}

// A pixel in a frame of the given size, with y growing downwards, and the window point it must map
// to, with y growing upwards.
struct FrameCase {
  Size frame;
  Vec2 pixel;
  Vec2 window;
};

class FrameToWindow : public EngineTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameToWindow, StretchesEachAxisAndFlipsY) {
  SceneManager& sm = engine_.scenes();
  sm.setFrameSize(GetParam().frame);
  const Vec2 w = sm.frameToWindow(GetParam().pixel);
  EXPECT_NEAR(w.x, GetParam().window.x, 1e-3f);
  EXPECT_NEAR(w.y, GetParam().window.y, 1e-3f);
  const Vec2 back = sm.windowToFrame(w);
  // The tolerance is ten times wider on the way back, because scaling up to a larger frame also
  // enlarges the rounding error.
  EXPECT_NEAR(back.x, GetParam().pixel.x, 1e-2f);
  EXPECT_NEAR(back.y, GetParam().pixel.y, 1e-2f);
  EXPECT_EQ(sm.windowSize(), (Size{1024, 768}));
}

// The window stays 1024 by 768 for every frame. For pixel (240, 108) of a 2400 by 1080 frame, x is
// 240 * 1024 / 2400 = 102.4 and y is 768 - 108 * 768 / 1080 = 691.2. The last case gives the same
// point from an upright frame, since its pixel also lies a tenth of the way along each axis.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameToWindow,
    ::testing::Values(FrameCase{{1024, 768}, {0, 0}, {0, 768}},
                      FrameCase{{2048, 1536}, {2048, 1536}, {1024, 0}},
                      FrameCase{{2048, 1536}, {1024, 768}, {512, 384}},
                      FrameCase{{2400, 1080}, {1200, 540}, {512, 384}},
                      FrameCase{{2400, 1080}, {240, 108}, {102.4f, 691.2f}},
                      FrameCase{{720, 1280}, {72, 128}, {102.4f, 691.2f}}));

TEST_F(SceneManagerTest, ViewScaleIsFramePerWindowOnEachAxis) {
  engine_.scenes().setFrameSize({2400, 1080});
  EXPECT_NEAR(engine_.scenes().viewScale().x, 2400 / 1024.0f, 1e-6f);
  EXPECT_NEAR(engine_.scenes().viewScale().y, 1080 / 768.0f, 1e-6f);
  // A size with a zero side is refused as a whole: the height of 100 is not taken either, and the
  // previous size stays.
  engine_.scenes().setFrameSize({0, 100});  // ignored
  EXPECT_EQ(engine_.scenes().frameSize(), (Size{2400, 1080}));
}

}  // namespace
}  // namespace engine
