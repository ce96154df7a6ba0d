#pragma once
// Internal: many draws of one picture, each placed, faded and tinted on its
// own (a particle effect's particles), drawn in order onto one target.
//
// A batch keeps one row buffer for all its draws, so a frame of a
// 300-particle effect costs the pixels it covers and no allocation per
// draw. Bilinear "over" onto an unclipped target, the case every effect
// draws, goes straight to our bilinear span code; anything else is handed to
// the compositor one draw at a time.

#include <cstdint>
#include <vector>

#include "engine/render/compositor.h"
#include "engine/render/draw_geometry.h"

namespace engine {

class QuadBatch {
 public:
  /// Draws of `picture` (borrowed) onto `target` (borrowed) with `blend` and `filter`.
  QuadBatch(const Target& target, BitmapView picture, BlendFunc blend, Filter filter);

  /// Draws the whole picture; `transform` maps picture space to target space.
  void draw(const Affine& transform, std::uint8_t opacity, Color3 tint);

 private:
  const Target& target_;
  BitmapView picture_;
  DrawOptions options_;
  bool direct_;
  std::vector<Span> spans_;
};

}  // namespace engine
