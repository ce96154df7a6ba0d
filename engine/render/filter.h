#pragma once
// How a picture is sampled when it is not drawn texel for pixel.

namespace engine {

enum class Filter {
  /// The texel under the pixel's centre: hard edges, exact masks.
  Nearest,
  /// A blend of the four nearest texels: smooth scaling and rotation.
  Bilinear,
};

}  // namespace engine
