// The six tools, each used by finger: what a drag treats, what it leaves alone,
// and how a tool released early carries on.

#include <vector>

#include "engine/render/progress_bar.h"
#include "engine/ui/picture_menu.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

// A place on the table that no tool's working point treats.
constexpr Vec2 kNowhere{640, 120};

// The fish spa opened and played by finger up to tool `tool`.
class FishSpaTools : public ::testing::Test {
 protected:
  // Plays the earlier tools by finger and checks that the wanted one is current, so a test starts
  // from a state reached by real play. It returns void because gtest's ASSERT macros leave the
  // function without a value.
  void reach(int tool) {
    view = openFishSpa(h);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(playUpTo(h, *view, tool));
    ASSERT_EQ(view->Tool_No, tool);
  }
  // Compares world boxes, so nodes under different parents can be checked against each other.
  bool boxesMeet(const engine::Node& a, const engine::Node& b) const {
    return GameHarness::worldBox(a).intersects(GameHarness::worldBox(b));
  }

  GameHarness h;
  // Null until reach has run, so reach comes first in each test.
  View_2_FishSpa* view = nullptr;
};

// ---- The fish bowl ----

TEST_F(FishSpaTools, ABowlTouchingTwoCracksTreatsTheLowerNumbered) {
  reach(1);
  // Half way between the two cracks, so the bowl's point can touch both at once and the choice is
  // left to the game.
  const Vec2 between = (view->Crack[1]->position() + view->Crack[3]->position()) * 0.5f;
  pick(h, *view);
  h.touchMove(between);
  // The second half of the condition covers a treatment that began during the move: the probe need
  // no longer be at the cracks then, but crack 1 is already fading.
  ASSERT_TRUE(boxesMeet(*view->Probe, *view->Crack[3]) || view->Crack[1]->opacity() < 255)
      << "the fixture's point must touch both cracks";
  h.advanceSeconds(2.5);
  EXPECT_LT(view->Crack[1]->opacity(), 255);
  EXPECT_EQ(view->Crack[3]->opacity(), 255);
  EXPECT_EQ(view->Crack[1]->tag(), 1);
  // Bowl_Back's tag tells where the bowl is: -1 while it is up, 1 when it is down again.
  EXPECT_EQ(view->Bowl_Back->tag(), -1) << "the bowl is up";
  h.touchUp(between);
}

TEST_F(FishSpaTools, AFadingCrackIsNoTargetAndABowlReleasedEarlyMovesNothing) {
  reach(1);
  useOn(h, *view, view->Crack[2]->position());
  ASSERT_TRUE(waitUntilPickable(h, *view));
  ASSERT_EQ(view->Crack[2]->opacity(), 0);
  // Read after the first treatment has ended, so it is the bowl's resting height. The same height
  // after the early release shows that the bowl was not sent up again.
  const float bowlDown = view->Bowl_Back->position().y;

  pick(h, *view);
  h.touchMove(view->Crack[2]->position());
  EXPECT_TRUE(view->Tool_In_Hand) << "a treated crack is no target";
  // The count of treated cracks stays at 1, so the second visit to crack 2 was not counted.
  EXPECT_EQ(view->Crack[1]->tag(), 1);
  h.touchUp(kNowhere);
  h.advanceSeconds(1.0);
  EXPECT_FLOAT_EQ(view->Bowl_Back->position().y, bowlDown);
  EXPECT_TRUE(view->Thumb[1]->isVisible()) << "the bowl went back to its thumbnail";
}

TEST_F(FishSpaTools, TheFishFeedOnTheCrackAndTheBowlIsBackDownWhenTheToolCanBePickedAgain) {
  reach(1);
  const Vec2 crack = view->Crack[5]->position();
  useOn(h, *view, crack);
  h.advanceSeconds(2.0);
  // The fish keep near the crack without sitting exactly on it, so a distance under 25 is
  // accepted.
  for (int n = 1; n <= View_2_FishSpa::kFish; ++n)
    EXPECT_LT(apart(view->Fish[n]->position(), crack), 25.0f) << "fish " << n;
  // Together with the first wait this makes 8.2 s, by which time the bowl must be down, the tool
  // sprite at rest and the crack fully faded.
  h.advanceSeconds(6.2);
  EXPECT_EQ(view->Bowl_Back->tag(), 1) << "down again";
  EXPECT_EQ(view->Tool_Sprite->numberOfRunningActions(), 0u);
  EXPECT_EQ(view->Crack[5]->opacity(), 0);
}

// ---- The towel ----

