#include "engine/render/waves_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/compositor.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

// How far a grid line at `coordinate` swings at `phase`: the wave runs along
// the grid, one radian per hundred pixels, like ripples on the bowl's water.
float swing(float coordinate, float phase, float amplitude) {
  return std::sin(phase + coordinate * 0.01f) * amplitude;
}

// The swing of every pixel line across `extent` pixels, interpolated linearly
// between the `cells` + 1 grid lines, as a mesh of that grid would move it.
std::vector<float> lineSwings(int extent, int cells, float phase, float amplitude) {
  cells = std::max(cells, 1);
  const float cell = static_cast<float>(extent) / static_cast<float>(cells);
  std::vector<float> grid(static_cast<std::size_t>(cells) + 1);
  for (int k = 0; k <= cells; ++k) {
    grid[static_cast<std::size_t>(k)] = swing(static_cast<float>(k) * cell, phase, amplitude);
  }
  std::vector<float> out(static_cast<std::size_t>(extent));
  for (int i = 0; i < extent; ++i) {
    const float at = static_cast<float>(i) + 0.5f;
    const int k = std::min(static_cast<int>(at / cell), cells - 1);
    const float a = grid[static_cast<std::size_t>(k)];
    const float b = grid[static_cast<std::size_t>(k) + 1];
    const float f = (at - static_cast<float>(k) * cell) / cell;
    out[static_cast<std::size_t>(i)] = a + (b - a) * f;
  }
  return out;
}

}  // namespace

std::unique_ptr<WavesNode> WavesNode::create(const WavesSettings& settings) {
  return std::make_unique<WavesNode>(settings);
}

WavesNode::WavesNode(const WavesSettings& settings) : settings_(settings) {}

bool WavesNode::isWarping() const {
  return settings_.duration > 0 && (looping_ || elapsed_ < settings_.duration);
}

void WavesNode::advance(float dt) {
  const bool wasWarping = isWarping();
  elapsed_ += dt;
  if (wasWarping || isWarping()) markSceneChanged();
}

void WavesNode::onEnter() {
  Node::onEnter();
  scheduleEveryFrame("waves", [this](float dt) { advance(dt); });
}

void WavesNode::onExit() { Node::onExit(); }

namespace {

// A stored-pixel box grown by `acrossMargin` on its left and right (rows swing
// sideways) and by `alongMargin` above and below (columns swing up and down),
// clipped to the target.
PixelRect grown(const PixelRect& box, int acrossMargin, int alongMargin, int width, int height) {
  const PixelRect out{box.x - acrossMargin, box.y - alongMargin, box.width + 2 * acrossMargin,
                      box.height + 2 * alongMargin};
  return intersect(out, {0, 0, width, height});
}

// Copies row pixels [x0, x1) of the result from the source row `from` moved
// `shiftX` to the right; pixels pulled in from beyond the row's ends stay clear.
void copyShifted(const Pixel* from, Pixel* out, int x0, int x1, int shiftX, int width) {
  const int inside0 = std::clamp(shiftX, x0, x1);
  const int inside1 = std::clamp(width + shiftX, inside0, x1);
  std::fill(out + x0, out + inside0, Pixel{0});
  std::copy(from + inside0 - shiftX, from + inside1 - shiftX, out + inside0);
  std::fill(out + inside1, out + x1, Pixel{0});
}

}  // namespace

// The warp only moves the children's own pixels, so it changes nothing beyond
// their draws' boxes grown by the swing: under the bowl's five leaves, five
// leaf-sized boxes are cleared, warped and drawn back.
std::vector<PixelRect> WavesNode::reach(Painter& painter) const {
  const Target& target = painter.target();
  const int width = target.pixels.width();
  const int height = target.pixels.height();
  drawn_.clear();
  painter.paintChildren(*this, Target{target.pixels, target.rows, nullptr, &drawn_});
  const int margin = static_cast<int>(std::ceil(std::abs(settings_.amplitude)));
  const int across = settings_.vertical ? margin : 0;
  const int along = settings_.horizontal ? margin : 0;
  Damage boxes;
  for (const DrawList::Entry& entry : drawn_.entries()) {
    boxes.add(grown(entry.box, across, along, width, height));
  }
  return boxes.rects();
}

