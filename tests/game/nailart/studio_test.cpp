// The studio's flow: painting one finger or all of them, coming back to a
// painted finger, the reset with its confirmation, nail shapes and rings.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/services/files.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

// Follows the studio and the painting scene as they hand work to each other: the studio opens a
// finger, the painting scene saves a picture, and the studio shows that picture on the nail. The
// tests compare three records that must agree: files in the writable folder, the pictures and
// visibility of the view's nodes, and globals indexed by finger, such as Nail_Sticker_Show. A
// reset or a new shape has to clear all of them together. The view is taken again from apply after
// each painting, and the waits after taps let popups and panels finish moving.
constexpr Vec2 kResetButton = nailart_layout::kResetAt;
constexpr Vec2 kResetYes = nailart_layout::kResetYesAt;
constexpr Vec2 kResetNo = nailart_layout::kResetNoAt;

// Folder and name are joined as they stand, with no separator added, because the result is
// compared as text with picture names and with the log. The shared picture is asked for with
// finger 0.
std::string savedPath(const GameHarness& h, bool shared, int finger) {
  return h.writableDir() + savedNailName(shared, finger);
}

// Asks the disk and not the game's state, so a design counts as wiped only when its file is gone.
bool saved(const GameHarness& h, bool shared, int finger) {
  return engine::isRegularFile(savedPath(h, shared, finger));
}

// Gives a plain name such as "Nail_Shape_1.png" for a bare nail and the full saved path for a
// painted one.
std::string shown(const Nail_Art_View& view, int finger) {
  return GameHarness::pictureOf(*view.Nail_Img[finger]);
}

long praises(const GameHarness& h) {
  long count = 0;
  // A search that may start no later than position 0 can match only at the beginning, so this is a
  // prefix test; its result adds 0 or 1.
  for (const std::string& file : h.effectsPlayed()) count += file.rfind("Appriciation_", 0) == 0;
  return count;
}

// Paints finger `n` a little and closes the painting scene with `button`.
Nail_Art_View* paintFinger(GameHarness& h, Nail_Art_View& view, int n, Vec2 button) {
  Nail_finger* painting = openFinger(h, view, n);
  // Null is passed on when the scene did not open, so callers must check the result before they
  // use the view.
  if (painting == nullptr) return nullptr;
  rubNail(h);
  return apply(h, button);
}

TEST(NailStudio, ApplySingleSavesTheFingersOwnPictureAndOnlyThatNailShowsIt) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  view = paintFinger(h, *view, 2, kApplySingle);
  ASSERT_NE(view, nullptr);
  // The painting scene has gone from above the studio, and no second studio was stacked in its
  // place.
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
  EXPECT_TRUE(saved(h, false, 2));
  EXPECT_FALSE(saved(h, true, 0));
  EXPECT_EQ(shown(*view, 2), savedPath(h, false, 2));
  for (int n : {1, 3, 4, 5}) EXPECT_EQ(shown(*view, n), "Nail_Shape_1.png") << n;
  EXPECT_FALSE(Apply_All[0]);
  bool logged = false;
  for (const std::string& line : h.logLines())
    logged = logged || line == "File path ::  " + savedPath(h, false, 2);
  EXPECT_TRUE(logged);
}

