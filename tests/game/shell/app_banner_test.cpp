// GetBannerHeight: the once-only squeeze below the top banner and the music check.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/layer.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "tests/game/harness/game_harness.h"

using engine::SoundState;
using game_test::GameHarness;
using game_test::HarnessOptions;

namespace {

// Runs the banner look on a layer while the tests control the host's answer, the frame height and
// the music. On this 1080 pixel high frame a banner of h pixels leaves a vertical scale of 1 - h /
// 1080, whatever the layer's own size. One look does two separate things: it squeezes a layer
// whose scale is still 1, and it restarts music that has stopped. The derived fixture puts a layer
// into a running scene, because the repeated look needs frames to advance.
class AppBanner : public ::testing::Test {
 protected:
  static HarnessOptions phoneFrame() {
    HarnessOptions options;
    options.frame = {2400, 1080};
    return options;
  }

  void answer(const std::string& height) { game.host().setAnswer("bannerHeight", height); }
  // Counts from the last clearCalls, so a test clears the record first to leave out earlier
  // starts.
  int musicStarts() const {
    int n = 0;
    for (const engine::AudioCall& call : game.audio().calls())
      if (call.op == "playMusic") ++n;
    return n;
  }

  // Members are built in this order and destroyed in reverse, so the harness outlives the layer.
  GameHarness game{phoneFrame()};
  engine::Layer layer;
};

}  // namespace

TEST_F(AppBanner, ZeroKeepsTheScaleThenNinetySqueezesOnceAndForAll) {
  answer("0");
  GameApp::GetBannerHeight(&layer);
  // The anchor moves to the bottom centre even when the height is 0 and the scale stays as it was.
  EXPECT_EQ(layer.anchor(), (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(layer.scaleY(), 1.0f);

  answer("90");
  GameApp::GetBannerHeight(&layer);
  // 90 / 1080 is 0.08333, which leaves 0.91667.
  EXPECT_NEAR(layer.scaleY(), 1.0 - 90.0 / 1080.0, 1e-6);
  EXPECT_NEAR(layer.scaleY(), 0.91667, 1e-5);
  EXPECT_EQ(layer.scaleX(), 1.0f);

  // The scale is no longer 1, so neither a taller banner nor a height of 0 can change it again.
  for (const char* later : {"90", "200", "0"}) {
    answer(later);
    GameApp::GetBannerHeight(&layer);
    EXPECT_NEAR(layer.scaleY(), 0.91667, 1e-5) << later;
  }
  EXPECT_EQ(game.host().callsTo("bannerHeight").size(), 2u);  // asked only while at 1.0
}

TEST_F(AppBanner, TheSqueezeKeepsTheBottomEdgeAndLowersTheTop) {
  answer("90");
  GameApp::GetBannerHeight(&layer);
  const engine::Rect box = layer.boundingBox();
  EXPECT_NEAR(box.minY(), 0, 1e-3);
  // 768 * 0.91667 = 704, so the top comes down by 64 units while the anchor at y 0 holds the
  // bottom.
  EXPECT_NEAR(box.maxY(), 768 * (1 - 90.0 / 1080), 1e-3);
  EXPECT_NEAR(box.minX(), 0, 1e-3);
  EXPECT_NEAR(box.maxX(), 1024, 1e-3);
}

TEST_F(AppBanner, AnAlreadySqueezedLayerIsLeftAloneButStoppedMusicRestarts) {
  layer.setScaleY(0.9f);
  const engine::Vec2 anchor = layer.anchor();
  answer("90");
  game.audio().stopMusic();
  game.audio().clearCalls();

  GameApp::GetBannerHeight(&layer);

  EXPECT_EQ(layer.scaleY(), 0.9f);
  EXPECT_EQ(layer.anchor(), anchor);
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(game.audio().musicFile(), "LEVEL SCREEN MUSIC.mp3");
  EXPECT_TRUE(game.audio().musicLoops());
  EXPECT_EQ(game.audio().musicState(), SoundState::Playing);
}

TEST_F(AppBanner, PlayingOrPausedMusicIsNotStartedAgain) {
  game.audio().clearCalls();
  GameApp::GetBannerHeight(&layer);
  game.audio().pauseMusic();
  GameApp::GetBannerHeight(&layer);
  EXPECT_EQ(musicStarts(), 0);
}

TEST_F(AppBanner, AnswersWithoutANumberOrAMissingMethodLeaveTheScale) {
  // "-90" does contain a number but must be refused as well; taken literally it would stretch the
  // layer to 1.08333.
  for (const char* text : {"", "none", "-90"}) {
    answer(text);
    GameApp::GetBannerHeight(&layer);
    EXPECT_EQ(layer.scaleY(), 1.0f) << text;
  }
  game.host().setMissing("bannerHeight");
  GameApp::GetBannerHeight(&layer);
  EXPECT_EQ(layer.scaleY(), 1.0f);
}

TEST_F(AppBanner, AHeightTheFrameCannotHoldIsIgnoredUntilASaneOne) {
  // 1080 would give a scale of 0 and 5000 a negative one. Refusing them leaves the scale at 1, so
  // the later 108 can still squeeze it to 0.9.
  for (const char* text : {"1080", "5000"}) {
    answer(text);
    GameApp::GetBannerHeight(&layer);
    EXPECT_EQ(layer.scaleY(), 1.0f) << text;
  }
  answer("108");
  GameApp::GetBannerHeight(&layer);
  EXPECT_NEAR(layer.scaleY(), 0.9, 1e-6);
}

TEST_F(AppBanner, BeforeLaunchReadTheFrameNothingIsSqueezed) {
  // The frame height is the divisor of the squeeze, so a height of 0 must end in no change.
  Device_Resosultion_Height = 0;
  answer("90");
  GameApp::GetBannerHeight(&layer);
  EXPECT_EQ(layer.scaleY(), 1.0f);
}

class AppBannerWatch : public AppBanner {
 protected:
  AppBannerWatch() {
    auto scene = std::make_unique<engine::Scene>();
    // The scene owns the layer and the scene manager then owns the scene; this pointer only
    // borrows it.
    screen = scene->addChild(std::make_unique<engine::Layer>());
    game.engine().scenes().runWithScene(std::move(scene));
  }
  engine::Layer* screen = nullptr;
};

TEST_F(AppBannerWatch, AnActivityLooksAtOnceAndThenEverySecondForAsLongAsItLives) {
  answer("0");
  GameApp::watchBanner(screen);
  EXPECT_EQ(game.host().callsTo("bannerHeight").size(), 1u);
  EXPECT_EQ(screen->anchor(), (engine::Vec2{0.5f, 0}));

  answer("90");  // the banner comes up; the next look, 1 s after the first, squeezes
  // At 60 frames a second, 59 frames stop just short of the next look and one more reaches it.
  game.advanceFrames(59);
  EXPECT_EQ(screen->scaleY(), 1.0f);
  game.advanceFrames(1);
  EXPECT_NEAR(screen->scaleY(), 0.91667, 1e-5);

  game.audio().stopMusic();
  game.audio().clearCalls();
  game.advanceSeconds(1);
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(game.audio().musicState(), SoundState::Playing);
  // A single action shows that the watch repeats itself and does not add another at each look.
  EXPECT_EQ(screen->numberOfRunningActions(), 1u);

  // Replacing the scene destroys the layer, so `screen` must not be used from here on.
  game.engine().scenes().replaceScene(std::make_unique<engine::Scene>());
  game.audio().stopMusic();
  game.advanceSeconds(3);  // the screen has gone and its watch with it
  EXPECT_EQ(game.audio().musicState(), SoundState::Stopped);
}
