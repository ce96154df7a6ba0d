// Launch, the first-launch flag, the library's one GameApp, background and foreground.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/services/key_value_store.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/library/salon_library.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/harness/game_harness.h"

using engine::SoundState;
using game_test::GameHarness;
using game_test::HarnessOptions;

namespace {

HarnessOptions frame(float width, float height, bool launch = true) {
  HarnessOptions options;
  options.frame = {width, height};
  options.launch = launch;
  return options;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int countLines(const GameHarness& game, const std::string& line) {
  return static_cast<int>(std::ranges::count(game.logLines(), line));
}

}  // namespace

TEST(AppLaunch, WideFrameGetsTheDesignWindowStretchedAndNeutralDeviceValues) {
  GameHarness game(frame(2400, 1080, false));
  IPHONESCALE = 2.0f;  // launch must put the neutral values back whatever was there
  IPHONEHEIGHT = 50;
  ISIPHONE = true;
  ASSERT_TRUE(game.launch());

  EXPECT_EQ(game.engine().scenes().windowSize(), (engine::Size{1024, 768}));
  EXPECT_EQ(ResolutionSize, (engine::Size{2400, 1080}));
  EXPECT_EQ(Device_Resosultion_Height, 1080.0f);
  EXPECT_EQ(IPHONESCALE, 1.0f);
  EXPECT_EQ(IPHONEHEIGHT, 0.0f);
  EXPECT_FALSE(ISIPHONE);
  EXPECT_EQ(countLines(game, "Framesize.width=2400.000000 ,Framesize.height=1080.000000"), 1);

  EXPECT_EQ(game.audio().musicFile(), "LEVEL SCREEN MUSIC.mp3");
  EXPECT_EQ(game.audio().musicState(), SoundState::Playing);
  EXPECT_TRUE(game.audio().musicLoops());
  EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0.7f);
}

TEST(AppLaunch, TouchesInDesignPointsArriveAtTheSamePointOnAnyFrame) {
  for (const engine::Size device : {engine::Size{2400, 1080}, engine::Size{768, 1024}}) {
    GameHarness game(frame(device.width, device.height));
    auto scene = std::make_unique<engine::Scene>();
    engine::Layer* layer = scene->addChild(std::make_unique<engine::Layer>());
    game.engine().scenes().runWithScene(std::move(scene));
    engine::Vec2 began{-1, -1}, ended{-1, -1};
    engine::TouchListener* listener = game.engine().input().addTouchListener(*layer);
    listener->onBegan = [&](const engine::Touch& t) { return began = t.location, true; };
    listener->onEnded = [&](const engine::Touch& t) { ended = t.location; };

    game.touchDown({100, 700});
    game.touchUp({900, 40});

    EXPECT_NEAR(began.x, 100, 0.01) << device.width;
    EXPECT_NEAR(began.y, 700, 0.01) << device.width;
    EXPECT_NEAR(ended.x, 900, 0.01) << device.width;
    EXPECT_NEAR(ended.y, 40, 0.01) << device.width;
  }
}

TEST(AppLaunch, FirstTimeIsWrittenOnceAcrossTwoLaunches) {
  GameHarness game(frame(1024, 768, false));
  EXPECT_FALSE(game.store().getBool("FIRST_TIME", false));
  game.launch();
  EXPECT_TRUE(game.store().getBool("FIRST_TIME", false));
  EXPECT_TRUE(game.store().inSync());
  // Reached the disk: a store opened afresh on the directory reads it.
  EXPECT_TRUE(engine::KeyValueStore(game.writableDir()).getBool("FIRST_TIME", false));

  const std::string afterFirst = fileBytes(game.store().path());
  ASSERT_FALSE(afterFirst.empty());
  ASSERT_TRUE(game.relaunch());
  EXPECT_TRUE(game.store().getBool("FIRST_TIME", false));
  // Every write bumps the copy's generation, so an untouched file proves no write.
  EXPECT_EQ(fileBytes(game.store().path()), afterFirst);
}

