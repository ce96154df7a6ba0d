// The fish spa's screen and flow: what shows at the start, the client's face,
// which thumbnail may be picked, the panel's two groups, the back key, input
// that always comes back, a wide device frame, and random fingers.

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/services/random.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/GameApp.h"
#include "game/shell/Hand_Indication.h"
#include "tests/game/fishspa/fishspa_play.h"

namespace fishspa_test {
namespace {

// Tests lift the finger here so that the release itself does not land on a target and start a
// treatment.
constexpr Vec2 kNowhere{640, 120};

TEST(FishSpaStart, OnlyTheHandsTroublesShow) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tag(), View_2_FishSpa::kTag);
  // The view's arrays are counted from 1, so the loops here run from 1 up to and including the
  // count.
  for (int hand = 1; hand <= 2; ++hand) {
    EXPECT_EQ(view->Dry_Skin[hand]->opacity(), 255);
    EXPECT_EQ(view->Injury[hand]->opacity(), 255);
    EXPECT_FALSE(view->Yellow_Hint[hand]->isVisible());
  }
  for (int c = 1; c <= View_2_FishSpa::kCracks; ++c) {
    EXPECT_EQ(view->Crack[c]->opacity(), 255);
    EXPECT_EQ(view->Red_Injury[c]->opacity(), 255);
  }
  for (int f = 1; f <= View_2_FishSpa::kFingers; ++f) EXPECT_EQ(view->Swelling[f]->opacity(), 255);
  // The place is noted before the wait, because the check below compares against it: opacity stays
  // 0 while the position has changed.
  const Vec2 dropAt = view->Drop_A[1]->position();
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->Drop_A[1]->opacity(), 0);
  EXPECT_NE(view->Drop_A[1]->position(), dropAt) << "the drops already fall, unseen";
  // y grows upward, so a world box whose top edge is below 0 lies wholly under the screen. Testing
  // maxY rather than the position also rules out a picture that sticks out over the bottom edge.
  EXPECT_LT(GameHarness::worldBox(*view->Bowl_Up).maxY(), 0) << "the bowl waits below";
  for (int n = 1; n <= View_2_FishSpa::kFish; ++n)
    EXPECT_LT(GameHarness::worldBox(*view->Fish[n]).maxY(), 0) << "fish " << n;
  // An anchor x of 0 hangs the picture by its left edge and 1 by its right edge, so the same kind
  // of position sets opposite ends of the two fish.
  EXPECT_FLOAT_EQ(view->Fish[3]->anchor().x, 0.0f) << "the third fish swims the other way";
  EXPECT_FLOAT_EQ(view->Fish[1]->anchor().x, 1.0f);
  const std::vector<std::string> adverts{"rectangleBannerHide", "bannerAdTop", "showIconAd"};
  const std::vector<std::string> called = h.hostMethods();
  // This has to stay an ASSERT ahead of std::equal, which is given no end for the second range and
  // would read past a shorter list. Host calls after the first three are ignored.
  ASSERT_GE(called.size(), adverts.size());
  EXPECT_TRUE(std::equal(adverts.begin(), adverts.end(), called.begin()))
      << "the rectangle banner goes, the top banner comes, the icon advert hides";
}

TEST(FishSpaStart, PublishesItsHandlesAndWithdrawsThemWhenItGoes) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  for (int n = 1; n <= ToolFlow::kHintHands; ++n) EXPECT_EQ(hnd_View_2_FishSpa[n], view->hint(n));
  EXPECT_EQ(hnd_View_2_FishSpa[0], nullptr);
  EXPECT_EQ(stn_View_2_FishSpa, view->controlPanel());
  h.engine().scenes().replaceScene(frontScene(FrontScreen::ActivitySelect));
  // The view must not be used from here on, as its scene has been replaced. The frames give the
  // swap time to happen; afterwards the global handles may not point at the old view's nodes.
  h.advanceFrames(2);
  for (int n = 1; n <= ToolFlow::kHintHands; ++n) EXPECT_EQ(hnd_View_2_FishSpa[n], nullptr) << n;
  EXPECT_EQ(stn_View_2_FishSpa, nullptr);
}

TEST(FishSpaFace, TurnsSadAfterFiveSecondsUnlessAToolWasPicked) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Lips->isVisible()) << "relieved at first";
  // kPanelReady is taken off because opening the spa has already used that time, so the check
  // falls at 5.1 s, just past the limit.
  h.advanceSeconds(5.1 - kPanelReady);
  EXPECT_TRUE(view->Lips->isVisible());
  EXPECT_TRUE(view->Eyebrow->isVisible());

  GameHarness again;
  view = openFishSpa(again);
  ASSERT_NE(view, nullptr);
  pick(again, *view);
  again.touchUp(kNowhere);
  // The two waits add up to 5.2 s from the release. The face is still calm at 4.0 s and sad at 5.2
  // s, which shows that the five seconds are counted from the put-back and not from the opening.
  again.advanceSeconds(4.0);
  EXPECT_FALSE(view->Lips->isVisible()) << "a put-back tool gives her another 5 s";
  again.advanceSeconds(1.2);
  EXPECT_TRUE(view->Lips->isVisible());
}

