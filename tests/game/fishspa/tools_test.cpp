// The six tools, each used by finger: what a drag treats, what it leaves alone,
// and how a tool released early carries on.

#include <vector>

#include "engine/render/progress_bar.h"
#include "game/shell/NA_Setting_Panal.h"
#include "engine/ui/picture_menu.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

// A place on the table that no tool's working point treats.
constexpr Vec2 kNowhere{640, 120};

// The fish spa opened and played by finger up to tool `tool`.
class FishSpaTools : public ::testing::Test {
 protected:
  void reach(int tool) {
    view = openFishSpa(h);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(playUpTo(h, *view, tool));
    ASSERT_EQ(view->toolNo(), tool);
  }
  bool boxesMeet(const engine::Node& a, const engine::Node& b) const {
    return GameHarness::worldBox(a).intersects(GameHarness::worldBox(b));
  }

  GameHarness h;
  View_2_FishSpa* view = nullptr;
};

// ---- The fish bowl ----

TEST_F(FishSpaTools, ABowlTouchingTwoCracksTreatsTheLowerNumbered) {
  reach(1);
  const Vec2 between = (view->crack(1)->position() + view->crack(3)->position()) * 0.5f;
  pick(h, *view);
  h.touchMove(between);
  ASSERT_TRUE(boxesMeet(*view->probe(), *view->crack(3)) || view->crack(1)->opacity() < 255)
      << "the fixture's point must touch both cracks";
  h.advanceSeconds(2.5);
  EXPECT_LT(view->crack(1)->opacity(), 255);
  EXPECT_EQ(view->crack(3)->opacity(), 255);
  EXPECT_EQ(view->crack(1)->tag(), 1);
  EXPECT_EQ(view->bowlBack()->tag(), -1) << "the bowl is up";
  h.touchUp(between);
}

TEST_F(FishSpaTools, AFadingCrackIsNoTargetAndABowlReleasedEarlyMovesNothing) {
  reach(1);
  useOn(h, *view, view->crack(2)->position());
  ASSERT_TRUE(waitUntilPickable(h, *view));
  ASSERT_EQ(view->crack(2)->opacity(), 0);
  const float bowlDown = view->bowlBack()->position().y;

  pick(h, *view);
  h.touchMove(view->crack(2)->position());
  EXPECT_TRUE(view->toolInHand()) << "a treated crack is no target";
  EXPECT_EQ(view->crack(1)->tag(), 1);
  h.touchUp(kNowhere);
  h.advanceSeconds(1.0);
  EXPECT_FLOAT_EQ(view->bowlBack()->position().y, bowlDown);
  EXPECT_TRUE(view->thumb(1)->isVisible()) << "the bowl went back to its thumbnail";
}

TEST_F(FishSpaTools, TheFishFeedOnTheCrackAndTheBowlIsBackDownWhenTheToolCanBePickedAgain) {
  reach(1);
  const Vec2 crack = view->crack(5)->position();
  useOn(h, *view, crack);
  h.advanceSeconds(2.0);
  for (int n = 1; n <= View_2_FishSpa::kFish; ++n)
    EXPECT_LT(apart(view->fish(n)->position(), crack), 25.0f) << "fish " << n;
  h.advanceSeconds(6.2);
  EXPECT_EQ(view->bowlBack()->tag(), 1) << "down again";
  EXPECT_EQ(view->toolSprite()->numberOfRunningActions(), 0u);
  EXPECT_EQ(view->crack(5)->opacity(), 0);
}

// ---- The towel ----

