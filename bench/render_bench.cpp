// The renderer's cost on a busy screen and on a painting stroke, against raw
// pixman and SDL2's software renderer drawing the same list.
//
// Busy screen: a full-screen opaque background and 60 sprites of 120 x 120
// with alpha gradients: 20 rotated, 10 scaled, 30 at an opacity below 255;
// every sixth is tinted. "Ours" draws it as the game does, a scene of sprite
// nodes through the frame renderer (frame clear included); the busy screen
// "with labels and a clip" adds four labels and a clipping node holding six
// more sprites. Stroke: 200 stamps of a 48 x 48 soft brush erasing a
// 1024 x 768 canvas with (zero, one minus source alpha), as a brush sprite
// moved and drawn into a canvas node.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/canvas.h"
#include "engine/render/clipping_node.h"
#include "engine/render/compositor.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/services/files.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprite = 120;
constexpr int kBrush = 48;

struct Placed {
  float x = 0, y = 0;  // centre, target space
  float degrees = 0;
  float scale = 1;
  std::uint8_t opacity = 255;
  Color3 tint;
};

std::vector<Placed> busyList() {
  std::vector<Placed> list;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int i = 0; i < 60; ++i) {
    Placed s;
    s.x = static_cast<float>(70 + next(kWidth - 140));
    s.y = static_cast<float>(70 + next(kHeight - 140));
    if (i < 20) s.degrees = 7.0f + 17.0f * static_cast<float>(i);
    else if (i < 30) s.scale = 0.55f + 0.12f * static_cast<float>(i - 20);  // never exactly 1
    else s.opacity = static_cast<std::uint8_t>(100 + 5 * (i - 30));
    if (i % 6 == 5) s.tint = Color3(255, 160, 200);
    list.push_back(s);
  }
  return list;
}

// Opaque gradient background and a sprite with a radial alpha falloff.
Bitmap background() {
  Bitmap b(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) b.mutView().at(x, y) = packPixel(x / 4, y / 3, 128, 255);
  }
  b.detectOpaque();
  return b;
}

Bitmap softPicture(int size, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  Bitmap out(size, size);
  const float half = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
      const float a = d >= 1 ? 0.0f : 1.0f - d * d;
      out.mutView().at(x, y) = premultiply(r, g, b, static_cast<std::uint32_t>(a * 255));
    }
  }
  return out;
}

Affine placement(const Placed& s) {
  return Affine::translation(s.x, s.y) * Affine::rotation(s.degrees) * Affine::scaling(s.scale, s.scale) *
         Affine::translation(-kSprite / 2.0f, -kSprite / 2.0f);
}

struct Scene {
  Bitmap frame{kWidth, kHeight};
  Bitmap back = background();
  Bitmap sprite = softPicture(kSprite, 250, 200, 60);
  std::vector<Placed> list = busyList();
};

Scene& scene() {
  static Scene s;
  return s;
}

Placed at(float x, float y, float degrees = 0) {
  Placed p;
  p.x = x, p.y = y, p.degrees = degrees;
  return p;
}

std::unique_ptr<engine::Sprite> spriteNode(const PictureRef& picture, const Placed& p) {
  auto sprite = engine::Sprite::createWithPicture(picture);
  sprite->setPosition(p.x, p.y);
  sprite->setRotation(p.degrees);
  sprite->setScale(p.scale);
  sprite->setOpacity(p.opacity);
  sprite->setTint(p.tint);
  return sprite;
}

std::unique_ptr<engine::Scene> busyScene(const Scene& s) {
  auto scene = std::make_unique<engine::Scene>();
  auto back = std::make_shared<Picture>(Picture{s.back.clone(), Filter::Bilinear});
  back->bitmap.detectOpaque();
  scene->addChild(spriteNode(back, at(kWidth / 2.0f, kHeight / 2.0f)));
  auto picture = std::make_shared<Picture>(Picture{s.sprite.clone(), Filter::Bilinear});
  for (const Placed& p : s.list) scene->addChild(spriteNode(picture, p));
  return scene;
}

