// What the player sees of the exit popup over an activity.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::pixelAt;
using overlay_test::Screenshot;

// Compares two frames of one activity, taken before the back key and one frame after it. The
// backdrop goes in at order -1 so that there is a picture behind the popup. The four popup points
// must differ between the frames. At the three points around it no colour channel may brighten or
// lose more than half of its value.
TEST(ExitPopupLook, AnswersAndMessageShowOverTheActivityWhichStaysVisibleAround) {
  game_test::GameHarness h;
  overlay_test::TestActivity* activity = overlay_test::runTestActivity(h);
  auto backdrop = engine::Sprite::create("V2_BG.png");
  backdrop->setPosition(512, 384);
  activity->addChild(std::move(backdrop), -1);
  h.advanceSeconds(1);
  const engine::Bitmap before = Screenshot(h, "exit_popup_closed");

  h.back();
  h.advanceFrames(1);
  const engine::Bitmap open = Screenshot(h, "exit_popup_open");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(open.empty());
  for (Vec2 piece : {Vec2{955, 600}, Vec2{955, 450}, Vec2{955, 300}, Vec2{512, 95}})
    EXPECT_NE(pixelAt(open, piece), pixelAt(before, piece)) << piece.x << ", " << piece.y;
  // The blocker catches touches but at most dims: the frozen activity shows through it.
  for (Vec2 around : {Vec2{300, 600}, Vec2{60, 400}, Vec2{700, 700}}) {
    const engine::Pixel was = pixelAt(before, around), is = pixelAt(open, around);
    for (auto channel : {engine::redOf, engine::greenOf, engine::blueOf}) {
      EXPECT_LE(channel(is), channel(was)) << around.x << ", " << around.y;
      // A channel of 201 may fall to 101 but not to 100, since 100 * 2 is only 200.
      EXPECT_GE(channel(is) * 2, channel(was)) << around.x << ", " << around.y;
    }
  }
}

}  // namespace
