#include "engine/render/quad_batch.h"

#include "engine/render/rotated_bilinear.h"

namespace engine {

QuadBatch::QuadBatch(const Target& target, BitmapView picture, BlendFunc blend, Filter filter)
    : target_(target), picture_(picture) {
  options_.blend = blend;
  options_.filter = filter;
  direct_ = blend == BlendFunc::over() && filter == Filter::Bilinear && !target.clip;
}

void QuadBatch::draw(const Affine& transform, std::uint8_t opacity, Color3 tint) {
  if (picture_.empty() || opacity == 0) return;
  if (!direct_) {
    options_.transform = transform;
    options_.opacity = opacity;
    options_.tint = tint;
    drawPicture(target_, picture_, options_);
    return;
  }
  const Map place = texelToTarget(transform, false, false, picture_.width(), picture_.height());
  const DrawGeometry g = planDraw(target_, picture_.width(), picture_.height(), place);
  if (g.kind == DrawGeometry::Kind::Nothing) return;
  coveredSpans(g, spans_);
  drawRotatedBilinearOver(target_.pixels, picture_, g, spans_, opacity, tint);
}

}  // namespace engine
