// What the player sees of the hint hand: a finger that points at its target.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/Hand_Indication.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using overlay_test::pixelAt;
using overlay_test::Screenshot;

TEST(HintLook, TheTappingHandPointsDownAtItsTargetFromAbove) {
  game_test::GameHarness h;
  overlay_test::TestActivity* activity = overlay_test::runTestActivity(h);
  auto backdrop = engine::Sprite::create("V2_BG.png");
  backdrop->setPosition(512, 384);
  activity->addChild(std::move(backdrop), -1);
  Hand_Indication* hint = activity->addChild(Hand_Indication::create(), 10);
  h.advanceSeconds(0.1);
  const engine::Bitmap bare = Screenshot(h, "hint_none");

  const Vec2 target{512, 300};
  hint->TapEffect(target + Vec2{0, 30}, 0.2f, 1.2f, -1, -90);
  hint->Round1Indi1(target, 0.2f, -1);
  h.advanceSeconds(0.8);  // at rest between two taps
  const engine::Bitmap shown = Screenshot(h, "hint_tap");
  // The hand lies above the fingertip and nothing of it below the target.
  EXPECT_NE(pixelAt(shown, target + Vec2{0, 100}), pixelAt(bare, target + Vec2{0, 100}));
  EXPECT_EQ(pixelAt(shown, target + Vec2{0, -110}), pixelAt(bare, target + Vec2{0, -110}));
  EXPECT_EQ(pixelAt(shown, target + Vec2{200, 100}), pixelAt(bare, target + Vec2{200, 100}));
}

}  // namespace