TEST_F(FishSpaTools, ATowelReleasedHalfWayComesBackUnderADragThatStartsAnywhere) {
  reach(2);
  pick(h, *view);
  ASSERT_TRUE(wipeDrop(h, *view->Drop_A[1], view->Drop_A_Pos[1]));
  // Drop_A[1]'s tag counts the wiping on the first hand. It is kept here to show later that the
  // renewed drag adds to it instead of starting over.
  const int wiped = view->Drop_A[1]->tag();
  h.touchUp(kNowhere);
  EXPECT_FALSE(h.engine().input().isDispatchEnabled()) << "deaf for a moment after the lift";
  h.advanceSeconds(0.6);
  EXPECT_TRUE(view->Thumb[2]->isVisible());
  EXPECT_GT(view->Thumb[2]->numberOfRunningActions(), 0u) << "its thumbnail pulses again";

  // Cleared before the renewed drag, so the zero below proves that taking the towel up again makes
  // no pick-up sound.
  h.clearRecords();
  // The touch starts away from the thumbnail on purpose: a towel put back half used comes to the
  // hand from wherever the finger lands.
  h.touchDown(kNowhere);
  EXPECT_FALSE(view->Thumb[2]->isVisible()) << "the towel is in the hand, not on the panel";
  ASSERT_TRUE(wipeDrop(h, *view->Drop_A[2], view->Drop_A_Pos[2]));
  EXPECT_GT(view->Drop_A[1]->tag(), wiped) << "the wiping goes on where it stopped";
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 0);
  EXPECT_EQ(GameHarness::pictureOf(*view->Tool_Sprite), "V2_FV_UseTool_2.png");
  // The towel's working point is 100 above its sprite's position, so the sprite plus that offset
  // must meet the probe to within 1.
  EXPECT_LT(apart(view->Tool_Sprite->position() + Vec2{0, 100}, view->Probe->position()), 1.0f)
      << "the towel is under the finger";
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, WipingIsPacedAndTheTowelSoundNeverOverlapsItself) {
  reach(2);
  pick(h, *view);
  // fingerFor turns a target into the place the finger must be for the tool's working point to
  // reach it.
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->Drop_A[1]).center()));
  ASSERT_EQ(view->Drop_A[1]->opacity(), 0);
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->Drop_B[1]).center()));
  EXPECT_EQ(view->Drop_B[1]->opacity(), 255) << "a move while the bar still moves wipes nothing";
  // The pause lets the bar finish its step. The same move that did nothing just before now wipes
  // the drop.
  h.advanceSeconds(0.06);
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->Drop_B[1]).center()));
  EXPECT_EQ(view->Drop_B[1]->opacity(), 0);

  std::vector<double> rubs;
  long heard = timesPlayed(h, "MP_towel rub.mp3");
  // Rubs to and fro, 40 to either side of the second hand, and notes the time whenever the sound's
  // count has grown since the step before.
  for (int step = 0; step < 300; ++step) {
    h.touchMove(fingerFor(*view, view->Hand[2]->position() + Vec2{step % 2 ? 40.0f : -40.0f, 0}));
    if (timesPlayed(h, "MP_towel rub.mp3") > heard) rubs.push_back(h.seconds());
    heard = timesPlayed(h, "MP_towel rub.mp3");
  }
  ASSERT_GE(rubs.size(), 3u);
  // Neighbouring starts must be at least 0.79 s apart: starts at 0, 0.8 and 1.6 s would pass,
  // while 0.8 followed by 1.5 would fail.
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.79);
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, AHandIsDryOnlyWithAllItsDropsWiped) {
  reach(2);
  pick(h, *view);
  // The bound is exclusive, so the tenth drop stays wet and is wiped on its own below. That last
  // drop must turn the hand's tag from 0 to 1.
  for (int d = 1; d < View_2_FishSpa::kDrops; ++d) {
    ASSERT_TRUE(wipeDrop(h, *view->Drop_A[d], view->Drop_A_Pos[d])) << "drop " << d;
  }
  EXPECT_EQ(view->Hand[1]->tag(), 0) << "one drop is left";
  ASSERT_TRUE(wipeDrop(h, *view->Drop_A[10], view->Drop_A_Pos[10]));
  EXPECT_EQ(view->Hand[1]->tag(), 1);
  EXPECT_TRUE(view->Tool_In_Hand) << "the other hand is still wet";
  h.touchUp(kNowhere);
}

// ---- The injection ----

TEST_F(FishSpaTools, TheInjectionReactsOnlyToAShownSpotAndWorksInEitherHandOrder) {
  reach(4);
  EXPECT_FALSE(view->Yellow_Hint[1]->isVisible()) << "the spots wait for the injection";
  useOn(h, *view, view->Yellow_Hint[2]->position());
  h.advanceSeconds(0.25);
  EXPECT_EQ(GameHarness::pictureOf(*view->Yellow_Hint[2]), "V2_RedDot.png");
  // The count of injections is kept on spot 1, even though spot 2 was the one injected.
  EXPECT_EQ(view->Yellow_Hint[1]->tag(), 1);
  ASSERT_TRUE(waitUntilPickable(h, *view));
  EXPECT_EQ(view->Injury[2]->opacity(), 0);
  EXPECT_EQ(view->Tool_No, 4) << "one hand is left";

  pick(h, *view);
  // One drag passes over both spots: the used one leaves the syringe in the hand, the fresh one
  // takes it out before the finger is lifted.
  h.touchMove(fingerFor(*view, view->Yellow_Hint[2]->position()));
  EXPECT_TRUE(view->Tool_In_Hand) << "an injected spot takes no second injection";
  h.touchMove(fingerFor(*view, view->Yellow_Hint[1]->position()));
  EXPECT_FALSE(view->Tool_In_Hand);
  h.touchUp(kNowhere);
  ASSERT_TRUE(h.advanceUntil([this] { return view->Tool_No == 5; }, 4));
  EXPECT_EQ(view->Injury[1]->opacity(), 0);
}

