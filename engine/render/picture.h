#pragma once
// A picture shared by the nodes that show it.
//
// Sprites made from the same file share one Picture through the texture
// cache; a canvas shares its target the same way, so a sprite of a canvas's
// picture shows whatever is drawn into the canvas later. The sampling filter
// belongs to the picture, so every sprite showing it samples alike.
//
// A loaded picture is decoded off the main thread: its size is known from the
// file's header at once, and its pixels are reached only through bitmap() and
// coverage(), which wait for the decode if it has not finished. Pictures are
// read and changed on the main thread only.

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

class PictureDecode;

class Picture {
 public:
  Picture() = default;
  explicit Picture(Bitmap pixels, Filter sampling = Filter::Bilinear)
      : filter(sampling), bitmap_(std::move(pixels)) {}
  /// A width x height picture whose pixels `decode` is making; `standIn` is the size it
  /// takes should the decode fail.
  Picture(std::shared_ptr<PictureDecode> decode, int width, int height, Size standIn);

  /// The pixels. While a decode is under way this waits for it, so nothing ever sees a
  /// half-made picture; a failed decode leaves them empty and logs why.
  const Bitmap& bitmap() const {
    settle();
    return bitmap_;
  }
  Bitmap& bitmap() {
    settle();
    return bitmap_;
  }
  /// What of the bitmap shows, for a picture whose pixels never change after it is
  /// made (a loaded file); null for one drawn into later (a canvas).
  const Coverage* coverage() const {
    settle();
    return coverage_.get();
  }
  /// True until the decoded pixels are taken in (by a reader, or by takeDecodedIfDone).
  bool decoding() const { return decode_ != nullptr; }
  /// Takes the decoded pixels in if the decode is over, never waiting; false while it runs.
  bool takeDecodedIfDone();
  /// The size a picture takes: its bitmap's (known before it is decoded), or its
  /// stand-in size when it has no pixels.
  friend Size pictureSize(const Picture& picture);

  /// Measures the bitmap as it is now and keeps the result; call once the pixels are final.
  void measure() {
    coverage_ = std::make_shared<const Coverage>(measureCoverage(bitmap().view()));
    stamp = newPictureStamp();
  }

  Filter filter = Filter::Bilinear;
  /// When the file could not be read: the size the asset index gives it, so that the
  /// picture still takes its place (and a button still answers) while nothing is drawn.
  Size standIn{};
  /// Names the pixels as they are now (newPictureStamp()): set with the coverage for a
  /// picture that never changes, anew at every change for one drawn into (a canvas); 0
  /// when unknown, and a draw of it then equals no other.
  std::uint64_t stamp = 0;
  /// For a picture drawn into: where its last changes lay, stamp to stamp.
  PictureChanges changes;

 private:
  void settle() const {
    if (decode_) takeDecoded();
  }
  void takeDecoded() const;

  // Filled in from the decode on the main thread, by the first reader.
  mutable Bitmap bitmap_;
  mutable std::shared_ptr<const Coverage> coverage_;
  mutable std::shared_ptr<PictureDecode> decode_;
  Size decodedSize_{};
};

Size pictureSize(const Picture& picture);

/// Shared ownership: a picture lives while a node or the cache still holds it.
using PictureRef = std::shared_ptr<Picture>;

}  // namespace engine