TEST(NailStudio, ApplyAllSavesTheSharedPictureAndGivesEveryFingerTheDecorations) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  Nail_finger* painting = openFinger(h, *view, 3);
  ASSERT_NE(painting, nullptr);
  rubNail(h);
  // The pattern and the sticker are chosen on finger 3 alone; the loop below expects all five
  // fingers to take over pattern 2 and sticker 1.
  chooseTool(h, *painting, 3);
  chooseDecoration(h, *painting, 2);
  chooseTool(h, *painting, 5);
  chooseDecoration(h, *painting, 1);
  view = apply(h, kApplyAll);
  ASSERT_NE(view, nullptr);

  EXPECT_TRUE(saved(h, true, 0));
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(shown(*view, n), savedPath(h, true, 0)) << n;
    // The mark says that a finger uses the shared picture. It lasts until that finger is opened
    // again.
    EXPECT_TRUE(Apply_All[n]) << n;
    EXPECT_EQ(Nail_Full_Pattern_Show[n], 2) << n;
    EXPECT_EQ(Nail_Sticker_Show[n], 1) << n;
    EXPECT_EQ(Nail_Sticker_Position[n], Nail_finger::kStickerStart) << n;
    EXPECT_TRUE(view->Full_Pattern[n]->isVisible()) << n;
    EXPECT_EQ(GameHarness::pictureOf(*view->Full_Pattern[n]), "Nail_Full_Pattern_2.png") << n;
    EXPECT_TRUE(view->Sticker_Holder[n]->isVisible()) << n;
    EXPECT_EQ(view->Sticker[n]->position(), Nail_finger::kStickerStart) << n;
    // No half pattern was chosen, and its absence has to reach every finger too.
    EXPECT_FALSE(view->Half_Pattern[n]->isVisible()) << n;
  }
}

TEST(NailStudio, AFingerReopensFromItsOwnPictureOrFromTheSharedOne) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  view = paintFinger(h, *view, 2, kApplySingle);
  ASSERT_NE(view, nullptr);
  Nail_finger* painting = openFinger(h, *view, 2);
  ASSERT_NE(painting, nullptr);
  EXPECT_EQ(GameHarness::pictureOf(*painting->Saved_Nail), savedPath(h, false, 2));
  // Closed without painting, so finger 2 still has its own design when finger 3 is applied to all.
  view = apply(h, kApplySingle);
  ASSERT_NE(view, nullptr);

  view = paintFinger(h, *view, 3, kApplyAll);
  ASSERT_NE(view, nullptr);
  painting = openFinger(h, *view, 4);
  ASSERT_NE(painting, nullptr);
  EXPECT_EQ(GameHarness::pictureOf(*painting->Saved_Nail), savedPath(h, true, 0));
  EXPECT_FALSE(Apply_All[4]) << "from now on finger 4 is saved under its own name";
  // Finger 4 was opened from the shared picture and has no file yet. Opening clears its mark, but
  // only applying writes the file, so this check fails to find it and the one after the apply
  // succeeds.
  EXPECT_FALSE(saved(h, false, 4));
  view = apply(h, kApplySingle);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(saved(h, false, 4));
  EXPECT_EQ(shown(*view, 4), savedPath(h, false, 4));
  EXPECT_EQ(shown(*view, 5), savedPath(h, true, 0)) << "the others keep the shared design";
}

TEST(NailStudio, ResetAsksFirstThenYesWipesEveryNailAndNoChangesNothing) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  view = paintFinger(h, *view, 2, kApplySingle);
  ASSERT_NE(view, nullptr);
  // Set by hand and not through the tools, to give the reset a decoration to wipe beside the
  // painted file.
  Nail_Full_Pattern_Show[2] = 3;

  h.tap(kResetButton);
  h.advanceSeconds(0.6);
  // Full opacity of the shade shows that the popup is in, so the taps that follow really meet it.
  ASSERT_EQ(view->Shade_Overlay->opacity(), 255);
  // While it asks, the nails and the categories do not answer.
  h.tap(GameHarness::worldBox(*view->Nail_Base[3]).center());
  EXPECT_EQ(runningStudio(h), view);
  h.tap(GameHarness::worldBox(*view->Main_Btn[1]).center());
  h.advanceSeconds(0.6);
  // 0 means that no category is open, so the tap on the first one was ignored.
  EXPECT_EQ(view->Side_Category, 0);

  h.tap(kResetNo);
  h.advanceSeconds(0.6);
  EXPECT_EQ(view->Shade_Overlay->opacity(), 0);
  EXPECT_TRUE(saved(h, false, 2));
  EXPECT_EQ(shown(*view, 2), savedPath(h, false, 2));
  EXPECT_EQ(Nail_Full_Pattern_Show[2], 3);

  h.tap(kResetButton);
  h.advanceSeconds(0.6);
  // Drops earlier sounds, so that the praise counted at the end belongs to the reset alone.
  h.clearRecords();
  h.tap(kResetYes);
  h.advanceSeconds(0.6);
  EXPECT_EQ(view->Shade_Overlay->opacity(), 0);
  EXPECT_FALSE(saved(h, false, 2));
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(shown(*view, n), "Nail_Shape_1.png") << n;
    EXPECT_EQ(Nail_Full_Pattern_Show[n], 0) << n;
  }
  // One praise for the whole reset, not one for each of the five nails.
  EXPECT_EQ(praises(h), 1);
}

