// The hand spa as it stands before the first touch: what waits off-screen or
// unseen, when input starts, the client's face, the handles it publishes.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/screen_parts.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

// Drives a real spa inside a GameHarness and reads its nodes directly. The tests that pass `false`
// to openHandSpa start the instant the scene is up and step the clock themselves, because by the
// end of the usual 2.05 s wait the panel is in and input is on. onScreen compares a node's world
// box with the 1024 by 768 play area; a box that only touches an edge, such as one with maxX 0,
// counts as off.
bool onScreen(const engine::Node& node) {
  const engine::Rect box = GameHarness::worldBox(node);
  return box.maxX() > 0 && box.minX() < 1024 && box.maxY() > 0 && box.minY() < 768;
}

// A picture decoded in the middle of play costs a frame of several milliseconds: the
// ones swapped in later are decoded while the spa is built, behind the loading screen.
TEST(HandSpaBuild, PicturesSwappedInDuringPlayAreDecodedWhileItIsBuilt) {
  // The clock is not advanced after opening, so the pictures must already be in the cache when the
  // scene stands.
  GameHarness h;
  ASSERT_NE(openHandSpa(h, false), nullptr);
  engine::TextureCache& cache = engine::sharedTextureCache();
  EXPECT_TRUE(cache.contains("V1_Bowl_Front.png"));
  for (int tool = 1; tool <= 8; ++tool)
    EXPECT_TRUE(cache.contains(parts::numberedName("V1_HS_UseTool_%d.png", tool))) << tool;
}

// Pieces wait in one of three ways, each checked by its own property: placed outside the play
// area, at opacity 0, or made invisible. The arrays are counted from 1, hence the loops that run
// up to and including their constant.
TEST(HandSpaBuild, EverythingThatComesLaterWaitsOffScreenOrUnseen) {
  GameHarness h;
  View* view = openHandSpa(h, false);
  ASSERT_NE(view, nullptr);
  h.advanceFrames(1);
  for (const engine::Node* piece :
       {static_cast<engine::Node*>(view->Bowl_Front), static_cast<engine::Node*>(view->Bowl_Back),
        static_cast<engine::Node*>(view->Plate), static_cast<engine::Node*>(view->Timer),
        static_cast<engine::Node*>(view->Progress_Back),
        static_cast<engine::Node*>(view->Wex_Panel)})
    EXPECT_FALSE(onScreen(*piece)) << GameHarness::pictureOf(*piece);
  for (int i = 1; i <= View::kLeaves; ++i) EXPECT_FALSE(onScreen(*view->Rose_Leaf[i])) << i;
  for (int k = 1; k <= View::kDrops; ++k) {
    EXPECT_EQ(view->Drop_A[k]->opacity(), 0);
    EXPECT_EQ(view->Drop_B[k]->opacity(), 0);
  }
  for (int hand = 1; hand <= View::kHands; ++hand) {
    EXPECT_EQ(view->Wex_Strip[hand]->opacity(), 0);
    EXPECT_FALSE(view->Wax_Cream[hand]->isVisible());
    EXPECT_FLOAT_EQ(view->Wax_Cream[hand]->scaleX(), 0.2f);
    EXPECT_EQ(view->Wax_Cream[hand]->tag(), 2);
  }
  EXPECT_FALSE(view->Dim_Layer->isVisible());
  // The bar's node name doubles as its state: OUT while it is away, IN once a tool has called it.
  EXPECT_EQ(view->Progress_Back->name(), "OUT");
  EXPECT_EQ(view->Tool_No, 1);
  // A tool can be picked only when Tool_No equals its number and its Tool_Open flag is set, so
  // both are checked.
  EXPECT_TRUE(view->Tool_Open[1]);
  EXPECT_FALSE(view->Tool_Open[2]);
  EXPECT_EQ(view->tag(), View::kTag);
}

