/*
 * Checks particle effects from the description file to the painted pixels. Most tests write a
 * property list into the fixture's asset folder, create a node from it, advance it and then look
 * at its particle count or at a painted picture. The first group advances nodes by hand, which
 * needs no scene; the second puts them into a running scene and lets a virtual clock drive the
 * frames. A node must be advanced before it is painted, since its particles are born during the
 * advance.
 */
#include "engine/render/particle_node.h"

#include <gtest/gtest.h>

#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "engine/render/png.h"
#include "particle_fixture.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::base64;
using testing_support::Fields;
using testing_support::gzip;
using testing_support::LogCapture;
using testing_support::paintOnto;
using testing_support::plistText;
using testing_support::solid;
using testing_support::stillParticle;

constexpr Pixel kWhite = packPixel(255, 255, 255, 255);
constexpr Pixel kRed = packPixel(255, 0, 0, 255);
constexpr Pixel kGrey = packPixel(100, 100, 100, 255);

// Replaces keys that are present and adds those that are not. The base map is taken by value, so
// the caller's own stays as it was.
Fields with(Fields fields, const Fields& changes) {
  for (const auto& [key, value] : changes) fields[key] = value;
  return fields;
}

class ParticleNodeTest : public testing_support::RenderTest {
 protected:
  // stillParticle names dot.png as its texture, so the picture has to exist before an effect is
  // created. Being white, it lets a particle's tint come through unchanged.
  ParticleNodeTest() { writeAsset("dot.png", solid(4, 4, kWhite)); }

  void writeText(const std::string& name, const std::string& text) const {
    // Lets a name such as "fx/beside.plist" be written without its folder being made first.
    std::filesystem::create_directories((assets_ / name).parent_path());
    testing_support::writeFile(assets_ / name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // Goes through a real file, so loading is exercised too. Calls that keep the default name
  // overwrite the same description.
  std::unique_ptr<ParticleNode> effect(const Fields& fields, const std::string& name = "fx.plist") {
    writeText(name, plistText(fields));
    return ParticleNode::create(name);
  }
};

// The centre of everything drawn, in target space (y up).
Vec2 centreOfInk(const Bitmap& picture) {
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Any alpha above 0 counts in full, so soft and opaque pixels weigh the same.
      if (alphaOf(picture.at(x, y)) == 0) continue;
      sx += x + 0.5;
      // Rows count from the top and the result from the bottom, measured at pixel centres. In a
      // picture 12 high, rows 4 to 7 become 7.5, 6.5, 5.5 and 4.5, with a mean of 6.
      sy += picture.height() - y - 0.5;
      ++n;
    }
  }
  // With nothing drawn the answer is a point no picture contains, which also avoids dividing by
  // zero.
  return n ? Vec2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vec2(-1, -1);
}

TEST_F(ParticleNodeTest, DrawsEachParticleAsItsTextureCentredWhereItIs) {
  auto node = effect(stillParticle());
  node->setPosition(10, 6);
  node->advance(1.0f / 60);
  ASSERT_EQ(node->particleCount(), 1);
  const Bitmap out = paintOnto(*node, 20, 12);
  EXPECT_EQ(centreOfInk(out), Vec2(10, 6));
  EXPECT_EQ(out.at(9, 5), kWhite);  // 4 x 4 around (10, 6): rows 4..7 from the top
  EXPECT_EQ(out.at(11, 7), kWhite);
  // Columns 8 to 11 are covered, so this is the first pixel past the right edge.
  EXPECT_EQ(out.at(12, 5), 0u);
}

