// A frame is drawn again only when something it shows changed, and then only
// where it changed: every frame drawn in part equals a fresh drawing, byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <span>

#include "engine/core/actions.h"
#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/clipping_node.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/label.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/render/waves_node.h"
#include "particle_fixture.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;

// A copy of the frame as it is now.
Bitmap shot(const FrameRenderer& renderer) {
  const BitmapView frame = renderer.frame();
  Bitmap copy(frame.width(), frame.height());
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) copy.mutView().at(x, y) = frame.at(x, y);
  }
  return copy;
}

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr PixelRect kWholeFrame{0, 0, 1024, 768};

std::int64_t areaOf(const std::vector<PixelRect>& rects) {
  std::int64_t pixels = 0;
  for (const PixelRect& r : rects) pixels += std::int64_t{r.width} * r.height;
  return pixels;
}

bool isWhole(const std::vector<PixelRect>& rects) { return rects.size() == 1 && rects[0] == kWholeFrame; }

// One node of every kind that draws, each where the others leave it visible.
struct Shown {
  Scene* scene;
  Sprite* square;
  Sprite* cover;  // overlaps the square, drawn after it
  Label* label;
  ProgressBar* bar;
  Canvas* canvas;
  Sprite* canvasView;  // a sprite elsewhere showing the canvas's picture
  ClippingNode* clip;
};

class RedrawTest : public RenderTest {
 protected:
  RedrawTest() {
    std::filesystem::copy_file(kSystemFont, assets_ / "font.ttf");
    writeAsset("bar.png", solid(40, 10, kGreen));
    engine_.services().display = &renderer_;
  }

  // A sprite of a picture file, as the game makes them: its pixels never change.
  std::unique_ptr<Sprite> loaded(const std::string& name, const Bitmap& picture) {
    writeAsset(name, picture);
    return Sprite::create(name);
  }

  Shown runScene() {
    auto scene = std::make_unique<Scene>();
    Shown s{};
    s.scene = scene.get();
    s.square = scene->addChild(loaded("square.png", pictureOf({"rrgg", "rrgg"})));
    s.square->setPictureFilter(Filter::Nearest);
    s.square->setScale(5);
    s.square->setPosition(100, 100);
    s.cover = scene->addChild(loaded("cover.png", solid(20, 20, kBlue)));
    s.cover->setPosition(110, 100);
    s.label = scene->addChild(Label::create("Hi", "font.ttf", 30));
    s.label->setPosition(300, 100);
    s.bar = scene->addChild(ProgressBar::create("bar.png"));
    s.bar->setPosition(500, 100);
    s.bar->setPercentage(50);
    s.canvas = scene->addChild(Canvas::create(30, 30));
    s.canvas->setPosition(600, 300);
    s.canvasView = scene->addChild(s.canvas->makeSprite());
    s.canvasView->setPosition(700, 300);
    auto stencil = loaded("stencil.png", solid(10, 10, kWhite));
    stencil->setPosition(5, 5);
    s.clip = scene->addChild(ClippingNode::create(std::move(stencil)));
    s.clip->setPosition(800, 500);
    s.clip->addChild(loaded("clipped.png", pictureOf({"rgb", "gbr", "brg"})))->setScale(10);
    engine_.scenes().runWithScene(std::move(scene));
    return s;
  }

  void step() { VirtualClock(engine_).advanceFrames(1); }

  // What a renderer with no past draws of `scene` (the running one) draws now.
  Bitmap drawnAfresh(const Scene* scene = nullptr) const {
    FrameRenderer fresh;
    fresh.drawTree(scene ? *scene : *engine_.scenes().runningScene());
    return shot(fresh);
  }

