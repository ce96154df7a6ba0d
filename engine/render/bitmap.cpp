#include "engine/render/bitmap.h"

#include <algorithm>

namespace engine {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

BitmapView BitmapView::sub(const PixelRect& rect) const {
  const PixelRect r = intersect(rect, {0, 0, width_, height_});
  if (r.empty()) return {};
  return BitmapView(row(r.y) + r.x, r.width, r.height, stride_, opaque_);
}

void BitmapMutView::fill(Pixel value) const {
  for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, value);
}

BitmapMutView BitmapMutView::sub(const PixelRect& rect) const {
  const PixelRect r = intersect(rect, {0, 0, width_, height_});
  if (r.empty()) return {};
  return BitmapMutView(row(r.y) + r.x, r.width, r.height, stride_);
}

Bitmap::Bitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

Bitmap Bitmap::clone() const {
  Bitmap copy;
  copy.width_ = width_;
  copy.height_ = height_;
  copy.opaque_ = opaque_;
  copy.pixels_ = pixels_;
  return copy;
}

BitmapMutView Bitmap::mutView() {
  opaque_ = false;
  return BitmapMutView(pixels_.data(), width_, height_, width_);
}

void Bitmap::detectOpaque() {
  opaque_ = !empty() && std::all_of(pixels_.begin(), pixels_.end(),
                                    [](Pixel p) { return alphaOf(p) == 255; });
}

}  // namespace engine
