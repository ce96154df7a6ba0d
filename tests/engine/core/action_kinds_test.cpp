// What each ready-made action does to its node.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/content_traits.h"
#include "engine/services/log.h"
#include "tests/engine/core/fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using ActionKinds = EngineTest;

// A node that also has the ability the progress actions need. It keeps the last percentage set,
// and a test can write value directly to choose where a progress action starts.
struct FakeBar : Node, PercentageHolder {
  void setPercentage(float p) override { value = p; }
  float percentage() const override { return value; }
  float value = 0;
};

// Keeps every file it is given, in order, so a picture set twice in a row would show up as an
// extra entry and not go unnoticed.
struct FakePicture : Node, PictureHolder {
  void setPictureFile(const std::string& file) override { shown.push_back(file); }
  std::vector<std::string> shown;
};

// One row of the table below. The action that make returns must last one second, since atHalf is
// read after 30 frames and atEnd after 60. A null setup leaves the node at its defaults.
struct TweenCase {
  std::string name;
  std::function<void(Node&)> setup;
  std::function<std::unique_ptr<Action>()> make;
  std::function<float(const Node&)> read;
  float atHalf;
  float atEnd;
};

class TweenValues : public EngineTest, public ::testing::WithParamInterface<TweenCase> {};

// At 60 frames a second, 30 frames are half of the one-second action. The last check also holds
// the action to ending in frame 60 itself, not one frame later.
TEST_P(TweenValues, HalfwayAndAtTheEnd) {
  const TweenCase& c = GetParam();
  Node* n = addNode();
  if (c.setup) c.setup(*n);
  n->runAction(c.make());
  frames(30);
  EXPECT_NEAR(c.read(*n), c.atHalf, 1e-3f);
  frames(30);
  EXPECT_NEAR(c.read(*n), c.atEnd, 1e-3f);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

float posX(const Node& n) { return n.position().x; }
float posY(const Node& n) { return n.position().y; }

// Some halfway values show which rule is meant. Rotating from 350 to -70 passes 140, which is 350
// - 210, so the angle is not shortened to the nearest way round. Fading between 255 and 0 gives
// 127.5, which must round to 128. jumpTo with two hops is back on its base line halfway, so y is
// just half of 40.
INSTANTIATE_TEST_SUITE_P(
    OneSecond, TweenValues,
    ::testing::Values(
        TweenCase{"moveToX", nullptr, [] { return moveTo(1, {100, 50}); }, posX, 50, 100},
        TweenCase{"moveToY", nullptr, [] { return moveTo(1, {100, 50}); }, posY, 25, 50},
        TweenCase{"moveByFromWhereItIs", [](Node& n) { n.setPosition(10, 0); },
                  [] { return moveBy(1, {-40, 0}); }, posX, -10, -30},
        TweenCase{"scaleToXY", nullptr, [] { return scaleTo(1, 2, 3); },
                  [](const Node& n) { return n.scaleY(); }, 2, 3},
        TweenCase{"scaleByMultiplies", [](Node& n) { n.setScale(0.5f); },
                  [] { return scaleBy(1, 3); }, [](const Node& n) { return n.scaleX(); }, 1.0f,
                  1.5f},
        TweenCase{"rotateToGoesStraight", [](Node& n) { n.setRotation(350); },
                  [] { return rotateTo(1, -70); }, [](const Node& n) { return n.rotation(); }, 140,
                  -70},
        TweenCase{"rotateByAdds", [](Node& n) { n.setRotation(10); },
                  [] { return rotateBy(1, 720); }, [](const Node& n) { return n.rotation(); }, 370,
                  730},
        TweenCase{"fadeToRounds", nullptr, [] { return fadeTo(1, 0); },
                  [](const Node& n) { return static_cast<float>(n.opacity()); }, 128, 0},
        TweenCase{"fadeInFromZero", [](Node& n) { n.setOpacity(0); }, [] { return fadeIn(1); },
                  [](const Node& n) { return static_cast<float>(n.opacity()); }, 128, 255},
        TweenCase{"tintTo", nullptr, [] { return tintTo(1, {200, 0, 100}); },
                  [](const Node& n) { return static_cast<float>(n.tint().g); }, 128, 0},
        TweenCase{"jumpInPlacePeaksHalfway", nullptr, [] { return jumpBy(1, {0, 0}, 10, 1); },
                  posY, 10, 0},
        TweenCase{"jumpToLands", nullptr, [] { return jumpTo(1, {100, 40}, 20, 2); }, posY, 20,
                  40},
        TweenCase{"delayChangesNothing", [](Node& n) { n.setPosition(3, 4); },
                  [] { return delay(1); }, posX, 3, 3}),
    [](const auto& info) { return info.param.name; });

TEST_F(ActionKinds, JumpHopsTheGivenNumberOfTimes) {
  Node* n = addNode();
  n->runAction(jumpBy(1.2f, {0, 0}, 20, 3));  // 0.4 s per hop: peaks at 0.2, 0.6, 1.0 s
  std::vector<float> heights;
  for (int f = 1; f <= 72; ++f) {
    frames(1);
    heights.push_back(n->position().y);
  }
  // The first entry holds the height after frame 1, hence the - 1. A hop of 0.4 s is 24 frames,
  // which puts the tops at 12, 36 and 60 and the landings at 24, 48 and 72.
  for (int peakFrame : {12, 36, 60}) EXPECT_NEAR(heights[peakFrame - 1], 20, 1e-3f) << peakFrame;
  for (int groundFrame : {24, 48, 72}) EXPECT_NEAR(heights[groundFrame - 1], 0, 1e-3f) << groundFrame;
}

// Two beats in one second are 30 frames each: hidden for 15, then shown for 15. The sampled frames
// lie near the middle of each half, so rounding at a switch cannot upset them.
TEST_F(ActionKinds, BlinkHidesForTheFirstHalfOfEachBeatThenRestores) {
  Node* n = addNode();
  n->runAction(blink(1, 2));
  const std::vector<std::pair<int, bool>> expected{{7, false}, {22, true}, {37, false}, {52, true}};
  int done = 0;
  for (const auto& [frame, visible] : expected) {
    // The table holds frame numbers counted from the start, so only the distance from the last
    // sample is stepped.
    frames(static_cast<std::uint64_t>(frame - done));
    done = frame;
    EXPECT_EQ(n->isVisible(), visible) << "frame " << frame;
  }
  // The first blink still has 8 frames to run at this point. The 60 frames below outlast both it
  // and this one, which takes 30.
  n->runAction(blink(0.5f, 3));
  n->setVisible(false);  // captured at start: visible, so that is what comes back
  frames(60);
  EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionKinds, ProgressActionsDriveAPercentageHolder) {
  auto* bar = scene_->addChild(std::make_unique<FakeBar>());
  bar->value = 40;
  // progressTo starts from the value the bar holds, so it runs from 40 to 60 and stands at 50
  // after 15 frames. progressFromTo ignores that value and starts at 0.
  bar->runAction(chain(progressTo(0.5f, 60), progressFromTo(0.5f, 0, 100)));
  frames(15);
  EXPECT_NEAR(bar->value, 50, 1e-3f);
  frames(14);
  EXPECT_NEAR(bar->value, 40 + 20 * 29 / 30.0f, 1e-3f);
  frames(1);  // the first step ends and the second starts at its own start value
  EXPECT_NEAR(bar->value, 0, 1e-3f);
  frames(15);
  EXPECT_NEAR(bar->value, 50, 1e-3f);
  frames(15);
  EXPECT_NEAR(bar->value, 100, 1e-3f);
}

// Each picture gets 0.1 s, or 6 frames, so the book ends in frame 18. The final list has exactly
// three entries, which shows that a picture is set once and not again on each frame of its share.
TEST_F(ActionKinds, FlipBookShowsEachPictureForItsShareOfTime) {
  auto* pic = scene_->addChild(std::make_unique<FakePicture>());
  Action* a = pic->runAction(flipBook({"f1.png", "f2.png", "f3.png"}, 0.1f));
  EXPECT_NEAR(a->duration(), 0.3, 1e-9);
  frames(1);
  EXPECT_EQ(pic->shown, (std::vector<std::string>{"f1.png"}));
  frames(5);  // 0.1 s: the second picture is due
  EXPECT_EQ(pic->shown.back(), "f2.png");
  frames(12);
  EXPECT_EQ(pic->shown, (std::vector<std::string>{"f1.png", "f2.png", "f3.png"}));
  EXPECT_EQ(pic->numberOfRunningActions(), 0u);
}

TEST_F(ActionKinds, RepeatedFlipBookStartsOverEachRound) {
  auto* pic = scene_->addChild(std::make_unique<FakePicture>());
  pic->runAction(repeat(flipBook({"a", "b"}, 0.1f), 2));
  // Two rounds of 0.2 s make 24 frames. The second "a" proves that the book forgets which picture
  // it showed last when a new round begins.
  frames(24);
  EXPECT_EQ(pic->shown, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// A plain node can hold neither pictures nor a percentage. Each of the two actions must log one
// line in all, not one per frame, and still take its time so that the chain goes on to place.
TEST_F(ActionKinds, ActionsNeedingAnAbilityLogAndLeaveOtherNodesAlone) {
  std::vector<std::string> lines;
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  Node* n = addNode();
  n->runAction(chain(flipBook({"a"}, 0.1f), progressTo(0.1f, 50), place({1, 2})));
  frames(20);
  // The sink writes to a local vector by reference, so it has to be taken out before that vector
  // goes out of scope.
  setLogSink({});
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(n->position(), (Vec2{1, 2}));
}

TEST_F(ActionKinds, InstantStepsAndRemoveSelf) {
  Node* n = addNode();
  n->runAction(chain(hide(), place({7, 8})));
  frames(1);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->position(), (Vec2{7, 8}));
  n->runAction(chain(show(), delay(0.1f), removeSelf()));
  frames(1);
  EXPECT_TRUE(n->isVisible());
  frames(6);
  // The scene owned the node, so once removeSelf has run the test asks the scene and no longer
  // goes through n.
  EXPECT_TRUE(scene_->children().empty());
}

}  // namespace
}  // namespace engine