TEST_F(ParticleNodeTest, PositionTypesDecideWhatParticlesFollow) {
  struct Case {
    const char* type;
    float expectedX;  // born at x 13 of the world; then the node moves by 10 and its parent by 5
  };
  // The birth point is 3 + 10 = 13. Type 0 leaves the particle there, type 1 adds only the
  // parent's move of 5 and gives 18, and type 2 goes with the node as well: 8 + 20 = 28.
  const Case cases[] = {{"0", 13}, {"1", 18}, {"2", 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Node parent;
    parent.setPosition(3, 0);
    ParticleNode* node = parent.addChild(effect(with(stillParticle(), {{"positionType", c.type}})));
    node->setPosition(10, 10);
    // Has to come before the moves, so that the particle is born at the old place.
    node->advance(1.0f / 60);
    node->setPosition(20, 10);
    parent.setPosition(8, 0);
    EXPECT_NEAR(centreOfInk(paintOnto(parent, 40, 20)).x, c.expectedX, 0.01);
  }
}

TEST_F(ParticleNodeTest, TheFileChoosesThePositionTypeAndTheCodeMayChangeIt) {
  auto node = effect(with(stillParticle(), {{"positionType", "2"}}));
  EXPECT_EQ(node->positionType(), ParticlePositionType::Grouped);
  node->setPositionType(ParticlePositionType::Relative);
  EXPECT_EQ(node->positionType(), ParticlePositionType::Relative);
}

TEST_F(ParticleNodeTest, BlendFunctionColourAndOpacityComeThrough) {
  struct Case {
    const char* what;
    Fields fields;
    int nodeOpacity;
    Pixel expected;  // at the particle, over opaque grey 100
  };
  // Start and finish are equal, so the colour does not depend on the particle's age. A channel of
  // 0.4 is 102 out of 255.
  const Fields halfGrey = {{"startColorRed", "0.4"}, {"startColorGreen", "0.4"},
                           {"startColorBlue", "0.4"}, {"startColorAlpha", "0.5"},
                           {"finishColorRed", "0.4"}, {"finishColorGreen", "0.4"},
                           {"finishColorBlue", "0.4"}, {"finishColorAlpha", "0.5"}};
  auto additive = with(halfGrey, {{"blendFuncSource", "770"}, {"blendFuncDestination", "1"}});
  // The additive case gives 100 + 51 = 151, and "over" gives 51 plus half of the grey's 100, so
  // 101. In "node opacity" the particle has no green, so if it were drawn at all the grey's green
  // of 100 would change.
  const Case cases[] = {
      // Tint 102 at half opacity adds 51, not the 26 a second alpha multiply would give.
      {"additive", additive, 255, packPixel(151, 151, 151, 255)},
      {"over", halfGrey, 255, packPixel(101, 101, 101, 255)},
      {"node opacity", {{"startColorGreen", "0"}, {"finishColorGreen", "0"}}, 0, kGrey},
      {"red", {{"startColorGreen", "0"}, {"startColorBlue", "0"}, {"finishColorGreen", "0"},
               {"finishColorBlue", "0"}}, 255, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto node = effect(with(stillParticle(), c.fields));
    node->setPosition(4, 4);
    node->setOpacity(c.nodeOpacity);
    node->advance(1.0f / 60);
    const Pixel got = paintOnto(*node, 8, 8, kGrey).at(4, 4);
    EXPECT_NEAR(redOf(got), redOf(c.expected), 2);
    EXPECT_NEAR(greenOf(got), greenOf(c.expected), 2);
    EXPECT_EQ(alphaOf(got), alphaOf(c.expected));
  }
}

TEST_F(ParticleNodeTest, TheTextureIsFoundBesideTheDescriptionOrInsideIt) {
  // Two pictures share one name but not one colour, so the painted pixel tells which of them was
  // loaded.
  writeAsset("red.png", solid(4, 4, kRed));
  std::filesystem::create_directories(assets_ / "fx");
  writeAsset("fx/red.png", solid(4, 4, packPixel(0, 0, 255, 255)));
  const auto embedded = base64(gzip(encodePng(solid(4, 4, packPixel(0, 255, 0, 255)).view())));
  struct Case {
    const char* what;
    std::string file;
    Fields fields;
    Pixel expected;
  };
  // The embedded case also names a file that does not exist: the data inside must be used, and the
  // absent file must not even be logged.
  const Case cases[] = {
      {"asset folder", "top.plist", {{"textureFileName", "red.png"}}, kRed},
      {"beside the description", "fx/beside.plist", {{"textureFileName", "red.png"}},
       packPixel(0, 0, 255, 255)},
      {"embedded", "inside.plist",
       {{"textureFileName", "absent.png"}, {"textureImageData", embedded}},
       packPixel(0, 255, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    auto node = effect(with(stillParticle(), c.fields), c.file);
    node->setPosition(4, 4);
    node->advance(1.0f / 60);
    EXPECT_EQ(paintOnto(*node, 8, 8).at(4, 4), c.expected);
    // The first line is read only when the check fails, which means that there is one.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
}

TEST_F(ParticleNodeTest, BrokenDescriptionsGiveAHarmlessEmptyNode) {
  // Eight mebibytes of zeros shrink to a few kilobytes, so the description stays small while its
  // texture would inflate to the full size.
  std::vector<std::uint8_t> zeros(8u << 20, 0);
  const std::string bomb = base64(gzip(zeros));
  struct Case {
    const char* what;
    std::string text;  // empty: no file at all
    const char* logged;
  };
  const Case cases[] = {
      {"missing file", "", "fx.plist"},
      {"not xml", "<plist><dict><key>a", "fx.plist"},
      {"not a dict", "<plist><array><real>1</real></array></plist>", "not a particle"},
      {"missing texture", plistText(with(stillParticle(), {{"textureFileName", "no.png"}})),
       "texture \"no.png\" is missing"},
      {"broken texture", plistText(with(stillParticle(), {{"textureFileName", "bad.png"}})),
       "texture \"bad.png\" is broken"},
      {"texture outside the assets",
       plistText(with(stillParticle(), {{"textureFileName", "../dot.png"}})), "texture"},
      {"embedded data not base64",
       plistText(with(stillParticle(), {{"textureFileName", ""}, {"textureImageData", "#!"}})),
       "base64"},
      {"embedded picture inflating past the limit",
       plistText(with(stillParticle(), {{"textureFileName", ""}, {"textureImageData", bomb}})),
       "too large"},
      {"embedded data not a picture",
       plistText(with(stillParticle(), {{"textureFileName", ""},
                                        {"textureImageData", base64(gzip({1, 2, 3}))}})),
       "fx.plist"},
  };
  writeText("bad.png", "not a picture");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the missing-file case could find a description left over from elsewhere, as an
    // empty text writes nothing.
    std::filesystem::remove(assets_ / "fx.plist");
    if (!c.text.empty()) writeText("fx.plist", c.text);
    LogCapture log;
    // The big buffers above are already allocated, so from here the probe measures what creating,
    // advancing and painting the node ask for.
    testing_support::resetLargestAllocation();
    auto node = ParticleNode::create("fx.plist");
    // A broken description still gives a node, so callers can go on using it without a null check.
    ASSERT_NE(node, nullptr);
    node->advance(1);
    EXPECT_FALSE(node->isActive());
    EXPECT_EQ(node->particleCount(), 0);
    // Stopping and restarting must work on an empty node too, and the restart must not bring any
    // ink into the picture below.
    node->stop();
    node->reset();
    EXPECT_EQ(paintOnto(*node, 4, 4, kGrey).at(2, 2), kGrey);
    EXPECT_LT(testing_support::largestAllocation(), testing_support::kAllocationCeiling);
    // Must hold before the next check, whose message reads the first line.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0];
  }
}

TEST_F(ParticleNodeTest, TheSameSeedGivesTheSameEffectsInTheSameOrder) {
  const Fields spray = with(stillParticle(), {{"maxParticles", "40"},
                                              {"emissionRate", "200"},
                                              {"speed", "30"},
                                              {"speedVariance", "20"},
                                              {"angleVariance", "180"}});
  auto pictures = [&] {
    // Seeding comes before both nodes are created, and they are made and advanced in the same
    // order each time; a change in that order could hand them different random numbers.
    seedParticles(42);
    auto first = effect(spray);
    auto second = effect(spray);
    std::vector<Bitmap> out;
    for (ParticleNode* node : {first.get(), second.get()}) {
      node->setPosition(32, 32);
      // Twelve frames are 0.2 seconds, which at 200 births a second is about the full 40
      // particles.
      for (int i = 0; i < 12; ++i) node->advance(1.0f / 60);
      out.push_back(paintOnto(*node, 64, 64));
    }
    return out;
  };
  const auto once = pictures();
  const auto again = pictures();
  EXPECT_TRUE(testing_support::picturesMatch(again[0], once[0], 0, "particles-seed-first"));
  EXPECT_TRUE(testing_support::picturesMatch(again[1], once[1], 0, "particles-seed-second"));
  EXPECT_NE(centreOfInk(once[0]), centreOfInk(once[1]));  // each node has its own numbers
}

class RunningParticleTest : public ParticleNodeTest {
 protected:
  RunningParticleTest() : clock_(engine_) {
    auto scene = std::make_unique<Scene>();
    // Ownership moves to the engine on the next line, so a plain pointer is kept for the tests to
    // add children through.
    scene_ = scene.get();
    engine_.scenes().runWithScene(std::move(scene));
    // One frame passes before any test body, so the counts below start from a loop that is already
    // turning.
    clock_.advanceFrames(1);
  }
  VirtualClock clock_;
  Scene* scene_ = nullptr;
};

TEST_F(RunningParticleTest, TheFrameLoopMovesEffectsOnlyWhileTheyRun) {
  auto effectNode = effect(with(stillParticle(), {{"maxParticles", "100"},
                                                  {"emissionRate", "60"}}));
  // Taken before the node is moved into the scene, which then owns it.
  ParticleNode* node = effectNode.get();
  clock_.advanceFrames(10);
  EXPECT_EQ(node->particleCount(), 0);  // not in the scene: frozen
  scene_->addChild(std::move(effectNode));
  clock_.advanceFrames(30);
  const int afterHalfASecond = node->particleCount();
  // Thirty frames of a sixtieth each at 60 births a second give 30. The slack of one allows for
  // rounding where a birth falls on a frame boundary.
  EXPECT_NEAR(afterHalfASecond, 30, 1);
  engine_.scenes().pause();
  clock_.advanceFrames(30);
  EXPECT_EQ(node->particleCount(), afterHalfASecond);
  engine_.scenes().resume();
  clock_.advanceFrames(30);
  // The paused half second is not made up for: with it the count would be near 90. Particles live
  // 100 seconds and up to 100 may exist, so neither limit affects these numbers.
  EXPECT_NEAR(node->particleCount(), 60, 1);
}

TEST_F(RunningParticleTest, AnEffectStoppedAtOnceWaitsAndPlaysWhenStartedAgain) {
  // How a celebration is set up: made, stopped before its first frame, and
  // restarted later from the beginning.
  ParticleNode* node = scene_->addChild(effect(with(
      stillParticle(), {{"duration", "0.5"}, {"maxParticles", "100"}, {"emissionRate", "60"}})));
  node->stop();
  // A full second, twice the effect's duration; had its time run on while stopped, nothing would
  // be left to play.
  clock_.advanceFrames(60);
  EXPECT_EQ(node->particleCount(), 0);
  EXPECT_FALSE(node->isActive());
  node->reset();
  EXPECT_TRUE(node->isActive());
  clock_.advanceFrames(20);
  EXPECT_NEAR(node->particleCount(), 20, 1);
  clock_.advanceFrames(20);
  EXPECT_FALSE(node->isActive());  // its half second is over
  // Births end at half a second, 0.5 * 60 = 30, although 40 frames have passed, and the long life
  // keeps all of them on screen.
  EXPECT_NEAR(node->particleCount(), 30, 1);
}

TEST_F(RunningParticleTest, AutoRemoveTakesAFinishedEffectAway) {
  for (bool autoRemove : {false, true}) {
    SCOPED_TRACE(autoRemove);
    ParticleNode* node = scene_->addChild(effect(with(
        stillParticle(), {{"duration", "0.1"}, {"particleLifespan", "0.3"},
                          {"maxParticles", "10"}, {"emissionRate", "60"}})));
    node->setAutoRemoveOnFinish(autoRemove);
    // Twelve frames are 0.2 seconds: emission ended at 0.1, but particles that live 0.3 are still
    // there, so the node must not be removed yet.
    clock_.advanceFrames(12);
    EXPECT_GT(node->particleCount(), 0);
    EXPECT_FALSE(node->isActive());
    clock_.advanceFrames(30);
    // After 0.7 seconds the last particle, gone by about 0.4, no longer holds the node. The scene
    // is asked rather than the node, because with auto-removal the pointer may no longer be valid.
    EXPECT_EQ(scene_->children().empty(), autoRemove);
    // Without auto-removal the finished node is still a child, and it would make the next round's
    // check fail.
    scene_->removeAllChildren();
    clock_.advanceFrames(1);
  }
}

}  // namespace
