// The celebration bursts of the hint layer: which effect, which sound, when,
// and what a second call made during the delay does to the first.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::ParticleNode;
using engine::Vec2;
using game_test::GameHarness;
using overlay_test::runTestActivity;
using overlay_test::timesPlayed;

// Drives the hint layer's bursts on the harness's clock and checks effect, sound and leftovers at
// chosen moments. A table test gives each case a harness of its own, while the fixture tests
// overlap two calls or let a burst remove itself. Times count from the moment the layer was added,
// so checks go forward in time. A check one frame before a deadline, paired with one on it, pins
// the start to that frame.
constexpr double kFrame = engine::kFrameSeconds;

class HintBurst : public ::testing::Test {
 protected:
  HintBurst() {
    hint = runTestActivity(h)->addChild(Hand_Indication::create(), 10);
    start = h.seconds();
  }

  // Takes a moment, not a step: with 0.1 s gone, at(0.5) advances 0.4 s. The difference is read
  // from the clock itself, so an inexact step does not carry over into the next.
  void at(double t) { h.advanceSeconds(t - (h.seconds() - start)); }

  // Walks the direct children, which also reaches a burst that no accessor returns. The pointers
  // are borrowed and may dangle after a removal, so ask again instead of keeping them.
  std::vector<ParticleNode*> effects() const {
    std::vector<ParticleNode*> out;
    for (const auto& child : hint->children())
      if (auto* p = dynamic_cast<ParticleNode*>(child.get())) out.push_back(p);
    return out;
  }

  int praiseLines() const {
    int n = 0;
    // rfind from position 0 can match only at the start of the name, so this is a prefix test
    // whose bool adds 0 or 1.
    for (const std::string& f : h.effectsPlayed()) n += f.rfind("Appriciation_", 0) == 0;
    return n;
  }

  GameHarness h;
  Hand_Indication* hint = nullptr;
  double start = 0;
};

struct BurstCase {
  const char* name;
  std::function<void(Hand_Indication&, Vec2, float)> make;
  ParticleNode* (Hand_Indication::*member)() const;
  const char* plist;
  const char* sound;
  // Effects expected besides the burst's own sound: 1 for the step burst, which makes two in all
  // by 3 s, and 0 for the others.
  int praise;
};

TEST(HintBurstKinds, EachBurstWaitsSilentlyThenPlaysItsEffectAndSound) {
  const std::vector<BurstCase> cases = {
      {"step", [](Hand_Indication& x, Vec2 p, float d) { x.Particle(p, d, false); },
       &Hand_Indication::stepBurst, "Tool_Complete.plist", "Sparkle_SFx.mp3", 1},
      {"activity", [](Hand_Indication& x, Vec2 p, float d) { x.Particle(p, d, true); },
       &Hand_Indication::activityBurst, "ALL_IN_ONE_3.plist", "View_Complete_Sfx.mp3", 0},
      {"unlock", [](Hand_Indication& x, Vec2 p, float d) { x.UnlockParticle(p, d, false); },
       &Hand_Indication::unlockBurst, "heartsSuccess.plist", "fix_success.mp3", 0},
      {"unlock flagged", [](Hand_Indication& x, Vec2 p, float d) { x.UnlockParticle(p, d, true); },
       &Hand_Indication::unlockBurst, "heartsSuccess.plist", "fix_success.mp3", 0},
      {"tool", [](Hand_Indication& x, Vec2 p, float d) { x.Tool_Done(p, d, false); },
       &Hand_Indication::toolBurst, "dogIsClean.plist", "fix_success.mp3", 0},
      {"tool flagged", [](Hand_Indication& x, Vec2 p, float d) { x.Tool_Done(p, d, true); },
       &Hand_Indication::toolBurst, "dogIsClean.plist", "fix_success.mp3", 0},
  };
  for (const BurstCase& c : cases) {
    GameHarness h;
    Hand_Indication* hint = runTestActivity(h)->addChild(Hand_Indication::create(), 10);
    const double begun = h.seconds();
    auto at = [&](double t) { h.advanceSeconds(t - (h.seconds() - begun)); };
    h.clearRecords();

    c.make(*hint, {300, 400}, 0.5f);
    ParticleNode* effect = (hint->*c.member)();
    ASSERT_NE(effect, nullptr) << c.name;
    EXPECT_EQ(effect->parent(), hint) << c.name;
    EXPECT_EQ(effect->file(), c.plist) << c.name;
    EXPECT_EQ(effect->position(), Vec2(300, 400)) << c.name;
    EXPECT_EQ(effect->scaleX(), 1.0f) << c.name;

    at(0.5 - kFrame);
    EXPECT_FALSE(effect->isActive()) << c.name;
    EXPECT_EQ(effect->particleCount(), 0) << c.name;
    EXPECT_TRUE(h.effectsPlayed().empty()) << c.name;

    at(0.5);
    EXPECT_TRUE(effect->isActive()) << c.name;
    EXPECT_EQ(timesPlayed(h, c.sound), 1) << c.name;
    at(0.6);
    EXPECT_GT(effect->particleCount(), 0) << c.name;

    at(3);
    EXPECT_EQ(h.effectsPlayed().size(), static_cast<std::size_t>(1 + c.praise)) << c.name;
    EXPECT_EQ(effect->parent(), hint) << c.name << ": a played burst stays on the layer";
    // A celebration leaves every hint sprite where it was.
    EXPECT_EQ(hint->hand()->position(), Hand_Indication::kParked) << c.name;
    EXPECT_EQ(hint->hand()->opacity(), 0) << c.name;
    EXPECT_FALSE(hint->arrow()->isVisible()) << c.name;
  }
}

