/*
 * Checks the easing curves first as plain functions and then as they act on running tweens. A
 * curve maps the elapsed share of a tween, from 0 to 1, to the share of the change to apply, and
 * that result may leave the range on the way. A table pins single points of each kind of curve,
 * and a separate test holds the two ends. The last tests wrap real actions in a curve and step
 * them frame by frame, so they also depend on the runner's timing.
 */
#include "engine/core/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/actions.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

struct EasingCase {
  std::string name;
  Easing curve;
  float t;
  float expected;
};

class EasingValues : public ::testing::TestWithParam<EasingCase> {};

// For example, in(3) raises t to the third power, so 0.5 gives 0.125. bounceIn is bounceOut
// mirrored: at 0.5 the one gives 0.765625 and the other 1 - 0.765625 = 0.234375.
TEST_P(EasingValues, MatchesTheCurveAtAKnownPoint) {
  EXPECT_NEAR(GetParam().curve(GetParam().t), GetParam().expected, 1e-5f);
}

// Values worked out by hand from each curve's definition.
INSTANTIATE_TEST_SUITE_P(
    Known, EasingValues,
    ::testing::Values(
        EasingCase{"linear", Easing::linear(), 0.3f, 0.3f},
        EasingCase{"in2", Easing::in(2), 0.5f, 0.25f},
        EasingCase{"in3", Easing::in(3), 0.5f, 0.125f},
        EasingCase{"inHalf", Easing::in(0.5f), 0.25f, 0.5f},
        EasingCase{"inRate015", Easing::in(0.15f), 0.5f, 0.9012505f},
        EasingCase{"out2", Easing::out(2), 0.25f, 0.5f},
        EasingCase{"inOut2FirstHalf", Easing::inOut(2), 0.25f, 0.125f},
        EasingCase{"inOut2SecondHalf", Easing::inOut(2), 0.75f, 0.875f},
        EasingCase{"backInDipsBelowZero", Easing::backIn(), 0.5f, -0.0876975f},
        EasingCase{"backOutOvershoots", Easing::backOut(), 0.5f, 1.0876975f},
        EasingCase{"backInOut", Easing::backInOut(), 0.25f, -0.0996818f},
        EasingCase{"elasticOutPeak", Easing::elasticOut(0.3f), 0.15f, 1.3535534f},
        EasingCase{"elasticOutLongPeriod", Easing::elasticOut(0.6f), 0.3f, 1.125f},
        EasingCase{"elasticInTrough", Easing::elasticIn(0.3f), 0.85f, -0.3535534f},
        EasingCase{"elasticInOutMiddle", Easing::elasticInOut(0.3f), 0.5f, 0.5f},
        EasingCase{"elasticInOutSecondHalf", Easing::elasticInOut(0.3f), 0.6f, 1.0625f},
        EasingCase{"bounceOut", Easing::bounceOut(), 0.5f, 0.765625f},
        EasingCase{"bounceOutFirstLanding", Easing::bounceOut(), 1 / 2.75f, 1.0f},
        EasingCase{"bounceIn", Easing::bounceIn(), 0.5f, 0.234375f},
        EasingCase{"bounceInOutFirstHalf", Easing::bounceInOut(), 0.25f, 0.1171875f},
        EasingCase{"bounceInOutSecondHalf", Easing::bounceInOut(), 0.75f, 0.8828125f}),
    [](const auto& info) { return info.param.name; });

// Curves that overshoot or swing below zero must still meet both ends. Otherwise a tween would
// jump on its first step or finish away from its target.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  const Easing curves[] = {Easing::linear(),      Easing::in(0.5f),      Easing::in(2),
                           Easing::out(2),        Easing::inOut(3),      Easing::backIn(),
                           Easing::backOut(),     Easing::backInOut(),   Easing::elasticIn(),
                           Easing::elasticOut(),  Easing::elasticInOut(0.3f),
                           Easing::bounceIn(),    Easing::bounceOut(),   Easing::bounceInOut()};
  for (const Easing& e : curves) {
    EXPECT_NEAR(e(0), 0, 1e-6f);
    EXPECT_NEAR(e(1), 1, 1e-6f);
  }
}

using EasedAction = testing::EngineTest;

// Halfway through, in(2) turns 0.5 into 0.25, so x is 25 where an unshaped move would be at 50.
// The end is compared exactly, since the curve must not cost the tween its precise landing.
TEST_F(EasedAction, ReshapesTheTweenAndStillEndsOnTarget) {
  Node* n = addNode();
  n->runAction(ease(moveTo(1, {100, 0}), Easing::in(2)));
  frames(30);
  EXPECT_NEAR(n->position().x, 25, 1e-3f);
  frames(30);
  EXPECT_EQ(n->position().x, 100);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(EasedAction, BackOutPassesTheTargetBeforeSettling) {
  Node* n = addNode();
  n->setScale(0);
  n->runAction(ease(scaleTo(0.2f, 1.0f), Easing::backOut()));
  float highest = 0;
  // 0.2 s is 12 frames, so the loop covers the whole action. The scale runs from 0 to 1 and so
  // equals the curve's own value: in frame 6 it is about 1.088, well over the 1.05 asked for
  // below.
  for (int i = 0; i < 12; ++i) {
    frames(1);
    highest = std::max(highest, n->scaleX());
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_EQ(n->scaleX(), 1.0f);
}

// The tag sits on the easing wrapper, not on the move inside it. A clone that copied only the
// inner move would lose the tag and reach 50 instead of 25.
TEST_F(EasedAction, CloneKeepsTheCurveAndTag) {
  auto original = ease(moveBy(1, {100, 0}), Easing::in(2));
  original->setTag(5);
  Node* n = addNode();
  Action* copy = n->runAction(original->clone());
  EXPECT_EQ(copy->tag(), 5);
  frames(30);
  EXPECT_NEAR(n->position().x, 25, 1e-3f);
}

}  // namespace
}  // namespace engine
