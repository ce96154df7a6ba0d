// What the player sees of the rewarded unlock popup.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/Globals.h"
#include "tests/game/shell/overlay_fixture.h"
#include "tests/game/shell/unlock_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::pixelAt;
using overlay_test::Screenshot;

// Photographs the screen with the popup closed, open and closed again, and compares single pixels
// with the first picture. The video must be reported as loaded before the host is built, because
// the host fills its locks in its constructor and only a locked item opens the popup. Time is
// advanced before each picture so that the animations have ended.
TEST(UnlockLook, ThePopupCoversTheScreenWhileOpenAndLeavesNoTraceWhenClosed) {
  game_test::GameHarness h;
  h.deliverReward(game_test::Reward::Loaded);
  unlock_test::TestUnlockHost* host = unlock_test::runUnlockHost(h, "Nail_Art_1");
  auto backdrop = engine::Sprite::create("Nail_Bg_1.png");
  backdrop->setPosition(512, 384);
  host->addChild(std::move(backdrop), -1);
  h.advanceSeconds(0.1);
  const engine::Bitmap closed = Screenshot(h, "unlock_closed");

  h.tap(unlock_test::TestUnlockHost::itemPosition(3));
  h.advanceSeconds(0.6);
  const engine::Bitmap open = Screenshot(h, "unlock_open");
  for (Vec2 piece : {Vec2{512, 384}, Vec2{534, 207}, Vec2{730, 550}})
    EXPECT_NE(pixelAt(open, piece), pixelAt(closed, piece)) << piece.x << ", " << piece.y;
  EXPECT_NE(pixelAt(open, Vec2{900, 700}), pixelAt(closed, Vec2{900, 700}))
      << "the shade dims the screen around the popup";

  // This is the position of the close button, so the popup goes away without asking for a video.
  h.tap({730, 550});
  h.advanceSeconds(0.5);
  const engine::Bitmap again = Screenshot(h, "unlock_closed_again");
  for (Vec2 p : {Vec2{512, 384}, Vec2{534, 207}, Vec2{900, 700}})
    EXPECT_EQ(pixelAt(again, p), pixelAt(closed, p)) << p.x << ", " << p.y;
}

}  // namespace
