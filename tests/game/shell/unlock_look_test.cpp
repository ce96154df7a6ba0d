// What the player sees of the rewarded unlock popup.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/Globals.h"
#include "tests/game/shell/overlay_fixture.h"
#include "tests/game/shell/unlock_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::Pixel_At;
using overlay_test::Screenshot;

TEST(UnlockLook, ThePopupCoversTheScreenWhileOpenAndLeavesNoTraceWhenClosed) {
  game_test::GameHarness h;
  h.deliverReward(game_test::Reward::Loaded);
  unlock_test::Test_Unlock_Host* host = unlock_test::Run_Unlock_Host(h, "Nail_Art_1");
  auto backdrop = engine::Sprite::create("Nail_Bg_1.png");
  backdrop->setPosition(512, 384);
  host->addChild(std::move(backdrop), -1);
  h.advanceSeconds(0.1);
  const engine::Bitmap closed = Screenshot(h, "unlock_closed");

  h.tap(unlock_test::Test_Unlock_Host::Item_Position(3));
  h.advanceSeconds(0.6);
  const engine::Bitmap open = Screenshot(h, "unlock_open");
  for (Vec2 piece : {Vec2{512, 384}, Vec2{534, 207}, Vec2{730, 550}})
    EXPECT_NE(Pixel_At(open, piece), Pixel_At(closed, piece)) << piece.x << ", " << piece.y;
  EXPECT_NE(Pixel_At(open, Vec2{900, 700}), Pixel_At(closed, Vec2{900, 700}))
      << "the shade dims the screen around the popup";

  h.tap({730, 550});
  h.advanceSeconds(0.5);
  const engine::Bitmap again = Screenshot(h, "unlock_closed_again");
  for (Vec2 p : {Vec2{512, 384}, Vec2{534, 207}, Vec2{900, 700}})
    EXPECT_EQ(Pixel_At(again, p), Pixel_At(closed, p)) << p.x << ", " << p.y;
}

}  // namespace