  // Each step changes the scene, then `redone` (drawn again every frame) moves on: every
  // frame is drawn whole or in part as `whole` says, and equals a fresh drawing.
  void expectTrueUnder(Sprite& redone, std::span<const std::function<void()>> steps, bool whole,
                       const char* name) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i]();
      redone.setPosition(redone.position() + Vec2(3, 1));
      step();
      EXPECT_EQ(isWhole(renderer_.lastRedrawn()), whole) << "step " << i;
      ASSERT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, name)) << "step " << i;
    }
  }

  FrameRenderer renderer_;
};

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(RedrawTest, AnUnchangedSceneIsNotDrawnAgainAndKeepsItsPicture) {
  runScene();
  step();
  ASSERT_EQ(renderer_.framesDrawn(), 1u);
  const Bitmap first = shot(renderer_);
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(renderer_.framesDrawn(), 1u);
  EXPECT_TRUE(picturesMatch(shot(renderer_), first, 0, "redraw-idle"));
  // Setting what is already there is no change either.
  engine_.scenes().runningScene()->children().front()->setPosition(100, 100);
  step();
  EXPECT_EQ(renderer_.framesDrawn(), 1u);
}

TEST_F(RedrawTest, EveryKindOfChangeIsDrawnWhereItChanged) {
  struct Change {
    const char* name;
    std::function<void(Shown&)> apply;
    bool whole = false;  // drawn whole rather than in part
  };
  const Change changes[] = {
      {"position", [](Shown& s) { s.square->setPosition(140, 160); }},
      {"scale", [](Shown& s) { s.square->setScale(2); }},
      {"rotation", [](Shown& s) { s.square->setRotation(30); }},
      {"anchor", [](Shown& s) { s.square->setAnchor({0, 0}); }},
      {"opacity", [](Shown& s) { s.cover->setOpacity(100); }},
      {"tint", [](Shown& s) { s.square->setTint(Color3(0, 255, 0)); }},
      {"hidden", [](Shown& s) { s.cover->setVisible(false); }},
      {"local z", [](Shown& s) { s.square->setLocalZOrder(5); }},
      {"global z", [](Shown& s) { s.square->setGlobalZOrder(1); }},
      {"cascaded opacity", [](Shown& s) {
         s.clip->setOpacity(60);
         s.clip->setCascadeOpacity(true);
       }},
      {"child added", [](Shown& s) { s.scene->addChild(spriteShowing(solid(8, 8, kWhite)))->setPosition(50, 50); }},
      {"child removed", [](Shown& s) { s.cover->removeFromParent(); }},
      {"picture", [](Shown& s) { s.square->setPicture(std::make_shared<Picture>(Picture{solid(20, 20, kGreen)})); }},
      {"picture file", [this](Shown& s) {
         writeAsset("other.png", pictureOf({"ggrr", "ggrr"}));
         s.square->setPictureFile("other.png");
       }},
      {"cover under the square", [](Shown& s) { s.cover->setLocalZOrder(-1); }},
      {"flip", [](Shown& s) { s.square->setFlipX(true); }},
      {"blend", [](Shown& s) { s.cover->setBlendFunc({BlendFactor::One, BlendFactor::One}); }},
      {"label text", [](Shown& s) { s.label->setText("Hello"); }},
      {"label colour", [](Shown& s) { s.label->setTextColor(Color3(255, 0, 0)); }},
      {"progress", [](Shown& s) { s.bar->setPercentage(90); }},
      {"canvas drawn into", [](Shown& s) {
         auto dot = spriteShowing(solid(6, 6, kWhite));
         dot->setPosition(10, 20);
         s.canvas->begin();
         s.canvas->drawNode(*dot);
         s.canvas->end();
       }},
      {"canvas cleared", [](Shown& s) { s.canvas->clear(Color4(255, 0, 255, 255)); }},
      {"stencil moved", [](Shown& s) { s.clip->stencil()->setPosition(20, 20); }},
      // The same outer box, a hole in the middle: only what the clip lets through differs.
      {"stencil reshaped", [this](Shown& s) {
         Bitmap ring = solid(10, 10, kWhite);
         ring.mutView().sub({3, 3, 4, 4}).fill(0);
         writeAsset("ring.png", ring);
         static_cast<Sprite*>(s.clip->stencil())->setPictureFile("ring.png");
       }},
      {"clipped child moved", [](Shown& s) { s.clip->children().front()->setPosition(3, 2); }},
      {"clip inverted", [](Shown& s) { s.clip->setInverted(true); }},
      {"scene replaced", [](Shown&) {
         auto other = std::make_unique<Scene>();
         other->addChild(spriteShowing(solid(20, 20, kGreen)))->setPosition(400, 400);
         Engine::current().scenes().replaceScene(std::move(other));
       }, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Shown s = runScene();
    step();
    step();  // idle: not drawn
    const Bitmap before = shot(renderer_);
    const std::uint64_t drawn = renderer_.framesDrawn();
    c.apply(s);
    step();
    EXPECT_EQ(renderer_.framesDrawn(), drawn + 1);
    EXPECT_EQ(isWhole(renderer_.lastRedrawn()), c.whole);
    EXPECT_FALSE(picturesMatch(shot(renderer_), before, 0, "redraw-unchanged"));
    EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-stale"));
  }
}

TEST_F(RedrawTest, OnlyTheBoxesOfWhatChangedAreDrawnAgain) {
  struct Case {
    const char* name;
    std::function<void(Shown&)> apply;
    std::size_t rectangles;  // drawn again
    std::int64_t mostPixels;
  };
  const Case cases[] = {
      // The square is 20 x 10 and the canvas's sprite 30 x 30: small boxes, far apart.
      {"two changes far apart", [](Shown& s) {
         s.square->setOpacity(200);
         s.canvasView->setOpacity(200);
       }, 2, 20 * 10 + 30 * 30},
      // Its old place and its new one, next to each other, drawn as one.
      {"moved a little", [](Shown& s) { s.cover->setPosition(112, 100); }, 1, 22 * 20},
      {"moved off the frame", [](Shown& s) { s.cover->setPosition(-100, 100); }, 1, 20 * 20},
      {"added outside the frame", [this](Shown& s) { s.scene->addChild(loaded("far.png", solid(8, 8, kWhite)))->setPosition(-50, -50); }, 0, 0},
      {"hidden and shown again in one frame", [](Shown& s) {
         s.label->setVisible(false);
         s.label->setVisible(true);
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s = runScene();
    step();
    c.apply(s);
    step();
    EXPECT_EQ(renderer_.lastRedrawn().size(), c.rectangles);
    EXPECT_LE(areaOf(renderer_.lastRedrawn()), c.mostPixels);
    EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-boxes"));
  }
}

// A stroke on a canvas is drawn again where it lands on each sprite of the picture, not
// wherever the picture shows: upright, scaled and turned, through a clip.
TEST_F(RedrawTest, DrawingIntoACanvasIsDrawnAgainOnlyWhereItLands) {
  Shown s = runScene();
  s.canvasView->setScale(3);
  s.canvasView->setRotation(30);
  s.canvas->clear({250, 200, 10, 255});
  s.clip->addChild(s.canvas->makeSprite())->setPosition(6, 6);
  step();
  auto dot = spriteShowing(solid(2, 2, kBlue));
  dot->setAnchor({0, 0});
  for (const Vec2 at : {Vec2{3, 4}, Vec2{20.5f, 11.25f}}) {
    SCOPED_TRACE(at.x);
    s.canvas->begin();
    dot->setPosition(at);
    s.canvas->drawNode(*dot);
    dot->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
    dot->setPosition(at + Vec2{1, 1});
    s.canvas->drawNode(*dot);
    s.canvas->end();
    step();
    // The canvas itself, the turned sprite three times larger and the clipped one: a few
    // pixels round the dots' 3 x 3 texels on each (some merged into one box), less than
    // half of what the turned sprite alone covers.
    EXPECT_LT(areaOf(renderer_.lastRedrawn()), 90 * 90 / 2);
    EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-canvas-stroke"));
  }
}

TEST_F(RedrawTest, UnderAFullScreenBackgroundHiddenChangesDrawNothingAndShownOnesStayInTheirBoxes) {
  auto scene = std::make_unique<Scene>();
  Sprite* hidden = scene->addChild(loaded("hidden.png", solid(40, 40, kRed)));
  hidden->setPosition(200, 200);
  Bitmap background = solid(1024, 768, packPixel(30, 90, 60, 255));
  Sprite* wall = scene->addChild(loaded("wall.png", background));
  wall->setPosition(512, 384);
  Sprite* shown = scene->addChild(loaded("shown.png", pictureOf({"rg", "gr"})));
  shown->setScale(8);
  shown->setPosition(600, 400);
  engine_.scenes().runWithScene(std::move(scene));
  step();
  ASSERT_TRUE(isWhole(renderer_.lastRedrawn()));

  hidden->setPosition(300, 300);
  hidden->setOpacity(90);
  step();
  EXPECT_TRUE(renderer_.lastRedrawn().empty());
  EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-hidden"));

  // The background is drawn again in the old and the new box, over what it hides.
  shown->setPosition(640, 420);
  hidden->setPosition(630, 410);
  step();
  EXPECT_FALSE(renderer_.lastRedrawn().empty());
  EXPECT_LE(areaOf(renderer_.lastRedrawn()), 2 * 16 * 16 + 64 * 64);
  EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-under-background"));
}

TEST_F(RedrawTest, AFrameDrawnInPartStaysTrueOverManyChanges) {
  // Overlapping pictures moved, swapped, faded and hidden one after another, each
  // frame drawn from the last one's picture.
  Shown s = runScene();
  step();
  const std::function<void()> steps[] = {
      [&] { s.cover->setPosition(105, 95); },
      [&] { s.square->setLocalZOrder(3); },
      [&] { s.cover->setLocalZOrder(4); s.cover->setRotation(20); },
      [&] { s.square->setTint(Color3(0, 0, 255)); s.label->setText("Bye"); },
      [&] { s.cover->setVisible(false); s.canvasView->setPosition(120, 110); },
      [&] { s.cover->setVisible(true); s.square->setOpacity(128); },
      [&] { s.clip->setPosition(130, 100); },
      [&] { s.square->removeFromParent(); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    step();
    EXPECT_FALSE(isWhole(renderer_.lastRedrawn())) << "step " << i;
    ASSERT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-sequence")) << "step " << i;
  }
}

TEST_F(RedrawTest, WhatLiesUnderADrawRedoneEveryFrameStaysTrueAsItChanges) {
  // A picture without a stamp is drawn again every frame; what is drawn before it is
  // copied from the frame's own keeping while it stays as it was.
  Shown s = runScene();
  Sprite* spark = s.scene->addChild(spriteShowing(solid(12, 12, kWhite)));
  spark->setPosition(112, 104);
  step();
  const std::function<void()> steps[] = {
      [&] {},
      [&] {},
      [&] { s.square->setPosition(104, 98); },
      [&] { s.cover->setTint(Color3(255, 0, 0)); },
      [&] { spark->setVisible(false); },
      [&] { spark->setVisible(true); s.cover->setPosition(130, 110); },
      [&] { spark->setLocalZOrder(-1); },  // under everything
      [&] { spark->setLocalZOrder(0); s.label->setText("Yo"); },
      [&] { s.square->setVisible(false); },
      [&] { s.square->setVisible(true); s.square->setOpacity(100); },
  };
  expectTrueUnder(*spark, steps, false, "redraw-under-volatile");
}

TEST_F(RedrawTest, ADrawRedoneEveryFrameOverMostOfTheScreenStaysTrueOverWhatIsKept) {
  // A burst over most of the screen: the whole frame is drawn, what lies under the burst
  // copied from the frame's own keeping where it stayed as it was.
  Shown s = runScene();
  Bitmap sparks(1000, 700);
  for (int y = 0; y < sparks.height(); y += 37) {
    for (int x = 0; x < sparks.width(); x += 41) sparks.mutView().at(x, y) = premultiply(255, 255, 255, 200);
  }
  Sprite* burst = s.scene->addChild(spriteShowing(std::move(sparks)));
  burst->setPosition(512, 384);
  step();
  // Still frames between the changes, which the underlay then holds again.
  const std::function<void()> steps[] = {
      [&] {}, [&] { s.bar->setPercentage(80); }, [&] {}, [&] { s.square->setPosition(90, 120); },
      [&] { s.label->setText("Yo"); s.cover->setOpacity(120); }, [&] {}, [&] { s.square->setVisible(false); },
      [&] {},
  };
  expectTrueUnder(*burst, steps, true, "redraw-under-wide-volatile");
}

TEST_F(RedrawTest, AnimationsAreDrawnEveryFrameUntilTheyEndAndNeverLeaveAStalePicture) {
  struct Animation {
    const char* name;
    std::function<void(Scene&)> start;
    int framesAtLeast;  // frames it keeps changing the picture
    bool inPart = true;  // each frame drawn in part
  };
  const Animation animations[] = {
      {"action", [](Scene& scene) {
         scene.children().front()->runAction(moveBy(0.5f, {100, 0}));
       }, 30},
      {"particles", [this](Scene& scene) {
         Fields burst = stillParticle();
         burst["duration"] = "0.1";
         burst["particleLifespan"] = "0.4";
         burst["maxParticles"] = "20";
         burst["speed"] = "100";
         burst["startParticleSize"] = "12";
         writeAsset("dot.png", solid(4, 4, kWhite));
         writeFile(assets_ / "burst.plist", bytesOf(plistText(burst)));
         scene.addChild(ParticleNode::create("burst.plist"))->setPosition(300, 300);
       }, 20},
      // One still particle fading out: its box stays while its pixels change.
      {"fading particle", [this](Scene& scene) {
         Fields fading = stillParticle();
         fading["duration"] = "0.1";
         fading["particleLifespan"] = "0.8";
         fading["startParticleSize"] = "12";
         fading["finishColorAlpha"] = "0";
         writeAsset("dot.png", solid(4, 4, kWhite));
         writeFile(assets_ / "fading.plist", bytesOf(plistText(fading)));
         scene.addChild(ParticleNode::create("fading.plist"))->setPosition(300, 300);
       }, 40},
      {"waves", [](Scene& scene) {
         WavesSettings settings;
         settings.duration = 0.5f;
         WavesNode* waves = scene.addChild(WavesNode::create(settings));
         waves->setLooping(false);
         waves->addChild(spriteShowing(solid(60, 60, kGreen)))->setPosition(400, 400);
       }, 30},
      {"fade", [this](Scene&) {
         auto next = std::make_unique<Scene>();
         next->addChild(spriteShowing(solid(20, 20, kBlue)))->setPosition(700, 600);
         engine_.scenes().replaceSceneWithFade(0.5f, std::move(next));
       }, 30, false},
  };
  for (const Animation& a : animations) {
    SCOPED_TRACE(a.name);
    runScene();
    step();
    a.start(*engine_.scenes().runningScene());
    int drawnInARow = 0;
    bool ended = false;
    for (int frame = 0; frame < 60; ++frame) {
      const std::uint64_t drawn = renderer_.framesDrawn();
      step();
      const bool drewThisFrame = renderer_.framesDrawn() == drawn + 1;
      if (drewThisFrame && !ended) ++drawnInARow;
      ended = ended || !drewThisFrame;
      EXPECT_FALSE(ended && drewThisFrame) << "frame " << frame << " drawn after the animation ended";
      if (!engine_.scenes().fade()) {
        ASSERT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-animation"))
            << "frame " << frame;
        if (drewThisFrame && a.inPart) {
          EXPECT_FALSE(isWhole(renderer_.lastRedrawn())) << "frame " << frame;
        }
      }
    }
    EXPECT_GE(drawnInARow, a.framesAtLeast);
    EXPECT_TRUE(ended);
  }
}

TEST_F(RedrawTest, EveryFadeFrameIsItsSceneDrawnAfreshUnderItsBlack) {
  Shown s = runScene();
  s.square->runAction(moveBy(1.0f, {200, 0}));  // the scene fading out still moves
  step();
  auto next = std::make_unique<Scene>();
  next->addChild(loaded("incoming.png", pictureOf({"gb", "rg"})))->setScale(30);
  next->children().back()->setPosition(300, 300);  // still: only the black changes
  engine_.scenes().replaceSceneWithFade(0.5f, std::move(next));
  int faded = 0;
  for (int frame = 0; frame < 45; ++frame) {
    step();
    const auto fade = engine_.scenes().fade();
    Bitmap expected = drawnAfresh(fade ? fade->shown : engine_.scenes().runningScene());
    if (fade) {
      ++faded;
      const auto alpha = static_cast<std::uint8_t>(std::lround(fade->blackness * 255));
      fillRect(Target{expected.mutView()}, SceneManager::kWindowSize, Affine::identity(), Color4(0, 0, 0, alpha));
    }
    ASSERT_TRUE(picturesMatch(shot(renderer_), expected, 0, "redraw-fade")) << "frame " << frame;
  }
  EXPECT_GE(faded, 25);
  EXPECT_FALSE(engine_.scenes().fade());
}

// A popup over a screen: a full-screen veil and a box, drawn after everything else.
void openPopup(Scene& scene) {
  scene.addChild(spriteShowing(solid(1024, 768, packPixel(0, 0, 0, 128))))->setPosition(512, 384);
  scene.addChild(spriteShowing(pictureOf({"rg", "bw"})))->setScale(40);
}

TEST_F(RedrawTest, AnOpaqueCardMovingOverOtherPicturesLeavesAFreshDrawingEveryFrame) {
  // What the card's opaque core hides is not drawn under it: around the core, and where
  // the card's soft edge lies, the pictures under it must still be drawn.
  Shown s = runScene();
  Bitmap stripes(300, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) stripes.mutView().at(x, y) = (x / 7 + y / 5) % 2 ? kRed : kGreen;
  }
  s.scene->addChild(loaded("stripes.png", stripes))->setPosition(400, 400);
  s.scene->addChild(loaded("glass.png", solid(120, 90, packPixel(0, 0, 100, 100))))->setPosition(380, 420);
  Bitmap card(160, 120);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const int edge = std::min({x, y, 159 - x, 119 - y});
      card.mutView().at(x, y) = premultiply(240, 200, 40, edge < 10 ? static_cast<std::uint32_t>(25 * edge) : 255);
    }
  }
  Sprite* moving = s.scene->addChild(loaded("card.png", card));
  s.scene->addChild(loaded("badge.png", solid(20, 20, kBlue)))->setPosition(420, 410);
  int inPart = 0;
  for (int frame = 0; frame < 12; ++frame) {
    moving->setPosition(300.0f + 13.3f * static_cast<float>(frame), 330.0f + 7.6f * static_cast<float>(frame));
    step();
    inPart += !isWhole(renderer_.lastRedrawn());
    ASSERT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-occluded")) << "frame " << frame;
  }
  EXPECT_GE(inPart, 10);
}

TEST_F(RedrawTest, AScenePoppedBackIsDrawnAgainOnlyWhereItChangedWhileCovered) {
  Shown s = runScene();
  step();
  auto over = std::make_unique<Scene>();
  over->addChild(loaded("over.png", solid(1024, 768, kGreen)))->setPosition(512, 384);
  engine_.scenes().pushScene(std::move(over));
  step();
  ASSERT_TRUE(isWhole(renderer_.lastRedrawn()));
  s.cover->setPosition(130, 100);  // while covered
  engine_.scenes().popScene();
  step();
  EXPECT_FALSE(isWhole(renderer_.lastRedrawn()));
  EXPECT_LE(areaOf(renderer_.lastRedrawn()), 2 * 21 * 21);
  EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-popped"));
  // Covered again by another scene, then replaced by a new one: that one is drawn whole.
  engine_.scenes().pushScene(std::make_unique<Scene>());
  step();
  engine_.scenes().popScene();
  engine_.scenes().replaceScene(std::make_unique<Scene>());
  step();
  EXPECT_TRUE(isWhole(renderer_.lastRedrawn()));
  EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-replaced"));
}

TEST_F(RedrawTest, DrawsAddedAfterTheLastFrameAreDrawnAloneOverItsPicture) {
  Shown s = runScene();
  // Last before the popup, see-through: drawn twice, it would show darker.
  s.scene->addChild(loaded("glass.png", solid(30, 30, packPixel(0, 0, 128, 128))))->setPosition(900, 100);
  step();
  // A change the renderer cannot see: drawing the screen again would show it.
  Bitmap& square = s.square->picture()->bitmap();
  const Bitmap original = square.clone();
  square.mutView().fill(kWhite);
  openPopup(*s.scene);
  s.scene->children().back()->setPosition(512, 400);
  step();
  EXPECT_TRUE(isWhole(renderer_.lastRedrawn()));
  square = original.clone();
  EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-added"));
}

TEST_F(RedrawTest, DrawsAddedAsTheScreenChangesOrAnimatesDrawItAgain) {
  struct Case {
    const char* name;
    std::function<void(Shown&)> before;  // from the first frame on
    std::function<void(Shown&)> with;    // in the frame the popup opens
  };
  const Case cases[] = {
      {"waves", [](Shown& s) {
         WavesSettings settings;
         settings.duration = 2;
         WavesNode* waves = s.scene->addChild(WavesNode::create(settings));
         waves->addChild(spriteShowing(solid(60, 60, kGreen)))->setPosition(400, 400);
       }, [](Shown&) {}},
      {"a sprite moved", [](Shown&) {}, [](Shown& s) { s.cover->setPosition(130, 110); }},
      {"a sprite removed", [](Shown&) {}, [](Shown& s) { s.label->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s = runScene();
    c.before(s);
    step();
    step();
    c.with(s);
    openPopup(*s.scene);
    step();
    EXPECT_TRUE(picturesMatch(shot(renderer_), drawnAfresh(), 0, "redraw-added-with-change"));
  }
}

TEST_F(RedrawTest, AWarmFrameDrawnInPartKeepsItsListsStorage) {
  if (!allocationProbeActive()) GTEST_SKIP() << "the sanitizer replaces the heap";
  constexpr int kSprites = 60;
  auto scene = std::make_unique<Scene>();
  std::vector<Sprite*> sprites;
  writeAsset("tile.png", solid(12, 12, kGreen));
  for (int i = 0; i < kSprites; ++i) {
    Sprite* tile = scene->addChild(Sprite::create("tile.png"));
    tile->setPosition(static_cast<float>(20 + 15 * (i % 30)), static_cast<float>(100 + 200 * (i / 30)));
    sprites.push_back(tile);
  }
  engine_.scenes().runWithScene(std::move(scene));
  for (int frame = 0; frame < 4; ++frame) {
    sprites[static_cast<std::size_t>(frame)]->setOpacity(100);
    step();
  }
  // A list of this scene's draws alone is larger than anything else a frame asks for.
  resetLargestAllocation();
  sprites[10]->setOpacity(100);
  sprites[50]->setOpacity(100);
  step();
  EXPECT_EQ(renderer_.lastRedrawn().size(), 2u);
  EXPECT_LT(largestAllocation(), kSprites * sizeof(DrawList::Entry));
}

}  // namespace
