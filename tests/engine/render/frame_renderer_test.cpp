/*
 * Checks the frames FrameRenderer draws: their size and orientation, the fade between two scenes,
 * screenshots, and which pictures the shared texture cache keeps as scenes change. Most tests
 * install the renderer as the engine's display service, run a scene and step frames with a
 * VirtualClock, then read pixels or cache entries. The screenshot test instead hands a scene to
 * drawTree directly. Scene y goes up while stored rows count from the top, so pixel checks turn
 * one into the other.
 */
#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;
using FrameRendererTest = RenderTest;

// The position is the centre of the 10 by 10 square, so it reaches 5 units to each side.
std::unique_ptr<Scene> sceneWithSquareAt(float x, float y, Pixel colour) {
  auto scene = std::make_unique<Scene>();
  auto sprite = spriteShowing(solid(10, 10, colour));
  sprite->setPosition(x, y);
  scene->addChild(std::move(sprite));
  return scene;
}

TEST_F(FrameRendererTest, TheRunningSceneFillsAWindowSizedFrameWithYUp) {
  FrameRenderer renderer;
  engine_.services().display = &renderer;
  engine_.scenes().runWithScene(sceneWithSquareAt(100, 50, kWhite));
  VirtualClock(engine_).advanceFrames(1);
  ASSERT_EQ(renderer.frame().width(), 1024);
  ASSERT_EQ(renderer.frame().height(), 768);
  EXPECT_EQ(renderer.framesDrawn(), 1u);
  // Square over x 95..105, y 45..55: stored rows 713..723.
  EXPECT_EQ(renderer.frame().at(95, 722), kWhite);
  EXPECT_EQ(renderer.frame().at(104, 713), kWhite);
  // These two pixels lie one step outside the left and top edges, so a shift of a single pixel
  // fails here.
  EXPECT_EQ(renderer.frame().at(94, 718), kBlack);
  EXPECT_EQ(renderer.frame().at(100, 712), kBlack);
  EXPECT_EQ(renderer.frame().at(0, 0), kBlack);
}

TEST_F(FrameRendererTest, AFadeDrawsTheShownSceneThroughBlack) {
  FrameRenderer renderer;
  engine_.services().display = &renderer;
  VirtualClock clock(engine_);
  engine_.scenes().runWithScene(sceneWithSquareAt(5, 763, kWhite));  // top-left corner
  clock.advanceFrames(1);
  // Centred at (1019, 5), the new square fills the bottom-right corner. The two squares never
  // overlap, so each corner tells which scene is drawn.
  engine_.scenes().replaceSceneWithFade(1.0f, sceneWithSquareAt(1019, 5, kWhite));
  struct Step {
    int frames;  // frames stepped so far, at 60 per second
    bool oldShown;
  };
  // Sixty frames make up the one-second fade. Frame 30, the midpoint, still counts as the old
  // scene's, and the loop below adds 1 for the frame drawn before the fade began.
  for (const Step s : {Step{15, true}, Step{30, true}, Step{45, false}, Step{60, false}}) {
    while (engine_.frameCount() < static_cast<std::uint64_t>(s.frames) + 1) clock.advanceFrames(1);
    const auto fade = engine_.scenes().fade();
    const Pixel oldCorner = renderer.frame().at(2, 2);
    const Pixel newCorner = renderer.frame().at(1021, 765);
    const Pixel lit = s.oldShown ? oldCorner : newCorner;
    const Pixel other = s.oldShown ? newCorner : oldCorner;
    EXPECT_EQ(other, kBlack) << s.frames;
    if (!fade) {
      EXPECT_EQ(lit, kWhite) << s.frames;  // the fade is over
      continue;
    }
    // The white square is dimmed in proportion: a blackness of 0.25 leaves 255 * 0.75 = 191.25,
    // rounded to 191. Alpha must stay at 255, since the fade darkens the colour and does not make
    // the frame transparent.
    const int expected = static_cast<int>(std::lround(255 * (1 - fade->blackness)));
    EXPECT_NEAR(static_cast<int>(redOf(lit)), expected, 1) << s.frames;
    EXPECT_EQ(alphaOf(lit), 255u);
  }
}

TEST_F(FrameRendererTest, AScreenshotIsTheFrameAsAnUprightPng) {
  FrameRenderer renderer;
  auto scene = sceneWithSquareAt(5, 763, kWhite);
  renderer.drawTree(*scene);
  const Bitmap decoded = decodePng(renderer.screenshotPng(), "screenshot");
  ASSERT_EQ(decoded.height(), 768);
  EXPECT_EQ(decoded.at(0, 0), kWhite);  // the square is at the top-left of the picture
  EXPECT_EQ(decoded.at(0, 767), kBlack);
  const std::string path = (writable_ / "shot.png").string();
  ASSERT_TRUE(renderer.saveScreenshot(path));
  const Bitmap reread = loadPng(path);
  Bitmap frame = decoded.clone();
  EXPECT_TRUE(picturesMatch(reread, frame, 0, "screenshot"));
}

std::unique_ptr<Scene> sceneShowing(std::initializer_list<const char*> files) {
  auto scene = std::make_unique<Scene>();
  for (const char* file : files) scene->addChild(Sprite::create(file));
  return scene;
}

TEST_F(FrameRendererTest, PicturesOnlyTheScenesLeftHeldAreForgottenOnceTheyAreGone) {
  for (const char* name : {"a.png", "b.png", "c.png", "shared.png"}) writeAsset(name, solid(4, 4, kWhite));
  FrameRenderer renderer;
  engine_.services().display = &renderer;
  VirtualClock clock(engine_);
  TextureCache& cache = sharedTextureCache();
  engine_.scenes().runWithScene(sceneShowing({"a.png", "shared.png"}));
  clock.advanceFrames(2);
  // The new scene is built while the old one still exists, so shared.png has a holder throughout
  // the change.
  engine_.scenes().replaceScene(sceneShowing({"b.png", "shared.png"}));
  clock.advanceFrames(1);
  EXPECT_TRUE(cache.contains("a.png")) << "not before the scene left is destroyed";
  clock.advanceFrames(1);
  EXPECT_FALSE(cache.contains("a.png"));
  EXPECT_TRUE(cache.contains("b.png"));
  EXPECT_TRUE(cache.contains("shared.png"));
  // A scene pushed over another keeps the pictures of the one under it.
  engine_.scenes().pushScene(sceneShowing({"c.png"}));
  clock.advanceFrames(2);
  EXPECT_TRUE(cache.contains("b.png"));
  engine_.scenes().popScene();
  clock.advanceFrames(2);
  EXPECT_FALSE(cache.contains("c.png"));
  // Through a fade, the outgoing scene's pictures stay until the fade is over.
  engine_.scenes().replaceSceneWithFade(0.5f, sceneShowing({"a.png"}));
  // A fade of 0.5 seconds lasts 30 frames: 20 frames fall inside it, and 40 are past its end.
  clock.advanceFrames(20);
  EXPECT_TRUE(cache.contains("b.png"));
  clock.advanceFrames(20);
  EXPECT_FALSE(cache.contains("b.png"));
  EXPECT_TRUE(cache.contains("a.png"));
}

}  // namespace
