#pragma once
// A picture shared by the nodes that show it.
//
// Sprites made from the same file share one Picture through the texture
// cache; a canvas shares its target the same way, so a sprite of a canvas's
// picture shows whatever is drawn into the canvas later. The sampling filter
// belongs to the picture, so every sprite showing it samples alike.

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/coverage.h"
#include "engine/render/filter.h"
#include "engine/render/picture_changes.h"

namespace engine {

/// A number no other set of pixels made in this process gets: given to pixels that will
/// never change, it stands for them (a draw of them equals an earlier one of the same stamp).
inline std::uint64_t newPictureStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

struct Picture {
  Picture() = default;
  explicit Picture(Bitmap pixels, Filter sampling = Filter::Bilinear)
      : bitmap(std::move(pixels)), filter(sampling) {}

  Bitmap bitmap;
  Filter filter = Filter::Bilinear;
  /// When the file could not be read: the size the asset index gives it, so that the
  /// picture still takes its place (and a button still answers) while nothing is drawn.
  Size standIn{};

  /// What of the bitmap shows, for a picture whose pixels never change after it is
  /// made (a loaded file); null for one drawn into later (a canvas).
  std::shared_ptr<const Coverage> coverage;
  /// Names the pixels as they are now (newPictureStamp()): set with the coverage for a
  /// picture that never changes, anew at every change for one drawn into (a canvas); 0
  /// when unknown, and a draw of it then equals no other.
  std::uint64_t stamp = 0;
  /// For a picture drawn into: where its last changes lay, stamp to stamp.
  PictureChanges changes;

  /// Measures the bitmap as it is now and keeps the result; call once the pixels are final.
  void measure() {
    coverage = std::make_shared<const Coverage>(measureCoverage(bitmap.view()));
    stamp = newPictureStamp();
  }
};

/// The size a picture takes: its bitmap's, or its stand-in size when it has no pixels.
inline Size pictureSize(const Picture& picture) {
  if (picture.bitmap.empty()) return picture.standIn;
  return {static_cast<float>(picture.bitmap.width()), static_cast<float>(picture.bitmap.height())};
}

/// Shared ownership: a picture lives while a node or the cache still holds it.
using PictureRef = std::shared_ptr<Picture>;

}  // namespace engine
