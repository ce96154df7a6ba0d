/*
 * Makes the pixel buffers and cuts or fills views of them. A view's sub-rectangle shares its
 * parent's memory, while clone copies the pixels.
 */
#include "engine/render/bitmap.h"

#include <algorithm>

namespace engine {

BitmapView BitmapView::sub(const PixelRect& rect) const {
  const PixelRect r = intersect(rect, {0, 0, width_, height_});
  if (r.empty()) return {};
  // The parent's stride stays, since the next row is still a full parent row away; the opaque hint
  // holds for a part as well.
  return BitmapView(row(r.y) + r.x, r.width, r.height, stride_, opaque_);
}

void BitmapMutView::fill(Pixel value) const {
  // Row by row, because a sub-view's stride can exceed its width and one long fill would overwrite
  // its neighbours.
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
  // all_of is true for no pixels, hence the separate empty test.
  opaque_ = !empty() && std::all_of(pixels_.begin(), pixels_.end(),
                                    [](Pixel p) { return alphaOf(p) == 255; });
}

}  // namespace engine
