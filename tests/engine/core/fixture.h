#pragma once
// A fresh engine per test, with one running scene and a virtual clock.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clocks.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/node.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(Engine::reset()), clock_(engine_) {
    auto scene = std::make_unique<Scene>();
    scene_ = scene.get();
    engine_.scenes().runWithScene(std::move(scene));
  }
  ~EngineTest() override { Engine::reset(); }

  /// A plain node added to the running scene.
  Node* addNode() { return scene_->addChild(std::make_unique<Node>()); }
  /// Steps n frames.
  void frames(std::uint64_t n) { clock_.advanceFrames(n); }

  Engine& engine_;
  VirtualClock clock_;
  Scene* scene_ = nullptr;
};

}  // namespace engine::testing