TEST(FishSpaFace, BlinksEveryTwoPointOneFiveSeconds) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  int shut = 0;
  bool wasShut = view->Eye_Close->isVisible();
  // Steps one frame at a time through ten seconds at 60 frames a second and counts changes from
  // open to shut, so a blink lasting several frames counts once. 10 / 2.15 is about 4.7, hence
  // four or five blinks depending on where the window falls.
  for (int frame = 0; frame < 60 * 10; ++frame) {
    h.advanceFrames(1);
    const bool isShut = view->Eye_Close->isVisible();
    if (isShut && !wasShut) ++shut;
    wasShut = isShut;
  }
  EXPECT_GE(shut, 4);
  EXPECT_LE(shut, 5);
}

TEST(FishSpaFlow, OnlyTheCurrentShownThumbnailPicksItsTool) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  h.tap(thumbAt(*view, 2));
  EXPECT_FALSE(view->Tool_In_Hand) << "the towel waits for the bowl";

  // Sounds from the opening and the refused tap are dropped, so the count of one below belongs to
  // this pick.
  h.clearRecords();
  pick(h, *view);
  EXPECT_TRUE(view->Tool_In_Hand);
  EXPECT_EQ(timesPlayed(h, "tool_pick_up.mp3"), 1);
  EXPECT_FALSE(view->Thumb[1]->isVisible());
  EXPECT_EQ(GameHarness::pictureOf(*view->Tool_Sprite), "V2_FV_UseTool_1.png");
  for (int c = 1; c <= View_2_FishSpa::kCracks; ++c)
    EXPECT_EQ(view->hint(c)->firstRing()->position(), view->Crack[c]->position()) << "ring " << c;
  h.touchUp(kNowhere);
}

TEST(FishSpaFlow, ABowlUsedTheMomentInputComesBackStillReturnsToItsThumbnail) {
  GameHarness h;
  // Enters the activity by hand instead of through openFishSpa, since the test needs the first
  // moment input is on and not the later one when the panel is ready.
  isSelectedLevel = 2;
  h.engine().scenes().replaceScene(activityScene(2));
  View_2_FishSpa* view = runningFishSpa(h);
  ASSERT_NE(view, nullptr);
  h.advanceFrames(1);
  ASSERT_TRUE(h.advanceUntil([&h] { return h.engine().input().isDispatchEnabled(); }, 3));
  useOn(h, *view, view->Crack[2]->position());
  // Crack[1]'s tag holds the number of cracks treated so far, whichever was hit: the bowl went to
  // crack 2 here, yet the 1 is read from crack 1.
  ASSERT_EQ(view->Crack[1]->tag(), 1) << "the first touches are heard";
  EXPECT_TRUE(waitUntilPickable(h, *view, 9)) << "the bowl's thumbnail must come back";
}

TEST(FishSpaFlow, AfterTheCreamThePanelChangesGroupAndTheUsedThumbnailsStayGrey) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  // The tools must be finished in this order, as a thumbnail answers only when its turn has come.
  // Cracks, drops, the cream's making and its rubbing in bring the play to the end of the first
  // group.
  ASSERT_TRUE(treatEveryCrack(h, *view));
  h.advanceFrames(2);
  EXPECT_EQ(view->Thumb[1]->tint(), (engine::Color3{200, 200, 200}));
  h.tap(thumbAt(*view, 1));
  EXPECT_FALSE(view->Tool_In_Hand) << "a used tool cannot be picked again";
  ASSERT_TRUE(wipeEveryDrop(h, *view));
  ASSERT_TRUE(makeCream(h, *view));
  ASSERT_TRUE(rubInCream(h, *view));
  EXPECT_TRUE(view->Thumb[1]->isVisible());
  // Two moments of the change are sampled: at 1.8 s the first three thumbnails are gone, and at
  // 2.6 s the next three are shown. Shifting the panel's timing in the view means shifting both
  // waits.
  h.advanceSeconds(1.8);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(view->Thumb[k]->isVisible()) << k;
  h.advanceSeconds(0.8);
  for (int k = 4; k <= 6; ++k) EXPECT_TRUE(view->Thumb[k]->isVisible()) << k;
  EXPECT_GT(view->Thumb[4]->numberOfRunningActions(), 0u) << "the injection pulses";
}

TEST(FishSpaFlow, TheBackKeyOpensTheExitPopupOnceAndFreezesTheSpa) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.0);
  h.back();
  ASSERT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 1u);
  EXPECT_TRUE(h.engine().scenes().isPaused());
  h.back();
  EXPECT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 1u) << "the key does nothing while it is open";
}

TEST(FishSpaFlow, ReleasingAToolWhileTheExitPopupIsOpenNeverLocksTheGame) {
  GameHarness h;
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.0);
  pick(h, *view);
  // The tool is still held when the back key comes, so the release further down reaches a spa that
  // is already paused.
  h.touchMove(kNowhere);
  h.back();
  ASSERT_EQ(open_check, 1);
  h.touchUp(kNowhere);
  // Letting go of a tool can turn input off for a moment, as the towel's tests show. Here that
  // happens under a paused scene, and input must still be on a second later.
  h.advanceSeconds(1.0);
  EXPECT_TRUE(h.engine().input().isDispatchEnabled()) << "the popup must hear its answer";
}