// The second call replaces the member but does not cancel the first call's start at 0.5 s. That
// start plays the burst the member holds by then, so the second burst starts at 0.5 s and again at
// 0.6 s.
TEST_F(HintBurst, ToolDoneTwiceWithinTheDelayNeverPlaysTheFirst) {
  hint->Tool_Done({100, 100}, 0.5f, false);
  ParticleNode* first = hint->toolBurst();
  at(0.1);
  hint->Tool_Done({800, 500}, 0.5f, false);
  ParticleNode* second = hint->toolBurst();
  ASSERT_NE(first, second);

  bool firstEverShown = false;
  // Goes frame by frame, since a brief flash of the first burst between two checks would otherwise
  // go unseen. The 1e-9 absorbs rounding, so reaching `until` does not cost an extra frame.
  auto watch = [&](double until) {
    while (h.seconds() - start < until - 1e-9) {
      h.advanceFrames(1);
      firstEverShown |= first->isActive() || first->particleCount() > 0;
    }
  };
  watch(0.5 - kFrame);
  EXPECT_EQ(timesPlayed(h, "fix_success.mp3"), 0);
  watch(0.5);
  EXPECT_TRUE(second->isActive());
  EXPECT_EQ(timesPlayed(h, "fix_success.mp3"), 1);
  watch(0.6 - kFrame);
  EXPECT_EQ(timesPlayed(h, "fix_success.mp3"), 1);
  const int before = second->particleCount();
  watch(0.6);
  EXPECT_EQ(timesPlayed(h, "fix_success.mp3"), 2);
  // Restarted: the particles of the first start are gone, a new emission has begun.
  EXPECT_LT(second->particleCount(), before);
  EXPECT_TRUE(second->isActive());
  watch(3);
  EXPECT_FALSE(firstEverShown);
  EXPECT_EQ(first->parent(), hint) << "the unplayed burst stays as an idle child";
}

// Calls at 0 and 0.1 s with a 0.3 s delay sparkle at 0.3 and 0.4 s; each praise follows 0.2 s
// later, at 0.5 and 0.6 s.
TEST_F(HintBurst, TwoStepBurstsEachPraiseAndTheSecondPraiseCutsTheFirst) {
  hint->Particle({200, 200}, 0.3f, false);
  at(0.1);
  hint->Particle({600, 200}, 0.3f, false);

  at(0.3);
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 1);
  EXPECT_EQ(praiseLines(), 0);
  at(0.4);
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 2);
  at(0.5 - kFrame);
  EXPECT_EQ(praiseLines(), 0);
  at(0.5);
  ASSERT_EQ(praiseLines(), 1);
  // Copied now because the second praise overwrites Stop_SFX, and the state of the first could
  // then no longer be asked for.
  const auto firstPraise = static_cast<engine::EffectId>(Stop_SFX);
  EXPECT_EQ(h.audio().effectState(firstPraise), engine::SoundState::Playing);
  at(0.6);
  ASSERT_EQ(praiseLines(), 2);
  EXPECT_EQ(h.audio().effectState(firstPraise), engine::SoundState::Stopped);
  EXPECT_NE(static_cast<engine::EffectId>(Stop_SFX), firstPraise);
  EXPECT_EQ(h.audio().effectState(static_cast<engine::EffectId>(Stop_SFX)),
            engine::SoundState::Playing);
}

TEST_F(HintBurst, BurstWithoutPraiseRemovesItselfOneSecondAfterItsSparkle) {
  hint->Particle_WithOut_SFX({400, 300}, 0.3f, 0.6f);
  ASSERT_EQ(effects().size(), 1u);
  ParticleNode* effect = effects().front();
  EXPECT_EQ(effect->file(), "Tool_Complete.plist");
  EXPECT_EQ(effect->scaleX(), 0.6f);
  EXPECT_EQ(effect->position(), Vec2(400, 300));
  EXPECT_EQ(hint->stepBurst(), nullptr) << "keeps no member";

  at(0.3 - kFrame);
  EXPECT_FALSE(effect->isActive());
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 0);
  at(0.3);
  EXPECT_TRUE(effect->isActive());
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 1);
  // The start at 0.3 s plus one second puts the removal at 1.3 s.
  at(1.3 - kFrame);
  EXPECT_EQ(effects().size(), 1u);
  at(1.3);
  EXPECT_TRUE(effects().empty());
  at(3);
  EXPECT_EQ(praiseLines(), 0);
}

}  // namespace
