#pragma once
// One premultiplied pixel in a 32-bit word, 0xAARRGGBB (see bitmap.h for why).

#include <array>
#include <cstdint>

namespace engine {

using Pixel = std::uint32_t;

/// x * y / 255, rounded to nearest, exact for 0..255 inputs.
constexpr std::uint32_t mulDiv255(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

/// Packs channels that are already premultiplied.
constexpr Pixel packPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

constexpr std::uint32_t alphaOf(Pixel p) { return p >> 24; }
constexpr std::uint32_t redOf(Pixel p) { return (p >> 16) & 0xff; }
constexpr std::uint32_t greenOf(Pixel p) { return (p >> 8) & 0xff; }
constexpr std::uint32_t blueOf(Pixel p) { return p & 0xff; }

/// Straight (unassociated) RGBA to a premultiplied pixel.
constexpr Pixel premultiply(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return packPixel(mulDiv255(r, a), mulDiv255(g, a), mulDiv255(b, a), a);
}

/// A premultiplied pixel back to straight RGBA bytes, {r, g, b, a}; rounds so
/// that premultiplying the result gives the same pixel again.
constexpr std::array<std::uint8_t, 4> unpremultiply(Pixel p) {
  const std::uint32_t a = alphaOf(p);
  if (a == 0) return {0, 0, 0, 0};
  if (a == 255) {  // what the division gives, without it
    return {static_cast<std::uint8_t>(redOf(p)), static_cast<std::uint8_t>(greenOf(p)),
            static_cast<std::uint8_t>(blueOf(p)), 255};
  }
  auto un = [a](std::uint32_t c) {
    const std::uint32_t v = (c * 255 + a / 2) / a;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
  };
  return {un(redOf(p)), un(greenOf(p)), un(blueOf(p)), static_cast<std::uint8_t>(a)};
}

}  // namespace engine
