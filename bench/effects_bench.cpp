// The cost of the two animated effects the activities keep on screen.
//
// Particles: the biggest celebration (300 live particles of a 64 x 64 soft
// texture, tinted, half of them fading, turning or upright) moved on and
// drawn into the frame once per frame, the frame's clear left out of the
// time. Waves: the bowl's grid waves (15 x 10, 5 waves, amplitude 5) over
// five leaf-sized sprites, and over a full-window picture, drawn into the
// 1024 x 768 frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/compositor.h"
#include "engine/render/painter.h"
#include "engine/render/particle_node.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/waves_node.h"
#include "engine/services/files.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

Bitmap softDot(int side) {
  Bitmap dot(side, side);
  const float r = side / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      const float fall = std::max(0.0f, 1 - (dx * dx + dy * dy));
      const auto a = static_cast<unsigned>(fall * 255);
      dot.mutView().at(x, y) = premultiply(255, 255, 255, a);
    }
  }
  return dot;
}

// An asset folder of its own with the burst's description and texture.
struct BurstAssets {
  /// `turning`: each particle spins a whole turn over its life; otherwise they stay upright.
  explicit BurstAssets(bool turning) {
    dir = std::filesystem::temp_directory_path() / "salon-bench-effects";
    std::filesystem::create_directories(dir);
    savePng((dir / "dot.png").string(), softDot(64).view());
    std::ofstream(dir / "burst.plist")
        << "<plist><dict>"
           "<key>maxParticles</key><integer>300</integer>"
           "<key>particleLifespan</key><real>2</real>"
           "<key>particleLifespanVariance</key><real>0.5</real>"
           "<key>angle</key><real>90</real><key>angleVariance</key><real>60</real>"
           "<key>speed</key><real>200</real><key>speedVariance</key><real>80</real>"
           "<key>gravityy</key><real>-100</real>"
           "<key>startParticleSize</key><real>50</real>"
           "<key>startParticleSizeVariance</key><real>20</real>"
           "<key>finishParticleSize</key><real>20</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.6</real>"
           "<key>startColorBlue</key><real>0.8</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorAlpha</key><real>0</real>"
           "<key>rotationEnd</key><real>"
        << (turning ? 360 : 0)
        << "</real>"
           "<key>sourcePositionVariancex</key><real>200</real>"
           "<key>textureFileName</key><string>dot.png</string>"
           "</dict></plist>";
    files.setAssetSearchPath({dir.string()});
  }
  std::filesystem::path dir;
  Files files;
};

void BM_ParticleBurstFrame(benchmark::State& state) {
  Engine& engine = Engine::reset();
  BurstAssets assets(state.range(0) != 0);
  engine.services().files = &assets.files;
  seedParticles(1);
  auto burst = ParticleNode::create("burst.plist");
  burst->setPosition(512, 200);
  for (int i = 0; i < 120; ++i) burst->advance(1.0f / 60);  // full: 300 alive
  Bitmap frame(kWidth, kHeight);
  const Target target{frame.mutView()};
  for (auto _ : state) {
    // The frame's own clear or background is not the burst's cost.
    state.PauseTiming();
    frame.mutView().fill(packPixel(40, 40, 60, 255));
    state.ResumeTiming();
    burst->advance(1.0f / 60);
    Painter(target).paintTree(*burst);
  }
  state.counters["particles"] = burst->particleCount();
  Engine::reset();
}
BENCHMARK(BM_ParticleBurstFrame)->ArgName("turning")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

std::unique_ptr<Sprite> spriteOf(Bitmap bitmap) {
  return Sprite::createWithPicture(std::make_shared<Picture>(Picture{std::move(bitmap)}));
}

void BM_WavesFrame(benchmark::State& state) {
  Engine::reset();
  const bool fullWindow = state.range(0) != 0;
  WavesSettings settings;  // 15 x 10, 5 waves, amplitude 5, horizontal
  auto waves = WavesNode::create(settings);
  if (fullWindow) {
    Bitmap picture = softDot(kHeight);
    auto sprite = spriteOf(std::move(picture));
    sprite->setScale(kWidth / static_cast<float>(kHeight), 1);
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    waves->addChild(std::move(sprite));
  } else {
    const float at[][2] = {{515, 288}, {699, 310}, {896, 326}, {416, 162}, {672, 140}};
    for (const auto& p : at) {
      auto leaf = spriteOf(softDot(90));
      leaf->setPosition(p[0], p[1]);
      waves->addChild(std::move(leaf));
    }
  }
  Bitmap frame(kWidth, kHeight);
  const Target target{frame.mutView()};
  for (auto _ : state) {
    frame.mutView().fill(packPixel(40, 40, 60, 255));
    waves->advance(1.0f / 60);
    Painter(target).paintTree(*waves);
  }
  Engine::reset();
}
BENCHMARK(BM_WavesFrame)->ArgName("full_window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
