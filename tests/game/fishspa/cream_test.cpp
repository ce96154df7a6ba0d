// The cream-making overlay: its recipe, the shelf, the bowl and the spoon.

#include <set>

#include "engine/core/layer.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

// The fish spa played up to the cream's thumbnail, and the overlay opened on it.
class CreamMaking : public ::testing::Test {
 protected:
  // Plays the first two tools for real, since the cream's thumbnail is only the current tool after
  // them. A fatal failure here makes GoogleTest skip the test body, so the tests can rely on both
  // pointers.
  void SetUp() override {
    view = openFishSpa(h);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(treatEveryCrack(h, *view));
    ASSERT_TRUE(wipeEveryDrop(h, *view));
    ASSERT_TRUE(waitUntilPickable(h, *view));
    pick(h, *view);
    h.touchUp(thumbAt(*view, 3));
    cream = creamOverlay(h);
    ASSERT_NE(cream, nullptr);
    // Lets the overlay finish opening before the first touch; finishCream waits just as long.
    h.advanceSeconds(1.1);
  }

  Vec2 shelf(int i) const { return GameHarness::worldBox(*cream->shelfItem(i)).center(); }
  Vec2 bowl() const { return GameHarness::worldBox(*cream->bowl()).center(); }
  // Gives the lowest-numbered ingredient outside the recipe, or 0 if there is none. Places on the
  // shelf count from 1.
  int notInRecipe() const {
    for (int i = 1; i <= View_2_CreamMaking::kIngredients; ++i)
      if (i != cream->recipe(1) && i != cream->recipe(2) && i != cream->recipe(3)) return i;
    return 0;
  }
  // The 0.8 s after the drop let the ingredient finish its flight, during which further touches
  // are ignored.
  void putIn(int i) {
    h.drag(shelf(i), bowl(), 0.3);
    h.advanceSeconds(0.8);
  }

  GameHarness h;
  View_2_FishSpa* view = nullptr;
  View_2_CreamMaking* cream = nullptr;
};

// The overlay is opened on its own, without the fish spa, which keeps 300 runs short.
TEST(CreamRecipe, IsThreeDifferentIngredientsForEverySeed) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    GameHarness h({.seed = seed});
    h.engine().scenes().replaceScene(View_2_CreamMaking::createScene());
    View_2_CreamMaking* cream = creamOverlay(h);
    ASSERT_NE(cream, nullptr);
    // A set drops duplicates, so a size of three proves the draws differ. It is also sorted, so
    // its first and last elements are enough to check the range.
    const std::set<int> drawn{cream->recipe(1), cream->recipe(2), cream->recipe(3)};
    EXPECT_EQ(drawn.size(), 3u) << "seed " << seed;
    EXPECT_GE(*drawn.begin(), 1);
    EXPECT_LE(*drawn.rbegin(), View_2_CreamMaking::kIngredients);
  }
}

TEST_F(CreamMaking, TheFishSpaIgnoresTouchesWhileItIsOpen) {
  EXPECT_EQ(hnd_View_2_CreamMake, cream->hintLayer());
  EXPECT_TRUE(view->Popup_Open);
  EXPECT_EQ(view->Thumb[3]->tag(), 1);
  EXPECT_TRUE(view->Thumb[3]->isVisible());
  EXPECT_FALSE(view->Tool_In_Hand) << "the first touch opens the overlay, it picks nothing";
  h.clearRecords();
  h.tap(thumbAt(*view, 3));
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 0);
  EXPECT_FALSE(view->Tool_In_Hand);
}

// The ingredient is back in its place 0.3 s after the drop, and the bowl's tag, which counts what
// has gone in, stays at 0.
TEST_F(CreamMaking, AWrongIngredientFliesBackAndCanBePickedAgain) {
  const int wrong = notInRecipe();
  h.drag(shelf(wrong), bowl(), 0.3);
  EXPECT_FALSE(cream->shelfItem(wrong)->isVisible()) << "still on its way back";
  h.advanceSeconds(0.3);
  EXPECT_TRUE(cream->shelfItem(wrong)->isVisible());
  EXPECT_EQ(cream->bowl()->tag(), 0);
  h.advanceSeconds(0.5);

  h.touchDown(shelf(wrong));
  EXPECT_TRUE(cream->itemInHand());
  // The dragged sprite carries the number of the ingredient it stands for in its tag.
  EXPECT_EQ(cream->dragItem()->tag(), wrong);
  h.touchUp(shelf(wrong));
}

TEST_F(CreamMaking, TouchesWhileAnIngredientFliesAreIgnored) {
  const int first = cream->recipe(1);
  h.drag(shelf(first), bowl(), 0.3);
  ASSERT_GT(cream->dragItem()->numberOfRunningActions(), 0u) << "rising out of the bowl";
  h.touchDown(shelf(cream->recipe(2)));
  EXPECT_FALSE(cream->itemInHand());
  EXPECT_TRUE(cream->shelfItem(cream->recipe(2))->isVisible());
  h.touchUp(shelf(cream->recipe(2)));
}

