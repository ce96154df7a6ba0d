// The hint hand, rings and arrow, watched frame by frame on the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "engine/render/sprite.h"
#include "game/shell/Hand_Indication.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using overlay_test::runTestActivity;

// Samples the hint sprites at chosen moments and compares position, opacity and scale with the
// expected course. A table covers hand hints that end by themselves; the fixture tests cover hints
// that rest, loop without end, cancel one another or run side by side. A hand or ring that is
// hidden or has parked itself must be back in one common state, which expectParked checks in one
// place.
constexpr double kFrame = engine::kFrameSeconds;

class HintHand : public ::testing::Test {
 protected:
  HintHand() {
    hint = runTestActivity(h)->addChild(Hand_Indication::create(), 10);
    start = h.seconds();
  }

  /// Steps the clock to `t` seconds after the hint was started.
  void at(double t) { h.advanceSeconds(t - (h.seconds() - start)); }

  GameHarness h;
  Hand_Indication* hint = nullptr;
  double start = 0;
};

// Being parked takes three things at once: the place, full transparency and no running action. The
// last one catches a hint that looks hidden but would move or show its sprite again later.
void expectParked(const engine::Sprite& sprite, const std::string& what) {
  EXPECT_EQ(sprite.position(), Hand_Indication::kParked) << what;
  EXPECT_EQ(sprite.opacity(), 0) << what;
  EXPECT_EQ(sprite.numberOfRunningActions(), 0u) << what;
}

TEST_F(HintHand, BuiltWithEverySpriteParkedAndInvisible) {
  for (engine::Sprite* s : {hint->hand(), hint->firstRing(), hint->secondRing()})
    expectParked(*s, s->pictureFile());
  EXPECT_EQ(hint->hand()->anchor(), Hand_Indication::kFingertip);
  EXPECT_EQ(hint->hand()->scaleX(), 0);
  EXPECT_EQ(hint->firstRing()->scaleX(), 0.7f);
  // The arrow is hidden through its visibility flag, not judged by its opacity, so expectParked is
  // not used for it.
  EXPECT_FALSE(hint->arrow()->isVisible());
  EXPECT_EQ(hint->arrow()->position(), Hand_Indication::kParked);
  EXPECT_EQ(hint->arrow()->anchor(), Vec2(0.5f, 0.0f));
  EXPECT_EQ(hint->stepBurst(), nullptr);
}

struct Sample {
  double t;
  Vec2 position;
  int opacity;
};

struct MoveCase {
  const char* name;
  std::function<void(Hand_Indication&)> run;
  std::vector<Sample> samples;
};

// Each hint from its first frame to its parking, sampled where a wrong duration, leg,
// order or ending would show.
TEST(HintHandPaths, HandHintsFollowTheirPathsThenPark) {
  const Vec2 a{100, 200}, b{400, 200}, c{400, 500};
  // OneWayMove waits 0.5 s, travels for 1 s (100 + 150 = 250 at 1.0 s) and fades for 0.5 s, so two
  // runs end at 0.5 + 2 * 1.5 = 3.5 s. TowWayMove travels back instead of fading: 0.5 + 2 * 2 =
  // 4.5 s. TowMove has two legs and one fade: 0.5 + 1 + 1 + 0.5 = 3.0 s. Blink fades in and out in
  // 0.5 s each: 0.5 + 2 * 1 = 2.5 s.
  const std::vector<MoveCase> cases = {
      {"OneWayMove",
       [&](Hand_Indication& x) { x.OneWayMove(a, b, 30, 0.5f, 0.8f, 2); },
       {{0.5 - kFrame, a, 0},
        {1.0, {250, 200}, 255},
        {1.5, b, 255},
        {1.75, b, 128},
        {2.0 + kFrame, {a.x + 300 * static_cast<float>(kFrame), 200}, 255},
        {3.0, b, 255},
        {3.5 + kFrame, Hand_Indication::kParked, 0}}},
      {"TowWayMove",
       [&](Hand_Indication& x) { x.TowWayMove(a, b, 30, 0.5f, 0.8f, 2); },
       {{0.5 - kFrame, a, 0},
        {1.0, {250, 200}, 255},
        {1.5, b, 255},
        {2.0, {250, 200}, 255},
        {2.5, a, 255},
        {3.5, b, 255},
        {4.5 + kFrame, Hand_Indication::kParked, 0}}},
      {"TowMove",
       [&](Hand_Indication& x) { x.TowMove(a, b, c, 30, 0.5f, 0.8f, 1); },
       {{0.5 - kFrame, a, 0},
        {1.5, b, 255},
        {2.0, {400, 350}, 255},
        {2.5, c, 255},
        {2.75, c, 128},
        {3.0 + kFrame, Hand_Indication::kParked, 0}}},
      {"Blink",
       [&](Hand_Indication& x) { x.Blink(c, 30, 0.5f, 0.8f, 2); },
       {{0.5 - kFrame, c, 0},
        {0.75, c, 128},
        {1.0, c, 255},
        {1.5, c, 0},
        {2.0, c, 255},
        {2.5 + kFrame, Hand_Indication::kParked, 0}}},
  };
  for (const MoveCase& mc : cases) {
    GameHarness local;
    Hand_Indication* x = runTestActivity(local)->addChild(Hand_Indication::create(), 10);
    const double begun = local.seconds();
    mc.run(*x);
    engine::Sprite& hand = *x->hand();
    // Rotation and scale must be in place as soon as the call returns, before its delay has run.
    EXPECT_EQ(hand.rotation(), 30) << mc.name;
    EXPECT_FLOAT_EQ(hand.scaleX(), 0.8f) << mc.name;
    for (const Sample& s : mc.samples) {
      local.advanceSeconds(s.t - (local.seconds() - begun));
      const std::string where = std::string(mc.name) + " at " + std::to_string(s.t);
      EXPECT_NEAR(hand.position().x, s.position.x, 0.5) << where;
      EXPECT_NEAR(hand.position().y, s.position.y, 0.5) << where;
      // Halfway through a fade the opacity is 127.5, which no whole number meets, hence the
      // tolerance.
      EXPECT_NEAR(hand.opacity(), s.opacity, 2) << where;
    }
    EXPECT_EQ(hand.numberOfRunningActions(), 0u) << mc.name;
  }
}