TEST(AppLaunch, NoStoreLentStillLaunches) {
  GameHarness game(frame(1024, 768, false));
  game.engine().services().store = nullptr;
  EXPECT_TRUE(game.launch());
  EXPECT_EQ(game.audio().musicFile(), "LEVEL SCREEN MUSIC.mp3");
  EXPECT_FALSE(engine::KeyValueStore(game.writableDir()).getBool("FIRST_TIME", false));
}

TEST(AppLibrary, StartingTwiceLeavesOneLiveAppAndEndsTheOldOnesAudio) {
  GameHarness game(frame(1024, 768, false));
  GameApp& first = salonStartLibrary();
  EXPECT_EQ(salonApp(), &first);
  game.audio().clearCalls();

  GameApp& second = salonStartLibrary();
  EXPECT_EQ(salonApp(), &second);
  ASSERT_EQ(game.audio().calls().size(), 1u);
  EXPECT_EQ(game.audio().calls()[0].op, "end");

  salonStopLibrary();
  EXPECT_EQ(salonApp(), nullptr);
  EXPECT_EQ(game.audio().calls().size(), 2u);
  salonStopLibrary();  // unloading again is harmless
  EXPECT_EQ(game.audio().calls().size(), 2u);
}

TEST(AppLibrary, LaunchStartsTheLibraryWhenTheHostDidNot) {
  GameHarness game(frame(1024, 768, false));
  ASSERT_EQ(salonApp(), nullptr);
  EXPECT_TRUE(salonLaunch(game.engine()));
  EXPECT_NE(salonApp(), nullptr);
  EXPECT_EQ(game.engine().app(), salonApp());
}

TEST(AppLifecycle, BackgroundPausesMusicAndEffectsAndForegroundResumesThemWhereTheyWere) {
  GameHarness game;
  engine::RecordingAudio& audio = game.audio();
  const engine::EffectId playing = audio.playEffect("dryer.mp3", true, 1, 0, 1);
  const engine::EffectId stopped = audio.playEffect("button_press.mp3", false, 1, 0, 1);
  audio.stopEffect(stopped);

  auto scene = std::make_unique<engine::Scene>();
  engine::Node* mover = scene->addChild(std::make_unique<engine::Node>());
  game.engine().scenes().runWithScene(std::move(scene));
  mover->runAction(engine::moveTo(1.0f, {60, 0}));
  game.advanceSeconds(0.5);

  game.background();
  EXPECT_EQ(audio.musicState(), SoundState::Paused);
  EXPECT_EQ(audio.effectState(playing), SoundState::Paused);
  const auto frames = game.engine().frameCount();
  game.advanceSeconds(3);  // the host keeps asking; nothing moves in the background
  EXPECT_EQ(game.engine().frameCount(), frames);
  EXPECT_NEAR(mover->position().x, 30, 0.01);

  game.foreground();
  EXPECT_EQ(audio.musicState(), SoundState::Playing);
  EXPECT_EQ(audio.musicFile(), "LEVEL SCREEN MUSIC.mp3");
  EXPECT_EQ(audio.effectState(playing), SoundState::Playing);
  EXPECT_EQ(audio.effectState(stopped), SoundState::Stopped);
  game.advanceSeconds(0.25);
  EXPECT_NEAR(mover->position().x, 45, 0.01);
}

TEST(AppRoutes, NumbersOutsideOneToFourReachNoActivity) {
  GameHarness game;
  for (const int level : {0, 5, -1, 100}) EXPECT_EQ(activityScene(level), nullptr) << level;
}

TEST(AppDesign, DesignPointsAreWindowPointsOnTheFixedWindow) {
  GameHarness game(frame(2400, 1080));
  for (const engine::Vec2 p : {engine::Vec2{77, 667}, engine::Vec2{1024, 768}, engine::Vec2{0, 0},
                               engine::Vec2{955, 300}}) {
    EXPECT_EQ(designPoint(p.x, p.y), p);
  }
}

TEST(AppLaunch, TheSplashIsTheFirstScene) {
  GameHarness game(frame(1024, 768, false));
  EXPECT_EQ(game.scene(), nullptr);
  game.launch();
  EXPECT_EQ(game.engine().scenes().depth(), 1u);
  EXPECT_NE(dynamic_cast<Loding_Screen_Zembrix*>(game.screen()), nullptr);
}
