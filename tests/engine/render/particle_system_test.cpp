/*
 * Checks how a particle effect is configured from text fields and how its particles then live,
 * frame by frame. The tests lay a few changes over a resting base particle, turn the fields into a
 * config, and build a system from it with a seed and a stream. They step that system with a fixed
 * frame time and read the particles back. Expected values come from simple formulas, with
 * tolerances for the stepping. A system holds its state between updates, so the order of the steps
 * within a test matters.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "particle_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::configOf;
using testing_support::Fields;
using testing_support::LogCapture;
using testing_support::stillParticle;

// The variance test undoes one step with this value, so it must match what was passed to update.
constexpr float kFrame = 1.0f / 60;

// Runs `seconds` of frames with the emitter at `at`.
void run(ParticleSystem& system, float seconds, Vec2 at = {}) {
  // Rounded, not truncated: a quotient that lands just under a whole number, say 32.9999 for 0.55
  // s, must still give 33 frames. Zero seconds gives no frame at all.
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
    system.update(kFrame, at);
  }
}

// Takes the base by value, so the caller's fields stay as they were. A key present in both gets
// the changed value, and a new key is added.
Fields with(Fields fields, const Fields& changes) {
  for (const auto& [key, value] : changes) fields[key] = value;
  return fields;
}

TEST(ParticleConfig, ReadsTheFileAndFillsTheUsualDefaults) {
  const ParticleConfig c = configOf({{"maxParticles", "50"}, {"particleLifespan", "2"},
                                     {"emitterType", "1"}, {"maxRadius", "30"},
                                     {"positionType", "2"}, {"blendFuncSource", "770"},
                                     {"blendFuncDestination", "1"}});
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_EQ(c.emissionRate, 25);  // max / life when the file gives no rate
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  // The particle starts at the file's maximum radius and closes in towards the minimum.
  EXPECT_EQ(c.startRadius, 30);
  EXPECT_EQ(c.positionType, 2);
  EXPECT_EQ(c.duration, -1);  // absent: endless
  EXPECT_LT(c.endSize, 0);    // absent: the start size throughout
  // Our pixels carry their alpha already: "source alpha, one" is plain additive light.
  EXPECT_EQ(c.blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
  EXPECT_EQ(configOf({}).blend, BlendFunc::over());
}

// Text that parses to huge, infinite or undefined numbers must still give a usable config. The
// count is capped, with a log line, a lifespan of nan becomes 0, a red of 7 is cut to 1, and
// position type 9 comes out as 2.
TEST(ParticleConfig, HostileNumbersAreTamed) {
  LogCapture log;
  const ParticleConfig c =
      configOf({{"maxParticles", "1e12"}, {"particleLifespan", "nan"}, {"speed", "inf"},
                {"startColorRed", "7"}, {"duration", "-inf"}, {"positionType", "9"}});
  EXPECT_EQ(c.maxParticles, kMaxParticlesPerEffect);
  EXPECT_TRUE(log.contains("particles"));
  EXPECT_EQ(c.life, 0);
  EXPECT_TRUE(std::isfinite(c.speed));
  EXPECT_EQ(c.startColor.r, 1);
  EXPECT_TRUE(std::isfinite(c.duration));
  EXPECT_EQ(c.positionType, 2);
}

// At 10 a second, 0.55 s owes 5.5 particles, so 5 are out. The spare half keeps the count clear of
// a rounding edge. Ten more seconds would owe 100, but the maximum holds it at 20.
TEST(ParticleSystem, EmitsAtItsRateUpToTheMaximum) {
  ParticleSystem system(configOf(with(stillParticle(), {{"maxParticles", "20"},
                                                        {"emissionRate", "10"}})),
                        1, 0);
  run(system, 0.55f);
  EXPECT_EQ(system.particles().size(), 5u);
  run(system, 10);
  EXPECT_EQ(system.particles().size(), 20u);  // long-lived particles fill up and stop there
}

// The times are chosen around a 0.25 s emission and a 0.5 s life. At 0.2 s it still emits and at
// 0.3 s it has ended, with about 60 * 0.25 = 15 born. At 0.45 s even the oldest is under 0.5 s. By
// 0.85 s the last, born near 0.25 s, is past its end at 0.75 s.
TEST(ParticleSystem, DurationEndsEmissionAndParticlesThenDieOfAge) {
  ParticleSystem system(configOf(with(stillParticle(), {{"maxParticles", "100"},
                                                        {"emissionRate", "60"},
                                                        {"particleLifespan", "0.5"},
                                                        {"duration", "0.25"}})),
                        1, 0);
  run(system, 0.2f);
  EXPECT_TRUE(system.isActive());
  run(system, 0.1f);
  EXPECT_FALSE(system.isActive());
  const std::size_t emitted = system.particles().size();
  EXPECT_GE(emitted, 14u);
  run(system, 0.15f);
  EXPECT_EQ(system.particles().size(), emitted);  // none new, none yet old enough
  run(system, 0.4f);
  EXPECT_TRUE(system.particles().empty());
}

TEST(ParticleSystem, EndlessDurationKeepsEmitting) {
  ParticleSystem system(configOf(with(stillParticle(), {{"particleLifespan", "0.1"},
                                                        {"maxParticles", "3"}})),
                        1, 0);
  // A thousand lifetimes of 0.1 s, so whatever is alive at the end was born long after the start.
  run(system, 100);
  EXPECT_TRUE(system.isActive());
  EXPECT_GT(system.particles().size(), 0u);
}

// About 0.2 * 30 = 6 particles are out at the stop, below the maximum of 10, so an unchanged count
// shows that emission ended and not that the system was full. Only 0.5 s have passed by then, so
// none has reached its 1 s of life. After the reset the same 0.2 s must give the same count, which
// an emission remainder carried over could upset.
TEST(ParticleSystem, StopLetsParticlesPlayOutAndResetStartsAfresh) {
  ParticleSystem system(configOf(with(stillParticle(), {{"maxParticles", "10"},
                                                        {"emissionRate", "30"},
                                                        {"particleLifespan", "1"}})),
                        1, 0);
  run(system, 0.2f);
  const std::size_t before = system.particles().size();
  ASSERT_GT(before, 0u);
  system.stop();
  EXPECT_FALSE(system.isActive());
  run(system, 0.3f);
  EXPECT_EQ(system.particles().size(), before);
  system.reset();
  EXPECT_TRUE(system.isActive());
  EXPECT_TRUE(system.particles().empty());
  EXPECT_EQ(system.elapsed(), 0);
  run(system, 0.2f);
  EXPECT_EQ(system.particles().size(), before);
}

// One particle, no variance: where it is after `seconds`.
Vec2 onlyParticleAfter(const Fields& changes, float seconds) {
  // The first update brings the particle into being before the timed run, so zero seconds works
  // too. The particle may therefore be up to one frame older than asked, which the callers'
  // tolerances absorb. EXPECT does not leave the function, so the empty case returns before
  // indexing.
  ParticleSystem system(configOf(with(stillParticle(), changes)), 1, 0);
  system.update(kFrame, {});
  run(system, seconds);
  EXPECT_EQ(system.particles().size(), 1u);
  if (system.particles().empty()) return {};
  return system.particles()[0].offset;
}

// At t = 1 the formulas give 100 - 50 = 50 up, 30 to the left, and 10 + 50 = 60 outwards. The
// tolerance of 3 covers one extra frame, about 1.8 at a speed of 110, and the small gap between
// frame steps and the exact curve.
TEST(ParticleSystem, GravityModeMovesLikeAThrownBall) {
  struct Case {
    const char* what;
    Fields fields;
    Vec2 expected;  // after 1 s
  };
  const Case cases[] = {
      // Up at 100, pulled down at 100: y = 100 t - 50 t^2.
      {"angle and gravity", {{"angle", "90"}, {"speed", "100"}, {"gravityy", "-100"}}, {0, 50}},
      {"angle 180 is left", {{"angle", "180"}, {"speed", "30"}}, {-30, 0}},
      // Pushed outwards from the birth place at 100: x = 10 t + 50 t^2.
      {"radial acceleration", {{"speed", "10"}, {"radialAcceleration", "100"}}, {60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 at = onlyParticleAfter(c.fields, 1);
    EXPECT_NEAR(at.x, c.expected.x, 3);
    EXPECT_NEAR(at.y, c.expected.y, 3);
  }
}

// Without the sideways push the particle would be at about x = 50, y = 0 after half a second. A
// counter-clockwise push first lifts y, then bends the path back so that x falls short. The loose
// bounds check the direction of the turn, not the exact path.
TEST(ParticleSystem, TangentialAccelerationTurnsCounterClockwise) {
  const Vec2 at = onlyParticleAfter({{"speed", "100"}, {"tangentialAcceleration", "200"}}, 0.5f);
  EXPECT_GT(at.y, 10);
  EXPECT_LT(at.x, 50);
}

TEST(ParticleSystem, RadiusModeCirclesFromStartToEndRadius) {
  const Fields radius = {{"emitterType", "1"}, {"maxRadius", "100"}, {"minRadius", "0"},
                         {"rotatePerSecond", "90"}, {"particleLifespan", "2"}};
  // One frame turns it by 1.5 degrees and shortens the radius by 100 / 2 / 60, about 0.8. That
  // moves y by about 2.6, hence the wider tolerance there.
  const Vec2 start = onlyParticleAfter(radius, 0);
  EXPECT_NEAR(start.x, 100, 1.5);
  EXPECT_NEAR(start.y, 0, 3);
  const Vec2 later = onlyParticleAfter(radius, 1);  // a quarter turn, half way in
  EXPECT_NEAR(later.x, 0, 2);
  EXPECT_NEAR(later.y, 50, 1.5);
}

TEST(ParticleSystem, SizeColourAndSpinGoFromStartToEndOverTheLife) {
  ParticleSystem system(
      configOf(with(stillParticle(),
                    {{"particleLifespan", "1"}, {"startParticleSize", "10"},
                     {"finishParticleSize", "30"}, {"startColorGreen", "0"},
                     {"finishColorRed", "0"}, {"finishColorGreen", "0"},
                     {"finishColorAlpha", "0"}, {"rotationStart", "0"}, {"rotationEnd", "180"}})),
      1, 0);
  system.update(kFrame, {});
  // The update above already used one frame, so this brings the total to 30 frames, half of the 1
  // s life. Each value should be midway: size 20 between 10 and 30, spin 90 between 0 and 180.
  run(system, 0.5f - kFrame);
  ASSERT_EQ(system.particles().size(), 1u);
  const Particle& p = system.particles()[0];
  EXPECT_NEAR(p.size, 20, 0.5);
  EXPECT_NEAR(p.colour.r, 0.5, 0.02);
  EXPECT_NEAR(p.colour.g, 0, 0.001);
  EXPECT_NEAR(p.colour.b, 1, 0.001);
  EXPECT_NEAR(p.colour.a, 0.5, 0.02);
  EXPECT_NEAR(p.spin, 90, 2);
}

// At 100000 a second one frame owes over 1600 particles, so the maximum of 200 is filled in a
// single update and all have the same age. Each property must stay within its base plus or minus
// its variance.
TEST(ParticleSystem, VariancesSpreadWithinTheirRange) {
  ParticleSystem system(configOf(with(stillParticle(), {{"maxParticles", "200"},
                                                        {"emissionRate", "100000"},
                                                        {"startParticleSize", "10"},
                                                        {"startParticleSizeVariance", "4"},
                                                        {"angleVariance", "30"},
                                                        {"speed", "100"},
                                                        {"sourcePositionVariancex", "20"},
                                                        {"sourcePositionVariancey", "5"},
                                                        {"particleLifespan", "3"},
                                                        {"particleLifespanVariance", "1"}})),
                        3, 0);
  system.update(kFrame, {});
  ASSERT_EQ(system.particles().size(), 200u);
  std::set<int> sizes;
  float widest = 0;
  for (const Particle& p : system.particles()) {
    const Vec2 born = p.offset - p.velocity * kFrame;  // where it was before its first step
    EXPECT_LE(std::abs(born.x), 20.01f);
    EXPECT_LE(std::abs(born.y), 5.01f);
    widest = std::max(widest, std::abs(born.x));
    // The first step has already taken a frame off the life, so the lower bound of 3 - 1 gives way
    // by that much.
    EXPECT_GE(p.timeToLive, 2 - kFrame);
    EXPECT_LE(p.timeToLive, 4);
    EXPECT_GE(p.size, 6);
    EXPECT_LE(p.size, 14);
    const float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
    EXPECT_LE(std::abs(degrees), 30.01f);
    sizes.insert(static_cast<int>(p.size));
  }
  // Sizes from 6 to 14 cut to whole numbers give at most nine different values.
  EXPECT_GE(sizes.size(), 6u);  // really spread, not one value
  EXPECT_GT(widest, 15);
}

TEST(ParticleSystem, TheSameSeedAndStreamGiveTheSameParticles) {
  const ParticleConfig config = configOf(with(stillParticle(), {{"maxParticles", "30"},
                                                                {"emissionRate", "100"},
                                                                {"speed", "50"},
                                                                {"speedVariance", "40"},
                                                                {"angleVariance", "180"}}));
  // Builds a new system on each call, so nothing carries over between runs. Positions are compared
  // exactly, since the same seed and stream must repeat to the last bit, while changing either one
  // must change the result.
  auto positions = [&](std::uint64_t seed, std::uint64_t stream) {
    ParticleSystem system(config, seed, stream);
    run(system, 0.3f);
    std::vector<std::pair<float, float>> out;
    for (const Particle& p : system.particles()) out.emplace_back(p.offset.x, p.offset.y);
    return out;
  };
  EXPECT_EQ(positions(5, 0), positions(5, 0));
  EXPECT_NE(positions(5, 0), positions(5, 1));
  EXPECT_NE(positions(5, 0), positions(6, 0));
}

TEST(ParticleSystem, ParticlesRememberWhereTheEmitterWasAtTheirBirth) {
  ParticleSystem system(configOf(with(stillParticle(), {{"maxParticles", "2"},
                                                        {"emissionRate", "60"}})),
                        1, 0);
  // One particle is due per frame. A frame and a half owes 1.5, so one is born here, and the next
  // frame makes it 2.5 and brings the second. The half keeps both counts off the rounding edge.
  system.update(kFrame * 1.5f, {10, 0});
  system.update(kFrame, {20, 5});
  ASSERT_EQ(system.particles().size(), 2u);
  EXPECT_EQ(system.particles()[0].origin, Vec2(10, 0));
  EXPECT_EQ(system.particles()[1].origin, Vec2(20, 5));
}

}  // namespace
