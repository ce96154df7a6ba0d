#include "engine/render/coverage.h"

#include <algorithm>

namespace engine {

Coverage measureCoverage(BitmapView picture) {
  Coverage c;
  const int w = picture.width(), h = picture.height();
  c.rowStart.reserve(static_cast<std::size_t>(std::max(h, 0)) + 1);
  c.flat = w > 0 && h > 0;
  c.colour = c.flat ? picture.at(0, 0) : 0;
  int left = w, right = 0, top = h, bottom = 0;
  for (int y = 0; y < h; ++y) {
    c.rowStart.push_back(static_cast<int>(c.runs.size()));
    const Pixel* row = picture.row(y);
    for (int x = 0; x < w;) {
      if (row[x] != c.colour) c.flat = false;
      if (alphaOf(row[x]) == 0) {
        ++x;
        continue;
      }
      const bool opaque = alphaOf(row[x]) == 255;
      const int x0 = x;
      while (x < w && alphaOf(row[x]) != 0 && (alphaOf(row[x]) == 255) == opaque) {
        if (row[x] != c.colour) c.flat = false;
        ++x;
      }
      c.runs.push_back({x0, x, opaque});
      left = std::min(left, x0), right = std::max(right, x);
      top = std::min(top, y), bottom = y + 1;
    }
  }
  c.rowStart.push_back(static_cast<int>(c.runs.size()));
  // Noise-like alpha would make the runs outweigh the picture; the box still helps.
  if (c.runs.size() > static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / 16 + static_cast<std::size_t>(h)) {
    c.runs = {};
    c.rowStart = {};
  }
  if (right > left) c.visible = {left, top, right - left, bottom - top};
  return c;
}

}  // namespace engine