TEST(NailStudio, ANewShapeWipesEveryPaintedNailPatternAndSticker) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  Nail_finger* painting = openFinger(h, *view, 1);
  ASSERT_NE(painting, nullptr);
  rubNail(h);
  chooseTool(h, *painting, 5);
  chooseDecoration(h, *painting, 2);
  // Applied to all, so that every nail has a picture and a sticker for the new shape to wipe.
  view = apply(h, kApplyAll);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(saved(h, true, 0));

  openCategory(h, *view, 3);
  chooseItem(h, *view, 2);
  EXPECT_EQ(Nail_Shape_No, 2);
  // The saved picture was cut to the old shape and would not fit the new one. The file goes, and
  // each nail falls back to the bare new shape.
  EXPECT_FALSE(saved(h, true, 0));
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(shown(*view, n), "Nail_Shape_2.png") << n;
    EXPECT_EQ(GameHarness::pictureOf(*view->Nail_Base[n]), "Nail_Shape_2.png") << n;
    EXPECT_EQ(GameHarness::pictureOf(*view->Nail_Upper[n]), "Nail_Shape_Upper_2.png") << n;
    EXPECT_FALSE(view->Sticker_Holder[n]->isVisible()) << n;
    EXPECT_EQ(Nail_Sticker_Show[n], 0) << n;
    // A wiped sticker is sent to the parking place that unused buttons share, not back to its
    // starting point.
    EXPECT_EQ(Nail_Sticker_Position[n], kNailParked) << n;
  }
}

TEST(NailStudio, TheCurrentRingComesOffAndTheNextTapPutsItBack) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  openCategory(h, *view, 5);
  EXPECT_EQ(view->Ring_Sprite->contentSize().width, 0) << "no ring at first";
  chooseItem(h, *view, 4);
  EXPECT_TRUE(view->Ring_Sprite->isVisible());
  EXPECT_EQ(GameHarness::pictureOf(*view->Ring_Sprite), "Nail_Ring_Use_4.png");
  chooseItem(h, *view, 4);
  EXPECT_FALSE(view->Ring_Sprite->isVisible());
  // Taking the ring off also resets the current item to 0. That makes the third tap a fresh choice
  // and not another removal.
  EXPECT_EQ(view->Category_Item[5], 0);
  chooseItem(h, *view, 4);
  EXPECT_TRUE(view->Ring_Sprite->isVisible());
  EXPECT_EQ(view->Category_Item[5], 4);
}

TEST(NailStudio, BackdropsAndSkinTonesApplyAndTheCurrentOneIgnoresTaps) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  openCategory(h, *view, 1);
  chooseItem(h, *view, 5);
  EXPECT_EQ(Nail_Bg_No, 5);
  EXPECT_EQ(GameHarness::pictureOf(*view->Bg_Sprite), "Nail_Bg_5.png");
  // Cleared so that a praise for the first choice is not held against the repeated tap.
  h.clearRecords();
  chooseItem(h, *view, 5);
  EXPECT_EQ(praises(h), 0) << "the pulsing current item does nothing";

  openCategory(h, *view, 2);
  // The skin tones have five items, so buttons 1 to 5 are laid out and 6 to 10 are parked.
  for (int n = 1; n <= 5; ++n) EXPECT_NE(view->Side_Btn[n]->position(), kNailParked) << n;
  for (int n = 6; n <= 10; ++n) EXPECT_EQ(view->Side_Btn[n]->position(), kNailParked) << n;
  chooseItem(h, *view, 3);
  EXPECT_EQ(Hand_Color_Tone, 3);
  EXPECT_EQ(GameHarness::pictureOf(*view->Hand_Sprite), "Nail_Hand_Color_3.png");
}

