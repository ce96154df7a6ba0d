#pragma once
// Blend functions: how a drawn pixel S combines with the pixel D under it,
// result = S * source factor + D * destination factor, per channel, with both
// pixels premultiplied (as a GPU blends premultiplied textures).

#include <cstdint>
#include <optional>

namespace engine {

enum class BlendFactor : std::uint8_t {
  Zero,
  One,
  SourceAlpha,
  OneMinusSourceAlpha,
  DestinationAlpha,
  OneMinusDestinationAlpha,
};

struct BlendFunc {
  BlendFactor source = BlendFactor::One;
  BlendFactor destination = BlendFactor::OneMinusSourceAlpha;

  /// Premultiplied "over", the default for everything drawn.
  static constexpr BlendFunc over() { return {}; }
  friend constexpr bool operator==(BlendFunc, BlendFunc) = default;
};

/// The factor for an OpenGL blend enum (0, 1, 0x302...0x305); empty for others.
std::optional<BlendFactor> blendFactorFromGl(int glEnum);

/// True when a fully transparent source leaves the destination as it was, so
/// pixels outside a drawn picture need no work.
constexpr bool leavesUncoveredPixels(BlendFunc f) {
  return f.destination == BlendFactor::One || f.destination == BlendFactor::OneMinusSourceAlpha;
}

/// True when the result depends on the source's colour, not only its alpha.
constexpr bool readsSourceColour(BlendFunc f) { return f.source != BlendFactor::Zero; }

}  // namespace engine
