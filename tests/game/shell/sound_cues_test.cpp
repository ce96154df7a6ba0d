// The shared sound cues, the spoken praise and the pulse.

#include "game/shell/sound_cues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/services/random.h"
#include "game/shell/Globals.h"
#include "tests/game/harness/game_harness.h"

using engine::AudioCall;
using engine::SoundState;
using game_test::GameHarness;

namespace {

// Checks the shared sound helpers through the calls and effect states the harness audio records,
// and the pulse by stepping frames and reading the node's scale. Stop_SFX carries the id of the
// latest praise line from one Appriciation call to the next, so the tests read it right after a
// call. The order of the names below matters: a draw from 1 to 7 picks the entry at draw - 1.
const char* const kPraise[] = {
    "Appriciation_awesome.mp3",
    "Appriciation_New_Excellent.mp3",
    "Appriciation_New_beautiful.mp3",
    "Appriciation_New_owsomegreat_look.mp3",
    "Appriciation_New_perfect.mp3",
    "Appriciation_New_Vary_Good.mp3",
    "Appriciation_New_Well_Done.mp3",
};

void expectSingleShot(const AudioCall& call, const std::string& file) {
  EXPECT_EQ(call.op, "playEffect");
  EXPECT_EQ(call.file, file);
  EXPECT_FALSE(call.loop) << file;
  EXPECT_EQ(call.pitch, 1.0f) << file;
  EXPECT_EQ(call.pan, 0.0f) << file;
  EXPECT_EQ(call.gain, 1.0f) << file;
}

}  // namespace

TEST(SoundCues, EachCuePlaysItsFileOnceAsASingleShot) {
  struct Case {
    std::function<void()> cue;
    const char* file;
  };
  const Case cases[] = {
      {TAP_SOUND, "button_press.mp3"},     {BUTTON_TAPSOUND, "button_tap_new.mp3"},
      {PICK_SOUND, "tool_pick_up.mp3"},    {PanalCome_SOUND, "Panel_Entry.mp3"},
      {PanalOut_SOUND, "Tool_Exit.mp3"},
  };
  GameHarness game;
  for (const Case& c : cases) {
    // Drops the calls of the cue before, so the count of one belongs to this cue alone.
    game.audio().clearCalls();
    c.cue();
    ASSERT_EQ(game.audio().calls().size(), 1u) << c.file;
    expectSingleShot(game.audio().calls()[0], c.file);
  }
}

TEST(SoundCues, APraiseLineCutsOffThePreviousOne) {
  GameHarness game;
  // An unrelated effect that has to survive both praise calls, which shows that a praise line
  // stops its predecessor and not whatever is playing.
  const engine::EffectId tap = playEffectOnce("button_press.mp3");
  Appriciation();
  // Copied now, because the next Appriciation overwrites Stop_SFX.
  const auto first = static_cast<engine::EffectId>(Stop_SFX);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(game.audio().effectState(first), SoundState::Playing);
  EXPECT_EQ(game.audio().effectState(tap), SoundState::Playing);  // the initial 0 stops nothing

  Appriciation();
  const auto second = static_cast<engine::EffectId>(Stop_SFX);
  EXPECT_NE(second, first);
  EXPECT_EQ(game.audio().effectState(first), SoundState::Stopped);
  EXPECT_EQ(game.audio().effectState(second), SoundState::Playing);
  EXPECT_EQ(game.audio().effectState(tap), SoundState::Playing);

  // The stop comes before the new line starts.
  const auto& calls = game.audio().calls();
  // Without this guard, size() - 2 would wrap around on a shorter list, as the size is unsigned.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].op, "stopEffect");
  EXPECT_EQ(calls[calls.size() - 2].id, first);
  expectSingleShot(calls.back(), game.audio().effectFile(second));
}

