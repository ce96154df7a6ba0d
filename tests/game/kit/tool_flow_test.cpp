// The activity kit on a tiny activity: which touches pick a tool, the progress
// bar's comings and goings, rubbing that is paced and kept, and a step that
// finishes once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/progress_bar.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/scene_with.h"
#include "tests/game/harness/game_harness.h"
#include "tests/game/kit/tiny_spa.h"

namespace kit_test {
namespace {

using engine::Rect;
using engine::Vec2;
using game_test::GameHarness;

// Each test plays a finger on a TinySpa and reads the result from its public sprites, its recorded
// steps and faces, and the harness's log of sounds. The fixture puts the activity on the scene
// manager, waits for the panel and clears the records, so counts start at zero. Three small
// fixtures differ only in the ToolPanel they pass, which selects the lift, bar and grouping
// behaviour under test. Touches go through the harness, and time moves on only when a test
// advances it, so the waits between touches are part of what is checked.
constexpr double kPanelReady = 1.5;
// Encloses the three spot centres with 28 to spare on each side: x runs from 372 to 668 around 400
// to 640, and y from 272 to 328 around 300.
const Rect kSpotsBox{372, 272, 296, 56};

class FlowTest : public ::testing::Test {
 protected:
  // The records are cleared after the wait, so sounds from the scene's arrival don't count in a
  // test's expectations. The cast gives null if the running screen is not a TinySpa.
  explicit FlowTest(const ToolPanel& panel) {
    h.engine().scenes().replaceScene(sceneWith(std::make_unique<TinySpa>(panel)));
    spa = dynamic_cast<TinySpa*>(h.screen());
    h.advanceSeconds(kPanelReady);
    h.clearRecords();
  }

  Vec2 thumb(int k) const { return GameHarness::worldBox(*spa->Thumb[k]).center(); }
  // A finger position that brings the probe onto the spot. The cream's probe sits 50 above the
  // finger, so spot 1 at (400, 300) is rubbed from (400, 250).
  Vec2 fingerOnSpot(int k) const { return kSpotPlaces[k] - kCream.probeOffset; }
  long played(const std::string& file) const {
    const std::vector<std::string> all = h.effectsPlayed();
    return std::count(all.begin(), all.end(), file);
  }
  /// Rubs the cream over one spot, one move a frame, for `frames` frames.
  void rubSpot(int k, int frames) {
    // The x alternates between 0 and 1 within a call, so successive moves differ while staying on
    // the spot. A call with one frame uses offset 0.
    for (int f = 0; f < frames; ++f)
      h.touchMove(fingerOnSpot(k) + Vec2{static_cast<float>(f % 2), 0});
  }
  // Rubs until the tool leaves the hand, so it suits panels where finishing a tool shows that way.
  // The tests on the keeping panel give rubOver their own end conditions.
  bool rubAllSpots() {
    return h.rubOver(
        kSpotsBox, [this] { return !spa->Tool_In_Hand; }, 30, kCream.probeOffset);
  }

