/*
 * Drives the loading screen frame by frame and checks its host calls, its bar, its two labels and
 * the moment it hands over to the chosen activity. The `Loading` fixture sets the global
 * `isSelectedLevel` before it builds the screen, then finds the labels afresh on each query, so a
 * replaced screen yields null and not a stale pointer. Clock readings count from the harness's
 * start, and `open` itself steps no time. The rating tests also set the global `RateUsManage`
 * before opening.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "game/frontend/Loading_AD.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Label;
using engine::Vec2;

class Loading : public ::testing::Test {
 protected:
  explicit Loading(HarnessOptions options = {}) : h(options) {}
  // Level 4 leads on to an activity. Level 0 leads nowhere, so tests that must look at the screen
  // after the fill has ended pass 0.
  void open(int level = 4) {
    isSelectedLevel = level;
    showScreen<Loading_AD>(h);
  }
  // The label that starts as "0%" / "Loading....", while the loading screen runs.
  const Label* label(std::size_t index) const {
    // Without this test the first labels of the next screen would be taken for the loading labels
    // once the activity has opened.
    if (!showing<Loading_AD>(h)) return nullptr;
    const std::vector<Label*> labels = h.findAll<Label>();
    return index < labels.size() ? labels[index] : nullptr;
  }
  const Label* percentage() const { return label(0); }
  const Label* loading() const { return label(1); }
  // Ends when the loading screen is replaced. With level 0 that does not happen, so the trace runs
  // for the whole `limit`.
  std::vector<Shown> watch(double limit = 10) {
    return traceLabel(
        h, [this] { return percentage(); }, [this] { return !showing<Loading_AD>(h); }, limit);
  }

  GameHarness h;
};

TEST_F(Loading, AsksForAnInterstitialAndHidesTheIconAdvertWhenThereIsNone) {
  open();
  const std::vector<std::string> expected = {"hideBanner", "interstitialAd", "isIconLoaded",
                                             "showIconAd"};
  // The whole list is compared, so an extra call or a changed order fails too. `showScreen`
  // cleared the records first, which keeps the splash's calls out.
  EXPECT_EQ(h.hostMethods(), expected);
  // An empty rectangle hides the host's advert, and the frame picture is parked far outside the
  // 1024 x 768 window.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{0, 0, 0, 0}}));
  EXPECT_EQ(h.findByPicture("Ad_frame_New.png")->position(), Vec2(7200, 8400));
}

TEST_F(Loading, TheBarBackWaitsASecondThenSpringsIn) {
  open();
  engine::Node& barBack = pictureNode(h, "V1_Progress_Back.png");
  // One second of waiting, then half a second from x = -512 to 512. Watching for 2 s also covers
  // the rest after the landing at 1.5 s.
  EXPECT_TRUE(followsTween(h, [&barBack] { return barBack.position(); },
                           {{-512, 149}, {512, 149}, 1.0, 0.5, engine::Easing::elasticInOut(0.3f)},
                           2.0f));
}

TEST_F(Loading, LabelsWaitUntilTheFillStarts) {
  open();
  ASSERT_NE(percentage(), nullptr);
  EXPECT_EQ(percentage()->text(), "0%");
  EXPECT_EQ(loading()->text(), "Loading....");
  EXPECT_EQ(percentage()->fontFile(), "Marker Felt.ttf");
  EXPECT_EQ(loading()->fontSize(), 50);
  EXPECT_EQ(percentage()->position(), Vec2(674.0f, 70.800163f));
  EXPECT_EQ(loading()->position(), Vec2(504.535217f, 70.400169f));
  // At 1.9 s the bar back has landed but the fill, due at 2.0 s, has not begun. The next 0.15 s
  // lead to 2.05 s, between that start and the first tick at 2.1 s.
  h.advanceSeconds(1.9);
  EXPECT_FALSE(percentage()->isVisible());
  EXPECT_FALSE(loading()->isVisible());
  EXPECT_EQ(h.findByPicture("V1_Progress_Back.png")->position(), Vec2(512, 149));
  h.advanceSeconds(0.15);
  EXPECT_TRUE(loading()->isVisible());
  EXPECT_FALSE(percentage()->isVisible()) << "shown from the first tick";
}

TEST_F(Loading, FillsTwoPerCentATickWithRightAlignedTextsAndOpensTheActivity) {
  open(4);
  ASSERT_NE(activityScene(4), nullptr) << "the dress-up is routed";
  // Drops the calls `open` caused, and any from building the scene above, so that `methods[0]` is
  // the first call made during the fill.
  h.clearRecords();
  const std::vector<Shown> shown = watch();
  ASSERT_EQ(shown.size(), 50u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    char text[8];
    // The number is padded to three places, which keeps the texts right-aligned: i = 0 gives "
    // 2%", i = 20 gives " 42%" and i = 49 gives "100%".
    std::snprintf(text, sizeof text, "%3d%%", static_cast<int>(2 * (i + 1)));
    EXPECT_EQ(shown[i].text, text);
    EXPECT_NEAR(shown[i].seconds, 2.0 + 0.1 * (i + 1), kHalfFrame) << text;
  }
  EXPECT_EQ(shown.front().text, "  2%");
  EXPECT_EQ(shown[20].text, " 42%");
  EXPECT_EQ(shown.back().text, "100%");
  // "100%" appears at 7.0 s and stays for one tick. The tick after it, at 7.1 s, opens the
  // activity.
  EXPECT_NEAR(h.seconds(), 7.1, kFrame);
  const std::vector<std::string> methods = h.hostMethods();
  // Only the first two calls are pinned, since the activity that opens may add its own.
  ASSERT_GE(methods.size(), 2u);
  EXPECT_EQ(methods[0], "bannerAdTop");
  EXPECT_EQ(methods[1], "rectangleBannerHide");
  auto expected = activityScene(4);
  // Compares the running screen with the first child of a freshly built scene for the same level,
  // so the test need not name the activity's class.
  EXPECT_EQ(typeid(*h.screen()), typeid(*expected->children().front()));
}

TEST_F(Loading, TheFullTickStopsTheEffectsAndRestoresTheTopBanner) {
  open(0);  // no activity has this number: the screen stays where it is
  // Stops when "100%" is due, then clears both records. The 0.15 s that follow contain the closing
  // tick at 7.1 s.
  h.advanceSeconds(7.0);
  h.clearRecords();
  h.audio().clearCalls();
  h.advanceSeconds(0.15);
  EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"bannerAdTop", "rectangleBannerHide"}));
  ASSERT_FALSE(h.audio().calls().empty());
  EXPECT_EQ(h.audio().calls().front().op, "stopAllEffects");
  EXPECT_TRUE(showing<Loading_AD>(h));
  EXPECT_FALSE(percentage()->isVisible());
  EXPECT_FALSE(loading()->isVisible());
  h.clearRecords();
  h.advanceSeconds(2);
  EXPECT_TRUE(h.hostMethods().empty()) << "the ticks have stopped";
}

TEST_F(Loading, AsksForTheRatingOnceAt52WhenAllowed) {
  RateUsManage = true;
  open(0);
  std::string shownWhenAsked;
  secondsUntil(
      h,
      [this, &shownWhenAsked] {
        if (callCount(h, "Review_Popup") == 0) return false;
        shownWhenAsked = percentage()->text();
        return true;
      },
      8);
  EXPECT_EQ(shownWhenAsked, " 54%") << "asked on the tick that starts at 52";
  // 54% is the 27th tick of 2%, so it falls 27 x 0.1 = 2.7 s after the fill starts at 2.0 s.
  EXPECT_NEAR(h.seconds(), 2.0 + 2.7, kFrame);
  h.advanceSeconds(5);
  EXPECT_EQ(callCount(h, "Review_Popup"), 1u);
}

TEST_F(Loading, NeverAsksForTheRatingOnAFirstRun) {
  RateUsManage = false;
  open(0);
  h.advanceSeconds(9);
  EXPECT_EQ(callCount(h, "Review_Popup"), 0u);
}

TEST_F(Loading, EachVisitMayAskOnce) {
  RateUsManage = true;
  // `RateUsManage` is set once, outside the loop, so asking on the first visit must not use it up.
  // `open` clears the records, which makes each count that of one visit.
  for (int visit = 0; visit < 2; ++visit) {
    open(0);
    h.advanceSeconds(8);
    EXPECT_EQ(callCount(h, "Review_Popup"), 1u) << "visit " << visit;
  }
}

TEST_F(Loading, BackKeyAndTouchesDoNothing) {
  open(0);
  h.advanceSeconds(3);
  h.back();
  h.tap({512, 384});
  h.tap({512, 150});
  EXPECT_FALSE(h.engine().scenes().hasEnded());
  EXPECT_TRUE(showing<Loading_AD>(h));
  // Six more seconds reach about 9 s, well past the 7.0 s at which "100%" is due.
  const std::vector<Shown> shown = watch(6);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text, "100%");
}

class LoadingWithIconAdvert : public Loading {
 protected:
  // The answer must be in place before `open`, because the screen asks for it while it is being
  // built.
  void SetUp() override { h.host().setAnswer("isIconLoaded", "YES"); }
};

TEST_F(LoadingWithIconAdvert, ShowsTheIconAdvertFromTheStoredPlace) {
  open();
  EXPECT_EQ(StoreiconadX, 896);
  EXPECT_EQ(StoreiconadY, 163);
  EXPECT_EQ(h.findByPicture("Ad_frame_New.png")->position(), Vec2(896, 152));
  // The stored place is the centre with y up, while the host takes the top left corner with y
  // down: 896 - 50 = 846 and 768 - 163 - 50 = 555. The frame picture itself sits 11 units lower
  // than the stored place.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{846, 555, 100, 100}}));
}

class LoadingOnAWideFrame : public Loading {
 protected:
  LoadingOnAWideFrame() : Loading(HarnessOptions{.frame = {2400, 1080}}) {}
  void SetUp() override { h.host().setAnswer("isIconLoaded", "YES"); }
};

TEST_F(LoadingOnAWideFrame, PlacesTheIconAdvertInFramePixels) {
  open();
  // The same rectangle scaled by 2400 / 1024 across and 1080 / 768 down, with fractions dropped:
  // 846 becomes 1982, 555 becomes 780, and 100 x 100 becomes 234 x 140.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{1982, 780, 234, 140}}));
}

}  // namespace
}  // namespace frontend_test
