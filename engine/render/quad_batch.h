#pragma once
// Internal: many draws of one picture, each placed, faded and tinted on its
// own (a particle effect's particles), drawn in order onto one target.
//
// A batch keeps one row buffer for all its draws, so a frame of a
// 300-particle effect costs the pixels it covers and no allocation per
// draw. Bilinear "over", the case every effect draws, goes straight to our
// bilinear span code (through the target's clip, pixel for pixel as without);
// anything else is handed to the compositor one draw at a time. Onto a
// recording target each quad is a volatile entry: a particle is never the same.
// Given the outline of a picture that is not white, the direct path also
// leaves out the pixels of each row that sample only clear texels (a star's
// corners), which over leaves exactly as they were; a white picture's walk
// finds its clear pixels itself.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/alpha_quad.h"
#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"

namespace engine {

/// A convex outline, in texel space (rows down), outside which every bilinear sample of a
/// picture is fully clear: eight sides around its visible texels, a texel out.
struct PictureOutline {
  /// The points (u, v) with u * nu + v * nv <= limit for every side.
  struct Side {
    double nu, nv, limit;
  };
  std::vector<Side> sides;
  /// True when no texel shows at all.
  bool clear = false;
};

/// Measures `picture` once (it reads every texel).
PictureOutline outlineOf(BitmapView picture);

/// What a batch learns of its picture once (it reads every texel).
struct QuadPicture {
  PictureOutline outline;
  /// The picture's alpha when the picture is white, which the batch then draws from; null
  /// otherwise.
  std::unique_ptr<AlphaPicture> alpha;
};

QuadPicture measureQuadPicture(BitmapView picture);

class QuadBatch {
 public:
  /// Draws of `picture` (borrowed) onto `target` (borrowed) with `blend` and `filter`;
  /// `measured` (borrowed, may be null) must be the picture's.
  QuadBatch(const Target& target, BitmapView picture, BlendFunc blend, Filter filter,
            const QuadPicture* measured = nullptr);

  /// Draws the whole picture; `transform` maps picture space to target space.
  void draw(const Affine& transform, std::uint8_t opacity, Color3 tint);

 private:
  // Cuts the row buffer down to the pixels whose samples lie inside the outline.
  void keepInsideOutline(const Map& pixelToTexel);

  const Target& target_;
  BitmapView picture_;
  const PictureOutline* outline_;
  const AlphaPicture* alpha_;
  DrawOptions options_;
  bool direct_;
  std::vector<Span> spans_;
};

}  // namespace engine
