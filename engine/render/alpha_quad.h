#pragma once
// Internal: bilinear "over" of a white picture (every texel's colour equals its
// alpha: a texture the draw tints), sampled from its alpha alone.
//
// A white picture's four channels sample alike, so one sample a pixel, tinted
// and faded by per-draw factors, gives exactly the bits the four-channel walk
// (rotated_bilinear.cpp) gives; particle textures are white, and a burst of
// them is drawn this way.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_geometry.h"

namespace engine {

/// A white picture's alpha, its edge texels repeated one texel out on every side (so
/// no sample needs clamping), with the span of visible texels of each of those rows.
class AlphaPicture {
 public:
  /// The alpha of `picture` when it is white and at most 1024 texels a side; null otherwise.
  static std::unique_ptr<AlphaPicture> ofWhite(BitmapView picture);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Padded texels (width + 2 a row, height + 2 rows); texel (x, y) of the picture is
  /// at (x + 1, y + 1).
  const std::uint8_t* row(int paddedY) const {
    return texels_.data() + static_cast<std::ptrdiff_t>(paddedY) * stride();
  }
  int stride() const { return width_ + 2; }
  /// Padded rows y and y + 1 (y up to height) side by side: each entry holds the texel of
  /// row y in its low byte and the one below it in its high byte, so two neighbouring
  /// entries are the four texels a sample weighs. Also stride() entries a row.
  const std::uint16_t* rowPair(int paddedY) const {
    return pairs_.data() + static_cast<std::ptrdiff_t>(paddedY) * stride();
  }
  /// The first and last visible padded column of a padded row (first > last: none).
  struct Visible {
    int first, last;
  };
  Visible visible(int paddedY) const { return visible_[static_cast<std::size_t>(paddedY)]; }

 private:
  AlphaPicture(int width, int height);

  int width_, height_;
  std::vector<std::uint8_t> texels_;
  std::vector<std::uint16_t> pairs_;
  std::vector<Visible> visible_;
};

/// The ways a processor may walk a draw, plainest first: plain integer code one pixel at a
/// time (processors without SSE2 run it), SSE2 eight pixels a step, AVX2 sixteen and
/// AVX-512 (its byte and word operations) thirty-two. Every walk gives the same bits (tests
/// compare them).
enum class AlphaWalk { Portable, Sse2, Avx2, Avx512 };

/// The walks this processor can run, plainest first.
std::vector<AlphaWalk> alphaWalks();

/// Draws `picture` onto the pixels of `spans` of `target` as `g` places it, bilinear,
/// premultiplied over, with opacity and tint: the same bits as drawRotatedBilinearOver
/// of the white picture it was made from, walked the widest way this processor can. An
/// unturned draw leaves out by itself the pixels at each row's ends that read only clear
/// texels.
void drawAlphaQuadOver(BitmapMutView target, const AlphaPicture& picture, const DrawGeometry& g,
                       const std::vector<Span>& spans, std::uint8_t opacity, Color3 tint);

/// The same walked by `walk` (one of alphaWalks()).
void drawAlphaQuadOverWith(AlphaWalk walk, BitmapMutView target, const AlphaPicture& picture,
                           const DrawGeometry& g, const std::vector<Span>& spans,
                           std::uint8_t opacity, Color3 tint);

}  // namespace engine
