// The nail art's rules: locks per category and per tool, an unlocked item
// applied by the next tap, the sticker's slide, the painting scene's first
// moments, and leaving the activity from the painting scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/services/recording_audio.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

// Plays as a player would, by taps, drags and waits, then reads the scenes' fields and the global
// selections. Locks turn on two inputs, set before a scene opens: the Loaded message, which means
// a video can be offered, and stored keys that mark a category or tool as unlocked. A locked tap
// leads to the popup, the video and the Earned message, after which the item has to be tapped
// again. The waits are part of the tests, since popups, panels and the start of the painting scene
// all take time. Selections live in globals such as Nail_Sticker_Show, which outlast a single
// scene.
constexpr Vec2 kWatchButton{534, 207};
constexpr Vec2 kPopupYes{955, 600};

// The shade is placed over the screen the moment the popup opens.
bool popupOpen(const WatchPopupHost& host) {
  // Compares the shade with the centre of the 1024 by 768 screen, so it tells open from closed by
  // position and not by visibility.
  return host.Watch_Popup_Shade->position() == Vec2{512, 384};
}

// Waits for the popup to be in, watches the video it offers, and lets the host report the
// reward.
void watchAndEarn(GameHarness& h) {
  h.advanceSeconds(0.5);
  h.tap(kWatchButton);
  h.advanceSeconds(0.5);
  // No video plays here; the harness stands in for the host, so the outcome has to be delivered by
  // hand.
  h.deliverReward(game_test::Reward::Earned);
  h.advanceSeconds(0.3);
}

TEST(NailLocks, StudioItemsLockOnlyWhileAVideoIsOfferedAndEachCategoryUnlocksAlone) {
  struct Case {
    bool videoOffered;
    const char* unlockedKey;
    int category;
    bool locked;
  };
  // The columns are video offered, stored key, category opened and lock expected. "Nail_Art_1"
  // frees category 1 but leaves 2 locked, and "Nail_Art_3" leaves 1 locked, so an unlock does not
  // spread to its neighbours.
  const Case cases[] = {
      {false, nullptr, 1, false},     {true, nullptr, 1, true},      {true, nullptr, 2, true},
      {true, "Nail_Art_1", 1, false}, {true, "Nail_Art_1", 2, true}, {true, "Nail_Art_5", 5, false},
      {true, "Nail_Art_3", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + (c.unlockedKey ? c.unlockedKey : " none"));
    GameHarness h;
    if (c.videoOffered) h.deliverReward(game_test::Reward::Loaded);
    if (c.unlockedKey != nullptr) h.store().setInt(c.unlockedKey, 1);
    Nail_Art_View* view = openStudio(h);
    ASSERT_NE(view, nullptr);
    openCategory(h, *view, c.category);
    // Items 1 and 2 are free in every case; item 3, tapped below, is the first one checked for a
    // lock.
    EXPECT_FALSE(view->Lock_Icon[1]->isVisible());
    EXPECT_FALSE(view->Lock_Icon[2]->isVisible());
    EXPECT_EQ(view->Lock_Icon[3]->isVisible(), c.locked);

    // The rows that expect a lock open category 1, which sets the backdrop, or category 2, which
    // sets the skin tone. Applying item 3 would change one of these two numbers, so the sum covers
    // both categories with one check.
    const int before = Nail_Bg_No + Hand_Color_Tone;
    chooseItem(h, *view, 3);
    EXPECT_EQ(popupOpen(*view), c.locked);
    EXPECT_EQ(view->Category_Item[c.category], 3) << "locked or not, it becomes the current item";
    if (c.locked) {
      EXPECT_EQ(Nail_Bg_No + Hand_Color_Tone, before) << "but is not applied";
    }
  }
}

TEST(NailLocks, EachPaintingToolUnlocksAloneEvenWhereTwoShareTheColours) {
  GameHarness h;
  h.deliverReward(game_test::Reward::Loaded);
  // Tool 1 alone is unlocked in the store, which is why the loop expects a lock on item 3 for
  // tools 2 to 5.
  h.store().setInt("Nail_finger_1", 1);
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  for (int tool = 1; tool <= 5; ++tool) {
    chooseTool(h, *painting, tool);
    EXPECT_FALSE(painting->Lock_Icon[2]->isVisible()) << tool;
    EXPECT_EQ(painting->Lock_Icon[3]->isVisible(), tool != 1) << tool;
  }
  chooseTool(h, *painting, 2);
  chooseDecoration(h, *painting, 3);
  EXPECT_TRUE(popupOpen(*painting));
  // Unlike the studio, where a locked item still becomes the current one, the painting scene keeps
  // the former choice, here colour 1.
  EXPECT_EQ(painting->Tool_Item[2], 1) << "a locked colour is not taken up";
}