TEST_F(HintHand, TapEffectTapsThenStaysVisibleUntilHideHand) {
  hint->hand()->setAnchor({0.5f, 0.5f});  // an activity may move the pivot for its own hint
  hint->hand()->setOpacity(255);           // and may still show the hand of an earlier hint
  hint->TapEffect({500, 330}, 0.2f, 1.2f, 3, -90);
  engine::Sprite& hand = *hint->hand();
  EXPECT_EQ(hand.position(), Vec2(500, 330));
  EXPECT_EQ(hand.rotation(), -90);
  EXPECT_EQ(hand.opacity(), 0);

  at(0.2 - kFrame);
  EXPECT_EQ(hand.opacity(), 0);
  at(0.2 + kFrame);
  EXPECT_EQ(hand.opacity(), 255);
  // The low point of a tap comes 0.3 s after the 0.2 s delay, and the scale is back at 1.2 another
  // 0.3 s later.
  at(0.5);
  EXPECT_NEAR(hand.scaleX(), 1.1f, 1e-3);
  at(0.8);
  EXPECT_NEAR(hand.scaleX(), 1.2f, 1e-3);

  at(30);  // long after its three taps
  EXPECT_EQ(hand.numberOfRunningActions(), 0u);
  EXPECT_EQ(hand.position(), Vec2(500, 330));
  EXPECT_EQ(hand.opacity(), 255);
  EXPECT_NEAR(hand.scaleX(), 1.2f, 1e-3);

  hint->HideHand();
  expectParked(hand, "after HideHand");
  // The pivot moved at the top must be the fingertip again by now, or the next hint would point
  // beside its target.
  EXPECT_EQ(hand.anchor(), Hand_Indication::kFingertip);
}

TEST_F(HintHand, HideHandStopsAnEndlessHintAtOnce) {
  hint->OneWayMove({100, 100}, {600, 100}, 0, 0, 1.0f, -1);
  at(600);  // ten minutes: still looping
  EXPECT_GT(hint->hand()->numberOfRunningActions(), 0u);
  // A run is 1 s of travel and 0.5 s of fade, so 600 s is 400 full runs, and 600.8 s is 0.8 s into
  // the next, still travelling at full opacity.
  at(600.8);
  EXPECT_EQ(hint->hand()->opacity(), 255);

  hint->HideHand();
  expectParked(*hint->hand(), "at once");
  at(700);
  expectParked(*hint->hand(), "100 s later");

  hint->TapEffect({300, 300}, 0, 1.0f, -1, -90);
  at(1000);
  EXPECT_EQ(hint->hand()->opacity(), 255);
  EXPECT_GT(hint->hand()->numberOfRunningActions(), 0u);
  hint->HideHand();
  expectParked(*hint->hand(), "endless tap hidden");
}

