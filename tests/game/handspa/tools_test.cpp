// The tools' own rules: the bowl starts the soak on contact, the dryer takes
// hand 1 first, the clipper cuts each tip once and no faster than its snip,
// the cream fills the bar exactly, a strip goes only on a free hand, and the
// strips hold until the clock has run.

#include <gtest/gtest.h>

#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/recording_audio.h"
#include "tests/game/handspa/handspa_fixture.h"

namespace handspa_test {
namespace {

using HandSpaTools = HandSpaTest;

TEST_F(HandSpaTools, TheBowlDroppedAwayFromTheTableGoesHomeAndOnItSoaksAtOnce) {
  pickTool(h, *view, 1);
  // The release at {800, 650} falls short of the table, so the hand empties at once. Thumb[1]
  // needs the 0.3 s to show again, and the step stays at 1.
  h.touchMove({800, 650});
  h.touchUp({800, 650});
  EXPECT_FALSE(view->Tool_In_Hand);
  h.advanceSeconds(0.3);
  EXPECT_TRUE(view->Thumb[1]->isVisible());
  EXPECT_EQ(view->Tool_No, 1);

  pickTool(h, *view, 1);
  // The tool works at a point workingOffset(1) away from the finger, so the finger goes to the
  // target minus that offset.
  h.touchMove(view->Bowl_Target->position() - workingOffset(1));
  EXPECT_FALSE(view->Tool_In_Hand) << "the soak starts before the finger lifts";
  h.advanceSeconds(0.8);
  EXPECT_LT(view->Bowl_Front->position().distanceTo({660, 254}), 0.01f);
  EXPECT_EQ(view->Bowl_Front->pictureFile(), "V1_Bowl_Front.png");
  EXPECT_EQ(timesPlayed(h, "water_bowl.mp3"), 1);
  // The soak was checked with the finger still down. The release comes only now, and the tap on
  // the next tool must find it locked.
  h.touchUp({300, 300});
  h.tap(centreOf(*view->Thumb[2]));
  EXPECT_FALSE(view->Tool_In_Hand) << "no tool while the hands soak";

  h.advanceSeconds(6.0);
  EXPECT_EQ(view->Tool_No, 2);
  EXPECT_FALSE(view->Dirt[1]->isVisible());
  EXPECT_FALSE(view->Dirt[2]->isVisible());
  // The soak leaves the drops at full opacity, the value from which the dryer tests below measure
  // their fading.
  EXPECT_EQ(view->Drop_A[5]->opacity(), 255);
  EXPECT_EQ(view->Drop_B[5]->opacity(), 255);
  EXPECT_EQ(view->Bowl_Front->pictureFile(), "V1_Bowl_normal.png");
}

TEST_F(HandSpaTools, TheDryerWhereBothHandsMeetDriesHandOneFirst) {
  playTools(1);
  // Bring hand 2's area over hand 1's so that one probe touches both.
  view->Wrinkle[2]->setPosition(view->Wrinkle[1]->position() + Vec2{150, 0});
  // The probe is 100 from hand 1 but only 50 from hand 2 (150 - 100), so a choice by distance
  // would dry hand 2 first. The test passes only if the order of the hands decides.
  const Vec2 both = view->Wrinkle[1]->position() + Vec2{100, 0};
  pickTool(h, *view, 2);
  ASSERT_TRUE(rubOver(h, 2, both, [&] { return view->Drop_A[1]->opacity() < 200; }));
  EXPECT_EQ(view->Drop_B[1]->opacity(), 255) << "hand 2 waits";
  ASSERT_TRUE(rubOver(h, 2, both, [&] { return view->Wrinkle[1]->tag() == 1; }));
  EXPECT_EQ(view->Drop_A[1]->opacity(), 0);
  EXPECT_EQ(view->Drop_B[1]->opacity(), 255);
  ASSERT_TRUE(rubOver(h, 2, both, [&] { return view->Wrinkle[2]->tag() == 1; }));
  EXPECT_FALSE(view->Tool_In_Hand) << "both hands dry: the tool is done";
  EXPECT_NEAR(view->Progress_Bar->percentage(), 100, 0.01) << "52 steps of 1 per hand, capped";
}

TEST_F(HandSpaTools, TheDryerStepsNoFasterThanTheBarMovesAndTheDropsFadeTogether) {
  playTools(1);
  pickTool(h, *view, 2);
  const Vec2 hand = view->Wrinkle[1]->position();
  // The finger shifts by 3 units on alternate frames, so each move brings a new position while the
  // dryer stays over the hand.
  for (int frame = 0; frame < 30; ++frame)
    h.touchMove(hand - workingOffset(2) + Vec2{0, frame % 2 * 3.0f});
  // 30 moves in half a second: one step every 0.05 s at most.
  const int steps = (255 - view->Drop_A[1]->opacity()) / 4;
  // 0.05 s is 3 frames, so 30 frames give about 10 steps, which take the drops from 255 to 215.
  // The range 8 to 11 leaves room for where the first and last steps fall.
  EXPECT_GE(steps, 8);
  EXPECT_LE(steps, 11);
  for (int k = 2; k <= View::kDrops; ++k)
    EXPECT_EQ(view->Drop_A[k]->opacity(), view->Drop_A[1]->opacity());
  // Zero stands for "no dryer sound found". The assertion after the loop needs it, or the search
  // for the stop call would look for a meaningless id.
  engine::EffectId dryer = 0;
  for (const engine::AudioCall& call : h.audio().calls())
    if (call.op == "playEffect" && call.file == "dryer.mp3") {
      EXPECT_TRUE(call.loop);
      dryer = call.id;
    }
  ASSERT_NE(dryer, 0u);
  h.touchUp(hand);
  // The stop must carry the id of the dryer's own loop, since stopping some other effect would
  // prove nothing.
  bool stopped = false;
  for (const engine::AudioCall& call : h.audio().calls())
    stopped = stopped || (call.op == "stopEffect" && call.id == dryer);
  EXPECT_TRUE(stopped) << "the dryer falls silent when it goes home";
}

TEST_F(HandSpaTools, TheClipperCutsEachTipOnceAndNoTwoCutsWithinItsSnip) {
  playTools(4);
  pickTool(h, *view, 5);
  // Two tips side by side: hold the clipper over both.
  view->Nail_Cut[2]->setPosition(view->Nail_Cut[1]->position() + Vec2{5, 0});
  const Vec2 tips = view->Nail_Cut[1]->position();
  h.touchMove(tips - workingOffset(5));
  EXPECT_EQ(view->Thumb[5]->tag(), 1) << "one cut at a time";
  // Opacity 252 marks a tip as cut, and the tag of Thumb[5] counts the cuts. The loop further down
  // relies on the same mark when it waits for an opacity other than 255.
  EXPECT_EQ(view->Nail_Cut[1]->opacity(), 252);
  EXPECT_EQ(view->Nail_Cut[2]->opacity(), 255);
  // These ten moves take ten frames, about 0.17 s, all within the first snip, so the second tip
  // must stay uncut although the clipper is over it.
  for (int f = 0; f < 10; ++f) h.touchMove(tips - workingOffset(5) + Vec2{0, f % 2 * 2.0f});
  EXPECT_EQ(view->Thumb[5]->tag(), 1) << "the clipper is still snipping";
  h.advanceSeconds(0.05);
  // With the 3 frames just waited, the second cut must come no later than 17 frames, about 0.28 s,
  // after the first.
  for (int f = 0; f < 4; ++f) h.touchMove(tips - workingOffset(5) + Vec2{0, f % 2 * 2.0f});
  EXPECT_EQ(view->Thumb[5]->tag(), 2);
  EXPECT_EQ(view->Nail_Cut[2]->opacity(), 252);

  // Going over every nail again and again still counts each tip once.
  for (int round = 0; round < 2; ++round)
    for (int k = 1; k <= View::kFingers && view->Tool_In_Hand; ++k)
      rubOver(
          h, 5, view->Nail_Cut_Pos[k], [&] { return view->Nail_Cut[k]->opacity() != 255; }, 2);
  // A tip cut twice would take the tag or the number of sounds past 10.
  EXPECT_EQ(view->Thumb[5]->tag(), 10);
  EXPECT_EQ(timesPlayed(h, "nail_clipper.mp3"), 10);
  h.advanceSeconds(1.0);
  EXPECT_EQ(view->Tool_No, 6);
}

TEST_F(HandSpaTools, TheWaxCreamFillsTheBarExactlyWhenBothCreamsAreDone) {
  playTools(7);
  pickTool(h, *view, 8);
  // Opacity 254 is the mark of a finished cream, so rubbing stops there. The scale is read only
  // after a further 0.15 s, when its growth has ended.
  ASSERT_TRUE(rubOver(h, 8, view->Wax_Cream[1]->position(),
                      [&] { return view->Wax_Cream[1]->opacity() == 254; }));
  h.advanceSeconds(0.15);
  // Each cream is worth half the bar, 50 + 50 = 100. The comparison allows only float rounding,
  // unlike the 0.01 given to the dryer's capped bar.
  EXPECT_FLOAT_EQ(view->Progress_Bar->percentage(), 50);
  EXPECT_NEAR(view->Wax_Cream[1]->scaleX(), 1.0f, 1e-4);
  EXPECT_EQ(view->Wax_Cream[1]->tag(), 10);
  ASSERT_TRUE(rubOver(h, 8, view->Wax_Cream[2]->position(),
                      [&] { return view->Wax_Cream[2]->opacity() == 254; }));
  h.advanceSeconds(0.15);
  EXPECT_FLOAT_EQ(view->Progress_Bar->percentage(), 100);
  EXPECT_FALSE(view->Tool_In_Hand);
  h.touchUp({500, 500});
  ASSERT_TRUE(h.advanceUntil([&] { return view->Tool_No == 9; }, 4));
  h.advanceSeconds(0.6);
  // The two panels end 500 apart, 133 - (-367), and the tight tolerance shows that both slides
  // have finished.
  EXPECT_LT(view->Wex_Panel->position().distanceTo({133, 358}), 0.01f) << "the chooser came in";
  EXPECT_LT(view->Main_Panel->position().distanceTo({-367, 358}), 0.01f) << "the panel went out";
}

TEST_F(HandSpaTools, BothStripsCannotGoOnOneHandAndAStripDroppedAwayGoesBack) {
  playTools(8);
  layStrip(h, *view, 1, 1);
  h.advanceSeconds(0.8);
  EXPECT_EQ(view->Wex_Strip[1]->opacity(), 255);
  EXPECT_EQ(view->Wex_Strip[1]->pictureFile(), "V1_WexUse_1.png");
  // The tag of Wex_Strip[1] counts the strips laid on both hands: 1 here, still 1 after the
  // refused strip, and 2 once the other hand has its own.
  EXPECT_EQ(view->Wex_Strip[1]->tag(), 1);

  layStrip(h, *view, 2, 1);  // onto the hand that has one already
  EXPECT_EQ(view->Wex_Strip[1]->pictureFile(), "V1_WexUse_1.png");
  EXPECT_EQ(view->Wex_Strip[1]->tag(), 1);
  EXPECT_EQ(view->Wex_Strip[2]->opacity(), 0);
  EXPECT_EQ(view->Tool_No, 9);
  // The position is compared exactly with the parking place, so the flight back must be over
  // first.
  h.advanceSeconds(0.25);
  EXPECT_EQ(view->Tool_Sprite->position(), View::kParked) << "the strip flew back";

  layStrip(h, *view, 2, 2);
  EXPECT_EQ(view->Tool_No, 10);
  EXPECT_EQ(view->Wex_Strip[1]->tag(), 2);
  EXPECT_FALSE(view->Hair[1]->isVisible());
  EXPECT_FALSE(view->Hair[2]->isVisible());
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->Wex_Strip[2]->pictureFile(), "V1_WexUse_2.png");
  // Three strips were dropped but only two stuck, so the refused one must have made no sound.
  EXPECT_EQ(timesPlayed(h, "Sticker_Puct.mp3"), 2);
}

TEST_F(HandSpaTools, TheStripsCannotBePulledWhileTheClockRuns) {
  playTools(8);
  layStrip(h, *view, 1, 1);
  layStrip(h, *view, 2, 2);
  ASSERT_TRUE(h.advanceUntil([&] { return view->Dim_Layer->isVisible(); }, 2));
  // Each round tries a full pull, from touch to plate. It takes 18 frames, 3 for the touches and
  // 15 for the wait, while t counts only the wait, so the limit of 8 is reached after 32 rounds,
  // or 9.6 s of game time.
  for (double t = 0; view->Dim_Layer->isVisible(); t += 0.25) {
    ASSERT_LT(t, 8) << "the clock never ends";
    h.touchDown(centreOf(*view->Wex_Strip[1]));
    EXPECT_FALSE(view->Tool_In_Hand);
    h.touchMove(centreOf(*view->Plate));
    h.touchUp(centreOf(*view->Plate));
    h.advanceSeconds(0.25);
  }
  // This tag goes to 1 when a strip is really pulled, so 0 shows that none of the tries counted.
  EXPECT_EQ(view->Dirt[1]->tag(), 0);
  EXPECT_EQ(timesPlayed(h, "clock_ticking.mp3"), 1);
  pullStrip(h, *view, 1);
  EXPECT_EQ(view->Dirt[1]->tag(), 1);
}

TEST_F(HandSpaTools, AStripPulledShortOfThePlateGoesBackOnItsHand) {
  playTools(8);
  layStrip(h, *view, 1, 1);
  layStrip(h, *view, 2, 2);
  // A hidden dim layer alone could also mean that the clock has not begun. The plate must have
  // come in past x = 1024, the right edge of the design, as well.
  ASSERT_TRUE(h.advanceUntil(
      [&] { return !view->Dim_Layer->isVisible() && view->Plate->position().x < 1024; }, 9));
  h.touchDown(centreOf(*view->Wex_Strip[2]));
  ASSERT_TRUE(view->Tool_In_Hand);
  EXPECT_EQ(view->Plate->tag(), 2);
  EXPECT_NEAR(view->Wex_Strip[2]->scaleX(), 0.8f, 1e-4);
  h.touchMove({600, 600});
  EXPECT_EQ(view->Wex_Strip[2]->position(), Vec2(600, 600));
  // The cream travels with its strip, so both have to return to their saved homes after the drop.
  EXPECT_EQ(view->Wax_Cream[2]->position(), Vec2(600, 600));
  h.touchUp({600, 600});
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->Wex_Strip[2]->position(), view->Strip_Home[2]);
  EXPECT_EQ(view->Wax_Cream[2]->position(), view->Cream_Home[2]);
  EXPECT_NEAR(view->Wex_Strip[2]->scaleX(), 1.0f, 1e-4);
  EXPECT_EQ(view->Dirt[1]->tag(), 0);
}

}  // namespace
}  // namespace handspa_test