// Starting with the second ingredient shows that the order is free: mark 2 grows to full size
// while mark 1 stays at scale 0.
TEST_F(CreamMaking, EachRecipeIngredientGoesInOnceAndIsCheckedOff) {
  const int second = cream->recipe(2);
  putIn(second);
  EXPECT_EQ(cream->bowl()->tag(), 1);
  EXPECT_FALSE(cream->shelfItem(second)->isVisible()) << "a used ingredient leaves the shelf";
  EXPECT_FLOAT_EQ(cream->rightMark(2)->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(cream->rightMark(1)->scaleX(), 0.0f);
  EXPECT_EQ(timesPlayed(h, "Bowldrop2.mp3"), 5) << "five pieces fall into the bowl";

  h.touchDown(shelf(second));
  EXPECT_FALSE(cream->itemInHand()) << "its empty place cannot be picked";
  h.touchUp(shelf(second));
}

TEST_F(CreamMaking, TheSpoonStartsOnceAndTheOverlayClosesByItselfWithTheJarFull) {
  h.tap(GameHarness::worldBox(*cream->spoon()).center());
  EXPECT_EQ(cream->spoon()->numberOfRunningActions(), 0u) << "not before the three are in";
  for (int j = 1; j <= View_2_CreamMaking::kRecipeSize; ++j) putIn(cream->recipe(j));

  h.clearRecords();
  // Read once before the spoon starts, so that both taps land on the same spot.
  const Vec2 spoon = GameHarness::worldBox(*cream->spoon()).center();
  h.tap(spoon);
  EXPECT_EQ(timesPlayed(h, "button_press.mp3"), 1);
  h.advanceSeconds(0.3);
  h.tap(spoon);
  EXPECT_EQ(timesPlayed(h, "button_press.mp3"), 1) << "a used spoon does not start again";
  for (int i = 1; i <= View_2_CreamMaking::kIngredients; ++i) {
    // The recipe's ingredients have left the shelf, so only the unused ones are tried.
    if (!cream->shelfItem(i)->isVisible()) continue;
    h.touchDown(shelf(i));
    EXPECT_FALSE(cream->itemInHand()) << "the shelf is done with";
    h.touchUp(shelf(i));
  }

  // Some 11.3 s after the spoon the overlay must still be open with the jar filled and its lid
  // closed; the 0.8 s that follow carry it past 12 s, when it closes.
  h.advanceSeconds(11.0);
  ASSERT_NE(creamOverlay(h), nullptr) << "not before 12 s after the spoon";
  EXPECT_EQ(cream->bottleMixture()->opacity(), 255);
  EXPECT_EQ(timesPlayed(h, "close_bottle_lid.mp3"), 1);
  h.advanceSeconds(0.8);
  EXPECT_EQ(creamOverlay(h), nullptr);
  EXPECT_EQ(hnd_View_2_CreamMake, nullptr) << "its hint layer went with it";
  EXPECT_FALSE(view->Popup_Open);
  EXPECT_EQ(GameHarness::pictureOf(*view->Thumb[3]), "V2_PanalThumb_3_1.png");

  // From here on only the fish spa is used, because the overlay that cream pointed to has gone.
  ASSERT_TRUE(waitUntilPickable(h, *view));
  h.clearRecords();
  pick(h, *view);
  EXPECT_TRUE(view->Tool_In_Hand) << "the next touch picks the cream";
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 1);
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->Progress_Back->name(), "IN");
}

// The popup takes the finger away from the drag: the ingredient goes back to its shelf,
// and after "no" the cream can still be made.
TEST_F(CreamMaking, AnIngredientHeldWhileTheExitPopupOpensGoesBackAndTheCreamCanStillBeMade) {
  const int first = cream->recipe(1);
  h.touchDown(shelf(first));
  h.touchMove(shelf(first) + Vec2{0, -20});
  h.back();
  ASSERT_EQ(open_check, 1);
  h.touchUp(shelf(first));
  h.advanceSeconds(1.0);
  // Lifting the finger under the popup must not leave input switched off, or the "no" below could
  // not be heard.
  ASSERT_TRUE(h.engine().input().isDispatchEnabled()) << "the popup must hear its answer";
  h.tap({955, 450});  // no
  ASSERT_EQ(open_check, 0);
  h.advanceSeconds(0.6);
  EXPECT_FALSE(cream->itemInHand());
  EXPECT_TRUE(cream->shelfItem(first)->isVisible()) << "back on its shelf";
  // Nothing has gone into the bowl yet, so this has to add all three ingredients, including the
  // one that was interrupted, and then use the spoon.
  EXPECT_TRUE(finishCream(h, *cream));
}

}  // namespace
}  // namespace fishspa_test
