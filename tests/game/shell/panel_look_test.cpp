// What the player sees of the control panel in an activity's corner.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::pixelAt;
using overlay_test::Screenshot;

// Takes three screenshots of one activity, without the panel, with it, and after
// Level_Complatestn, and compares single pixels between them. The bare picture is the reference
// for both later ones, so it has to be taken before attachTo. A pixel that differs means the panel
// draws there; an equal one means that it does not show there.
TEST(PanelLook, MenuAlwaysShowsNextOnlyOnceFinishedMoreGamesNever) {
  game_test::GameHarness h;
  overlay_test::TestActivity* activity = overlay_test::runTestActivity(h);
  auto backdrop = engine::Sprite::create("V2_BG.png");
  backdrop->setPosition(512, 384);
  activity->addChild(std::move(backdrop), -1);
  h.advanceSeconds(0.1);
  const engine::Bitmap bare = Screenshot(h, "panel_none");

  NA_Setting_Panal* panel = NA_Setting_Panal::attachTo(*activity, 10);
  h.advanceSeconds(1);
  const engine::Bitmap playing = Screenshot(h, "panel_playing");
  panel->Level_Complatestn();
  h.advanceSeconds(1);
  const engine::Bitmap finished = Screenshot(h, "panel_finished");

  const Vec2 menu{964, 662}, next{964, 518}, more{839, 662};
  EXPECT_NE(pixelAt(playing, menu), pixelAt(bare, menu));
  EXPECT_EQ(pixelAt(playing, next), pixelAt(bare, next));
  EXPECT_NE(pixelAt(finished, next), pixelAt(bare, next));
  EXPECT_EQ(pixelAt(finished, more), pixelAt(bare, more));
  // A point away from the three sampled spots, where even the finished panel must leave the
  // backdrop unchanged.
  EXPECT_EQ(pixelAt(finished, Vec2{400, 400}), pixelAt(bare, Vec2{400, 400}));
}

}  // namespace
