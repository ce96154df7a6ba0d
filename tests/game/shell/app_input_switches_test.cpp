// The input switches every screen offers, through the game's real input road.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input_dispatcher.h"
#include "game/shell/ScreenLayer.h"
#include "tests/game/harness/game_harness.h"

using game_test::GameHarness;

namespace {

class TestScreen : public ScreenLayer {
 public:
  TestScreen() {
    listenBackKey([this] { ++backs; });
    engine::TouchListener* touch = engine::Engine::current().input().addTouchListener(*this);
    touch->onBegan = [this](const engine::Touch&) { return ++touches, true; };
  }
  int backs = 0;
  int touches = 0;
};

class AppInputSwitches : public ::testing::Test {
 protected:
  AppInputSwitches() {
    auto scene = std::make_unique<engine::Scene>();
    screen = scene->addChild(std::make_unique<TestScreen>());
    other = scene->addChild(std::make_unique<TestScreen>());
    game.engine().scenes().runWithScene(std::move(scene));
  }
  void tapAndBack() {
    game.tap({512, 384});
    game.back();
  }

  GameHarness game;
  TestScreen* screen = nullptr;
  TestScreen* other = nullptr;
};

}  // namespace

TEST_F(AppInputSwitches, TouchDisableSilencesEveryScreenUntilTouchEnable) {
  screen->Touch_Disable();
  tapAndBack();
  EXPECT_EQ(screen->touches + other->touches, 0);
  EXPECT_EQ(screen->backs + other->backs, 0);
  EXPECT_FALSE(screen->backKeyListener()->isEnabled());
  EXPECT_TRUE(other->backKeyListener()->isEnabled());

  screen->Touch_Enable();
  tapAndBack();
  EXPECT_EQ(screen->backs, 1);
  EXPECT_EQ(other->backs, 1);
  EXPECT_EQ(other->touches, 1);  // drawn on top, claims first; the touch is not swallowed
  EXPECT_EQ(screen->touches, 1);
}

TEST_F(AppInputSwitches, DispatchOnAloneLeavesADisabledBackKeyOffUntilKeyBackON) {
  screen->Touch_Disable();
  game.engine().input().setDispatchEnabled(true);
  tapAndBack();
  EXPECT_EQ(screen->backs, 0);
  EXPECT_EQ(screen->touches, 1);

  screen->KeyBackON();
  EXPECT_TRUE(game.engine().input().isDispatchEnabled());
  game.back();
  EXPECT_EQ(screen->backs, 1);
}

TEST_F(AppInputSwitches, KeyBackONDoesNotTurnDispatchOn) {
  screen->Touch_Disable();
  screen->KeyBackON();
  EXPECT_FALSE(game.engine().input().isDispatchEnabled());
  game.back();
  EXPECT_EQ(screen->backs, 0);
}

TEST_F(AppInputSwitches, HoldingInputIgnoresTheFirstSecondOnly) {
  screen->holdInputFor(1.0f);
  game.advanceFrames(57);  // the tap and the key take the three frames up to 1.0 s
  tapAndBack();
  EXPECT_EQ(screen->touches, 0);
  EXPECT_EQ(screen->backs, 0);

  tapAndBack();
  EXPECT_EQ(screen->touches, 1);
  EXPECT_EQ(screen->backs, 1);
}

TEST_F(AppInputSwitches, AScreenWithoutBackKeyOnlySwitchesDispatch) {
  ScreenLayer plain;
  EXPECT_EQ(plain.backKeyListener(), nullptr);
  plain.Touch_Disable();
  EXPECT_FALSE(game.engine().input().isDispatchEnabled());
  plain.KeyBackON();
  plain.Touch_Enable();
  EXPECT_TRUE(game.engine().input().isDispatchEnabled());
}