TEST(NailStudio, TheNextButtonLeadsThroughTheLoadingScreenToTheDressUp) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  h.tap(nailart_layout::kNextAt);
  EXPECT_EQ(isSelectedLevel, 4);
  EXPECT_EQ(runningStudio(h), nullptr);
  // The next screen took the studio's place and does not lie on top of it.
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
}

}  // namespace
}  // namespace nailart_test

namespace nailart_test {
namespace {

TEST(NailStudio, TheSecondCategorySlidesThePanelOutAndBackWithItsOwnItems) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  // Noted before the panel first moves. The last check finds it beyond -999, so an x of 0 really
  // means that the panel came into view.
  const float hidden = view->Side_Panel_Layer->position().x;
  openCategory(h, *view, 1);
  EXPECT_EQ(view->Side_Panel_Layer->position().x, 0);
  EXPECT_EQ(GameHarness::pictureOf(*view->Side_Btn[1]), "Nail_Bg_Thumb_1.png");

  tapInList(h, *view->Main_Btn[5], *view->Main_Scroll);
  // At 0.45 s the panel is more than halfway out but still carries the backdrops. The pictures
  // must not change while the player can see them; a further second brings it back with the rings.
  h.advanceSeconds(0.45);
  EXPECT_LT(view->Side_Panel_Layer->position().x, -500) << "on its way out";
  EXPECT_EQ(GameHarness::pictureOf(*view->Side_Btn[1]), "Nail_Bg_Thumb_1.png");
  h.advanceSeconds(1.0);
  EXPECT_EQ(view->Side_Panel_Layer->position().x, 0) << "and back";
  EXPECT_EQ(GameHarness::pictureOf(*view->Side_Btn[1]), "Nail_Ring_Thumb_1.png");
  EXPECT_LT(hidden, -999);
}

TEST(NailStudio, ThePaintingCategoryOpensTheMiddleFinger) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  openCategory(h, *view, 2);
  // This category fills no side panel but goes straight to the painting scene, with finger 3
  // selected.
  tapInList(h, *view->Main_Btn[4], *view->Main_Scroll);
  ASSERT_NE(runningPainting(h), nullptr);
  EXPECT_EQ(Selected_Finger, 3);
  EXPECT_EQ(h.engine().scenes().depth(), 2u);
  // The painting scene ignores input at first, so the tap on apply would be lost without this
  // wait.
  h.advanceSeconds(kSettle);
  ASSERT_NE(apply(h, kApplySingle), nullptr);
  // -1000 is the hidden place. Category 2 had the panel open before the painting, and it must not
  // be found open on return.
  EXPECT_EQ(view->Side_Panel_Layer->position().x, -1000) << "the side panel stays away";
  EXPECT_EQ(shown(*view, 3), savedPath(h, false, 3));
}

TEST(NailStudio, WhileTheResetPopupAsksTheMenuStillOpensTheExitPopup) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  h.tap(kResetButton);
  h.advanceSeconds(0.6);
  ASSERT_EQ(view->Shade_Overlay->opacity(), 255);
  // The reset popup holds back the nails and the categories but not this button, and the exit
  // popup it opens pauses the scenes.
  h.tap(nailart_layout::kMenuAt);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(h.engine().scenes().isPaused());
}

}  // namespace
}  // namespace nailart_test
