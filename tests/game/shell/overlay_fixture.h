#pragma once
// A stand-in activity for the overlay tests: the real game on the harness,
// with one screen that hears the back key the way every activity does, counts
// the touches that reach it, and keeps something moving (an action and a
// repeated call) so a test can see whether the game is frozen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Screen_Layer.h"
#include "tests/game/harness/game_harness.h"

namespace overlay_test {

class Test_Activity : public Screen_Layer {
 public:
  static constexpr engine::Vec2 kWalkerStart{100, 100};
  static constexpr engine::Vec2 kWalkerEnd{700, 100};
  static constexpr float kWalkSeconds = 6.0f;

  Test_Activity() {
    Listen_Back_Key([this] { Exit_PopUp_Ad_View::Open_On(*this); });
    engine::TouchListener* probe = engine::Engine::current().input().addTouchListener(*this);
    probe->onBegan = [this](const engine::Touch& touch) {
      touchesHeard.push_back(touch.location);
      return true;
    };
    walker = addChild(engine::Sprite::create("CloseNormal.png"));
    walker->setPosition(kWalkerStart);
    walker->runAction(engine::moveTo(kWalkSeconds, kWalkerEnd));
    schedule("Tick", 0.5f, engine::kRepeatForever, 0, [this](float) { ++ticks; });
  }

  engine::Sprite* walker = nullptr;
  int ticks = 0;
  std::vector<engine::Vec2> touchesHeard;
};

/// Puts a new Test_Activity in its own scene as the running scene, forgets what the
/// first screen recorded, and returns it.
inline Test_Activity* Run_Test_Activity(game_test::GameHarness& h) {
  auto scene = std::make_unique<engine::Scene>();
  Test_Activity* activity = scene->addChild(std::make_unique<Test_Activity>());
  h.engine().scenes().replaceScene(std::move(scene));
  h.advanceFrames(1);
  h.clearRecords();
  return activity;
}

/// How many times `file` was started as an effect.
inline long Times_Played(const game_test::GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

/// The audio operations recorded so far, oldest first.
inline std::vector<std::string> Audio_Ops(game_test::GameHarness& h) {
  std::vector<std::string> ops;
  for (const engine::AudioCall& call : h.audio().calls()) ops.push_back(call.op);
  return ops;
}

}  // namespace overlay_test
