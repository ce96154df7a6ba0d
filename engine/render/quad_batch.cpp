#include "engine/render/quad_batch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/plain_draw.h"
#include "engine/render/rotated_bilinear.h"

namespace engine {
PictureOutline outlineOf(BitmapView picture) {
  // Eight sides, square and diagonal, each as far out as the farthest corner of a
  // visible texel: a star or a dot loses its corners. Only the first and last
  // visible texel of a row can be farthest along any side.
  constexpr int kSides = 8;
  PictureOutline outline;
  for (int i = 0; i < kSides; ++i) {
    const double angle = 2 * 3.14159265358979323846 * i / kSides;
    outline.sides.push_back({std::cos(angle), std::sin(angle), -INFINITY});
  }
  for (int y = 0; y < picture.height(); ++y) {
    const Pixel* row = picture.row(y);
    const Pixel* end = row + picture.width();
    const auto visible = [](Pixel p) { return alphaOf(p) != 0; };
    const Pixel* first = std::find_if(row, end, visible);
    if (first == end) continue;
    const Pixel* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(row), visible).base() - 1;
    for (const Pixel* texel : {first, last}) {
      const double u = static_cast<double>(texel - row);
      for (const double cu : {u, u + 1}) {
        for (const double cv : {double(y), y + 1.0}) {
          for (PictureOutline::Side& side : outline.sides) {
            side.limit = std::max(side.limit, side.nu * cu + side.nv * cv);
          }
        }
      }
    }
  }
  if (outline.sides.front().limit == -INFINITY) {
    outline.clear = true;
    return outline;
  }
  // A sample reads the texels within half a texel of it; a whole texel of margin
  // also covers the fixed-point walk's drift.
  constexpr double kMargin = 1.0;
  for (PictureOutline::Side& side : outline.sides) side.limit += kMargin;
  return outline;
}

QuadPicture measureQuadPicture(BitmapView picture) {
  return {outlineOf(picture), AlphaPicture::ofWhite(picture)};
}

QuadBatch::QuadBatch(const Target& target, BitmapView picture, BlendFunc blend, Filter filter,
                     const QuadPicture* measured)
    : target_(target),
      picture_(picture),
      outline_(measured ? &measured->outline : nullptr),
      alpha_(measured ? measured->alpha.get() : nullptr) {
  options_.blend = blend;
  options_.filter = filter;
  direct_ = blend == BlendFunc::over() && filter == Filter::Bilinear;
}

void QuadBatch::draw(const Affine& transform, std::uint8_t opacity, Color3 tint) {
  if (picture_.empty() || opacity == 0) return;
  if (target_.record) {
    options_.transform = transform;
    const PixelRect box = drawBounds(target_, picture_.width(), picture_.height(), options_);
    if (!box.empty()) target_.record->addVolatile(box);
    return;
  }
  if (!direct_) {
    options_.transform = transform;
    options_.opacity = opacity;
    options_.tint = tint;
    drawPicture(target_, picture_, options_);
    return;
  }
  if (outline_ && outline_->clear) return;
  const Map place = texelToTarget(transform, false, false, picture_.width(), picture_.height());
  const DrawGeometry g = planDraw(target_, picture_.width(), picture_.height(), place);
  if (g.kind == DrawGeometry::Kind::Nothing) return;
  if (target_.clip) {
    spans_ = clippedSpans(target_, g);
  } else {
    coveredSpans(g, spans_);
  }
  // The alpha walk leaves out the clear ends of an unturned draw's rows by itself, and
  // skips a turned draw's clear steps for less than cutting its rows costs.
  if (outline_ && !alpha_) keepInsideOutline(g.pixelToTexel);
  if (alpha_) {
    drawAlphaQuadOver(target_.pixels, *alpha_, g, spans_, opacity, tint);
  } else {
    drawRotatedBilinearOver(target_.pixels, picture_, g, spans_, opacity, tint);
  }
}

// Along a row the texel point is linear in the pixel centre X = x + 0.5, so each
// side bounds X from one end, linearly in the row's centre Y. A span's pixels walk
// their texels from its first pixel by whole steps, so a shortened span samples its
// pixels as the whole one did. The outline's margin of a whole texel dwarfs any
// rounding of the bounds.
void QuadBatch::keepInsideOutline(const Map& p) {
  // Per side: X <= (or >=) atOrigin + perRow * Y, solved once a draw. A side facing right
  // bounds a span's right end, one facing left its left end, and one along the rows keeps
  // a whole row or none.
  struct Bound {
    double atOrigin, perRow;
    double at(double y) const { return atOrigin + perRow * y; }
  };
  struct Sides {
    std::array<Bound, 8> bounds;  // only the first count are set
    std::size_t count = 0;
    void add(const Bound& b) {
      if (count < bounds.size()) bounds[count++] = b;
    }
  } right, left, along;
  for (const PictureOutline::Side& s : outline_->sides) {
    const double perX = s.nu * p.a + s.nv * p.b, perRow = s.nu * p.c + s.nv * p.d;
    const double room = s.limit - s.nu * p.tx - s.nv * p.ty;
    if (std::abs(perX) < 1e-12) {
      along.add({room, -perRow});  // the row is kept while room - perRow * Y >= 0
    } else {
      (perX > 0 ? right : left).add({room / perX, -perRow / perX});
    }
  }
  std::size_t kept = 0;
  for (const Span& span : spans_) {
    const double cy = span.y + 0.5;
    double lo = span.x0 + 0.5, hi = span.x1 - 0.5;
    for (std::size_t i = 0; i < right.count; ++i) hi = std::min(hi, right.bounds[i].at(cy));
    for (std::size_t i = 0; i < left.count; ++i) lo = std::max(lo, left.bounds[i].at(cy));
    bool outside = false;
    for (std::size_t i = 0; i < along.count; ++i) outside |= along.bounds[i].at(cy) < 0;
    if (outside || !(hi >= lo)) continue;
    // Centres from lo to hi, both past 0.5 here: x from ceil(lo - 0.5) to floor(hi - 0.5).
    const double first = lo - 0.5;
    const int whole = static_cast<int>(first);
    const int x0 = whole + (whole < first);
    const int x1 = static_cast<int>(hi - 0.5) + 1;
    if (x1 > x0) spans_[kept++] = {span.y, x0, x1};
  }
  spans_.resize(kept);
}

}  // namespace engine