TEST_F(FishSpaTools, ATowelReleasedHalfWayComesBackUnderADragThatStartsAnywhere) {
  reach(2);
  pick(h, *view);
  ASSERT_TRUE(rubOver(
      h, *view, [this] { return GameHarness::worldBox(*view->dropA(1)).center(); },
      [this] { return view->dropA(1)->opacity() == 0; }));
  const int wiped = view->dropA(1)->tag();
  h.touchUp(kNowhere);
  h.advanceSeconds(0.6);
  EXPECT_TRUE(view->thumb(2)->isVisible());

  h.clearRecords();
  h.touchDown(kNowhere);
  ASSERT_TRUE(rubOver(
      h, *view, [this] { return GameHarness::worldBox(*view->dropA(2)).center(); },
      [this] { return view->dropA(2)->opacity() == 0; }, 2));
  EXPECT_GT(view->dropA(1)->tag(), wiped) << "the wiping goes on where it stopped";
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 0);
  EXPECT_EQ(GameHarness::pictureOf(*view->toolSprite()), "V2_FV_UseTool_2.png");
  EXPECT_LT(apart(view->toolSprite()->position() + Vec2{0, 100}, view->probe()->position()), 1.0f)
      << "the towel is under the finger";
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, WipingIsPacedAndTheTowelSoundNeverOverlapsItself) {
  reach(2);
  pick(h, *view);
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->dropA(1)).center()));
  ASSERT_EQ(view->dropA(1)->opacity(), 0);
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->dropB(1)).center()));
  EXPECT_EQ(view->dropB(1)->opacity(), 255) << "a move while the bar still moves wipes nothing";
  h.advanceSeconds(0.06);
  h.touchMove(fingerFor(*view, GameHarness::worldBox(*view->dropB(1)).center()));
  EXPECT_EQ(view->dropB(1)->opacity(), 0);

  std::vector<double> rubs;
  long heard = timesPlayed(h, "MP_towel rub.mp3");
  for (int step = 0; step < 300; ++step) {
    h.touchMove(fingerFor(*view, view->hand(2)->position() + Vec2{step % 2 ? 40.0f : -40.0f, 0}));
    if (timesPlayed(h, "MP_towel rub.mp3") > heard) rubs.push_back(h.seconds());
    heard = timesPlayed(h, "MP_towel rub.mp3");
  }
  ASSERT_GE(rubs.size(), 3u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.79);
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, AHandIsDryOnlyWithAllItsDropsWiped) {
  reach(2);
  pick(h, *view);
  for (int d = 1; d < View_2_FishSpa::kDrops; ++d) {
    ASSERT_TRUE(rubOver(
        h, *view, [this, d] { return GameHarness::worldBox(*view->dropA(d)).center(); },
        [this, d] { return view->dropA(d)->opacity() == 0; }, 2));
  }
  EXPECT_EQ(view->hand(1)->tag(), 0) << "one drop is left";
  ASSERT_TRUE(rubOver(
      h, *view, [this] { return GameHarness::worldBox(*view->dropA(10)).center(); },
      [this] { return view->dropA(10)->opacity() == 0; }, 2));
  EXPECT_EQ(view->hand(1)->tag(), 1);
  EXPECT_TRUE(view->toolInHand()) << "the other hand is still wet";
  h.touchUp(kNowhere);
}

// ---- The injection ----

TEST_F(FishSpaTools, TheInjectionReactsOnlyToAShownSpotAndWorksInEitherHandOrder) {
  reach(4);
  EXPECT_FALSE(view->yellowHint(1)->isVisible()) << "the spots wait for the injection";
  useOn(h, *view, view->yellowHint(2)->position());
  h.advanceSeconds(0.25);
  EXPECT_EQ(GameHarness::pictureOf(*view->yellowHint(2)), "V2_RedDot.png");
  EXPECT_EQ(view->yellowHint(1)->tag(), 1);
  ASSERT_TRUE(waitUntilPickable(h, *view));
  EXPECT_EQ(view->injury(2)->opacity(), 0);
  EXPECT_EQ(view->toolNo(), 4) << "one hand is left";

  pick(h, *view);
  h.touchMove(fingerFor(*view, view->yellowHint(2)->position()));
  EXPECT_TRUE(view->toolInHand()) << "an injected spot takes no second injection";
  h.touchMove(fingerFor(*view, view->yellowHint(1)->position()));
  EXPECT_FALSE(view->toolInHand());
  h.touchUp(kNowhere);
  ASSERT_TRUE(waitFor(h, [this] { return view->toolNo() == 5; }, 4));
  EXPECT_EQ(view->injury(1)->opacity(), 0);
}

