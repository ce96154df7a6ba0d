// The two hit tests every tool uses, on sprites with and without their picture.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "game/shell/screen_parts.h"
#include "tests/game/harness/game_harness.h"

namespace kit_test {
namespace {

using engine::Sprite;
using engine::Vec2;

// "CloseNormal.png" is 40 x 40; "no such picture.png" loads as nothing, and such a node
// answers on a fingertip's square, 40 x 40 round its place.
struct OverlapCase {
  const char* what;
  const char* other;
  Vec2 otherAt;
  float otherScale;
  bool meets;
};

TEST(HitTests, APictureThatDidNotLoadAnswersOnAFingertipsSquare) {
  game_test::GameHarness h;
  engine::Layer layer;
  Sprite* probe = parts::addSprite(layer, "CloseNormal.png", {100, 100});
  const OverlapCase cases[] = {
      {"two boxes overlapping", "CloseNormal.png", {130, 100}, 1, true},
      {"two boxes apart", "CloseNormal.png", {150, 100}, 1, false},
      {"a box scaled to nothing", "CloseNormal.png", {100, 100}, 0, false},
      {"a missing picture whose square meets the box", "no such picture.png", {135, 100}, 1,
       true},
      {"a missing picture whose square misses the box", "no such picture.png", {145, 100}, 1,
       false},
      {"a missing picture scaled to nothing", "no such picture.png", {100, 100}, 0, false},
  };
  for (const OverlapCase& c : cases) {
    Sprite* other = parts::addSprite(layer, c.other, c.otherAt, c.otherScale);
    EXPECT_EQ(parts::overlaps(*probe, *other), c.meets) << c.what;
    EXPECT_EQ(parts::overlaps(*other, *probe), c.meets) << c.what << ", the other way";
    layer.removeChild(other);
  }
  Sprite* missing = parts::addSprite(layer, "no such picture.png", {100, 100});
  EXPECT_TRUE(parts::touched(*missing, {115, 100})) << "inside its square";
  EXPECT_FALSE(parts::touched(*missing, {125, 100})) << "outside its square";
}

}  // namespace
}  // namespace kit_test
