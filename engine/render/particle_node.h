#pragma once
// Particle effects read from property-list particle descriptions.
//
// The node runs the emitter once per frame while it is running (inside the
// running scene), so a paused or pushed-under scene freezes its effects like
// its actions. Each node draws its random numbers from its own generator,
// seeded from the module's particle seed and the order in which nodes were
// made since that seed was set, so a run is the same every time. A missing or
// broken description gives an empty node: it draws nothing, is never active
// and harms nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class ParticleSystem;
struct QuadPicture;

/// Where live particles are kept as the node moves.
enum class ParticlePositionType {
  /// In the world: particles already emitted stay where they were emitted (a trail).
  Free,
  /// In the parent's space: particles follow the parent but not the node itself.
  Relative,
  /// In the node's space: particles move with the node.
  Grouped,
};

class ParticleNode : public Node {
 public:
  /// An effect from the description file `plistFile` (an asset name); it starts emitting at once.
  static std::unique_ptr<ParticleNode> create(const std::string& plistFile);
  ~ParticleNode() override;

  /// The description file as given.
  const std::string& file() const { return file_; }
  /// Stops emitting; live particles play out.
  void stop();
  /// Starts again from the beginning: live particles vanish and emission restarts.
  void reset();
  /// True while the emitter emits (not stopped, its duration not over).
  bool isActive() const;
  /// Particles alive now.
  int particleCount() const;
  /// Makes the node remove itself once it is inactive and its last particle has died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool autoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }
  ParticlePositionType positionType() const { return positionType_; }

  /// The box of the node's own space that every live particle is drawn within (empty when
  /// none); effects that draw a subtree off-screen use it to bound their work.
  Rect particleBounds() const;

  /// Moves the effect on by dt seconds (the frame loop does this while the node runs).
  void advance(float dt);

  void onEnter() override;
  void onExit() override;
  void draw(Painter& painter) const override;

 private:
  ParticleNode();
  // Where particles are kept, mapped into the node's own space.
  Affine keptToNode() const;

  std::string file_;
  std::unique_ptr<ParticleSystem> system_;
  std::unique_ptr<QuadPicture> measured_;  // the texture, measured once
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  bool autoRemove_ = false;
};

/// Restarts the particle seed: nodes made afterwards draw the same numbers as after any
/// other call with the same seed.
void seedParticles(std::uint64_t seed);

}  // namespace engine
