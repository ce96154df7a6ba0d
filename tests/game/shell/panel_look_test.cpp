// What the player sees of the control panel in an activity's corner.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::Pixel_At;
using overlay_test::Screenshot;

TEST(PanelLook, MenuAlwaysShowsNextOnlyOnceFinishedMoreGamesNever) {
  game_test::GameHarness h;
  overlay_test::Test_Activity* activity = overlay_test::Run_Test_Activity(h);
  auto backdrop = engine::Sprite::create("V2_BG.png");
  backdrop->setPosition(512, 384);
  activity->addChild(std::move(backdrop), -1);
  h.advanceSeconds(0.1);
  const engine::Bitmap bare = Screenshot(h, "panel_none");

  NA_Setting_Panal* panel = NA_Setting_Panal::Attach_To(*activity, 10);
  h.advanceSeconds(1);
  const engine::Bitmap playing = Screenshot(h, "panel_playing");
  panel->Level_Complatestn();
  h.advanceSeconds(1);
  const engine::Bitmap finished = Screenshot(h, "panel_finished");

  const Vec2 menu{964, 662}, next{964, 518}, more{839, 662};
  EXPECT_NE(Pixel_At(playing, menu), Pixel_At(bare, menu));
  EXPECT_EQ(Pixel_At(playing, next), Pixel_At(bare, next));
  EXPECT_NE(Pixel_At(finished, next), Pixel_At(bare, next));
  EXPECT_EQ(Pixel_At(finished, more), Pixel_At(bare, more));
  EXPECT_EQ(Pixel_At(finished, Vec2{400, 400}), Pixel_At(bare, Vec2{400, 400}));
}

}  // namespace
