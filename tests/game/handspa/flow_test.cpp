// The tool flow: only the current, open tool can be picked; a tool let go
// half-way goes home with its work kept; the progress bar; the back key; the
// end of the activity and the way on to the next one.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

// Plays the spa with the fixture's finger and checks what happens between tools: picking, letting
// go, interruption and the finish. Each test starts from a settled spa, uses playTools to bring it
// to the step in question, then compares opacity, bar and parking place before and after the
// event. Work is read from the opacity of the targets, which falls towards 0 as a tool rubs them.
// The two points are the popup's No button and the panel's next button.
constexpr Vec2 kNo{955, 450};
constexpr Vec2 kNext{964, 518};

using HandSpaFlow = HandSpaTest;

TEST_F(HandSpaFlow, OnlyTheCurrentToolsThumbnailAnswers) {
  // Tool 2's thumbnail shows from the start, but tool 1 is not done.
  ASSERT_TRUE(view->Thumb[2]->isVisible());
  h.touchDown(centreOf(*view->Thumb[2]));
  EXPECT_FALSE(view->Tool_In_Hand);
  EXPECT_TRUE(view->Thumb[2]->isVisible());
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 0);
  // Puts the finger 200 left of and 70 below the hand, where tool 2's working point would lie
  // exactly on it. Had the tool been picked, a drop could appear; Drop_A staying at 0 shows that
  // it was not.
  h.touchMove(view->Wrinkle[1]->position() - workingOffset(2));
  h.touchUp(view->Wrinkle[1]->position());
  EXPECT_EQ(view->Drop_A[1]->opacity(), 0);
  EXPECT_EQ(view->Tool_No, 1);
}

TEST_F(HandSpaFlow, AToolLetGoHalfWayGoesHomeKeepsItsWorkAndTheBarComesInOnce) {
  playTools(3);
  pickTool(h, *view, 4);
  EXPECT_EQ(view->Progress_Back->name(), "IN");
  const Vec2 nail = view->Polish[1]->position();
  // Stops once at least 100 of the nail's 255 opacity is gone, leaving the nail begun but
  // unfinished.
  ASSERT_TRUE(rubOver(h, 4, nail, [&] { return view->Polish[1]->opacity() <= 155; }));
  // The finger rests briefly before the values are read, so any change still under way is included
  // and the later comparisons can be exact.
  h.advanceSeconds(0.1);
  const int opacity = view->Polish[1]->opacity();
  const float percent = view->Progress_Bar->percentage();
  EXPECT_GT(percent, 0);
  h.touchUp(nail);

  EXPECT_FALSE(view->Tool_In_Hand);
  h.advanceSeconds(0.25);
  EXPECT_EQ(view->Tool_Sprite->position(), View::kParked) << "the tool flew home";
  EXPECT_TRUE(view->Thumb[4]->isVisible());
  EXPECT_EQ(view->Polish[1]->opacity(), opacity);
  EXPECT_FLOAT_EQ(view->Progress_Bar->percentage(), percent);
  EXPECT_EQ(view->Progress_Back->name(), "IN") << "the bar stays while the tool is unfinished";

  // The bar's place is noted before the second pick; no running action and the same position
  // together show that it was not sent in again.
  const engine::Vec2 barAt = view->Progress_Back->position();
  pickTool(h, *view, 4);
  h.advanceFrames(1);
  EXPECT_EQ(view->Progress_Back->numberOfRunningActions(), 0u) << "it does not come in again";
  EXPECT_EQ(view->Progress_Back->position(), barAt);
  // Goes on from the opacity kept above down to 0, and only then does the thumbnail's tag read 1.
  ASSERT_TRUE(rubOver(h, 4, nail, [&] { return view->Polish[1]->opacity() == 0; }));
  EXPECT_EQ(view->Thumb[4]->tag(), 1) << "the nail continued where it was left";
}

// The name turns to OUT as soon as the tool is done, while the bar itself leaves later. A quick
// pick of tool 3 can therefore meet a bar still on its way, and it must read 0 all the same.
TEST_F(HandSpaFlow, TheBarLeavesASecondAfterTheToolAndIsEmptyWhenItComesAgain) {
  playTools(1);
  useTool(h, *view, 2);
  EXPECT_EQ(view->Progress_Back->name(), "OUT");
  ASSERT_TRUE(h.advanceUntil([&] { return pickable(*view, 3); }, 5));
  // Picked as early as a quick child can: the bar has not had time to empty itself.
  pickTool(h, *view, 3);
  EXPECT_FLOAT_EQ(view->Progress_Bar->percentage(), 0);
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->Progress_Back->position(), Vec2(453, 38));
}

