#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/shell/Globals.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Label;
using engine::ProgressBar;

const Label* splashLabel(const GameHarness& h) {
  return showing<Loding_Screen_Zembrix>(h) ? h.findFirst<Label>() : nullptr;
}

// Follows the splash to its end and returns the texts it showed; the tick that reaches
// 100 replaces the splash in the same frame, so "100%" is never on screen.
std::vector<Shown> watchSplash(GameHarness& h, double limit = 70) {
  return traceLabel(
      h, [&h] { return splashLabel(h); }, [&h] { return !showing<Loding_Screen_Zembrix>(h); },
      limit);
}

TEST(Splash, LaunchesOnTheSplashWithAnEmptyBarAndAnUnseenLabel) {
  GameHarness h;
  ASSERT_TRUE(showing<Loding_Screen_Zembrix>(h));
  EXPECT_EQ(h.hostMethods().front(), "rectangleBannerHide");
  const auto* bar = h.findFirst<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->percentage(), 0);
  const Label* label = splashLabel(h);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(label->scaleX(), 0);
  // The title turns edge-on half way through its flip.
  h.advanceSeconds(2.0);
  EXPECT_NEAR(h.findByPicture("load_tittle.png")->scaleX(), 0, 0.05);
  EXPECT_EQ(h.findByPicture("load_progress_back.png")->position(), engine::Vec2(512, 236));
}

TEST(Splash, WithoutAnInterstitialFillsOnePerCentEvery0_6sAndEndsAfter62_5s) {
  GameHarness h;
  const std::vector<Shown> shown = watchSplash(h);
  ASSERT_EQ(shown.size(), 99u);
  for (int i = 0; i < 99; ++i) {
    EXPECT_EQ(shown[i].text, std::to_string(i + 1) + "%");
    EXPECT_NEAR(shown[i].seconds, 2.5 + 0.6 * (i + 1), kHalfFrame) << shown[i].text;
  }
  EXPECT_EQ(shown[56].text, "57%");
  EXPECT_NEAR(h.seconds(), 62.5, kFrame);
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_EQ(callCount(h, "AppOpenMethod"), 1u);
  EXPECT_EQ(callCount(h, "interstitialAd"), 0u);
}

TEST(Splash, BarFollowsTheCount) {
  GameHarness h;
  h.advanceSeconds(2.5 + 0.6 * 57 + 0.3);
  EXPECT_EQ(splashLabel(h)->text(), "57%");
  EXPECT_EQ(h.findFirst<ProgressBar>()->percentage(), 57);
}

TEST(Splash, AReadyInterstitialAtTheFirstCheckEndsItInAbout8_5s) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  const std::vector<Shown> shown = watchSplash(h);
  ASSERT_EQ(shown.size(), 99u);
  EXPECT_NEAR(shown[0].seconds, 3.1, kHalfFrame);
  EXPECT_NEAR(shown[1].seconds, 3.55, kHalfFrame);
  EXPECT_NEAR(h.seconds(), 3.5 + 99 * 0.05, kFrame);
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
  // Once it has answered yes the splash stops asking.
  EXPECT_EQ(callCount(h, "isLoadinterstitialAd"), 1u);
}

TEST(Splash, AnInterstitialReadyAtCount80SpeedsUpTheLast20Ticks) {
  GameHarness h;
  std::vector<Shown> shown = traceLabel(
      h, [&h] { return splashLabel(h); },
      [&h] { return splashLabel(h) != nullptr && splashLabel(h)->text() == "79%"; }, 70);
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(shown.back().text, "79%");
  const double at79 = h.seconds();
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  shown = watchSplash(h);
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[0].text, "80%");
  EXPECT_NEAR(at79 + shown[0].seconds, 2.5 + 0.6 * 80, kHalfFrame);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i].seconds - shown[i - 1].seconds, 0.05, kFrame) << shown[i].text;
  }
  EXPECT_EQ(shown.back().text, "99%");
  EXPECT_NEAR(h.seconds(), 2.5 + 0.6 * 80 + 20 * 0.05, kFrame);
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
}

TEST(Splash, OnlyAnExactYesCountsAsReady) {
  for (const char* answer : {"yes", "YES ", "NO", ""}) {
    GameHarness h;
    h.host().setAnswer("isLoadinterstitialAd", answer);
    h.advanceSeconds(20);
    EXPECT_TRUE(showing<Loding_Screen_Zembrix>(h)) << '"' << answer << '"';
  }
}

TEST(Splash, RatingIsAllowedFromTheSecondCompletedSplashOn) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  EXPECT_FALSE(h.store().getBool("FirstTimeRateUs", false));
  h.advanceSeconds(10);
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_TRUE(h.store().getBool("FirstTimeRateUs", false));
  EXPECT_FALSE(RateUsManage);

  h.relaunch();
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  EXPECT_FALSE(RateUsManage);
  h.advanceSeconds(5);
  EXPECT_FALSE(RateUsManage) << "settled only when the splash ends";
  h.advanceSeconds(5);
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_TRUE(RateUsManage);
  EXPECT_TRUE(h.store().getBool("FirstTimeRateUs", false));
}

TEST(Splash, ASplashLeftBeforeItsEndDoesNotCountAsCompleted) {
  GameHarness h;
  h.advanceSeconds(30);
  h.relaunch();
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  h.advanceSeconds(10);
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_FALSE(RateUsManage);
}

TEST(Splash, BackKeyEndsTheGameAtAnyTime) {
  for (double at : {0.0, 1.0, 2.7, 30.0}) {
    GameHarness h;
    h.advanceSeconds(at);
    h.back();
    EXPECT_TRUE(h.engine().scenes().hasEnded()) << "back at " << at << " s";
  }
}

TEST(Splash, TouchesChangeNothing) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  for (engine::Vec2 p : {engine::Vec2{512, 384}, engine::Vec2{510, 480}, engine::Vec2{512, 236},
                         engine::Vec2{545, 155}}) {
    h.tap(p);
  }
  const double took = secondsUntil(
      h, [&h] { return showing<NA_Main_Screen>(h); }, 20);
  EXPECT_NEAR(h.seconds(), 3.5 + 99 * 0.05, kFrame) << took;
  EXPECT_FALSE(h.engine().scenes().hasEnded());
}

}  // namespace
}  // namespace frontend_test