void drawScene(benchmark::State& state, const engine::Scene& scene) {
  engine::FrameRenderer renderer;
  for (auto _ : state) {
    renderer.drawTree(scene);
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}

void BM_BusyScreen_Ours(benchmark::State& state) { drawScene(state, *busyScene(scene())); }

// Labels find their font through the engine's file service.
engine::Files& fontFiles() {
  static engine::Files files;
  files.setAssetSearchPath({"/usr/share/fonts/truetype/dejavu"});
  engine::Engine::current().services().files = &files;
  return files;
}

void BM_BusyScreenWithLabelsAndClip_Ours(benchmark::State& state) {
  fontFiles();
  auto scene = busyScene(::scene());
  const char* lines[] = {"Hand Spa", "Fish Spa", "Nail Art", "Dress Up"};
  for (int i = 0; i < 4; ++i) {
    auto label = engine::Label::create(lines[i], "DejaVuSans.ttf", 40, Color3(255, 255, 255));
    label->setPosition(200.0f + 200.0f * static_cast<float>(i), 700);
    scene->addChild(std::move(label));
  }
  auto stencil = std::make_shared<Picture>(Picture{softPicture(300, 0, 0, 0), Filter::Nearest});
  auto clip = engine::ClippingNode::create(spriteNode(stencil, at(512, 384)));
  clip->setAlphaThreshold(0.2f);
  auto picture = std::make_shared<Picture>(Picture{::scene().sprite.clone(), Filter::Bilinear});
  for (int i = 0; i < 6; ++i) {
    clip->addChild(spriteNode(picture, at(400.0f + 45.0f * static_cast<float>(i), 384, 15.0f * static_cast<float>(i))));
  }
  scene->addChild(std::move(clip));
  drawScene(state, *scene);
}

pixman_image_t* wrapBits(Bitmap& b) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, b.width(), b.height(), b.mutView().data(), b.width() * 4);
}

void BM_BusyScreen_RawPixman(benchmark::State& state) {
  Scene& s = scene();
  pixman_image_t* dst = wrapBits(s.frame);
  pixman_image_t* back = wrapBits(s.back);
  pixman_image_t* sprite = wrapBits(s.sprite);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, back, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const Placed& sp : s.list) {
      // Target space to stored rows, then the inverse placement.
      const Affine toPicture = placement(sp).inverted();
      const Affine rowsToTarget{1, 0, 0, -1, 0, static_cast<float>(kHeight)};
      const Affine texel = Affine{1, 0, 0, -1, 0, static_cast<float>(kSprite)} * toPicture * rowsToTarget;
      const Rect box = rowsToTarget.applyToRect(placement(sp).applyToRect(Rect(0, 0, kSprite, kSprite)));
      const bool transformed = sp.degrees != 0 || sp.scale != 1;
      pixman_transform_t t;
      pixman_transform_init_identity(&t);
      t.matrix[0][0] = pixman_double_to_fixed(texel.a), t.matrix[0][1] = pixman_double_to_fixed(texel.c);
      t.matrix[0][2] = pixman_double_to_fixed(texel.tx), t.matrix[1][0] = pixman_double_to_fixed(texel.b);
      t.matrix[1][1] = pixman_double_to_fixed(texel.d), t.matrix[1][2] = pixman_double_to_fixed(texel.ty);
      pixman_image_set_transform(sprite, &t);
      pixman_image_set_filter(sprite, transformed ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
      const auto wide = [&](std::uint8_t c) { return static_cast<std::uint16_t>(mulDiv255(c, sp.opacity) * 257); };
      const pixman_color_t m{wide(sp.tint.r), wide(sp.tint.g), wide(sp.tint.b), wide(255)};
      pixman_image_t* mask = pixman_image_create_solid_fill(&m);
      pixman_image_set_component_alpha(mask, !(sp.tint == Color3::white()));
      const int x = static_cast<int>(std::floor(box.minX())), y = static_cast<int>(std::floor(box.minY()));
      const int w = static_cast<int>(std::ceil(box.maxX())) - x, h = static_cast<int>(std::ceil(box.maxY())) - y;
      pixman_image_composite32(PIXMAN_OP_OVER, sprite, mask, dst, x, y, 0, 0, x, y, w, h);
      pixman_image_unref(mask);
    }
    benchmark::DoNotOptimize(s.frame.view().data());
  }
  pixman_image_unref(sprite);
  pixman_image_unref(back);
  pixman_image_unref(dst);
}

SDL_Surface* straightSurface(const Bitmap& b) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, b.width(), b.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < b.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < b.width(); ++x) {
      const auto c = unpremultiply(b.at(x, y));
      row[x] = (std::uint32_t{c[3]} << 24) | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
  }
  return surface;
}