TEST_F(HintHand, BlinkCancelsASlideInProgress) {
  hint->OneWayMove({100, 100}, {700, 100}, 0, 0, 1.0f, -1);
  at(0.5);
  // 100 + 600 * 0.5 = 400. Without a slide really under way, the rest of the test would prove
  // nothing.
  ASSERT_NEAR(hint->hand()->position().x, 400, 1);
  hint->Blink({250, 600}, 0, 0, 1.0f, 1);
  at(0.75);
  // Compared exactly, because a slide that still ran would pull the hand off this point.
  EXPECT_EQ(hint->hand()->position(), Vec2(250, 600));
  at(1.25);  // the fade-in started from the slide's full opacity; halfway through the fade-out
  EXPECT_EQ(hint->hand()->position(), Vec2(250, 600));
  EXPECT_NEAR(hint->hand()->opacity(), 128, 2);
  at(1.5 + kFrame);
  expectParked(*hint->hand(), "after one blink");
}

TEST_F(HintHand, RingsPulseBetweenTheirOwnScalesThenPark) {
  hint->Round1Indi1({300, 300}, 0.2f, 2);
  hint->Round1Indi2({600, 300}, 0.2f, 2);
  engine::Sprite& first = *hint->firstRing();
  engine::Sprite& second = *hint->secondRing();
  EXPECT_EQ(first.position(), Vec2(300, 300));
  EXPECT_EQ(second.position(), Vec2(600, 300));

  // After the 0.2 s delay comes a 0.1 s fade-in, then pulses of 0.4 s up and 0.4 s down, so two
  // pulses end at 0.3 + 2 * 0.8 = 1.9 s.
  at(0.25);
  EXPECT_NEAR(first.opacity(), 128, 3);
  at(0.3);
  EXPECT_EQ(first.opacity(), 255);
  EXPECT_EQ(second.opacity(), 255);
  at(0.5);  // the second ring grows from 0 towards 1.0
  EXPECT_NEAR(second.scaleX(), 0.5f, 1e-3);
  at(0.7);
  EXPECT_NEAR(first.scaleX(), 0.7f, 1e-3);
  EXPECT_NEAR(second.scaleX(), 1.0f, 1e-3);
  at(1.1);
  EXPECT_NEAR(first.scaleX(), 0.6f, 1e-3);
  EXPECT_NEAR(second.scaleX(), 0.9f, 1e-3);
  at(1.9 + kFrame);
  expectParked(first, "first ring");
  expectParked(second, "second ring");
}

// Both rings loop without end, so neither can park by itself, and a second ring still opaque and
// in place shows that HideRound1 left it alone.
TEST_F(HintHand, HideRoundStopsOnlyItsOwnRing) {
  hint->Round1Indi1({300, 300}, 0, -1);
  hint->Round1Indi2({600, 300}, 0, -1);
  at(1);
  hint->HideRound1();
  expectParked(*hint->firstRing(), "hidden ring");
  EXPECT_EQ(hint->secondRing()->position(), Vec2(600, 300));
  EXPECT_EQ(hint->secondRing()->opacity(), 255);
  hint->HideRound2();
  expectParked(*hint->secondRing(), "second hidden ring");
}

TEST_F(HintHand, ArrowHopsOnTheSpotThenHides) {
  hint->Arrow1Indi({600, 300}, 0.4f, 2);
  engine::Sprite& arrow = *hint->arrow();
  EXPECT_FALSE(arrow.isVisible());
  at(0.4 + kFrame);
  EXPECT_TRUE(arrow.isVisible());
  // A hop lasts 0.4 s and peaks 10 points up at its middle, so after the 0.4 s delay two hops end
  // at 1.2 s.
  at(0.6);
  EXPECT_NEAR(arrow.position().y, 310, 0.5);
  EXPECT_NEAR(arrow.position().x, 600, 0.5);
  at(0.8);
  EXPECT_NEAR(arrow.position().y, 300, 0.5);
  at(1.2 + kFrame);
  EXPECT_FALSE(arrow.isVisible());
  EXPECT_EQ(arrow.position(), Hand_Indication::kParked);

  hint->Arrow1Indi({200, 200}, 0, -1);
  at(100);
  EXPECT_TRUE(arrow.isVisible());
  hint->HideArrow1();
  EXPECT_FALSE(arrow.isVisible());
  EXPECT_EQ(arrow.position(), Hand_Indication::kParked);
  EXPECT_EQ(arrow.numberOfRunningActions(), 0u);
}

// Endless repeats keep the hand and a ring over the very point that is tapped. The activity's list
// must grow by exactly one, so the touch was neither swallowed nor delivered twice.
TEST_F(HintHand, HintsNeverTakeATouch) {
  Hand_Indication* over = hint;
  over->TapEffect({512, 384}, 0, 1.2f, -1, -90);
  over->Round1Indi1({512, 384}, 0, -1);
  auto* activity = static_cast<overlay_test::TestActivity*>(h.screen());
  h.advanceSeconds(1.5);  // past the activity's own settling
  const std::size_t before = activity->touchesHeard.size();
  h.tap({512, 384});
  EXPECT_EQ(activity->touchesHeard.size(), before + 1);
}

}  // namespace