TEST(SoundCues, PraiseLinesFollowTheSharedGeneratorOverAllSeven) {
  for (const std::uint64_t seed : {1u, 7u, 2024u}) {
    game_test::HarnessOptions options;
    options.seed = seed;
    GameHarness game(options);
    // A second generator with the same seed replays the draws, which lets the test predict the
    // file. One extra draw from the shared generator between two calls would shift the predictions
    // after it.
    engine::RandomGenerator expected(seed);
    std::set<std::string> heard;
    // Sixty draws make it very likely that all seven lines turn up, and the fixed seeds make the
    // outcome repeatable.
    for (int i = 0; i < 60; ++i) {
      Appriciation();
      const std::string file = game.audio().effectFile(static_cast<engine::EffectId>(Stop_SFX));
      EXPECT_EQ(file, kPraise[expected.uniformInt(1, 7) - 1]) << "seed " << seed << " call " << i;
      heard.insert(file);
    }
    EXPECT_EQ(heard.size(), 7u) << seed;
  }
}

TEST(SoundCues, AnEndedPraiseLineIsStoppedHarmlessly) {
  GameHarness game;
  Appriciation();
  const auto first = static_cast<engine::EffectId>(Stop_SFX);
  // Leaves Stop_SFX holding the id of a line that has already ended, which the next call then
  // tries to stop.
  game.audio().finishEffect(first);
  Appriciation();
  EXPECT_EQ(game.audio().effectState(static_cast<engine::EffectId>(Stop_SFX)), SoundState::Playing);
  EXPECT_EQ(game.audio().liveEffects().size(), 1u);
}

class ScaleInOut : public ::testing::Test {
 protected:
  ScaleInOut() {
    auto scene = std::make_unique<engine::Scene>();
    node = scene->addChild(std::make_unique<engine::Node>());
    game.engine().scenes().runWithScene(std::move(scene));
  }

  GameHarness game;
  engine::Node* node = nullptr;
};

TEST_F(ScaleInOut, DipsFirstAndBeatsEveryFourTenthsForever) {
  node->setScale(0.8f);
  Scale_In_Out(node, 0.8f);
  struct Moment {
    int frame;  // since the pulse started
    float scale;
  };
  // A beat is 24 frames at 60 frames a second, 12 down and 12 up. From a rest of 0.8 the scale
  // reaches 0.7 at frame 12 and passes 0.75 at frames 6 and 18. Frame 612 is 25 beats plus 12
  // frames, so the scale is low again.
  const Moment moments[] = {
      {6, 0.75f},  {12, 0.7f}, {18, 0.75f}, {24, 0.8f},
      {36, 0.7f},  {48, 0.8f}, {612, 0.7f}, {624, 0.8f},
  };
  int at = 0;
  for (const Moment& m : moments) {
    // The table counts from the start of the pulse, so just the difference is advanced: from 48 to
    // 612 that is 564 frames.
    game.advanceFrames(static_cast<std::uint64_t>(m.frame - at));
    at = m.frame;
    EXPECT_NEAR(node->scaleX(), m.scale, 1e-4) << "frame " << m.frame;
    EXPECT_NEAR(node->scaleY(), m.scale, 1e-4) << "frame " << m.frame;
  }
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ScaleInOut, PulsesAroundTheRestingScaleGivenNotTheCurrentOne) {
  // The current scale differs from the resting scale on purpose: the low point must be 1.0 - 0.1 =
  // 0.9, not 1.2.
  node->setScale(1.3f);
  Scale_In_Out(node, 1.0f);
  game.advanceFrames(12);
  EXPECT_NEAR(node->scaleX(), 0.9f, 1e-4);
  game.advanceFrames(12);
  EXPECT_NEAR(node->scaleX(), 1.0f, 1e-4);
}

TEST_F(ScaleInOut, LeavesTheNodesOtherActionsRunningAndEndsWhenActionsStop) {
  node->runAction(engine::moveTo(1.0f, {100, 0}));
  Scale_In_Out(node, 1.0f);
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  game.advanceFrames(30);
  // Thirty frames are half of the one-second move to x = 100, so the pulse has not slowed or
  // replaced it.
  EXPECT_NEAR(node->position().x, 50, 0.01);

  node->stopAllActions();
  const float scale = node->scaleX();
  game.advanceFrames(30);
  EXPECT_EQ(node->scaleX(), scale);
}