TEST_F(HandSpaFlow, AFinishedToolIsGreyAndTheNextOneIsPointedAt) {
  playTools(2);
  ASSERT_TRUE(h.advanceUntil([&] { return pickable(*view, 3); }, 5));
  h.advanceSeconds(0.6);
  EXPECT_EQ(view->Thumb[2]->tint(), (engine::Color3{200, 200, 200}));
  EXPECT_TRUE(view->Thumb[2]->isVisible());
  EXPECT_GT(view->Thumb[3]->numberOfRunningActions(), 0u) << "the next thumbnail pulses";
  // One star sound for each of the two finished tools.
  EXPECT_EQ(timesPlayed(h, "character give star.mp3"), 2);
}

// Thumbnails change in groups: 1 to 3 give way to 4 to 6, while 7 stays hidden for a later group.
TEST_F(HandSpaFlow, AfterToolThreeTheSecondGroupOfThumbnailsComesIn) {
  playTools(3);
  ASSERT_TRUE(h.advanceUntil([&] { return pickable(*view, 4); }, 5));
  h.advanceSeconds(1.0);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(view->Thumb[k]->isVisible()) << k;
  for (int k = 4; k <= 6; ++k) EXPECT_TRUE(view->Thumb[k]->isVisible()) << k;
  EXPECT_FALSE(view->Thumb[7]->isVisible());
}

TEST_F(HandSpaFlow, TheBackKeyDuringADragSendsTheToolHomeAndNoLetsItBePickedAgain) {
  playTools(2);
  pickTool(h, *view, 3);
  const Vec2 hand = view->Wrinkle[1]->position();
  ASSERT_TRUE(rubOver(h, 3, hand, [&] { return view->Wrinkle[1]->opacity() < 200; }));
  h.advanceSeconds(0.1);
  const int opacity = view->Wrinkle[1]->opacity();

  // The finger is still down when the key arrives, so the tool must leave the hand without a lift.
  h.back();
  ASSERT_NE(h.findFirst<Exit_PopUp_Ad_View>(), nullptr);
  EXPECT_EQ(open_check, 1);
  EXPECT_FALSE(view->Tool_In_Hand);
  // The rest of the interrupted drag still comes in behind the popup; the opacity compared further
  // down shows that it did no work.
  h.touchMove(hand + Vec2{10, 0});
  h.touchUp(hand);
  h.back();
  EXPECT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 1u) << "a second back key changes nothing";

  h.tap(kNo);
  EXPECT_EQ(open_check, 0);
  h.advanceSeconds(0.5);
  EXPECT_EQ(view->Tool_Sprite->position(), View::kParked);
  EXPECT_EQ(view->Wrinkle[1]->opacity(), opacity) << "the work is kept";
  pickTool(h, *view, 3);
  ASSERT_TRUE(rubOver(h, 3, hand, [&] { return view->Wrinkle[1]->opacity() == 0; }));
}

TEST_F(HandSpaFlow, TheWholeSpaEndsInTheCelebrationAndTheNextButtonLeadsToTheLoadingScreen) {
  playToTheEnd(h, *view);
  // Step 11 lasts until the celebration starts. The checks at 1.3 s and 1.7 s bracket the change
  // to 12.
  EXPECT_EQ(view->Tool_No, 11);
  EXPECT_FALSE(stn_View_1_HandSpa->nextButton()->isVisible());
  h.advanceSeconds(1.3);
  EXPECT_TRUE(view->Plate->isVisible());
  EXPECT_EQ(view->Tool_No, 11);
  h.advanceSeconds(0.4);
  EXPECT_EQ(view->Tool_No, 12) << "1.4 s after the second strip reached the plate";
  EXPECT_FALSE(view->Plate->isVisible());
  // Asserted rather than expected, because the next line dereferences the burst.
  ASSERT_NE(hnd_View_1_HandSpa[1]->activityBurst(), nullptr);
  EXPECT_TRUE(hnd_View_1_HandSpa[1]->activityBurst()->isActive());
  EXPECT_TRUE(stn_View_1_HandSpa->nextButton()->isVisible());

  h.advanceSeconds(1.5);
  h.tap(kNext);
  ASSERT_TRUE(h.advanceUntil([&] { return dynamic_cast<Loading_AD*>(h.screen()) != nullptr; }, 2));
  // openHandSpa set this to 1, so the next button has moved the choice on to the following
  // activity.
  EXPECT_EQ(isSelectedLevel, 2);
}

}  // namespace
}  // namespace handspa_test
