/*
 * Simulates one emitter's particles. update() first emits what is due, then checks the duration,
 * then ages and moves the live particles, including those just born. emit() draws a particle's
 * start and end values from the system's random stream and turns them into rates per second, so a
 * step only adds rate times dt. The order of the random draws decides what a seed produces, so
 * adding, removing or swapping a spread() call changes the effects that follow.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// `life` must not be 0; emit() passes at least 1e-6. Going from 1 to 0 in 2 seconds gives -0.5.
ColorF perSecond(const ColorF& from, const ColorF& to, float life) {
  return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
          (to.a - from.a) / life};
}

// Clamps at every step, since a long frame could carry a channel past its end value and out of
// 0-1.
void age(ColorF& c, const ColorF& rate, float dt) {
  c = {clamp01(c.r + rate.r * dt), clamp01(c.g + rate.g * dt), clamp01(c.b + rate.b * dt),
       clamp01(c.a + rate.a * dt)};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::uint64_t seed, std::uint64_t stream)
    : config_(std::move(config)), random_(seed, stream) {
  particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

ColorF ParticleSystem::varied(const ColorF& base, const ColorF& variance) {
  const float r = clamp01(base.r + variance.r * spread());
  const float g = clamp01(base.g + variance.g * spread());
  const float b = clamp01(base.b + variance.b * spread());
  return {r, g, b, clamp01(base.a + variance.a * spread())};
}

// Maps 0 to -1 and 4294967295 to 1, so a variance reaches equally far to both sides of its base
// value.
float ParticleSystem::spread() {
  return static_cast<float>(random_.next() / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::stop() {
  active_ = false;
  emitCounter_ = 0;
}

// The random stream is not rewound, so the next run continues with new numbers.
void ParticleSystem::reset() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleSystem::update(float dt, Vec2 emitter) {
  const auto limit = static_cast<std::size_t>(config_.maxParticles);
  if (active_ && config_.emissionRate > 0) {
    const float interval = 1 / config_.emissionRate;
    // Time does not build up while the list is full, so a freed place is not followed by a burst
    // for the whole wait.
    if (particles_.size() < limit) emitCounter_ += dt;
    // The remainder carries over: at 10 a second, a dt of 0.25 emits two particles and leaves
    // 0.05.
    while (particles_.size() < limit && emitCounter_ > interval) {
      emit(emitter);
      emitCounter_ -= interval;
    }
  }
  if (active_) {
    elapsed_ += dt;
    // A negative duration never ends. A duration of 0 ends in the first update with a positive dt,
    // after that update's emission.
    if (config_.duration >= 0 && config_.duration < elapsed_) stop();
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put so that the moved particle is stepped too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (config_.mode == EmitterMode::Gravity) {
      const float length = p.offset.length();
      // A particle exactly on the emitter has no direction; the zero vector avoids a division by
      // zero and leaves gravity as its only pull.
      const Vec2 radial = length > 0 ? p.offset * (1 / length) : Vec2{};
      // The radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
      const Vec2 tangential{-radial.y, radial.x};
      p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity) * dt;
      p.offset += p.velocity * dt;
    } else {
      p.angle += p.anglePerSecond * dt;
      p.radius += p.radiusPerSecond * dt;
      p.offset = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    age(p.colour, p.colourPerSecond, dt);
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
    ++i;
  }
}

void ParticleSystem::emit(Vec2 emitter) {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * spread());
  // A particle that cannot live is still drawn from the stream, so that every
  // later particle gets the same numbers whatever the lifespans are.
  const float life = std::max(p.timeToLive, 1e-6f);
  p.origin = emitter;
  p.offset = {c.positionVariance.x * spread(), c.positionVariance.y * spread()};
  p.colour = varied(c.startColor, c.startColorVariance);
  const ColorF end = varied(c.endColor, c.endColorVariance);
  p.colourPerSecond = perSecond(p.colour, end, life);
  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
  // A negative end size copies the start size, making the rate 0, and takes no random number.
  const float endSize =
      c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVariance * spread());
  p.sizePerSecond = (endSize - p.size) / life;
  p.spin = c.startSpin + c.startSpinVariance * spread();
  const float endSpin = c.endSpin + c.endSpinVariance * spread();
  p.spinPerSecond = (endSpin - p.spin) / life;
  // Set before either init method, which both read it: as the direction of flight in gravity mode,
  // and as the place on the circle in radius mode.
  p.angle = (c.angle + c.angleVariance * spread()) * kRadiansPerDegree;
  if (c.mode == EmitterMode::Gravity) {
    initGravity(p);
  } else {
    initRadius(p);
  }
  particles_.push_back(p);
}

void ParticleSystem::initGravity(Particle& p) {
  const ParticleConfig& c = config_;
  const float speed = c.speed + c.speedVariance * spread();
  p.velocity = {std::cos(p.angle) * speed, std::sin(p.angle) * speed};
  p.radialAccel = c.radialAccel + c.radialAccelVariance * spread();
  p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread();
  // Spin runs clockwise and the angle counter-clockwise, hence the minus sign: flying along (0, 1)
  // gives -90. It is fixed at birth and does not follow later turns. Speed 0 has no direction, so
  // the file's spin stays.
  if (c.rotationIsDir && speed != 0) {
    p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kRadiansPerDegree;
    p.spinPerSecond = 0;
  }
}

// Start radius 100 and end radius 0 over 2 seconds give -50 a second. The offset set here replaces
// the one emit() drew from positionVariance, so that variance has no effect in this mode.
void ParticleSystem::initRadius(Particle& p) {
  const ParticleConfig& c = config_;
  const float life = std::max(p.timeToLive, 1e-6f);
  p.radius = c.startRadius + c.startRadiusVariance * spread();
  const float endRadius =
      c.endRadius < 0 ? p.radius : c.endRadius + c.endRadiusVariance * spread();
  p.radiusPerSecond = (endRadius - p.radius) / life;
  p.anglePerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
  p.offset = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
}

}  // namespace engine