TEST(NailLocks, AfterTheRewardTheNextTapOnTheUnlockedItemAppliesIt) {
  GameHarness h;
  h.deliverReward(game_test::Reward::Loaded);
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);

  openCategory(h, *view, 1);
  // This locked tap makes item 4 current without applying it. The current backdrop normally
  // ignores taps, so the first tap after the reward has to be let through as an exception.
  chooseItem(h, *view, 4);
  ASSERT_TRUE(popupOpen(*view));
  watchAndEarn(h);
  EXPECT_EQ(h.store().getInt("Nail_Art_1", 0), 1);
  EXPECT_FALSE(view->Lock_Icon[4]->isVisible());
  chooseItem(h, *view, 4);
  EXPECT_EQ(Nail_Bg_No, 4);
  EXPECT_EQ(GameHarness::pictureOf(*view->Bg_Sprite), "Nail_Bg_4.png");

  // A ring tapped while locked must not come off at the tap after the reward.
  openCategory(h, *view, 5);
  chooseItem(h, *view, 6);
  ASSERT_TRUE(popupOpen(*view));
  watchAndEarn(h);
  chooseItem(h, *view, 6);
  EXPECT_TRUE(view->Ring_Sprite->isVisible());
  EXPECT_EQ(GameHarness::pictureOf(*view->Ring_Sprite), "Nail_Ring_Use_6.png");

  Nail_finger* painting = openFinger(h, *view, 2);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 3);
  chooseDecoration(h, *painting, 5);
  ASSERT_TRUE(popupOpen(*painting));
  // The pattern stays at 0, meaning none, while the item is locked, so the 5 found later can come
  // only from the tap after the reward.
  EXPECT_EQ(Nail_Full_Pattern_Show[2], 0);
  watchAndEarn(h);
  chooseDecoration(h, *painting, 5);
  EXPECT_EQ(Nail_Full_Pattern_Show[2], 5);
  EXPECT_EQ(GameHarness::pictureOf(*painting->Full_Pattern), "Nail_Full_Pattern_5.png");
}

TEST(NailSticker, SlidesOnlyUpAndDownBetween75And415WhileTheBannerCheckRuns) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 5);
  chooseDecoration(h, *painting, 3);
  ASSERT_EQ(painting->Sticker->position(), Nail_finger::kStickerStart);
  // The scene has an action running throughout, and this must not be mistaken for an animation
  // that blocks the drag.
  ASSERT_GT(painting->numberOfRunningActions(), 0u) << "the banner check runs for ever";

  const Vec2 grip = GameHarness::worldBox(*painting->Sticker).center();
  // Asks for 60 units sideways and 400 up. The sideways part is dropped, x staying at 124, and y
  // stops at the upper limit of 415.
  h.drag(grip, grip + Vec2{60, 400}, 0.5);
  EXPECT_EQ(painting->Sticker->position(), (Vec2{124, 415}));
  // The position is also kept per finger, outside the scene, so it has to follow the drag.
  EXPECT_EQ(Nail_Sticker_Position[3], (Vec2{124, 415}));

  // The grip is read again before each drag because the sticker has moved since the last one.
  const Vec2 top = GameHarness::worldBox(*painting->Sticker).center();
  // Between the limits the sticker follows the finger one to one: 415 - 120 = 295.
  h.drag(top, top + Vec2{-30, -120}, 0.5);
  EXPECT_EQ(painting->Sticker->position(), (Vec2{124, 295}));
  const Vec2 middle = GameHarness::worldBox(*painting->Sticker).center();
  // 295 - 500 would give -205, so the lower limit of 75 holds it.
  h.drag(middle, middle + Vec2{0, -500}, 0.5);
  EXPECT_EQ(painting->Sticker->position(), (Vec2{124, 75}));
  EXPECT_FALSE(painting->Sticker_Drag);
}

TEST(NailSticker, TappingTheCurrentStickerTakesItOffAndAnotherPutsItAtTheStart) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 4);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 5);
  chooseDecoration(h, *painting, 2);
  EXPECT_EQ(Nail_Sticker_Show[4], 2);
  // A second tap on the same sticker works as a switch. The global goes back to 0 and the node
  // turns fully transparent but stays in the scene.
  chooseDecoration(h, *painting, 2);
  EXPECT_EQ(Nail_Sticker_Show[4], 0);
  EXPECT_EQ(painting->Sticker->opacity(), 0);
  chooseDecoration(h, *painting, 7);
  EXPECT_EQ(Nail_Sticker_Show[4], 7);
  EXPECT_EQ(painting->Sticker->opacity(), 255);
  EXPECT_EQ(painting->Sticker->position(), Nail_finger::kStickerStart);
}

