// The cost of one frame of actions and scheduled calls, as their number grows.
//
// Every node in the running scene runs an endless eased move-and-turn loop
// (a sequence inside a repeat-forever, so composition is on the path, not just
// a bare tween), and one node in ten also has a repeated scheduled call. A
// frame is Engine::step with no display: input, scheduler, actions. The
// per-frame figure at 10,000 actions is the headline; the 1k -> 100k range
// with a fitted complexity shows whether the cost grows linearly.
//
// Wall time on a shared machine wanders, so linearity was checked with
// callgrind's instruction counts on this scene: 340 instructions and about
// 10.5 first-level cache misses per action per frame at 1k, 10k and 100k alike
// (the churn case: about 675 per started-and-ended action at each size).
// The time per action still rises between 10k and 30k: each node with its
// actions takes about 880 bytes (resident size, 10k to 100k nodes), and past
// about 30k nodes a frame no longer fits in the shared last-level cache.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/node.h"

namespace {

using namespace engine;

std::unique_ptr<Action> busyLoop(int i) {
  const float seconds = 0.5f + static_cast<float>(i % 7) * 0.1f;
  return forever(chain(ease(moveBy(seconds, {40, 10}), Easing::inOut(2)),
                       rotateBy(seconds / 2, 90), moveBy(seconds, {-40, -10})));
}

// A running scene of `count` nodes, each running one action.
Scene* populate(Engine& engine, int count) {
  auto scene = std::make_unique<Scene>();
  Scene* raw = scene.get();
  engine.scenes().runWithScene(std::move(scene));
  engine.step();  // the scene enters
  int calls = 0;
  for (int i = 0; i < count; ++i) {
    Node* node = raw->addChild(std::make_unique<Node>());
    node->runAction(busyLoop(i));
    if (i % 10 == 0) {
      node->schedule("tick", 0.25f, kRepeatForever, 0, [&calls](float) { ++calls; });
    }
  }
  return raw;
}

void BM_ActionFrame(benchmark::State& state) {
  Engine& engine = Engine::reset();
  const int count = static_cast<int>(state.range(0));
  populate(engine, count);
  for (auto _ : state) {
    engine.step();
  }
  state.SetComplexityN(count);
  state.counters["actions"] = static_cast<double>(engine.actions().totalCount());
  state.counters["ns_per_action"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
  Engine::reset();
}
BENCHMARK(BM_ActionFrame)
    ->Arg(10000)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(30000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Starting and finishing actions (the churn of one-shot tweens), per frame.
void BM_ActionChurn(benchmark::State& state) {
  Engine& engine = Engine::reset();
  const int count = static_cast<int>(state.range(0));
  Scene* scene = populate(engine, 0);
  std::vector<Node*> nodes;
  for (int i = 0; i < count; ++i) nodes.push_back(scene->addChild(std::make_unique<Node>()));
  for (auto _ : state) {
    for (Node* node : nodes) node->runAction(fadeTo(1.0f / 60, 100));
    engine.step();
  }
  state.SetComplexityN(count);
  Engine::reset();
}
BENCHMARK(BM_ActionChurn)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
