/*
 * Runs the splash from launch to the title and checks its timing, its look, and the flags it
 * leaves behind. The count normally rises every 0.6 s; once the host answers "YES" to
 * "isLoadinterstitialAd" it rises every 0.05 s, so many tests set that answer first to keep the
 * run short. Texts are followed with `traceLabel`, whose times count from its call, while
 * `h.seconds()` counts from launch. The contrast helpers compare drawn frames pixel by pixel. The
 * rating tests relaunch the game to see what outlives a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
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

// Null once the splash has gone, so a label on the title is not mistaken for the percentage.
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

// Relative luminance of an opaque frame pixel (sRGB), as contrast ratios use it.
double luminance(engine::Pixel p) {
  // Turns one 8-bit channel into linear light from 0 to 1. A value of 10 (0.039) still takes the
  // straight branch, and 11 (0.043) takes the power curve.
  auto linear = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The three weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * linear(engine::redOf(p)) + 0.7152 * linear(engine::greenOf(p)) +
         0.0722 * linear(engine::blueOf(p));
}

// The order of the arguments does not matter. The result runs from 1 for equal values to 1.05 /
// 0.05 = 21 for white on black, and the added 0.05 keeps a black pixel from dividing by zero.
double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The label's box in frame pixels: window coordinates have y up, frame rows go down.
engine::PixelRect frameBox(const engine::Node& node) {
  const engine::Rect box = GameHarness::worldBox(node);
  // Counts one frame pixel per window unit, so it fits a 1024 x 768 frame only. A box whose top is
  // at y = 315 starts at row 768 - 315 = 453.
  return {static_cast<int>(std::floor(box.minX())), static_cast<int>(std::floor(768 - box.maxY())),
          static_cast<int>(std::ceil(box.size.width)), static_cast<int>(std::ceil(box.size.height))};
}

// The worst contrast between the label's text and what lies behind it: the frame is
// drawn with and without the label, and every pixel the glyphs change is compared
// with the same pixel of the bare frame.
double worstLabelContrast(GameHarness& h, Label& label) {
  const engine::PixelRect box = frameBox(label);
  // The pixels are copied out before the second draw, so the comparison does not depend on the
  // first view still holding its frame.
  std::vector<engine::Pixel> shown;
  const engine::BitmapView with = h.drawFrame().sub(box);
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) shown.push_back(with.at(x, y));
  // The game is not stepped between the two draws, so the background does not move on and the
  // label is what differs. It is made visible again for the caller.
  label.setVisible(false);
  const engine::BitmapView bare = h.drawFrame().sub(box);
  label.setVisible(true);
  // Takes the brightest pixel in the box as the text's colour, which holds while the text is
  // lighter than everything behind it.
  double textLight = 0;
  for (engine::Pixel p : shown) textLight = std::max(textLight, luminance(p));
  // Starts at the highest possible ratio, so the first glyph pixel can only lower it.
  double worst = 21;
  int covered = 0;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) {
      const double behind = luminance(bare.at(x, y));
      // Glyph cores only: an edge pixel is a blend of the two by design.
      if (std::abs(luminance(shown[y * bare.width() + x]) - textLight) > 0.02) continue;
      ++covered;
      worst = std::min(worst, contrast(textLight, behind));
    }
  }
  // With no glyph found, `worst` would still be 21 and the contrast would seem perfect, so a
  // minimum number of pixels is required.
  EXPECT_GT(covered, 50) << label.text() << ": no glyph found";
  return worst;
}

TEST(Splash, ThePercentageReadsAtFourAndAHalfToOneAgainstWhatIsBehindIt) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  // One game serves all three texts, so they must be in rising order. The trace is used only to
  // step to each text, and its result is dropped.
  for (const char* text : {"1%", "48%", "99%"}) {
    traceLabel(
        h, [&h] { return splashLabel(h); },
        [&h, text] { return splashLabel(h) != nullptr && splashLabel(h)->text() == text; }, 20);
    Label* label = h.findFirst<Label>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), text);
    EXPECT_GE(worstLabelContrast(h, *label), 4.5) << text;
  }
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
  // The label exists from the start with the text "0", but at scale 0 nothing of it can be seen.
  EXPECT_EQ(label->scaleX(), 0);
  // The title turns edge-on half way through its flip.
  h.advanceSeconds(2.0);
  EXPECT_NEAR(h.findByPicture("load_tittle.png")->scaleX(), 0, 0.05);
  EXPECT_EQ(h.findByPicture("load_progress_back.png")->position(), engine::Vec2(512, 236));
}

TEST(Splash, PicturesSitInPlaceAndTheBarBackSlidesInAtOnce) {
  GameHarness h;
  struct Place {
    const char* file;
    engine::Vec2 at;
  };
  // These places are read before any frame is stepped, so the pictures must be built where they
  // belong and not move there.
  for (const Place& p : {Place{"load_bg_2.png", {512, 384}}, Place{"load_tittle.png", {510, 480}},
                         Place{"load_loading_ani_1.png", {545, 155}}}) {
    EXPECT_EQ(pictureNode(h, p.file).position(), p.at) << p.file;
  }
  EXPECT_EQ(h.findFirst<ProgressBar>()->position(), engine::Vec2(512, 236));
  EXPECT_EQ(splashLabel(h)->position(), engine::Vec2(512, 295));
  engine::Node& barBack = pictureNode(h, "load_progress_back.png");
  // Unlike the back of the bar on the loading screen, this one starts without a delay and lands
  // after half a second.
  EXPECT_TRUE(followsTween(h, [&barBack] { return barBack.position(); },
                           {{-512, 236}, {512, 236}, 0, 0.5, engine::Easing::backInOut()}));
}

TEST(Splash, WithoutAnInterstitialFillsOnePerCentEvery0_6sAndEndsAfter62_5s) {
  GameHarness h;
  const std::vector<Shown> shown = watchSplash(h);
  // The texts run from "1%" to "99%". Counting starts at 2.5 s, so the first comes at 3.1 s, the
  // 99th at 61.9 s, and the hundredth tick ends the splash at 62.5 s.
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
  // The extra 0.3 s is half a tick: 57% is due at 36.7 s and 58% at 37.3 s, so the check at 37.0 s
  // is clear of both.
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
  // The first tick keeps the slow pace and comes at 3.1 s. From 3.5 s on the ticks are 0.05 s
  // apart, so the second comes at 3.55 s and the hundredth at 8.45 s.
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
  // The answer changes at 79%, about 49.9 s in. The tick to 80% still comes at the slow pace, at
  // 50.5 s, and the twenty after it take one second together.
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  shown = watchSplash(h);
  // These are 80% to 99%. The 79% already on screen when the new trace starts does not count as
  // new.
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[0].text, "80%");
  // The second trace measures from its own start, so `at79` is added to get back to the time since
  // launch.
  EXPECT_NEAR(at79 + shown[0].seconds, 2.5 + 0.6 * 80, kHalfFrame);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    // A gap lies between two moments that may each be half a frame off, so a whole frame is
    // allowed.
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
    // A quick splash is over after 8.45 s, so one still running at 20 s has not taken the answer
    // for a yes.
    h.advanceSeconds(20);
    EXPECT_TRUE(showing<Loding_Screen_Zembrix>(h)) << '"' << answer << '"';
  }
}

TEST(Splash, RatingIsAllowedFromTheSecondCompletedSplashOn) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  EXPECT_FALSE(h.store().getBool("FirstTimeRateUs", false));
  // Ten seconds cover the quick splash. Its end stores "FirstTimeRateUs" but leaves `RateUsManage`
  // false; a later splash that finds the stored flag sets it to true.
  h.advanceSeconds(10);
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_TRUE(h.store().getBool("FirstTimeRateUs", false));
  EXPECT_FALSE(RateUsManage);

  // The stored flag lasts through the relaunch, and the host's answer is set again for the new
  // run.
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
  // At 30 s the slow splash stands at 45%, so nothing has been stored yet and the next run counts
  // as the first completed one.
  h.advanceSeconds(30);
  h.relaunch();
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  h.advanceSeconds(10);
  ASSERT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_FALSE(RateUsManage);
}

TEST(Splash, BackKeyEndsTheGameAtAnyTime) {
  // The moments are launch itself, the wait before the count, the gap between its start at 2.5 s
  // and the first tick at 3.1 s, and the middle of the fill. Each needs a new game because the
  // back key ends it.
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
  // The points are the centres of the background, the title, the bar and the loading picture.
  for (engine::Vec2 p : {engine::Vec2{512, 384}, engine::Vec2{510, 480}, engine::Vec2{512, 236},
                         engine::Vec2{545, 155}}) {
    h.tap(p);
  }
  const double took = secondsUntil(
      h, [&h] { return showing<NA_Main_Screen>(h); }, 20);
  // Measured from launch, which includes any frames the taps used, so the end must come at the
  // same 8.45 s as without touches. `took` leaves those frames out and is only printed.
  EXPECT_NEAR(h.seconds(), 3.5 + 99 * 0.05, kFrame) << took;
  EXPECT_FALSE(h.engine().scenes().hasEnded());
}

}  // namespace
}  // namespace frontend_test