TEST_F(FishSpaTools, ASyringeReleasedEarlyCanStillInjectUnderADragThatStartsAnywhere) {
  reach(4);
  pick(h, *view);
  h.touchMove(kNowhere);
  h.touchUp(kNowhere);
  EXPECT_FALSE(view->yellowHint(1)->isVisible()) << "put back, the spots hide";
  h.advanceSeconds(0.6);

  h.touchDown(kNowhere);
  EXPECT_TRUE(view->yellowHint(1)->isVisible());
  EXPECT_TRUE(view->yellowHint(2)->isVisible());
  h.touchMove(fingerFor(*view, view->yellowHint(1)->position()));
  EXPECT_FALSE(view->toolInHand()) << "the renewed drag injects";
  EXPECT_EQ(view->yellowHint(1)->tag(), 1);
  h.touchUp(kNowhere);
}

// ---- The wind cup and the stress ball: one target per drag ----

TEST_F(FishSpaTools, OneDragOfTheWindCupTreatsExactlyOneMark) {
  reach(5);
  pick(h, *view);
  h.touchMove(fingerFor(*view, view->redInjury(4)->position()));
  h.touchMove(fingerFor(*view, view->redInjury(5)->position()));
  h.touchUp(kNowhere);
  h.advanceSeconds(2.5);
  EXPECT_EQ(view->redInjury(4)->opacity(), 0);
  EXPECT_EQ(view->redInjury(5)->opacity(), 255);
  EXPECT_EQ(view->redInjury(1)->tag(), 1);

  ASSERT_TRUE(waitUntilPickable(h, *view));
  pick(h, *view);
  h.touchMove(fingerFor(*view, view->redInjury(4)->position()));
  EXPECT_TRUE(view->toolInHand()) << "a treated mark is no target";
  h.touchUp(kNowhere);
}

TEST_F(FishSpaTools, OneDragOfTheBallTreatsExactlyOneFinger) {
  reach(6);
  pick(h, *view);
  h.touchMove(view->swelling(7)->position());
  h.touchMove(view->swelling(8)->position());
  h.touchUp(kNowhere);
  h.advanceSeconds(2.5);
  EXPECT_EQ(view->swelling(7)->opacity(), 0);
  EXPECT_EQ(view->swelling(8)->opacity(), 255);
  EXPECT_EQ(view->swelling(1)->tag(), 1);
}

TEST_F(FishSpaTools, AfterTheTenthFingerThePanelSlidesOutWhileTheControlPanelComesIn) {
  reach(6);
  const float panelX = view->thumb(6)->position().x;
  for (int f = 1; f <= View_2_FishSpa::kFingers; ++f) {
    ASSERT_TRUE(waitUntilPickable(h, *view)) << "finger " << f;
    useOn(h, *view, view->swelling(f)->position());
  }
  h.clearRecords();
  ASSERT_TRUE(waitFor(h, [this] { return view->toolNo() == 7; }, 4));
  EXPECT_TRUE(view->controlPanel()->nextButton()->isVisible());
  EXPECT_FLOAT_EQ(view->thumb(6)->position().x, panelX) << "the panel waits a second";
  h.advanceSeconds(1.6);
  EXPECT_FLOAT_EQ(view->thumb(6)->position().x, panelX - 500);
  h.advanceSeconds(0.5);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 1) << "the big celebration";

  h.tap(view->thumb(6)->position());
  h.tap(view->thumb(1)->position());
  EXPECT_FALSE(view->toolInHand()) << "no thumbnail reacts any more";
}

}  // namespace
}  // namespace fishspa_test
