#pragma once
// Pixel buffers: an owning Bitmap and two borrowed views.
//
// Format: premultiplied 0xAARRGGBB words, rows top first, stride a whole
// number of pixels. That is pixman's a8r8g8b8, the format its SIMD fast paths
// are written for. Measured here (pixman 0.42, one core, 120 x 120 sprite):
// OVER 1.4 ns/px in a8r8g8b8 against 2.1 in the byte order PNG uses
// (a8b8g8r8), OVER with an opacity 1.8 against 2.7, rotated bilinear 19
// against 52. PNG's RGBA byte order costs nothing extra on load and save:
// each pixel is touched anyway to premultiply or unpremultiply it, and the
// red/blue swap rides along in the same pass.
//
// Ownership: a Bitmap owns its pixels; BitmapView (read) and BitmapMutView
// (write) borrow them and must not outlive the Bitmap, nor be kept across a
// call that resizes or replaces it.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/pixel.h"

namespace engine {

/// A rectangle of whole pixels, rows counted from the top.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Inline: the damage of a frame of 300 particles is hundreds of boxes, each weighed
// against every other it may merge with.

/// Intersection of two pixel rectangles (empty when they do not meet).
inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}
/// The smallest rectangle holding both (the other one when either is empty).
inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Which stored row is the picture's top: frames and loaded pictures keep the
/// top row first; off-screen canvases keep the bottom row first.
enum class RowOrder { TopFirst, BottomFirst };

/// Read-only borrowed pixels.
class BitmapView {
 public:
  BitmapView() = default;
  BitmapView(const Pixel* data, int width, int height, int stride, bool opaque = false)
      : data_(data), width_(width), height_(height), stride_(stride), opaque_(opaque) {}

  int width() const { return width_; }
  int height() const { return height_; }
  /// Distance between rows, in pixels.
  int stride() const { return stride_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  const Pixel* data() const { return data_; }
  const Pixel* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  Pixel at(int x, int y) const { return row(y)[x]; }
  /// True when every pixel is known to be opaque (see Bitmap::isOpaque).
  bool isOpaque() const { return opaque_; }
  /// The part of this view inside `rect` (clipped to the view).
  BitmapView sub(const PixelRect& rect) const;

 private:
  const Pixel* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  bool opaque_ = false;
};

/// Writable borrowed pixels.
class BitmapMutView {
 public:
  BitmapMutView() = default;
  BitmapMutView(Pixel* data, int width, int height, int stride)
      : data_(data), width_(width), height_(height), stride_(stride) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  Pixel* data() const { return data_; }
  Pixel* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  Pixel& at(int x, int y) const { return row(y)[x]; }
  /// Sets every pixel to `value`.
  void fill(Pixel value) const;
  BitmapMutView sub(const PixelRect& rect) const;
  operator BitmapView() const { return BitmapView(data_, width_, height_, stride_); }

 private:
  Pixel* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

/// An owned picture; 0 x 0 when empty. Movable; copy with clone().
class Bitmap {
 public:
  /// Largest side a bitmap may have; larger requests give an empty bitmap.
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  /// A transparent width x height picture (empty if a side is <= 0 or too large).
  Bitmap(int width, int height);
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  /// A deep copy.
  Bitmap clone() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  BitmapView view() const { return BitmapView(pixels_.data(), width_, height_, width_, opaque_); }
  /// Writable view; clears the opaque hint, since the caller may add transparency.
  BitmapMutView mutView();
  Pixel at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  /// True only when every pixel is known to have alpha 255 (set by
  /// detectOpaque, cleared by any write access); lets opaque blits copy.
  bool isOpaque() const { return opaque_; }
  /// Scans the pixels and records whether all are opaque.
  void detectOpaque();

 private:
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  std::vector<Pixel> pixels_;
};

}  // namespace engine
