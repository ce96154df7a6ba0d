#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/clip_mask.h"
#include "engine/render/draw_geometry.h"
#include "engine/render/measured_draw.h"
#include "engine/render/picture_changes.h"

namespace engine {
namespace {

// Entries a removal or an insertion may span and still be matched past.
constexpr std::size_t kLookAhead = 8;
// Pixels a merge may add for the rectangle it saves: drawing a few more pixels
// costs less than splitting every draw over one more rectangle.
constexpr std::int64_t kMergeSlack = 64 * 64;

std::array<float, 6> entriesOf(const Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

std::int64_t areaOf(const PixelRect& r) {
  return r.empty() ? 0 : static_cast<std::int64_t>(r.width) * r.height;
}

// Pixels the union of two rectangles holds beyond the two.
std::int64_t mergeCost(const PixelRect& a, const PixelRect& b) {
  return areaOf(unite(a, b)) - areaOf(a) - areaOf(b);
}

std::uint64_t clipOf(const Target& target) { return target.clip ? target.clip->fingerprint() : 0; }

bool sameDraw(const DrawList::Entry& a, const DrawList::Entry& b) {
  return !a.isVolatile && !b.isVolatile && a.box == b.box && a.key == b.key;
}

// The target pixels that sample a box of texels: a bilinear sample reads the texels
// around it, so one texel more on each side, and a pixel more for rounding.
PixelRect pixelsSampling(const PixelRect& texels, const Map& texelToPixel) {
  const double u0 = texels.x - 1.0, u1 = texels.x + texels.width + 1.0;
  const double v0 = texels.y - 1.0, v1 = texels.y + texels.height + 1.0;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const double u : {u0, u1}) {
    for (const double v : {v0, v1}) {
      const double x = texelToPixel.applyX(u, v), y = texelToPixel.applyY(u, v);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  // Clamped before converting, so a huge map cannot overflow an int.
  const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  const int left = whole(std::floor(x0)) - 1, top = whole(std::floor(y0)) - 1;
  return {left, top, whole(std::ceil(x1)) + 1 - left, whole(std::ceil(y1)) + 1 - top};
}

// When `now` is `was` drawn again with only its picture changed, and the picture noted
// where: the pixels that may differ (none when nothing did). Otherwise nullopt.
std::optional<PixelRect> changedPart(const DrawList::Entry& was, const DrawList::Entry& now) {
  if (was.isVolatile || now.isVolatile || !now.changes || was.box != now.box) return std::nullopt;
  DrawKey restamped = was.key;
  restamped.stamp = now.key.stamp;
  if (!(restamped == now.key)) return std::nullopt;
  const std::optional<PixelRect> texels = now.changes->between(was.key.stamp, now.key.stamp);
  if (!texels) return std::nullopt;
  if (texels->empty()) return PixelRect{};
  return intersect(now.box, pixelsSampling(*texels, now.texelToPixel));
}

// The stored pixels an unturned draw of a picture's opaque core sets whatever lies under
// them: those whose bilinear samples read core texels alone (a sample at u reads the
// texels at u - 1/2 and u + 1/2), less a pixel on each side for the samplers' rounding.
PixelRect opaqueCoreOf(const Target& target, BitmapView picture, const DrawOptions& options) {
  const Coverage* coverage = options.coverage;
  if (!coverage || coverage->opaqueCore.empty() || target.clip || !options.region.empty() ||
      options.opacity != 255 || !(options.blend == BlendFunc::over())) {
    return {};
  }
  const Map place = texelToTarget(options.transform, options.flipX, options.flipY, picture.width(),
                                  picture.height());
  const DrawGeometry g = planDraw(target, picture.width(), picture.height(), place);
  if (g.kind != DrawGeometry::Kind::Offset && g.kind != DrawGeometry::Kind::AxisAligned) return {};
  const PixelRect& core = coverage->opaqueCore;
  const Map texelToPixel = g.pixelToTexel.inverted();
  const double u0 = core.x + 0.5, u1 = core.x + core.width - 0.5;
  const double v0 = core.y + 0.5, v1 = core.y + core.height - 0.5;
  const double xa = texelToPixel.applyX(u0, v0), xb = texelToPixel.applyX(u1, v1);
  const double ya = texelToPixel.applyY(u0, v0), yb = texelToPixel.applyY(u1, v1);
  // Pixel centres at +1/2: the first and last pixels wholly inside, then one in.
  const auto first = [](double from) { return static_cast<int>(std::ceil(std::clamp(from - 0.5, -1e9, 1e9))) + 1; };
  const auto last = [](double to) { return static_cast<int>(std::floor(std::clamp(to - 0.5, -1e9, 1e9))) - 1; };
  const int x0 = first(std::min(xa, xb)), x1 = last(std::max(xa, xb));
  const int y0 = first(std::min(ya, yb)), y1 = last(std::max(ya, yb));
  if (x1 < x0 || y1 < y0) return {};
  return intersect({x0, y0, x1 - x0 + 1, y1 - y0 + 1}, g.bounds);
}

}  // namespace

void DrawList::addPicture(const Target& target, BitmapView picture, const DrawOptions& options) {
  const bool bounded = leavesUncoveredPixels(options.blend);
  if (picture.empty() || (bounded && options.opacity == 0)) return;
  const Coverage* coverage = options.region.empty() && bounded ? options.coverage : nullptr;
  if (coverage && coverage->visible.empty()) return;
  // A measured draw touches only its visible texels' box (a cut-out's transparent sheet
  // around them changes nothing).
  const DrawOptions drawn = coverage && !coverage->flat
                                ? visiblePartOf(*coverage, picture.width(), picture.height(), options)
                                : options;
  const PixelRect box = drawBounds(target, picture.width(), picture.height(), drawn);
  if (box.empty()) return;
  DrawKey key;
  key.stamp = options.stamp;
  key.clip = clipOf(target);
  key.transform = entriesOf(options.transform);
  key.region = options.region;
  key.width = static_cast<float>(picture.width());
  key.height = static_cast<float>(picture.height());
  key.blend = options.blend;
  key.tint = options.tint;
  key.opacity = options.opacity;
  key.filter = options.filter;
  key.flipX = options.flipX;
  key.flipY = options.flipY;
  key.measured = options.coverage != nullptr;
  Entry entry{box, key, options.stamp == 0, nullptr, {}, opaqueCoreOf(target, picture, options)};
  if (options.changes && !coverage && options.region.empty()) {
    const Map place = texelToTarget(options.transform, options.flipX, options.flipY,
                                    picture.width(), picture.height());
    entry.changes = options.changes;
    entry.texelToPixel = planDraw(target, picture.width(), picture.height(), place).pixelToTexel.inverted();
  }
  entries_.push_back(entry);
}

void DrawList::addFill(const Target& target, Size size, const Affine& transform, Pixel pixel,
                       BlendFunc blend) {
  if (leavesUncoveredPixels(blend) && pixel == 0) return;
  const Map place = texelToTarget(transform, false, false, size.width, size.height);
  const DrawGeometry g = planDraw(target, size.width, size.height, place);
  if (g.kind == DrawGeometry::Kind::Nothing || g.bounds.empty()) return;
  DrawKey key;
  key.clip = clipOf(target);
  key.transform = entriesOf(transform);
  key.width = size.width;
  key.height = size.height;
  key.colour = pixel;
  key.blend = blend;
  entries_.push_back({g.bounds, key, false, nullptr, {}, {}});
}

void DrawList::addVolatile(const PixelRect& box) {
  if (!box.empty()) entries_.push_back({box, DrawKey{}, true, nullptr, {}, {}});
}

PixelRect DrawList::extents() const {
  PixelRect all;
  for (const Entry& e : entries_) all = unite(all, e.box);
  return all;
}

bool DrawList::drawsAsSameAs(const DrawList& other) const {
  return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                    sameDraw);
}

bool DrawnAlready::holdsPicture(const Target& target, BitmapView picture, const DrawOptions& options) {
  if (left_ == 0) return false;
  probe_.addPicture(target, picture, options);
  return holdsProbed();
}

bool DrawnAlready::holdsFill(const Target& target, Size size, const Affine& transform, Pixel pixel,
                             BlendFunc blend) {
  if (left_ == 0) return false;
  probe_.addFill(target, size, transform, pixel, blend);
  return holdsProbed();
}

bool DrawnAlready::holdsProbed() {
  if (!probe_.entries().empty()) --left_;
  probe_.clear();
  return true;
}

bool onlyAddsDraws(const DrawList& before, const DrawList& after) {
  const std::vector<DrawList::Entry>& a = before.entries();
  const std::vector<DrawList::Entry>& b = after.entries();
  return a.size() < b.size() && std::equal(a.begin(), a.end(), b.begin(), sameDraw);
}

bool DrawList::hasVolatileFrom(std::size_t first) const {
  return std::any_of(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(first, entries_.size())),
                     entries_.end(), [](const Entry& e) { return e.isVolatile; });
}

void DrawList::assignFirst(const DrawList& list, std::size_t count) {
  const std::size_t kept = std::min(count, list.entries_.size());
  entries_.assign(list.entries_.begin(), list.entries_.begin() + static_cast<std::ptrdiff_t>(kept));
}

void Damage::add(PixelRect box) {
  if (box.empty()) return;
  // Fold in every rectangle the box merges with cheaply; a grown box may reach more.
  for (std::size_t k = 0; k < rects_.size();) {
    if (mergeCost(rects_[k], box) > kMergeSlack) {
      ++k;
      continue;
    }
    box = unite(box, rects_[k]);
    rects_[k] = rects_.back();
    rects_.pop_back();
    k = 0;
  }
  rects_.push_back(box);
  if (rects_.size() > kMostRects) mergeCheapestPair();
}

void Damage::mergeCheapestPair() {
  // Every pair is weighed (a burst's hundreds of boxes each weigh a full set): each
  // rectangle's own area is worked out once.
  std::array<std::int64_t, kMostRects + 1> areas{};
  for (std::size_t i = 0; i < rects_.size(); ++i) areas[i] = areaOf(rects_[i]);
  std::size_t first = 0, second = 1;
  std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    for (std::size_t j = i + 1; j < rects_.size(); ++j) {
      const std::int64_t cost = areaOf(unite(rects_[i], rects_[j])) - areas[i] - areas[j];
      if (cost < cheapest) cheapest = cost, first = i, second = j;
    }
  }
  const PixelRect merged = unite(rects_[first], rects_[second]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
  add(merged);
}

std::int64_t Damage::area() const {
  std::int64_t pixels = 0;
  for (const PixelRect& r : rects_) pixels += areaOf(r);
  return pixels;
}

void addDifferences(const DrawList& before, const DrawList& after, Damage& damage) {
  const std::vector<DrawList::Entry>& a = before.entries();
  const std::vector<DrawList::Entry>& b = after.entries();
  const auto same = [&](std::size_t i, std::size_t j) { return sameDraw(a[i], b[j]); };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    if (const std::optional<PixelRect> part = changedPart(a[i], b[j])) {
      damage.add(*part);
      ++i, ++j;
      continue;
    }
    // The nearest resumption: entries of `before` removed, or entries of `after` added.
    std::size_t removed = 0, added = 0;
    for (std::size_t d = 1; d <= kLookAhead && removed + added == 0; ++d) {
      if (i + d < a.size() && same(i + d, j)) {
        removed = d;
      } else if (j + d < b.size() && same(i, j + d)) {
        added = d;
      }
    }
    if (removed + added == 0) removed = added = 1;  // one draw changed into another
    for (; removed > 0; --removed) damage.add(a[i++].box);
    for (; added > 0; --added) damage.add(b[j++].box);
  }
  for (; i < a.size(); ++i) damage.add(a[i].box);
  for (; j < b.size(); ++j) damage.add(b[j].box);
}

}  // namespace engine
