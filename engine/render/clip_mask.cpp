/*
 * Turns rectangles, or pixels whose alpha passes a limit, into sets of target pixels held as
 * pixman regions, then combines, measures and queries them. fromStencil draws into a scratch
 * bitmap and hands that to fromAlpha, so the stencil's transform is applied by the ordinary
 * drawing code. Set operations return a new mask and leave their operands alone, which lets
 * fingerprint keep its result in the region. Boxes are half-open: x2 and y2 lie one past the last
 * pixel.
 */
#include "engine/render/clip_mask.h"

#include <vector>

#include "engine/render/clip_mask_region.h"

namespace engine {

ClipMask::ClipMask() : region_(std::make_unique<Region>()) {}
ClipMask::~ClipMask() = default;
// Moving leaves the source without a region, so it must be assigned again before its other methods
// are used.
ClipMask::ClipMask(ClipMask&&) noexcept = default;
ClipMask& ClipMask::operator=(ClipMask&&) noexcept = default;

ClipMask ClipMask::fromAlpha(BitmapView coverage, int x, int y, std::uint32_t alphaAbove) {
  std::vector<pixman_box32_t> boxes;
  for (int row = 0; row < coverage.height(); ++row) {
    const Pixel* pixels = coverage.row(row);
    for (int col = 0; col < coverage.width();) {
      if (alphaOf(pixels[col]) <= alphaAbove) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < coverage.width() && alphaOf(pixels[col]) > alphaAbove) ++col;
      // One box per run in a row: alphas 0, 200, 200, 0 with alphaAbove 100 and x 10 give start 1
      // and col 3, so x1 is 11 and x2 is 13.
      boxes.push_back({x + start, y + row, x + col, y + row + 1});
    }
  }
  ClipMask mask;
  // The init call overwrites the region without releasing it, so what the constructor set up is
  // finished first.
  pixman_region32_fini(&mask.region_->pixels);
  pixman_region32_init_rects(&mask.region_->pixels, boxes.data(), static_cast<int>(boxes.size()));
  return mask;
}

ClipMask ClipMask::fromStencil(const Target& target, BitmapView stencil,
                               const DrawOptions& options, float threshold) {
  const int w = options.region.empty() ? stencil.width() : options.region.width;
  const int h = options.region.empty() ? stencil.height() : options.region.height;
  // The clip is left out while measuring and drawing, and applied once at the end.
  Target whole{target.pixels, target.rows, nullptr};
  const PixelRect box = drawBounds(whole, w, h, options);
  if (box.empty()) return {};
  // Draw the stencil alone into a scratch picture covering just its box,
  // with the same pixel grid as the target.
  Bitmap scratch(box.width, box.height);
  DrawOptions local = options;
  // One and Zero replace what is there, so the scratch alpha is that of the drawn stencil,
  // whatever blend the caller chose.
  local.blend = {BlendFactor::One, BlendFactor::Zero};
  // Moves the box's lower edge to y 0, with y up. For a top-first target 100 high and a box at row
  // 10, 20 high, that edge is at y 70 and the shift is 10 + 20 - 100 = -70.
  const float shiftY = target.rows == RowOrder::TopFirst
                           ? static_cast<float>(box.y + box.height - target.pixels.height())
                           : static_cast<float>(-box.y);
  local.transform = Affine::translation(static_cast<float>(-box.x), shiftY) * options.transform;
  const Target scratchTarget{scratch.mutView(), target.rows, nullptr};
  drawPicture(scratchTarget, stencil, local);
  const float clamped = threshold < 0 ? 0 : threshold > 1 ? 1 : threshold;
  // The limit is exclusive and truncated: 0.5 gives 127, so alpha 128 and up is kept; 0 keeps any
  // nonzero alpha, and 1 keeps nothing.
  ClipMask mask = fromAlpha(scratch.view(), box.x, box.y,
                            static_cast<std::uint32_t>(clamped * 255.0f));
  return target.clip ? mask.intersected(*target.clip) : std::move(mask);
}

