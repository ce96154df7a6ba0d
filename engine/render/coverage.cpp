/*
 * Scans a picture once, row by row, turning its alpha into runs, a box of visible texels and a
 * one-colour mark. The runs are then either kept or, when too many, dropped together with the row
 * index. Only kept runs feed the second step, which cuts the picture into whole blocks and finds
 * the largest opaque rectangle of them, so the scan must finish first.
 */
#include "engine/render/coverage.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kBlock = 8;

// Which blocks of one band of kBlock rows are wholly opaque, by the runs of its rows.
void opaqueBlocksOfBand(const Coverage& c, int firstRow, int blocks, std::vector<int>& opaqueRows) {
  std::fill(opaqueRows.begin(), opaqueRows.end(), 0);
  for (int y = firstRow; y < firstRow + kBlock; ++y) {
    for (const CoverageRun* r = c.begin(y); r != c.end(y); ++r) {
      if (!r->opaque) continue;
      // Rounds inwards to blocks wholly inside the run: texels 3 to 30 give first 1 and last 3, so
      // blocks 1 and 2.
      const int first = (r->x0 + kBlock - 1) / kBlock, last = std::min(r->x1 / kBlock, blocks);
      // Runs of a row never overlap, so a block gains at most one per row and reaches kBlock only
      // when opaque throughout.
      for (int b = first; b < last; ++b) ++opaqueRows[static_cast<std::size_t>(b)];
    }
  }
}

// The biggest box of wholly opaque blocks: per band, each column's count of opaque blocks
// ending there, and the biggest rectangle under those heights.
PixelRect findOpaqueCore(const Coverage& c, int w, int h) {
  const int columns = w / kBlock, bands = h / kBlock;
  // The extra last height stays 0, which forces every column still on the stack out at the end of
  // a band.
  std::vector<int> opaqueRows(static_cast<std::size_t>(columns)), heights(static_cast<std::size_t>(columns) + 1);
  std::vector<int> rising;
  PixelRect best;
  for (int band = 0; band < bands; ++band) {
    opaqueBlocksOfBand(c, band * kBlock, columns, opaqueRows);
    for (int b = 0; b < columns; ++b) {
      int& height = heights[static_cast<std::size_t>(b)];
      height = opaqueRows[static_cast<std::size_t>(b)] == kBlock ? height + 1 : 0;
    }
    rising.clear();
    for (int b = 0; b <= columns; ++b) {
      while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= heights[static_cast<std::size_t>(b)]) {
        const int height = heights[static_cast<std::size_t>(rising.back())];
        rising.pop_back();
        // Columns popped earlier were at least this tall, so the box reaches back to just after
        // the next shorter one. Heights 2, 3, 1 give boxes of 3, then 4 blocks at b = 2.
        const int left = rising.empty() ? 0 : rising.back() + 1;
        const PixelRect box{left * kBlock, (band + 1 - height) * kBlock, (b - left) * kBlock, height * kBlock};
        if (std::int64_t{box.width} * box.height > std::int64_t{best.width} * best.height) best = box;
      }
      rising.push_back(b);
    }
  }
  return best.width > 0 && best.height > 0 ? best : PixelRect{};
}

}  // namespace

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
  // Closing entry, so that end() works for the last row.
  c.rowStart.push_back(static_cast<int>(c.runs.size()));
  // Noise-like alpha would make the runs outweigh the picture; the box still helps.
  if (c.runs.size() > static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / 16 + static_cast<std::size_t>(h)) {
    // An empty rowStart is what makes hasRuns() false.
    c.runs = {};
    c.rowStart = {};
  }
  if (right > left) c.visible = {left, top, right - left, bottom - top};
  if (c.hasRuns()) c.opaqueCore = findOpaqueCore(c, w, h);
  return c;
}

}  // namespace engine