// A wide phone frame with the host's banner on top: the screen is squeezed below the banner,
// and every tool must still meet its targets by finger.
TEST(FishSpaFrames, OnAWideFrameWithABannerEveryToolStillReachesItsTargets) {
  GameHarness h({.frame = {2400, 1080}});
  // Answered before the spa opens, so that the height is there for whatever asks for it while the
  // view is laid out.
  h.host().setAnswer("bannerHeight", "90");
  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.5);
  ASSERT_LT(view->scaleY(), 1.0f) << "squeezed below the banner";
  EXPECT_TRUE(playFishSpa(h, *view));
  // There are six tools, so 7 means that the last one has been finished.
  EXPECT_EQ(view->Tool_No, 7);
}

// Fingers at random places and moments, from the start to well past the end of a play.
TEST(FishSpaRobustness, RandomTouchesNeverCrashLoseAToolOrStickTheFlow) {
  // Fixed seeds make a failure repeatable, and the messages name the seed. The fingers get seed +
  // 100 so that they do not start from the same seed as the harness.
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    GameHarness h({.seed = seed});
    View_2_FishSpa* view = openFishSpa(h);
    ASSERT_NE(view, nullptr);
    engine::RandomGenerator fingers(seed + 100);
    auto anywhere = [&fingers] {
      // Clear of the control panel's menu button, which would leave the activity.
      return Vec2{static_cast<float>(fingers.uniformInt(0, 880)),
                  static_cast<float>(fingers.uniformInt(0, 767))};
    };
    // Four equally likely moves. Case 2 leaves the finger down, so the next step may begin with a
    // touch still held, and the last case may lift a finger that was never put down; both orders
    // are meant to be survived.
    for (int i = 0; i < 400; ++i) {
      switch (fingers.uniformInt(0, 3)) {
        case 0:
          h.tap(anywhere());
          break;
        case 1:
          h.drag(anywhere(), anywhere(), 0.2);
          break;
        case 2:
          h.touchDown(anywhere());
          h.touchMove(anywhere());
          break;
        default:
          h.touchUp(anywhere());
          h.advanceSeconds(0.3);
          break;
      }
    }
    h.touchUp(kNowhere);
    // Gives treatments and panel changes that are still running time to end before the state is
    // judged.
    h.advanceSeconds(14);
    // Comparing the pointer, not just the type, shows that this very view is still running and was
    // neither left nor built again.
    ASSERT_EQ(runningFishSpa(h), view) << "seed " << seed;
    ASSERT_EQ(open_check, 0);
    EXPECT_TRUE(h.engine().input().isDispatchEnabled()) << "seed " << seed;
    // The random play may have stopped inside the cream making. Its overlay has to be finished
    // first, or no thumbnail could become pickable below.
    if (View_2_CreamMaking* cream = creamOverlay(h)) {
      ASSERT_TRUE(finishCream(h, *cream)) << "seed " << seed;
    }
    // Past the last tool no thumbnail is left to pick, so the wait applies only to an unfinished
    // play.
    if (view->Tool_No <= View_2_FishSpa::kTools) {
      EXPECT_TRUE(waitUntilPickable(h, *view)) << "seed " << seed << " tool " << view->Tool_No;
    }
  }
}

}  // namespace
}  // namespace fishspa_test

namespace fishspa_test {
namespace {

// Broken copies of some of the spa's pictures, found before the good ones: overlays and a
// spot that become bare points, a fish frame, an ingredient.
TEST(FishSpaAssets, BrokenPicturesAreNamedInTheLogAndThePlayStillEnds) {
  GameHarness h;
  const std::string broken = h.writableDir() + "broken/";
  std::filesystem::create_directories(broken);
  const std::vector<std::string> files{"V2_Char_DrySkin_1.png", "V2_Char_hand_cracks_2.png",
                                       "V2_Yellowhint.png", "V2_Fish_1_2.png"};
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything tries to load it.
  for (const std::string& file : files) std::ofstream(broken + file) << "not a picture";
  std::vector<std::string> path = h.files().assetSearchPath();
  // Put at the front, so these four names are found here first while other files still come from
  // the usual folders.
  path.insert(path.begin(), broken);
  h.files().setAssetSearchPath(path);
  engine::sharedTextureCache().dropAll();  // good copies loaded by earlier tests

  View_2_FishSpa* view = openFishSpa(h);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(playFishSpa(h, *view));
  for (const std::string& file : files) {
    // Counts the log lines that name the file. One or more will do, since a picture may be asked
    // for repeatedly.
    const long lines = std::count_if(
        h.logLines().begin(), h.logLines().end(),
        [&file](const std::string& line) { return line.find(file) != std::string::npos; });
    EXPECT_GE(lines, 1) << file;
  }
}

}  // namespace
}  // namespace fishspa_test