ClipMask ClipMask::fromRect(const PixelRect& box) {
  ClipMask mask;
  // Must come before the unsigned casts below, which would turn a width of -1 into a huge one.
  if (box.empty()) return mask;
  pixman_region32_fini(&mask.region_->pixels);
  pixman_region32_init_rect(&mask.region_->pixels, box.x, box.y, static_cast<unsigned>(box.width),
                            static_cast<unsigned>(box.height));
  return mask;
}

ClipMask ClipMask::fromRects(const std::vector<PixelRect>& boxes) {
  std::vector<pixman_box32_t> corners;
  corners.reserve(boxes.size());
  for (const PixelRect& b : boxes) {
    if (!b.empty()) corners.push_back({b.x, b.y, b.x + b.width, b.y + b.height});
  }
  ClipMask mask;
  pixman_region32_fini(&mask.region_->pixels);
  pixman_region32_init_rects(&mask.region_->pixels, corners.data(), static_cast<int>(corners.size()));
  return mask;
}

ClipMask ClipMask::complementWithin(const PixelRect& box) const {
  ClipMask outside = fromRect(box);
  pixman_region32_subtract(&outside.region_->pixels, &outside.region_->pixels, &region_->pixels);
  return outside;
}

ClipMask ClipMask::intersected(const ClipMask& other) const {
  ClipMask both;
  pixman_region32_intersect(&both.region_->pixels, &region_->pixels, &other.region_->pixels);
  return both;
}

ClipMask ClipMask::united(const ClipMask& other) const {
  ClipMask either;
  pixman_region32_union(&either.region_->pixels, &region_->pixels, &other.region_->pixels);
  return either;
}

std::int64_t ClipMask::area() const {
  std::int64_t pixels = 0;
  for (int i = 0; i < rectangleCount(); ++i) {
    const PixelRect r = rectangle(i);
    // Widened before multiplying to avoid int overflow; the region's rectangles do not overlap, so
    // no pixel counts twice.
    pixels += std::int64_t{r.width} * r.height;
  }
  return pixels;
}

bool ClipMask::contains(int x, int y) const {
  return pixman_region32_contains_point(&region_->pixels, x, y, nullptr);
}

bool ClipMask::meets(const PixelRect& box) const {
  if (box.empty()) return false;
  pixman_box32_t b{box.x, box.y, box.x + box.width, box.y + box.height};
  // A partial overlap counts as meeting, not just full containment.
  return pixman_region32_contains_rectangle(&region_->pixels, &b) != PIXMAN_REGION_OUT;
}

bool ClipMask::isEmpty() const { return !pixman_region32_not_empty(&region_->pixels); }

PixelRect ClipMask::extents() const {
  const pixman_box32_t* e = pixman_region32_extents(&region_->pixels);
  return {e->x1, e->y1, e->x2 - e->x1, e->y2 - e->y1};
}

int ClipMask::rectangleCount() const {
  int count = 0;
  pixman_region32_rectangles(&region_->pixels, &count);
  return count;
}

PixelRect ClipMask::rectangle(int i) const {
  int count = 0;
  // The index is not checked: i must be at least 0 and below rectangleCount().
  const pixman_box32_t& b = pixman_region32_rectangles(&region_->pixels, &count)[i];
  return {b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1};
}

// FNV-1a over the region's rectangles, which pixman keeps banded and coalesced,
// so the same pixels give the same rectangles in the same order.
std::uint64_t ClipMask::fingerprint() const {
  if (region_->fingerprint != 0) return region_->fingerprint;
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](std::int32_t v) {
    hash ^= static_cast<std::uint32_t>(v);
    hash *= 1099511628211ull;
  };
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&region_->pixels, &count);
  for (int i = 0; i < count; ++i) {
    mix(boxes[i].x1), mix(boxes[i].y1), mix(boxes[i].x2), mix(boxes[i].y2);
  }
  // Zero marks a fingerprint not yet computed, so a hash of 0 is stored as 1.
  region_->fingerprint = hash == 0 ? 1 : hash;
  return region_->fingerprint;
}

}  // namespace engine
