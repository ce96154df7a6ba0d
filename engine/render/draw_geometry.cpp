#include "engine/render/draw_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/clip_mask.h"

namespace engine {

Map Map::inverted() const {
  const double det = determinant();
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {

std::int64_t toFixed(double v) { return static_cast<std::int64_t>(v * 65536.0); }

}  // namespace

FixedMap::FixedMap(const Map& m)
    : a_(toFixed(m.a)), b_(toFixed(m.b)), c_(toFixed(m.c)), d_(toFixed(m.d)), tx_(toFixed(m.tx)),
      ty_(toFixed(m.ty)) {}

namespace {

constexpr double kSnap = 1.0 / 1024;

bool near(double value, double target) { return std::abs(value - target) < kSnap; }
bool nearInteger(double value) { return near(value, std::round(value)); }

// Target space (y up) to stored target pixels.
Map targetToPixels(const Target& target) {
  if (target.rows == RowOrder::BottomFirst) return {};
  return {1, 0, 0, -1, 0, static_cast<double>(target.pixels.height())};
}

PixelRect clipTo(const Target& target, PixelRect box) {
  box = intersect(box, {0, 0, target.pixels.width(), target.pixels.height()});
  if (!target.clip) return box;
  // A clip of rectangles far apart (the parts of a frame drawn again) may miss a box
  // inside its extents: such a draw changes nothing.
  if (box.empty() || !target.clip->meets(box)) return {};
  return intersect(box, target.clip->extents());
}

}  // namespace

Map texelToTarget(const Affine& transform, bool flipX, bool flipY, double w, double h) {
  // Texels run rows down from the region's top-left; picture space is y up
  // from its bottom-left, mirrored by the flips.
  const Map texelToPicture{flipX ? -1.0 : 1.0, 0, 0, flipY ? 1.0 : -1.0, flipX ? w : 0.0,
                           flipY ? 0.0 : h};
  return Map::from(transform) * texelToPicture;
}

DrawGeometry planDraw(const Target& target, double width, double height,
                      const Map& texelToTargetMap) {
  DrawGeometry g;
  g.width = width;
  g.height = height;
  const Map texelToPixel = targetToPixels(target) * texelToTargetMap;
  if (width <= 0 || height <= 0 || target.pixels.empty() ||
      !(std::abs(texelToPixel.determinant()) > 1e-9)) {
    return g;
  }
  g.pixelToTexel = texelToPixel.inverted();
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const double u : {0.0, width}) {
    for (const double v : {0.0, height}) {
      const double x = texelToPixel.applyX(u, v), y = texelToPixel.applyY(u, v);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (!(x1 - x0 < 1e7 && y1 - y0 < 1e7)) return g;
  const auto lo = [](double v) { return static_cast<int>(std::floor(std::max(v, -1e7) + kSnap)); };
  const auto hi = [](double v) { return static_cast<int>(std::ceil(std::min(v, 1e7) - kSnap)); };
  g.bounds = clipTo(target, {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)});
  if (g.bounds.empty()) return g;

  const Map& p = g.pixelToTexel;
  const bool rowsReversed = near(p.d, -1);
  if (near(p.a, 1) && (near(p.d, 1) || rowsReversed) && near(p.b, 0) && near(p.c, 0) &&
      nearInteger(p.tx) && nearInteger(p.ty) && nearInteger(width) && nearInteger(height)) {
    g.kind = DrawGeometry::Kind::Offset;
    g.rowsReversed = rowsReversed;
    g.offsetX = static_cast<int>(std::round(p.tx));
    // Reversed, pixel row y samples texel row ty - 1 - y, which is row
    // y + height - ty of the region read bottom row first.
    g.offsetY = rowsReversed ? static_cast<int>(std::round(height - p.ty))
                             : static_cast<int>(std::round(p.ty));
    const PixelRect exact{-g.offsetX, -g.offsetY, static_cast<int>(std::round(width)),
                          static_cast<int>(std::round(height))};
    g.bounds = intersect(g.bounds, exact);
    if (g.bounds.empty()) g.kind = DrawGeometry::Kind::Nothing;
  } else if (near(p.b, 0) && near(p.c, 0)) {
    g.kind = DrawGeometry::Kind::AxisAligned;
  } else {
    g.kind = DrawGeometry::Kind::Rotated;
  }
  return g;
}

namespace {

// Narrows [lo, hi) of pixel-centre x on row cy to where k x + s cy + t lies in
// [0, size). Unless k is about zero, each end is a line in cy (x = start + slope cy),
// so that a row costs two multiply-adds where solving for its ends took two divisions.
class RowEdges {
 public:
  RowEdges(double k, double s, double t, double size)
      : s_(s), t_(t), size_(size), sloped_(!(std::abs(k) < 1e-12)) {
    if (!sloped_) return;
    loStart_ = ((k > 0 ? 0 : size) - t) / k;
    hiStart_ = ((k > 0 ? size : 0) - t) / k;
    slope_ = -s / k;
  }
  void narrow(double cy, double& lo, double& hi) const {
    if (sloped_) {
      lo = std::max(lo, loStart_ + slope_ * cy);
      hi = std::min(hi, hiStart_ + slope_ * cy);
      return;
    }
    const double base = s_ * cy + t_;
    if (base < 0 || base >= size_) hi = lo;
  }

 private:
  double s_, t_, size_;
  bool sloped_;
  double loStart_ = 0, hiStart_ = 0, slope_ = 0;
};

// ceil(v) as an int, v first clamped into [lo, hi] (NaN to lo). SSE2 has no rounding
// instruction, and std::ceil's long stand-in at both ends of every row of every draw is a
// fair part of what a small draw costs.
int ceilWithin(double v, int lo, int hi) {
  const double t = v > lo ? (v < hi ? v : hi) : lo;
  const int whole = static_cast<int>(t);
  return whole + (whole < t);
}

}  // namespace

void coveredSpans(const DrawGeometry& g, std::vector<Span>& spans) {
  spans.clear();
  const Map& p = g.pixelToTexel;
  const PixelRect& r = g.bounds;
  // Rows of a draw whose columns do not move with the row share their range across.
  const RowEdges across(p.a, p.c, p.tx, g.width);
  double shareLo = r.x + 0.5, shareHi = r.x + r.width + 0.5;
  if (p.c == 0) across.narrow(0, shareLo, shareHi);
  if (p.c == 0 && std::abs(p.b) < 1e-12) {
    // Upright (a bubble, a spark): every row the picture reaches has the same columns.
    const int x0 = ceilWithin(shareLo - 0.5, r.x, r.x + r.width + 1);
    const int x1 = ceilWithin(shareHi - 0.5, r.x - 1, r.x + r.width);
    if (x1 <= x0) return;
    for (int y = r.y; y < r.y + r.height; ++y) {
      const double v = p.d * (y + 0.5) + p.ty;
      if (!(v < 0 || v >= g.height)) spans.push_back({y, x0, x1});
    }
    return;
  }
  const RowEdges down(p.b, p.d, p.ty, g.height);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const double cy = y + 0.5;
    double lo = shareLo, hi = shareHi;
    if (p.c != 0) across.narrow(cy, lo, hi);
    down.narrow(cy, lo, hi);
    // Centres x + 0.5 in [lo, hi): x from ceil(lo - 0.5) to ceil(hi - 0.5), within the
    // bounds (an end clamped one past them still leaves the row empty).
    const int x0 = ceilWithin(lo - 0.5, r.x, r.x + r.width + 1);
    const int x1 = ceilWithin(hi - 0.5, r.x - 1, r.x + r.width);
    if (x1 > x0) spans.push_back({y, x0, x1});
  }
}

}  // namespace engine
