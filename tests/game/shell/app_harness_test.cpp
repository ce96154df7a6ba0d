// The harness the game tests stand on: finding nodes, the input road, records.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "game/shell/Globals.h"
#include "tests/game/harness/game_harness.h"

using game_test::GameHarness;

namespace {

class AppHarness : public ::testing::Test {
 protected:
  AppHarness() {
    auto scene = std::make_unique<engine::Scene>();
    layer = scene->addChild(std::make_unique<engine::Layer>());
    game.engine().scenes().runWithScene(std::move(scene));
  }

  GameHarness game;
  engine::Layer* layer = nullptr;
};

}  // namespace

TEST_F(AppHarness, FindsNodesByNameTagPictureAndTypeAnywhereInTheScene) {
  engine::Sprite* sprite = layer->addChild(engine::Sprite::create("NA_btn_yes.png"), 0, 7);
  engine::Node* holder = layer->addChild(std::make_unique<engine::Node>());
  engine::Button* button = holder->addChild(engine::Button::create("NA_btn_no.png"));
  button->setName("no");
  engine::Sprite* twin = holder->addChild(engine::Sprite::create("NA_btn_yes.png"));

  EXPECT_EQ(game.screen(), layer);
  EXPECT_EQ(game.findByTag(7), sprite);
  EXPECT_EQ(game.findByName("no"), button);
  EXPECT_EQ(game.findByPicture("NA_btn_no.png"), button);
  EXPECT_EQ(game.findAllByPicture("NA_btn_yes.png"), (std::vector<engine::Node*>{sprite, twin}));
  EXPECT_EQ(game.findByPicture("missing.png"), nullptr);
  EXPECT_EQ(game.findFirst<engine::Button>(), button);
  EXPECT_EQ(game.findAll<engine::Sprite>().size(), 2u);
}

TEST_F(AppHarness, ADragMovesOncePerFrameAlongTheLine) {
  std::vector<engine::Vec2> path;
  engine::TouchListener* listener = game.engine().input().addTouchListener(*layer);
  listener->onBegan = [&](const engine::Touch& t) { return path.push_back(t.location), true; };
  listener->onMoved = [&](const engine::Touch& t) { path.push_back(t.location); };
  listener->onEnded = [&](const engine::Touch& t) { path.push_back(t.location); };

  const double before = game.seconds();
  game.drag({100, 100}, {400, 700}, 0.5);

  ASSERT_EQ(path.size(), 32u);  // down, 30 moves, up
  EXPECT_NEAR(path[15].x, 250, 0.01);
  EXPECT_NEAR(path[15].y, 400, 0.01);
  EXPECT_NEAR(path.back().x, 400, 0.01);
  EXPECT_NEAR(path.back().y, 700, 0.01);
  EXPECT_NEAR(game.seconds() - before, 32.0 / 60, 1e-9);
}

TEST(AppHarnessLife, EachHarnessStartsWithLoadTimeGlobalsAndRemovesItsDirectory) {
  std::string dir;
  {
    GameHarness first;
    dir = first.writableDir();
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    isSelectedLevel = 4;
    LockManage = true;
    Nail_Sticker_Show[3] = 2;
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
  GameHarness second;
  EXPECT_EQ(isSelectedLevel, 1);
  EXPECT_FALSE(LockManage);
  EXPECT_EQ(Nail_Sticker_Show[3], 0);
  EXPECT_NE(second.writableDir(), dir);
}

TEST_F(AppHarness, ScreenshotsAreWrittenAsPng) {
  layer->addChild(engine::Sprite::create("NA_btn_yes.png"))->setPosition(512, 384);
  const std::string path = ::testing::TempDir() + "salon_harness_shot.png";
  ASSERT_TRUE(game.screenshot(path));
  const engine::Bitmap shot = engine::loadPng(path);
  ASSERT_EQ(shot.width(), 1024);
  ASSERT_EQ(shot.height(), 768);
  EXPECT_GT(engine::greenOf(shot.at(512, 384)), 100u);  // the green button in the middle
  EXPECT_EQ(engine::greenOf(shot.at(10, 10)), 0u);      // black around it
}
