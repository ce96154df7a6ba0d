#pragma once
// What changed in a picture drawn into (a canvas): each change took it from
// one stamp to the next and touched only a box of its stored pixels. A frame
// that showed the picture at an earlier stamp then draws again only where the
// changes since lie, not wherever the picture shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/bitmap.h"

namespace engine {

class PictureChanges {
 public:
  /// Notes that only the pixels of `box` changed, from stamp `before` to stamp `after`.
  void add(std::uint64_t before, std::uint64_t after, const PixelRect& box);
  /// The box holding every pixel changed from stamp `since` to stamp `now`; nullopt when
  /// the changes between them are not all noted (a stamp of 0, or changes forgotten).
  std::optional<PixelRect> between(std::uint64_t since, std::uint64_t now) const;

 private:
  // A frame is drawn after a step's changes: a few steps back is plenty.
  static constexpr std::size_t kKept = 8;
  struct Change {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    PixelRect box;
  };
  std::array<Change, kKept> kept_{};
  std::size_t next_ = 0;  // where the next change goes, over the oldest
};

}  // namespace engine
