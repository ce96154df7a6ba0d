// What the player sees of the studio and the painting scene, stage by stage
// (the pictures go to SALON_SCREENSHOT_DIR when it is set).

#include <gtest/gtest.h>

#include <string>

#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

// Walks through one whole session and compares single pixels between screenshots, so it shows that
// something visible changed but not that it looks right. The studio's categories come first, then
// all five tools on finger 2's nail, and last the studio again after applying to all fingers. The
// first studio picture is kept as the reference for that final comparison.
TEST(NailArtLook, EachCategoryShowsItsItemsAndEachToolChangesTheNail) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  const engine::Bitmap start = screenshot(h, "studio_start");
  const Vec2 firstItem{270, 560};  // on the side panel's first item, once it is in
  EXPECT_NE(pixelAt(start, kNailCentre), 0u);
  engine::Pixel previousItem = pixelAt(start, firstItem);
  for (int c : {1, 2, 3, 5}) {
    openCategory(h, *view, c);
    const engine::Bitmap open = screenshot(h, "studio_category_" + std::to_string(c));
    // Compared with the category opened before it, so two in a row showing the same first item
    // would fail.
    EXPECT_NE(pixelAt(open, firstItem), previousItem) << "category " << c;
    previousItem = pixelAt(open, firstItem);
  }

  Nail_finger* painting = openFinger(h, *view, 2);
  ASSERT_NE(painting, nullptr);
  engine::Bitmap before = screenshot(h, "painting_start");
  rubNail(h);
  engine::Bitmap after = screenshot(h, "painting_rubbed");
  EXPECT_NE(pixelAt(after, kNailCentre), pixelAt(before, kNailCentre)) << "rubbed";
  for (int t = 1; t <= 5; ++t) {
    chooseTool(h, *painting, t);
    before = screenshot(h, "painting_tool_" + std::to_string(t));
    chooseDecoration(h, *painting, t == 1 ? 6 : (t == 2 ? 4 : 2));
    // Tools 1 and 2 are also rubbed on, with three strokes at 40 below, level with and 40 above
    // the centre.
    if (t <= 2) rubBand(h, kNailCentre.y - 40, kNailCentre.y + 40, 3);
    h.advanceSeconds(1.0);
    after = screenshot(h, "painting_tool_" + std::to_string(t) + "_used");
    bool changed = false;
    // Samples five heights on the nail's middle line, because a decoration need not cover the
    // centre; a change at one is enough.
    for (float dy : {-150.0f, -75.0f, 0.0f, 75.0f, 150.0f})
      changed = changed || pixelAt(after, kNailCentre + Vec2{0, dy}) !=
                               pixelAt(before, kNailCentre + Vec2{0, dy});
    EXPECT_TRUE(changed) << "tool " << t;
  }
  view = apply(h, kApplyAll);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.0);
  const engine::Bitmap painted = screenshot(h, "studio_painted");
  for (int n = 1; n <= 5; ++n) {
    const Vec2 nail = view->Nail_Img[n]->position();
    EXPECT_NE(pixelAt(painted, nail), pixelAt(start, nail)) << "finger " << n;
  }
}

}  // namespace
}  // namespace nailart_test