void BM_BusyScreen_Sdl2Software(benchmark::State& state) {
  Scene& s = scene();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  SDL_Surface* backSurface = straightSurface(s.back);
  SDL_Surface* spriteSurface = straightSurface(s.sprite);
  SDL_Texture* back = SDL_CreateTextureFromSurface(renderer, backSurface);
  SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, spriteSurface);
  SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_RenderCopy(renderer, back, nullptr, nullptr);
    for (const Placed& sp : s.list) {
      const float size = kSprite * sp.scale;
      const SDL_FRect rect{sp.x - size / 2, kHeight - sp.y - size / 2, size, size};
      SDL_SetTextureAlphaMod(sprite, sp.opacity);
      SDL_SetTextureColorMod(sprite, sp.tint.r, sp.tint.g, sp.tint.b);
      SDL_RenderCopyExF(renderer, sprite, nullptr, &rect, sp.degrees, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(frame->pixels);
  }
  SDL_DestroyTexture(sprite);
  SDL_DestroyTexture(back);
  SDL_FreeSurface(spriteSurface);
  SDL_FreeSurface(backSurface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}

struct Stroke {
  Bitmap canvas = background();
  Bitmap brush = softPicture(kBrush, 255, 255, 255);
};

Stroke& stroke() {
  static Stroke s;
  return s;
}

Vec2 stampAt(int i) { return {100.0f + 3.0f * static_cast<float>(i), 150.0f + 2.0f * static_cast<float>(i)}; }

void BM_Stroke200_Ours(benchmark::State& state) {
  Stroke& s = stroke();
  auto canvas = engine::Canvas::create(kWidth, kHeight);
  canvas->picture()->bitmap = s.canvas.clone();
  auto brush = engine::Sprite::createWithPicture(std::make_shared<Picture>(Picture{s.brush.clone(), Filter::Bilinear}));
  brush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  for (auto _ : state) {
    canvas->begin();
    for (int i = 0; i < 200; ++i) {
      brush->setPosition(stampAt(i));
      canvas->drawNode(*brush);
    }
    canvas->end();
    benchmark::DoNotOptimize(canvas->picture()->bitmap.view().data());
  }
}

void BM_Stroke200_RawPixman(benchmark::State& state) {
  Stroke& s = stroke();
  pixman_image_t* canvas = wrapBits(s.canvas);
  pixman_image_t* brush = wrapBits(s.brush);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      const Vec2 p = stampAt(i);
      const int x = static_cast<int>(p.x) - kBrush / 2, y = static_cast<int>(p.y) - kBrush / 2;
      pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, brush, nullptr, canvas, 0, 0, 0, 0, x, y, kBrush, kBrush);
    }
    benchmark::DoNotOptimize(s.canvas.view().data());
  }
  pixman_image_unref(brush);
  pixman_image_unref(canvas);
}

constexpr int kRepetitions = 15;

// Medians are the figures that count; the fastest repetition is printed too,
// since on a machine shared with other work it shows the cost without them.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_BusyScreen_Ours)->Apply(configure);
BENCHMARK(BM_BusyScreenWithLabelsAndClip_Ours)->Apply(configure);
BENCHMARK(BM_BusyScreen_RawPixman)->Apply(configure);
BENCHMARK(BM_BusyScreen_Sdl2Software)->Apply(configure);
BENCHMARK(BM_Stroke200_Ours)->Apply(configure);
BENCHMARK(BM_Stroke200_RawPixman)->Apply(configure);

// Prints as usual and keeps each benchmark's median and fastest run, in milliseconds.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "min") minima[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
  std::map<std::string, double> minima;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto get = [&reporter](const char* name) {
    const auto found = reporter.medians.find(name);
    return found == reporter.medians.end() ? 0.0 : found->second;
  };
  const auto low = [&reporter](const char* name) {
    const auto found = reporter.minima.find(name);
    return found == reporter.minima.end() ? 0.0 : found->second;
  };
  const double ours = get("BM_BusyScreen_Ours"), pixman = get("BM_BusyScreen_RawPixman");
  const double sdl = get("BM_BusyScreen_Sdl2Software");
  std::printf("busy screen median ms: ours %.2f, raw pixman %.2f, sdl2 software %.2f"
              " (fastest: %.2f, %.2f, %.2f)\n",
              ours, pixman, sdl, low("BM_BusyScreen_Ours"), low("BM_BusyScreen_RawPixman"),
              low("BM_BusyScreen_Sdl2Software"));
  std::printf("busy screen with labels and a clip median ms: ours %.2f (fastest %.2f)\n",
              get("BM_BusyScreenWithLabelsAndClip_Ours"), low("BM_BusyScreenWithLabelsAndClip_Ours"));
  std::printf("stroke of 200 stamps median ms: ours %.3f, raw pixman %.3f (fastest: %.3f, %.3f)\n",
              get("BM_Stroke200_Ours"), get("BM_Stroke200_RawPixman"), low("BM_Stroke200_Ours"),
              low("BM_Stroke200_RawPixman"));
  if (ours > 0 && pixman > 0 && sdl > 0) {
    std::printf("ratio ours/sdl2 %.2f ours/pixman %.2f\n", ours / sdl, ours / pixman);
  }
  benchmark::Shutdown();
  return 0;
}
