#pragma once
// A picture shared by the nodes that show it.
//
// Sprites made from the same file share one Picture through the texture
// cache; a canvas shares its target the same way, so a sprite of a canvas's
// picture shows whatever is drawn into the canvas later. The sampling filter
// belongs to the picture, so every sprite showing it samples alike.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/filter.h"

namespace engine {

struct Picture {
  Bitmap bitmap;
  Filter filter = Filter::Bilinear;
  /// When the file could not be read: the size the asset index gives it, so that the
  /// picture still takes its place (and a button still answers) while nothing is drawn.
  Size standIn{};
};

/// The size a picture takes: its bitmap's, or its stand-in size when it has no pixels.
inline Size pictureSize(const Picture& picture) {
  if (picture.bitmap.empty()) return picture.standIn;
  return {static_cast<float>(picture.bitmap.width()), static_cast<float>(picture.bitmap.height())};
}

/// Shared ownership: a picture lives while a node or the cache still holds it.
using PictureRef = std::shared_ptr<Picture>;

}  // namespace engine
