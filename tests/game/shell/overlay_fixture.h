#pragma once
// A stand-in activity for the overlay tests: the real game on the harness,
// with one screen that hears the back key the way every activity does, counts
// the touches that reach it, and keeps something moving (an action and a
// repeated call) so a test can see whether the game is frozen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/layer.h"
#include "engine/render/bitmap.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/ScreenLayer.h"
#include "tests/game/harness/game_harness.h"

namespace overlay_test {

/// Where the exit popup's answers sit, in design points.
inline constexpr engine::Vec2 kPopupYes{955, 600};
inline constexpr engine::Vec2 kPopupNo{955, 450};
inline constexpr engine::Vec2 kPopupMore{955, 300};

class TestActivity : public ScreenLayer {
 public:
  static constexpr engine::Vec2 kWalkerStart{100, 100};
  static constexpr engine::Vec2 kWalkerEnd{700, 100};
  static constexpr float kWalkSeconds = 6.0f;

  TestActivity() {
    listenBackKey([this] { Exit_PopUp_Ad_View::openOn(*this); });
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

/// Puts a new TestActivity in its own scene as the running scene, forgets what the
/// first screen recorded, and returns it.
inline TestActivity* runTestActivity(game_test::GameHarness& h) {
  auto scene = std::make_unique<engine::Scene>();
  TestActivity* activity = scene->addChild(std::make_unique<TestActivity>());
  h.engine().scenes().replaceScene(std::move(scene));
  h.advanceFrames(1);
  h.clearRecords();
  return activity;
}

/// Draws the frame, writes it as `name`.png into $SALON_SCREENSHOT_DIR (the test's
/// temporary folder when unset) for a person to look at, and reads it back.
inline engine::Bitmap Screenshot(game_test::GameHarness& h, const std::string& name) {
  const char* dir = std::getenv("SALON_SCREENSHOT_DIR");
  const std::string path =
      (dir != nullptr && *dir != '\0' ? std::string(dir) + "/" : ::testing::TempDir()) + name +
      ".png";
  EXPECT_TRUE(h.screenshot(path)) << path;
  return engine::loadPng(path);
}

/// The frame pixel under a design point (the frame is 1024 x 768, rows top first).
inline engine::Pixel pixelAt(const engine::Bitmap& frame, engine::Vec2 design) {
  return frame.at(static_cast<int>(design.x), 767 - static_cast<int>(design.y));
}

/// How many times `file` was started as an effect.
inline long timesPlayed(const game_test::GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

/// The audio operations recorded so far, oldest first.
inline std::vector<std::string> audioOps(game_test::GameHarness& h) {
  std::vector<std::string> ops;
  for (const engine::AudioCall& call : h.audio().calls()) ops.push_back(call.op);
  return ops;
}

}  // namespace overlay_test