// Tries the same touch twice, at 0.5 s and at 1.6 s after opening; only the second may pick the
// tool.
TEST(HandSpaBuild, TheFirstToolAnswersOnlyOnceThePanelHasComeIn) {
  GameHarness h;
  View* view = openHandSpa(h, false);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(h.engine().input().isDispatchEnabled());
  h.advanceSeconds(0.5);
  h.touchDown(centreOf(*view->Thumb[1]));
  EXPECT_FALSE(view->Tool_In_Hand) << "a touch before the panel is in";
  // The refused touch is lifted so that the next one starts as a fresh press.
  h.touchUp(centreOf(*view->Thumb[1]));
  h.advanceSeconds(1.1);
  EXPECT_TRUE(h.engine().input().isDispatchEnabled());
  EXPECT_TRUE(view->Thumb[1]->isVisible());
  h.touchDown(centreOf(*view->Thumb[1]));
  EXPECT_TRUE(view->Tool_In_Hand);
  // A count of exactly 1 also proves that the early touch made no sound.
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 1);
}

TEST(HandSpaBuild, TheClientLooksContentForFiveSecondsThenSadUntilATreatment) {
  GameHarness h;
  View* view = openHandSpa(h, false);
  ASSERT_NE(view, nullptr);
  // The 5 s limit is bracketed: nothing at 4.9 s, both features at 5.1 s.
  h.advanceSeconds(4.9);
  EXPECT_FALSE(view->Lips->isVisible());
  EXPECT_FALSE(view->Eyebrow->isVisible());
  h.advanceSeconds(0.2);
  EXPECT_TRUE(view->Lips->isVisible());
  EXPECT_TRUE(view->Eyebrow->isVisible());

  h.touchDown(centreOf(*view->Thumb[1]));
  EXPECT_FALSE(view->Lips->isVisible()) << "she smiles while she is treated";
  // Lifting here, with the work unfinished, sends the tool home and starts the 5 s again; the next
  // two checks fall 4.9 s and 5.1 s after this lift.
  h.touchUp({100, 700});
  h.advanceSeconds(4.9);
  EXPECT_FALSE(view->Lips->isVisible());
  h.advanceSeconds(0.2);
  EXPECT_TRUE(view->Lips->isVisible()) << "sad again 5 s after the tool went home";
}

TEST(HandSpaBuild, TheClosedEyesShowFor0_15SOfEvery2_15S) {
  GameHarness h;
  View* view = openHandSpa(h, false);
  ASSERT_NE(view, nullptr);
  int shut = 0;
  // At 60 frames a second this is 2580 frames, or 43 s. Each blink is shut for 0.15 s, which is 9
  // frames, so 180 are expected; the tolerance of 20 allows one frame of rounding per blink.
  const int frames = 60 * 43;  // 20 blinks of 2.15 s
  for (int f = 0; f < frames; ++f) {
    h.advanceFrames(1);
    if (view->Eye_Close->isVisible()) ++shut;
  }
  EXPECT_NEAR(shut, 20 * 9, 20);
}

TEST(HandSpaBuild, PublishesItsTenHintLayersAndPanelAndForgetsThemWhenLeft) {
  GameHarness h;
  View* view = openHandSpa(h);
  ASSERT_NE(view, nullptr);
  for (int k = 1; k <= 10; ++k) {
    ASSERT_NE(hnd_View_1_HandSpa[k], nullptr) << k;
    EXPECT_EQ(hnd_View_1_HandSpa[k]->parent(), view);
  }
  // Only slots 1 to 10 are filled, and the neighbours on both sides must stay null.
  EXPECT_EQ(hnd_View_1_HandSpa[0], nullptr);
  EXPECT_EQ(hnd_View_1_HandSpa[11], nullptr);
  ASSERT_NE(stn_View_1_HandSpa, nullptr);
  EXPECT_EQ(stn_View_1_HandSpa->moreHolder()->position(), NA_Setting_Panal::kMoreGamesAway);

  // The handles are globals, so one left set would outlive the scene it points into. From here on
  // only the globals are read, since `view` belongs to the replaced scene.
  h.engine().scenes().replaceScene(NA_LevelScreen::createScene());
  h.advanceFrames(1);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(hnd_View_1_HandSpa[k], nullptr) << k;
  EXPECT_EQ(stn_View_1_HandSpa, nullptr);
}

}  // namespace
}  // namespace handspa_test
