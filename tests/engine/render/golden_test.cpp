// One small screen through every drawing path, against a checked-in picture.
//
// Run with SALON_UPDATE_GOLDEN=1 to rewrite the picture after an intended
// change (and look at it before committing it). On a mismatch the actual and
// difference pictures are left beside the failure message.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/layer.h"
#include "engine/render/canvas.h"
#include "engine/render/clipping_node.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::picturesMatch;
using GoldenTest = testing_support::RenderTest;

// A picture with a soft edge and colour in both directions, so that turns,
// flips and sampling all show.
PictureRef swatch(int size, Filter filter) {
  auto picture = std::make_shared<Picture>();
  picture->filter = filter;
  picture->bitmap() = Bitmap(size, size);
  const float half = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float d = dx * dx + dy * dy;
      const auto a = static_cast<std::uint32_t>(d >= 1 ? 0 : 255 * (1 - d * d));
      picture->bitmap().mutView().at(x, y) =
          premultiply(static_cast<std::uint32_t>(255 * x / size), 80, static_cast<std::uint32_t>(255 * y / size), a);
    }
  }
  return picture;
}

std::unique_ptr<Sprite> placed(const PictureRef& picture, float x, float y) {
  auto sprite = Sprite::createWithPicture(picture);
  sprite->setPosition(x, y);
  return sprite;
}

// The screen: a scaled background, turned, scaled, faded, tinted and flipped
// sprites, a bar, a clipped group, a canvas with erased strokes, drawn 1/4 size.
std::unique_ptr<Scene> screen() {
  auto scene = std::make_unique<Scene>();
  scene->setScale(0.25f);
  scene->setAnchor({0, 0});
  auto back = std::make_shared<Picture>();
  back->bitmap() = Bitmap(32, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) back->bitmap().mutView().at(x, y) = packPixel(40 + 4 * x, 60 + 3 * y, 120, 255);
  }
  back->bitmap().detectOpaque();
  auto background = placed(back, 512, 384);
  background->setScale(32);
  scene->addChild(std::move(background));

  const PictureRef smooth = swatch(120, Filter::Bilinear);
  const PictureRef sharp = swatch(120, Filter::Nearest);
  scene->addChild(placed(smooth, 120, 640))->setRotation(30);
  scene->addChild(placed(sharp, 300, 640))->setRotation(-65);
  scene->addChild(placed(smooth, 480, 640))->setScale(1.6f, 0.7f);
  scene->addChild(placed(smooth, 660, 640))->setOpacity(120);
  scene->addChild(placed(smooth, 840, 640))->setTint(Color3(255, 120, 40));
  Sprite* flipped = scene->addChild(placed(sharp, 120, 400));
  flipped->setFlipX(true);
  flipped->setFlipY(true);
  Sprite* added = scene->addChild(placed(smooth, 300, 400));
  added->setBlendFunc({BlendFactor::One, BlendFactor::One});

  auto bar = std::make_unique<ProgressBar>(placed(sharp, 0, 0));
  bar->setPosition(480, 400);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(60);
  scene->addChild(std::move(bar));

  auto clip = ClippingNode::create(placed(sharp, 700, 400));
  clip->setAlphaThreshold(0.5f);
  clip->addChild(placed(smooth, 760, 430))->setRotation(15);
  scene->addChild(std::move(clip));

  auto canvas = Canvas::create(200, 150);
  canvas->beginWithClear(Color4(250, 230, 90, 255));
  auto brush = placed(swatch(40, Filter::Bilinear), 0, 0);
  brush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  for (int i = 0; i < 8; ++i) {
    brush->setPosition(30.0f + 20.0f * static_cast<float>(i), 40.0f + 9.0f * static_cast<float>(i));
    canvas->drawNode(*brush);
  }
  canvas->end();
  canvas->setPosition(300, 150);
  auto fromCanvas = canvas->makeSprite();
  fromCanvas->setFlipY(true);
  fromCanvas->setPosition(560, 150);
  fromCanvas->setRotation(10);
  scene->addChild(std::move(canvas));
  scene->addChild(std::move(fromCanvas));
  return scene;
}

TEST_F(GoldenTest, ASmallScreenThroughEveryDrawingPath) {
  FrameRenderer renderer;
  const auto scene = screen();
  renderer.drawTree(*scene);
  // The scene is drawn at a quarter of the window: keep that corner.
  Bitmap actual(256, 192);
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) actual.mutView().at(x, y) = renderer.frame().at(x, 768 - 192 + y);
  }
  const auto golden = testing_support::sourceDirectory() / "golden" / "small_screen.png";
  if (std::getenv("SALON_UPDATE_GOLDEN")) {
    ASSERT_TRUE(savePng(golden.string(), actual.view()));
  }
  // Tolerance 1: pixman's scaled and bilinear paths may round one step apart
  // between its SIMD back ends.
  EXPECT_TRUE(picturesMatch(actual, loadPng(golden.string()), 1, "golden-small-screen"));
}

}  // namespace
