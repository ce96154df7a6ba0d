// The particle descriptions as the engine's own loader and simulation see
// them: each one reads, shows particles, and either plays out as a burst or
// keeps going until the game stops it, as its use in the game needs. Time is
// the simulation's own (1/60 s steps), never the wall clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/render/particle_config.h"
#include "engine/render/particle_system.h"
#include "engine/render/plist.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;
constexpr float kStep = 1.0f / 60;

enum class Use { Burst, UntilStopped };

struct Effect {
  const char* file;
  Use use;
  // Bursts: the last particle is gone by then. The step burst is taken off the
  // hint layer 1.0 s after it starts, so it must be over by that time; the
  // other bursts stay and are restarted by the next call, and end well before.
  float overWithin = 0;
};

const Effect kEffects[] = {
    {"Tool_Complete.plist", Use::Burst, 1.0f},
    {"ALL_IN_ONE_3.plist", Use::Burst, 5.0f},
    {"heartsSuccess.plist", Use::Burst, 5.0f},
    {"dogIsClean.plist", Use::Burst, 5.0f},
    {"play_particle.plist", Use::Burst, 5.0f},
    // Started and stopped by the screens: bubbles, smoke, dryer air, followers.
    {"bubbleBath.plist", Use::UntilStopped},
    {"V2_Bowl_Water_Bubble.plist", Use::UntilStopped},
    {"V2_Fish_Water_Bubble.plist", Use::UntilStopped},
    {"Smoke_Bottle.plist", Use::UntilStopped},
    {"Smoke_UP.plist", Use::UntilStopped},
    {"DryerParticle.plist", Use::UntilStopped},
    {"wandFollowerRed.plist", Use::UntilStopped},
    {"wandFollowerPurple.plist", Use::UntilStopped},
};

void PrintTo(const Effect& e, std::ostream* os) { *os << e.file; }

engine::ParticleConfig load(const std::string& file) {
  engine::ParticleConfig config;
  const engine::PlistValue root = engine::loadPlist((kAssets / file).string());
  EXPECT_TRUE(engine::readParticleConfig(root, file, config)) << "the engine cannot read it";
  return config;
}

// Runs the system for `seconds`; the most particles alive at once.
std::size_t run(engine::ParticleSystem& system, float seconds) {
  std::size_t most = 0;
  for (float t = 0; t < seconds; t += kStep) {
    system.update(kStep, {512, 384});
    most = std::max(most, system.particles().size());
  }
  return most;
}

class ParticleEffect : public ::testing::TestWithParam<Effect> {};

TEST_P(ParticleEffect, ReadsShowsParticlesAndEndsAsItsUseNeeds) {
  const Effect& e = GetParam();
  const engine::ParticleConfig config = load(e.file);
  EXPECT_FALSE(config.textureFile.empty());
  EXPECT_TRUE(fs::exists(kAssets / config.textureFile)) << config.textureFile;
  EXPECT_GT(config.startSize, 0);

  engine::ParticleSystem system(config, 7, 1);
  if (e.use == Use::Burst) {
    EXPECT_GT(run(system, e.overWithin), 0u) << "nothing to see";
    EXPECT_FALSE(system.isActive()) << "a burst that never stops emitting";
    EXPECT_TRUE(system.particles().empty()) << "particles still alive after " << e.overWithin << " s";
  } else {
    EXPECT_GT(run(system, 30), 0u) << "nothing to see";
    EXPECT_TRUE(system.isActive()) << "stopped by itself before the game stops it";
    EXPECT_FALSE(system.particles().empty());
    system.stop();
    run(system, config.life + config.lifeVariance + kStep);
    EXPECT_TRUE(system.particles().empty()) << "particles outlive their life once stopped";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDescription, ParticleEffect, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace assets_test
