// What the player sees of the studio and the painting scene, stage by stage.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

TEST(NailArtLook, EveryCategoryEveryToolAndAPaintedHand) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  screenshot(h, "studio_start");
  for (int c : {1, 2, 3, 5}) {
    openCategory(h, *view, c);
    screenshot(h, "studio_category_" + std::to_string(c));
  }
  Nail_finger* painting = openFinger(h, *view, 2);
  ASSERT_NE(painting, nullptr);
  screenshot(h, "painting_start");
  rubNail(h);
  screenshot(h, "painting_rubbed");
  for (int t = 1; t <= 5; ++t) {
    chooseTool(h, *painting, t);
    if (t >= 3) chooseDecoration(h, *painting, 2);
    screenshot(h, "painting_tool_" + std::to_string(t));
  }
  view = apply(h, kApplyAll);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.0);
  screenshot(h, "studio_painted");
}

}  // namespace
}  // namespace nailart_test