void WavesNode::paintSubtree(Painter& painter) const {
  const Target& target = painter.target();
  if (!isWarping() || target.pixels.empty()) {
    painter.paintChildren(*this, target);
    return;
  }
  const std::vector<PixelRect> reached = reach(painter);
  if (target.record) {
    // The warp changes with time under an unchanged tree: its boxes are drawn again every frame.
    for (const PixelRect& box : reached) {
      target.record->addVolatile(target.clip ? intersect(box, target.clip->extents()) : box);
    }
    return;
  }
  const int width = target.pixels.width();
  const int height = target.pixels.height();
  if (scratch_.width() != width || scratch_.height() != height) {
    scratch_ = Bitmap(width, height);
    warped_ = Bitmap(width, height);
    dirty_.clear();
  }
  for (const PixelRect& box : dirty_) scratch_.mutView().sub(box).fill(0);
  dirty_ = reached;
  if (dirty_.empty()) return;
  painter.paintChildren(*this, Target{scratch_.mutView(), target.rows, nullptr});
  ClipMask inReach = ClipMask::fromRects(dirty_);
  const ClipMask shown = target.clip ? inReach.intersected(*target.clip) : std::move(inReach);
  const Shifts shifts = shiftsNow(target.rows);
  // The boxes lie within the target's clip and do not overlap: each is drawn once, unclipped.
  const Target within{target.pixels, target.rows, nullptr};
  for (int i = 0; i < shown.rectangleCount(); ++i) {
    const PixelRect box = shown.rectangle(i);
    warp(shifts, box);
    drawWarped(within, box);
  }
}

void WavesNode::drawWarped(const Target& target, const PixelRect& box) const {
  DrawOptions options;
  options.filter = Filter::Nearest;
  options.region = box;
  // The pictures keep the target's row order; a picture is read top row first.
  options.flipY = target.rows == RowOrder::BottomFirst;
  const int height = target.pixels.height();
  const int bottom = target.rows == RowOrder::TopFirst ? height - box.y - box.height : box.y;
  options.transform = Affine::translation(static_cast<float>(box.x), static_cast<float>(bottom));
  drawPicture(target, warped_.view(), options);
}

// Each pixel of the result takes the pixel its grid point came from: up and
// down by the swing of its column (horizontal waves), sideways by the swing
// of its row (vertical waves).
WavesNode::Shifts WavesNode::shiftsNow(RowOrder rows) const {
  const int width = scratch_.width();
  const int height = scratch_.height();
  const double cycle = std::fmod(elapsed_, static_cast<double>(settings_.duration));
  const float phase = static_cast<float>(2 * std::numbers::pi * settings_.waves * cycle /
                                         settings_.duration);
  const float amplitude = settings_.amplitude;
  Shifts shifts;
  // Stored rows run down the picture for TopFirst and up it for BottomFirst.
  const int rowStep = rows == RowOrder::TopFirst ? -1 : 1;
  if (settings_.horizontal) {
    const std::vector<float> up = lineSwings(width, settings_.gridWidth, phase, amplitude);
    for (int x = 0; x < width; ++x) {
      const int rowShift = -rowStep * static_cast<int>(std::lround(up[static_cast<std::size_t>(x)]));
      if (x == 0 || rowShift != shifts.columns.back().rowShift) shifts.columns.push_back({x, rowShift});
    }
  } else {
    shifts.columns.push_back({0, 0});
  }
  shifts.sideways.assign(static_cast<std::size_t>(height), 0);
  if (settings_.vertical) {
    const std::vector<float> side = lineSwings(height, settings_.gridHeight, phase, amplitude);
    for (int sy = 0; sy < height; ++sy) {
      const int y = rows == RowOrder::TopFirst ? height - 1 - sy : sy;  // target-space row
      shifts.sideways[static_cast<std::size_t>(sy)] =
          static_cast<int>(std::lround(side[static_cast<std::size_t>(y)]));
    }
  }
  return shifts;
}

// Row by row, each run of columns moved alike is one copy from its source row;
// pixels pulled in from outside the picture stay clear.
void WavesNode::warp(const Shifts& shifts, const PixelRect& box) const {
  const int width = scratch_.width();
  const int height = scratch_.height();
  const BitmapView from = scratch_.view();
  const BitmapMutView to = warped_.mutView();
  const int boxEnd = box.x + box.width;
  auto run = std::upper_bound(shifts.columns.begin(), shifts.columns.end(), box.x,
                              [](int x, const ColumnRun& r) { return x < r.x; });
  const auto first = std::prev(run);
  for (int sy = box.y; sy < box.y + box.height; ++sy) {
    const int shiftX = shifts.sideways[static_cast<std::size_t>(sy)];
    Pixel* out = to.row(sy);
    for (auto r = first; r != shifts.columns.end() && r->x < boxEnd; ++r) {
      const int x0 = std::max(r->x, box.x);
      const int x1 = std::next(r) == shifts.columns.end() ? boxEnd : std::min(std::next(r)->x, boxEnd);
      const int srcRow = sy + r->rowShift;
      if (srcRow < 0 || srcRow >= height) {
        std::fill(out + x0, out + x1, Pixel{0});
      } else {
        copyShifted(from.row(srcRow), out, x0, x1, shiftX, width);
      }
    }
  }
}

}  // namespace engine
