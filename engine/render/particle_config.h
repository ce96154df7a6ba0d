#pragma once
// A particle description as read from its property list.
//
// Every number comes from a file, so each one is made finite and brought into
// a sane range here, once: the simulation can then trust it. The particle
// count is capped (a file asking for a billion particles would otherwise ask
// for gigabytes), and so is the size of an embedded picture once inflated.

#include <string>

#include "engine/core/geometry.h"
#include "engine/render/blend.h"
#include "engine/render/picture.h"
#include "engine/render/plist.h"

namespace engine {

/// Most particles one effect may keep alive; larger counts in a file are cut to this.
inline constexpr int kMaxParticlesPerEffect = 5000;
/// Largest embedded picture accepted, as inflated PNG bytes.
inline constexpr std::size_t kMaxEmbeddedPictureBytes = 4u << 20;

enum class EmitterMode { Gravity, Radius };

/// A colour with float channels 0-1, straight alpha.
struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
  EmitterMode mode = EmitterMode::Gravity;
  int maxParticles = 0;
  /// Seconds the emitter emits; negative: for ever.
  float duration = -1;
  /// New particles a second.
  float emissionRate = 0;
  float life = 0, lifeVariance = 0;
  /// Degrees, 0 = right, counter-clockwise.
  float angle = 0, angleVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  /// Negative (the file's -1): the same as the start size.
  float endSize = 0, endSizeVariance = 0;
  ColorF startColor, startColorVariance, endColor, endColorVariance;
  /// Degrees, clockwise as seen, like a node's rotation.
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
  /// Where the file places the emitter, and how far from it particles may be born.
  Vec2 sourcePosition, positionVariance;
  int positionType = 0;  ///< 0 free, 1 relative, 2 grouped
  BlendFunc blend;

  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;

  // Radius mode: each particle circles the emitter, its radius going from start to end.
  float startRadius = 0, startRadiusVariance = 0;
  /// Negative (the file's -1): the same as the start radius.
  float endRadius = 0, endRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  /// The texture file as the description names it.
  std::string textureFile;
  /// The picture every particle shows.
  PictureRef texture;
};

/// Reads a description from a parsed property list; `name` labels log lines.
/// Fields the file lacks take their usual defaults. The texture is not loaded here.
/// False (and one log line) when `root` is not a dict.
bool readParticleConfig(const PlistValue& root, const std::string& name, ParticleConfig& out);

/// The picture embedded in a description (base64 of a gzip or zlib stream of PNG bytes);
/// null, with a log line, when it is broken or too large.
PictureRef decodeEmbeddedPicture(const std::string& base64, const std::string& name);

}  // namespace engine
