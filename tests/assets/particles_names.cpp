#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable particleNames() {
  return {
      {"Tool_Complete.plist"},
      {"ALL_IN_ONE_3.plist"},
      {"heartsSuccess.plist"},
      {"dogIsClean.plist"},
      {"play_particle.plist"},
      {"bubbleBath.plist"},
      {"V2_Bowl_Water_Bubble.plist"},
      {"V2_Fish_Water_Bubble.plist"},
      {"Smoke_Bottle.plist"},
      {"Smoke_UP.plist"},
      {"DryerParticle.plist"},
      {"wandFollowerRed.plist"},
      {"wandFollowerPurple.plist"},
      // The textures those descriptions name (particle sizes are absolute, so any size serves).
      {"Particle_Star.png"},
      {"Particle_Heart.png"},
      {"Particle_Bubble.png"},
      {"Particle_Puff.png"},
      {"Particle_Dot.png"},
  };
}

const bool registered = registerTable("particles", &particleNames);

}  // namespace
}  // namespace assets_test
