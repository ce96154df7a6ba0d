// The cost of the UI widgets in a frame like the nail painting scene's: a
// main panel of 5 buttons and a side panel of 48 in two clipped scroll views
// (the side items beyond the first ten parked far off screen, as the game
// does), over a full-window background.
//
// BM_PaintPanels is one frame drawn (the clip masks of both views included);
// BM_TapThroughPanels is one tap (down and up, two frames with no display)
// through the dispatcher, which orders every listener by drawing order on
// each touch.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/services/files.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace {

using namespace engine;

void writePicture(const std::filesystem::path& path, int w, int h, Pixel colour) {
  Bitmap b(w, h);
  b.mutView().fill(colour);
  savePng(path.string(), b.view());
}

struct Panels {
  Files files;
  Scene* scene = nullptr;

  explicit Panels(Engine& engine) {
    const auto dir = std::filesystem::temp_directory_path() / "salon-ui-bench";
    std::filesystem::create_directories(dir);
    writePicture(dir / "bg.png", 1024, 768, 0xff406080u);
    writePicture(dir / "thumb.png", 150, 110, 0xffe0a0c0u);
    files.setAssetSearchPath({dir.string()});
    engine.services().files = &files;
    sharedTextureCache().dropAll();

    auto owned = std::make_unique<Scene>();
    scene = owned.get();
    engine.scenes().runWithScene(std::move(owned));
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    layer->addChild(Sprite::create("bg.png"))->setPosition(512, 384);
    addPanel(*layer, {25, 85}, {165, 600}, 5, 5);
    addPanel(*layer, {190, 125}, {165, 520}, 48, 10);
    engine.step();
    std::filesystem::remove_all(dir);  // the pictures are in the cache by now
  }

  static void addPanel(Layer& layer, Vec2 at, Size view, int count, int shown) {
    ScrollView* scroll = layer.addChild(ScrollView::create(view));
    scroll->setPosition(at);
    scroll->setScrollBarEnabled(false);
    scroll->setBounceEnabled(true);
    for (int n = 1; n <= count; ++n) {
      Button* b = scroll->addChild(Button::create("thumb.png"));
      b->setTag(n);
      b->addTouchEventListener([](Button*, TouchEventType) {});
      if (n <= shown) {
        b->setPosition(80, 1000 - 115 * static_cast<float>(n - 1));
      } else {
        b->setPosition(100000000, 100000000);
      }
    }
    scroll->setInnerContainerSize({view.width, static_cast<float>(shown + 1) * 115});
  }
};

void BM_PaintPanels(benchmark::State& state) {
  Engine& engine = Engine::reset();
  Panels panels(engine);
  FrameRenderer renderer;
  for (auto _ : state) {
    renderer.drawTree(*panels.scene);
    benchmark::DoNotOptimize(renderer.frame().data());
  }
  Engine::reset();
}
BENCHMARK(BM_PaintPanels)->Unit(benchmark::kMicrosecond);

void BM_TapThroughPanels(benchmark::State& state) {
  Engine& engine = Engine::reset();
  Panels panels(engine);
  const Vec2 onSideItem = engine.scenes().windowToFrame({272, 500});
  for (auto _ : state) {
    engine.queueTouch(TouchPhase::Down, 0, onSideItem);
    engine.step();
    engine.queueTouch(TouchPhase::Up, 0, onSideItem);
    engine.step();
  }
  Engine::reset();
}
BENCHMARK(BM_TapThroughPanels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