  GameHarness h;
  // Not owned: the scene received the activity through a unique_ptr, so this pointer is good only
  // while that scene lives.
  TinySpa* spa = nullptr;
};

class ToolFlowTest : public FlowTest {
 protected:
  ToolFlowTest() : FlowTest(kPanel) {}
};

class GroupedToolFlowTest : public FlowTest {
 protected:
  GroupedToolFlowTest() : FlowTest(kGroupedPanel) {}
};

// The fish spa's ways: a lifted finger keeps the tool, the bar leaves full.
class KeepingToolFlowTest : public FlowTest {
 protected:
  KeepingToolFlowTest() : FlowTest(kKeepingPanel) {}
};

TEST_F(ToolFlowTest, OnlyTheCurrentOpenToolsThumbnailPicksUpATool) {
  ASSERT_NE(spa, nullptr);
  // Three misses: the thumbnail of a tool whose turn has not come, a point between the two
  // thumbnails, and a spot touched with no tool in hand.
  for (const Vec2 wrong : {thumb(2), Vec2{133, 450}, kSpotPlaces[1]}) {
    SCOPED_TRACE(testing::Message() << "touch at " << wrong.x << ", " << wrong.y);
    h.touchDown(wrong);
    h.touchMove(wrong + Vec2{5, 5});
    h.touchUp(wrong + Vec2{5, 5});
    EXPECT_FALSE(spa->Tool_In_Hand);
    EXPECT_EQ(played("tool_pick_up.mp3"), 0);
    EXPECT_TRUE(spa->Thumb[2]->isVisible());
    // toolStep records its tool on every call, so an empty list shows that the drag did no work at
    // all.
    EXPECT_TRUE(spa->steps.empty());
  }

  h.touchDown(thumb(1));
  EXPECT_TRUE(spa->Tool_In_Hand);
  EXPECT_EQ(played("tool_pick_up.mp3"), 1);
  EXPECT_FALSE(spa->Thumb[1]->isVisible());
  EXPECT_EQ(GameHarness::pictureOf(*spa->Tool_Sprite), "V1_HS_UseTool_1.png");
  EXPECT_FALSE(spa->Lips->isVisible());
  // The hint comes from pickHints, which starts a ring on each spot that still has opacity. A hand
  // still at kParked would mean it was not called.
  EXPECT_NE(spa->hints[1]->firstRing()->position(), Hand_Indication::kParked)
      << "the picked tool's target hints show";
}

TEST_F(ToolFlowTest, TheBarComesInOncePerToolAndLeavesASecondAfterItsDone) {
  h.touchDown(thumb(1));
  EXPECT_EQ(spa->Progress_Back->name(), "IN");
  h.advanceSeconds(0.3);
  EXPECT_EQ(spa->Progress_Back->position(), Vec2(453, 38));
  h.touchUp(thumb(1));
  // Gives the tool time to fly home, since its thumbnail must be back before the second pick.
  h.advanceSeconds(0.5);

  h.touchDown(thumb(1));
  EXPECT_EQ(spa->Progress_Back->numberOfRunningActions(), 0u)
      << "a second pick does not bring it again";
  EXPECT_EQ(spa->Progress_Back->position(), Vec2(453, 38));

  ASSERT_TRUE(rubAllSpots());
  EXPECT_EQ(spa->Progress_Back->name(), "OUT");
  // 0.95 s is just inside the one-second wait, and the further 0.3 s covers the rest of the wait
  // and the slide out.
  h.advanceSeconds(0.95);
  EXPECT_EQ(spa->Progress_Back->position(), Vec2(453, 38)) << "it waits a second";
  h.advanceSeconds(0.3);
  EXPECT_EQ(spa->Progress_Back->position(), Vec2(453, -500));
  EXPECT_EQ(spa->Progress_Bar->percentage(), 0) << "and is empty when it next comes";
}

TEST_F(ToolFlowTest, AHalfDoneRubIsKeptWhenTheFingerLiftsAndGoesOnAtTheNextPick) {
  h.touchDown(thumb(1));
  // With steps at least 3 frames apart, 30 moves give at most 10 steps of 15, so the opacity stays
  // at 105 or more. That leaves the spot clearly begun but unfinished.
  rubSpot(1, 30);
  h.touchUp(fingerOnSpot(1));
  const int halfDone = spa->Spot[1]->opacity();
  const float progress = spa->Progress_Bar->percentage();
  EXPECT_LT(halfDone, 255);
  EXPECT_GT(halfDone, 50);
  EXPECT_FALSE(spa->Tool_In_Hand);
  EXPECT_EQ(spa->faces.back(), 2) << "the client is relieved when the tool goes back";

  h.advanceSeconds(0.25);
  EXPECT_EQ(spa->Tool_Sprite->position(), ToolFlow::kParked);
  EXPECT_TRUE(spa->Thumb[1]->isVisible()) << "the thumbnail is back, to be picked again";
  // Exact equality is intended: neither the lift nor the flight home may alter the work or the
  // bar.
  EXPECT_EQ(spa->Spot[1]->opacity(), halfDone);
  EXPECT_EQ(spa->Progress_Bar->percentage(), progress);

  h.touchDown(thumb(1));
  rubSpot(1, 12);
  EXPECT_LT(spa->Spot[1]->opacity(), halfDone);
  EXPECT_GT(spa->Progress_Bar->percentage(), progress);
}

TEST_F(ToolFlowTest, RubbingWorksOneStepPerBarStepAndItsSoundWaitsItsDelay) {
  h.touchDown(thumb(1));
  std::vector<int> stepFrames;
  std::vector<int> soundFrames;
  int opacity = spa->Spot[1]->opacity();
  long sounds = 0;
  for (int f = 0; f < 39; ++f) {  // the spot lasts 14 steps, 39 frames
    rubSpot(1, 1);
    // A drop in opacity marks a frame in which a rubbing step was done; the frames between are
    // moves that came too soon after the last step.
    if (spa->Spot[1]->opacity() < opacity) stepFrames.push_back(f);
    if (played("creamrubbing.mp3") > sounds) soundFrames.push_back(f);
    opacity = spa->Spot[1]->opacity();
    sounds = played("creamrubbing.mp3");
  }
  // Without two recorded steps the gap check below would pass without comparing anything.
  ASSERT_GE(stepFrames.size(), 2u);
  EXPECT_EQ(stepFrames.front(), 0) << "the first move works at once";
  for (std::size_t i = 1; i < stepFrames.size(); ++i)
    EXPECT_GE(stepFrames[i] - stepFrames[i - 1], 3) << "steps are at least 0.05 s apart";
  // At 60 frames a second the cream's 0.5 s delay is 30 frames. A third sound would fall on frame
  // 60, beyond the 39 rubbed here.
  EXPECT_EQ(soundFrames, (std::vector<int>{0, 30})) << "the sound starts again 0.5 s later";

  // Putting the tool back ends the sound's delay: the next rub is heard at once.
  h.touchUp(fingerOnSpot(1));
  h.advanceSeconds(0.5);
  h.touchDown(thumb(1));
  const long before = played("creamrubbing.mp3");
  rubSpot(1, 1);
  EXPECT_EQ(played("creamrubbing.mp3"), before + 1);
}

TEST_F(ToolFlowTest, AFinishedStepFinishesOnceAndOpensTheNextTool) {
  h.touchDown(thumb(1));
  ASSERT_TRUE(rubAllSpots());
  const std::size_t stepsWhenDone = spa->steps.size();
  for (int k = 1; k <= TinySpa::kSpots; ++k) EXPECT_EQ(spa->Spot[k]->opacity(), 0);
  // The finger is still down, so this goes on rubbing for a second while the finished tool flies
  // home and Tool_No moves on.
  rubSpot(2, 60);
  EXPECT_EQ(spa->steps.size(), stepsWhenDone) << "a finished tool takes no more steps";
  EXPECT_EQ(played("character give star.mp3"), 1);
  EXPECT_EQ(spa->Tool_No, 2);
  EXPECT_TRUE(spa->Tool_Open[2]);
  EXPECT_EQ(spa->Thumb[1]->tint(), engine::Color3(200, 200, 200));
  EXPECT_TRUE(spa->Thumb[1]->isVisible());
  h.touchUp(fingerOnSpot(2));

  h.advanceSeconds(0.5);
  h.touchDown(thumb(1));
  EXPECT_FALSE(spa->Tool_In_Hand) << "a used tool cannot be picked again";
  h.touchUp(thumb(1));

  h.touchDown(thumb(2));
  ASSERT_TRUE(spa->Tool_In_Hand);
  // Tool 2 puts its probe right at the touch point, without the cream's offset, so the finger goes
  // to the box itself.
  h.touchMove(kFinishPlace);
  h.advanceSeconds(1);
  EXPECT_EQ(spa->finished, 1) << "the last step finishes the activity";
  // One past the panel's lastStep of 2, so no tool is current any more.
  EXPECT_EQ(spa->Tool_No, 3);
  EXPECT_EQ(played("character give star.mp3"), 2);
}

TEST_F(ToolFlowTest, TheBackKeyOpensOneExitPopupEvenDuringADrag) {
  h.touchDown(thumb(1));
  rubSpot(1, 3);
  h.back();
  h.back();
  // The second key press must not stack another popup on the first.
  EXPECT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 1u);
  EXPECT_TRUE(h.engine().scenes().isPaused());
}

TEST_F(ToolFlowTest, TheBackKeyDuringADragPutsTheToolBackAndNoLetsItBePickedAgain) {
  h.touchDown(thumb(1));
  rubSpot(1, 30);
  const int halfDone = spa->Spot[1]->opacity();
  h.back();
  EXPECT_FALSE(spa->Tool_In_Hand) << "the popup took the finger: the tool goes back";
  // This lift arrives after the popup has already ended the drag, and it must not disturb the
  // tool's return.
  h.touchUp(fingerOnSpot(1));
  h.tap({955, 450});  // no
  ASSERT_FALSE(h.engine().scenes().isPaused());
  h.advanceSeconds(0.3);
  EXPECT_EQ(spa->Tool_Sprite->position(), ToolFlow::kParked);
  EXPECT_TRUE(spa->Thumb[1]->isVisible());
  EXPECT_EQ(spa->Spot[1]->opacity(), halfDone);
  h.touchDown(thumb(1));
  EXPECT_TRUE(spa->Tool_In_Hand);
}

TEST_F(ToolFlowTest, TwoTargetsWorkedInOneStepBothFillTheBar) {
  // Spot 2 moves to (420, 300), and the probe lands at (410, 300), halfway between the two spots,
  // so a single step reaches both.
  spa->Spot[2]->setPosition(kSpotPlaces[1] + Vec2{20, 0});
  h.touchDown(thumb(1));
  h.touchMove(fingerOnSpot(1) + Vec2{10, 0});
  EXPECT_EQ(spa->Spot[1]->opacity(), 255 - kCream.opacityStep);
  EXPECT_EQ(spa->Spot[2]->opacity(), 255 - kCream.opacityStep);
  h.advanceSeconds(0.1);
  // Both targets add their own progressStep of 4, so one step gives 8.
  EXPECT_FLOAT_EQ(spa->Progress_Bar->percentage(), 2 * kCream.progressStep);
}

TEST_F(ToolFlowTest, AToolPickedBeforeTheLastBarEmptiedStartsEmpty) {
  h.touchDown(thumb(1));
  ASSERT_TRUE(rubAllSpots());
  h.touchUp(fingerOnSpot(1));
  // The next tool can be picked about a second after, before the bar has left.
  const double start = h.seconds();
  // Stops at the first frame in which tool 2 is current and the tool sprite is at rest, which is
  // the earliest moment this test wants to pick it. The 3 s limit keeps a stuck flow from looping
  // for ever.
  while (spa->Tool_No != 2 || spa->Tool_Sprite->numberOfRunningActions() > 0) {
    ASSERT_LT(h.seconds() - start, 3);
    h.advanceFrames(1);
  }
  // Guards the test's premise: if the bar were already empty, the reset on the pick would prove
  // nothing.
  ASSERT_GT(spa->Progress_Bar->percentage(), 0);
  h.touchDown(thumb(2));
  ASSERT_TRUE(spa->Tool_In_Hand);
  EXPECT_EQ(spa->Progress_Bar->percentage(), 0);
  // Long enough to show that the earlier tool's departing bar doesn't carry the new one away.
  h.advanceSeconds(0.3);
  EXPECT_EQ(spa->Progress_Back->position(), Vec2(453, 38));
}

TEST_F(KeepingToolFlowTest, ALiftDeafensBrieflyThenADragAnywhereGoesOnWithoutAPick) {
  h.touchDown(thumb(1));
  rubSpot(1, 12);
  const int rubbed = spa->Spot[1]->opacity();
  h.touchUp(fingerOnSpot(1));
  EXPECT_TRUE(spa->Tool_In_Hand) << "the tool stays in hand";
  EXPECT_FALSE(h.engine().input().isDispatchEnabled());
  h.advanceSeconds(0.5);
  EXPECT_TRUE(h.engine().input().isDispatchEnabled());

  const long picks = played("tool_pick_up.mp3");
  // Far from both thumbnails, so going on with the rub can't be mistaken for a fresh pick.
  const Vec2 anywhere{700, 500};
  h.touchDown(anywhere);
  h.touchMove(fingerOnSpot(1));
  EXPECT_EQ(played("tool_pick_up.mp3"), picks) << "no second pick";
  EXPECT_EQ(spa->Tool_Sprite->position(), fingerOnSpot(1)) << "the tool is back under the finger";
  EXPECT_LT(spa->Spot[1]->opacity(), rubbed) << "and the rubbing goes on";
}

TEST_F(KeepingToolFlowTest, AFingerLiftedAsTheToolFinishesDoesNotPutItBackAgain) {
  h.touchDown(thumb(1));
  // Stops as soon as the bar starts to leave, so the lift below falls while the finish is still
  // under way.
  ASSERT_TRUE(h.rubOver(kSpotsBox, [this] { return spa->Progress_Back->name() == "OUT"; }, 30,
                        kCream.probeOffset));
  h.touchUp(fingerOnSpot(3));
  h.advanceSeconds(1);
  EXPECT_EQ(played("Tool_Exit.mp3"), 1) << "the tool flies home once";
  EXPECT_EQ(played("character give star.mp3"), 1);
}

TEST_F(KeepingToolFlowTest, AFinishedStepFinishesOnceThoughLiftsKeepTheTool) {
  h.touchDown(thumb(1));
  ASSERT_TRUE(h.rubOver(kSpotsBox, [this] { return spa->Tool_No == 2; }, 30, kCream.probeOffset));
  EXPECT_EQ(spa->Progress_Bar->percentage(), 100) << "the bar shows full as it leaves";
  const std::size_t steps = spa->steps.size();
  // 90 frames are 1.5 s of further rubbing, with the next tool already current.
  rubSpot(2, 90);
  EXPECT_EQ(spa->steps.size(), steps);
  EXPECT_EQ(played("character give star.mp3"), 1);
  EXPECT_EQ(spa->Tool_No, 2);
}

TEST_F(GroupedToolFlowTest, TheNextGroupPopsInOnceTheLastToolOfAGroupIsDone) {
  EXPECT_FALSE(spa->Thumb[2]->isVisible()) << "only the first group is offered";
  h.touchDown(thumb(1));
  ASSERT_TRUE(rubAllSpots());
  h.touchUp(fingerOnSpot(1));
  h.advanceSeconds(0.5);  // Tool_Complete
  ASSERT_EQ(spa->Tool_No, 2);
  EXPECT_TRUE(spa->Thumb[1]->isVisible()) << "the used tool shows grey for a moment";
  EXPECT_FALSE(spa->Thumb[2]->isVisible());

  // Counted from the moment Tool_No became 2: the waits add up to 1.94 s, after which the old
  // thumbnail is gone and the new one has reached full size.
  h.advanceSeconds(1.5 + 0.24 + 0.2);
  EXPECT_FALSE(spa->Thumb[1]->isVisible()) << "the old group has gone";
  EXPECT_TRUE(spa->Thumb[2]->isVisible());
  EXPECT_EQ(spa->Thumb[2]->scaleX(), 1.0f);
  h.advanceSeconds(1.0);
  EXPECT_GT(spa->Thumb[2]->numberOfRunningActions(), 0u) << "and its tool pulses";
  h.touchDown(thumb(2));
  EXPECT_TRUE(spa->Tool_In_Hand);
}

}  // namespace
}  // namespace kit_test