TEST(NailPainting, TakesNoInputForItsFirstMoments) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  // Opened by a plain tap, so that the test itself decides how much time passes before the first
  // input.
  h.tap(GameHarness::worldBox(*view->Nail_Base[2]).center());
  ASSERT_NE(runningPainting(h), nullptr);
  // The first tap falls at about 1.0 s, within the 1.2 s of ignored input. The second comes at
  // about 1.0 + 0.1 + 0.2 = 1.3 s, just past it, and closes the scene.
  h.advanceSeconds(1.0);
  h.tap(kApplySingle);
  h.advanceSeconds(0.1);
  EXPECT_NE(runningPainting(h), nullptr) << "a tap within 1.2 s does nothing";
  h.advanceSeconds(0.2);
  h.tap(kApplySingle);
  h.advanceSeconds(0.3);
  EXPECT_EQ(runningStudio(h), view);
}

TEST(NailPainting, TheSecondToolTapSlidesThePanelOutAndBackWithTheNewItems) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 1);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 2);
  EXPECT_FLOAT_EQ(painting->Side_Btn[3]->scaleX(), 0.7f) << "the narrow brush's buttons";
  EXPECT_TRUE(painting->Side_Btn[48]->getChildByTag(1)->isVisible());
  chooseTool(h, *painting, 4);
  EXPECT_EQ(GameHarness::pictureOf(*painting->Side_Btn[1]), "Nail_Half_Pattern_Thumb_1.png");
  // The narrow brush fills at least 48 buttons, so the ones that tool 4 has no item for must be
  // moved out of the way.
  EXPECT_EQ(painting->Side_Btn[11]->position(), kNailParked);
  // Tool 4 lays patterns, so a touch on the nail must not act as a brush.
  EXPECT_FALSE(painting->Can_Paint);
}

// However the player leaves, only the carousel is left: nothing of the studio stays under it.
TEST(NailLeaving, YesInTheExitPopupFromThePaintingSceneLeavesOnlyTheCarousel) {
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu button" : "back key");
    GameHarness h;
    Nail_finger* painting = openPainting(h, 2);
    ASSERT_NE(painting, nullptr);
    // The painting scene lies on top of the studio, so leaving has to remove both.
    ASSERT_EQ(h.engine().scenes().depth(), 2u);
    if (byMenu)
      h.tap(GameHarness::worldBox(*painting->controlPanel()->menuButton()).center());
    else
      h.back();
    ASSERT_NE(h.findFirst<Exit_PopUp_Ad_View>(), nullptr);
    h.tap(kPopupYes);
    EXPECT_EQ(h.engine().scenes().depth(), 1u);
    EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
    // Looks again after 2 s, so that a late transition or delayed action cannot bring another
    // scene back unnoticed.
    h.advanceSeconds(2.0);
    EXPECT_EQ(h.engine().scenes().depth(), 1u);
    EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
    // The exit popup pauses the scenes while it is open; a pause left behind would freeze the
    // carousel.
    EXPECT_FALSE(h.engine().scenes().isPaused());
  }
}

}  // namespace
}  // namespace nailart_test

namespace nailart_test {
namespace {

long timesPlayed(const GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

TEST(NailPainting, TheRubSoundStartsAtMostEvery156SecondsAndAStickerDragEndsIt) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  h.clearRecords();
  // A fourth start would need 4.68 s of rubbing, so 3.3 s gives exactly three.
  h.drag({560, 485}, {740, 485}, 3.3);  // at 0, 1.56 and 3.12 s
  EXPECT_EQ(timesPlayed(h, "Nail_Polish_RUB.mp3"), 3);
  h.drag({600, 150}, {700, 150}, 0.5);
  EXPECT_EQ(timesPlayed(h, "Nail_Polish_RUB.mp3"), 3) << "only rubbing on the nail sounds";

  chooseTool(h, *painting, 5);
  chooseDecoration(h, *painting, 1);
  // Returns to a brush while the sticker stays on the nail, so that rubbing and dragging are both
  // possible.
  chooseTool(h, *painting, 1);
  // Longer than the 1.56 s between two starts, so the next rub is free to sound at once.
  h.advanceSeconds(2.0);
  h.drag({560, 600}, {740, 600}, 0.3);
  // Remembered before the drag, so that the stop call can be matched to this very sound and not to
  // another effect.
  const int rubbing = painting->Rub_Sound_Id;
  ASSERT_NE(rubbing, 0);
  const Vec2 grip = GameHarness::worldBox(*painting->Sticker).center();
  h.drag(grip, grip + Vec2{0, 40}, 0.3);
  bool stopped = false;
  for (const engine::AudioCall& call : h.audio().calls())
    stopped = stopped || (call.op == "stopEffect" && static_cast<int>(call.id) == rubbing);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(painting->Can_Paint) << "the brush paints again after the drag";
}

}  // namespace
}  // namespace nailart_test
