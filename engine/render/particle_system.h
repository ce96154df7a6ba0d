#pragma once
// The particle simulation, apart from any node: emission, motion, ageing.
//
// Particles live in a flat array and die by swapping with the last one, so a
// frame costs one pass over the live particles and never allocates once the
// array has grown to the effect's maximum. Each particle remembers where the
// emitter was when it was born (its origin, in whatever space the node keeps
// particles in) and moves as an offset from it.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/particle_config.h"
#include "engine/services/random.h"

namespace engine {

struct Particle {
  Vec2 origin;     ///< the emitter's place at birth
  Vec2 offset;     ///< from the origin
  ColorF colour, colourPerSecond;
  float size = 0, sizePerSecond = 0;
  float spin = 0, spinPerSecond = 0;  ///< degrees, clockwise
  float timeToLive = 0;
  // Gravity mode.
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode.
  float angle = 0, anglePerSecond = 0;  ///< radians
  float radius = 0, radiusPerSecond = 0;
};

class ParticleSystem {
 public:
  /// A system running `config`, drawing its random numbers from stream `stream` of `seed`.
  ParticleSystem(ParticleConfig config, std::uint64_t seed, std::uint64_t stream);

  const ParticleConfig& config() const { return config_; }
  /// Emits for dt seconds with the emitter at `emitter`, then moves and ages every particle.
  void update(float dt, Vec2 emitter);
  /// No new particles; live ones play out.
  void stop();
  /// Back to the start: no particles, emitting afresh.
  void reset();
  /// True while emitting.
  bool isActive() const { return active_; }
  /// Seconds emitted since the start.
  float elapsed() const { return elapsed_; }
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emit(Vec2 emitter);
  void initGravity(Particle& p);
  void initRadius(Particle& p);
  // Each channel moved by its variance times a fresh draw, in a fixed order.
  ColorF varied(const ColorF& base, const ColorF& variance);
  // Uniform in [-1, 1].
  float spread();

  ParticleConfig config_;
  Pcg32 random_;
  std::vector<Particle> particles_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
};

}  // namespace engine
