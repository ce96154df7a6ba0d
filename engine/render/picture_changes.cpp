/*
 * Keeps the latest changes in a ring and joins their boxes by following stamps backwards.
 */
#include "engine/render/picture_changes.h"

namespace engine {

void PictureChanges::add(std::uint64_t before, std::uint64_t after, const PixelRect& box) {
  kept_[next_] = {before, after, box};
  next_ = (next_ + 1) % kKept;
}

// Walks back from `now`, newest change first, to `since`.
std::optional<PixelRect> PictureChanges::between(std::uint64_t since, std::uint64_t now) const {
  if (since == 0 || now == 0) return std::nullopt;
  PixelRect changed;
  std::uint64_t stamp = now;
  for (std::size_t back = 1; back <= kKept && stamp != since; ++back) {
    const Change& c = kept_[(next_ + kKept - back) % kKept];
    // The chain must be unbroken: with 5 to 6 and 6 to 7 noted, between(5, 7) unites both boxes,
    // but an overwritten link gives nullopt.
    if (c.after != stamp || c.before == 0) return std::nullopt;
    changed = unite(changed, c.box);
    stamp = c.before;
  }
  if (stamp != since) return std::nullopt;
  return changed;
}

}  // namespace engine