TEST_F(FishSpaTools, ASyringeReleasedEarlyCanStillInjectUnderADragThatStartsAnywhere) {
  reach(4);
  pick(h, *view);
  h.touchMove(kNowhere);
  h.touchUp(kNowhere);
  EXPECT_FALSE(view->Yellow_Hint[1]->isVisible()) << "put back, the spots hide";
  // Waits out the moment after a release when input is off; a touch made earlier would not be
  // heard.
  h.advanceSeconds(0.6);

  h.touchDown(kNowhere);
  EXPECT_TRUE(view->Yellow_Hint[1]->isVisible());
  EXPECT_TRUE(view->Yellow_Hint[2]->isVisible());
  h.touchMove(fingerFor(*view, view->Yellow_Hint[1]->position()));
  EXPECT_FALSE(view->Tool_In_Hand) << "the renewed drag injects";
  EXPECT_EQ(view->Yellow_Hint[1]->tag(), 1);
  h.touchUp(kNowhere);
}

// ---- The wind cup and the stress ball: one target per drag ----

TEST_F(FishSpaTools, OneDragOfTheWindCupTreatsExactlyOneMark) {
  reach(5);
  pick(h, *view);
  h.touchMove(fingerFor(*view, view->Red_Injury[4]->position()));
  // The finger goes on to mark 5 without lifting. Mark 4 has already used up this drag, so mark 5
  // must stay at full opacity and the count on mark 1 must read 1.
  h.touchMove(fingerFor(*view, view->Red_Injury[5]->position()));
  h.touchUp(kNowhere);
  h.advanceSeconds(2.5);
  EXPECT_EQ(view->Red_Injury[4]->opacity(), 0);
  EXPECT_EQ(view->Red_Injury[5]->opacity(), 255);
  EXPECT_EQ(view->Red_Injury[1]->tag(), 1);

  ASSERT_TRUE(waitUntilPickable(h, *view));
  pick(h, *view);
  h.touchMove(fingerFor(*view, view->Red_Injury[4]->position()));
  EXPECT_TRUE(view->Tool_In_Hand) << "a treated mark is no target";
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, OneDragOfTheBallTreatsExactlyOneFinger) {
  reach(6);
  pick(h, *view);
  // The ball, like the bowl, is moved straight to its target's position, whereas the towel, the
  // syringe and the wind cup go through fingerFor.
  h.touchMove(view->Swelling[7]->position());
  h.touchMove(view->Swelling[8]->position());
  h.touchUp(kNowhere);
  h.advanceSeconds(2.5);
  EXPECT_EQ(view->Swelling[7]->opacity(), 0);
  EXPECT_EQ(view->Swelling[8]->opacity(), 255);
  EXPECT_EQ(view->Swelling[1]->tag(), 1);
}

TEST_F(FishSpaTools, AfterTheTenthFingerThePanelSlidesOutWhileTheControlPanelComesIn) {
  reach(6);
  const float panelX = view->Thumb[6]->position().x;
  for (int f = 1; f <= View_2_FishSpa::kFingers; ++f) {
    // The ball must be back on the panel before the next finger can be treated, so the loop waits
    // at the start of each round.
    ASSERT_TRUE(waitUntilPickable(h, *view)) << "finger " << f;
    useOn(h, *view, view->Swelling[f]->position());
  }
  h.clearRecords();
  ASSERT_TRUE(h.advanceUntil([this] { return view->Tool_No == 7; }, 4));
  EXPECT_TRUE(view->controlPanel()->nextButton()->isVisible());
  EXPECT_FLOAT_EQ(view->Thumb[6]->position().x, panelX) << "the panel waits a second";
  // The panel stands still when the tool number turns to 7. After 1.6 s it must have moved exactly
  // 500 to the left, and the celebration is heard by 2.1 s.
  h.advanceSeconds(1.6);
  EXPECT_FLOAT_EQ(view->Thumb[6]->position().x, panelX - 500);
  h.advanceSeconds(0.5);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 1) << "the big celebration";

  h.tap(view->Thumb[6]->position());
  h.tap(view->Thumb[1]->position());
  EXPECT_FALSE(view->Tool_In_Hand) << "no thumbnail reacts any more";
}

}  // namespace
}  // namespace fishspa_test
