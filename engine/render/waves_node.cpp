#include "engine/render/waves_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/compositor.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_node.h"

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
  std::vector<float> out(static_cast<std::size_t>(extent));
  for (int i = 0; i < extent; ++i) {
    const float at = static_cast<float>(i) + 0.5f;
    const int k = std::min(static_cast<int>(at / cell), cells - 1);
    const float a = swing(static_cast<float>(k) * cell, phase, amplitude);
    const float b = swing(static_cast<float>(k + 1) * cell, phase, amplitude);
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

// Where a subtree can draw, in target space: each node's content rectangle,
// or its particles' box; nodes without content draw nothing of their own.
Rect inkBounds(const Node& node, const Affine& toTarget) {
  Rect box;
  for (const auto& child : node.children()) {
    if (!child->isVisible()) continue;
    const Affine childToTarget = toTarget * child->nodeToParent();
    const Size size = child->contentSize();
    if (size.width > 0 && size.height > 0) {
      box = box.unionWith(childToTarget.applyToRect({0, 0, size.width, size.height}));
    }
    if (const auto* effect = dynamic_cast<const ParticleNode*>(child.get())) {
      const Rect particles = effect->particleBounds();
      if (!particles.isEmpty()) box = box.unionWith(childToTarget.applyToRect(particles));
    }
    box = box.unionWith(inkBounds(*child, childToTarget));
  }
  return box;
}

// The stored pixels of `box` grown by `margin`, clipped to a target.
PixelRect storedPixels(const Rect& box, float margin, int width, int height, RowOrder rows) {
  if (box.isEmpty()) return {};
  const int x0 = static_cast<int>(std::floor(box.minX() - margin));
  const int x1 = static_cast<int>(std::ceil(box.maxX() + margin));
  const int y0 = static_cast<int>(std::floor(box.minY() - margin));
  const int y1 = static_cast<int>(std::ceil(box.maxY() + margin));
  const PixelRect up{x0, rows == RowOrder::TopFirst ? height - y1 : y0, x1 - x0, y1 - y0};
  return intersect(up, {0, 0, width, height});
}

}  // namespace

// Only the part of the picture the children can reach is cleared, warped and
// drawn back: under the bowl's five leaves that is a sixth of the window
// (measured in bench_effects).
void WavesNode::paintSubtree(Painter& painter) const {
  const Target& target = painter.target();
  if (!isWarping() || target.pixels.empty()) {
    painter.paintChildren(*this, target);
    return;
  }
  const int width = target.pixels.width();
  const int height = target.pixels.height();
  const float margin = std::abs(settings_.amplitude) + 2;
  const PixelRect reached = storedPixels(inkBounds(*this, painter.transform()), margin, width, height, target.rows);
  if (target.record) {
    // The warp changes with time under an unchanged tree: its box is drawn again every frame.
    target.record->addVolatile(target.clip ? intersect(reached, target.clip->extents()) : reached);
    return;
  }
  if (scratch_.width() != width || scratch_.height() != height) {
    scratch_ = Bitmap(width, height);
    warped_ = Bitmap(width, height);
    dirty_ = {};
  }
  scratch_.mutView().sub(dirty_).fill(0);
  dirty_ = reached;
  if (dirty_.empty()) return;
  painter.paintChildren(*this, Target{scratch_.mutView(), target.rows, nullptr});
  warp(target.rows, dirty_);
  DrawOptions options;
  options.filter = Filter::Nearest;
  options.region = dirty_;
  // The pictures keep the target's row order; a picture is read top row first.
  options.flipY = target.rows == RowOrder::BottomFirst;
  const int bottom = target.rows == RowOrder::TopFirst ? height - dirty_.y - dirty_.height : dirty_.y;
  options.transform = Affine::translation(static_cast<float>(dirty_.x), static_cast<float>(bottom));
  drawPicture(target, warped_.view(), options);
}

// Each pixel of the result takes the pixel its grid point came from: up and
// down by the swing of its column (horizontal waves), sideways by the swing
// of its row (vertical waves). Pixels pulled in from outside stay clear.
void WavesNode::warp(RowOrder rows, const PixelRect& area) const {
  const int width = scratch_.width();
  const int height = scratch_.height();
  const double cycle = std::fmod(elapsed_, static_cast<double>(settings_.duration));
  const float phase = static_cast<float>(2 * std::numbers::pi * settings_.waves * cycle /
                                         settings_.duration);
  const float amplitude = settings_.amplitude;
  const std::vector<float> up = settings_.horizontal
                                    ? lineSwings(width, settings_.gridWidth, phase, amplitude)
                                    : std::vector<float>(static_cast<std::size_t>(width), 0.0f);
  const std::vector<float> side = settings_.vertical
                                      ? lineSwings(height, settings_.gridHeight, phase, amplitude)
                                      : std::vector<float>(static_cast<std::size_t>(height), 0.0f);
  std::vector<int> rowShift(static_cast<std::size_t>(width));
  // Stored rows run down the picture for TopFirst and up it for BottomFirst.
  const int rowStep = rows == RowOrder::TopFirst ? -1 : 1;
  for (int x = area.x; x < area.x + area.width; ++x) {
    rowShift[static_cast<std::size_t>(x)] =
        -rowStep * static_cast<int>(std::lround(up[static_cast<std::size_t>(x)]));
  }
  const BitmapView from = scratch_.view();
  const BitmapMutView to = warped_.mutView();
  for (int sy = area.y; sy < area.y + area.height; ++sy) {
    const int y = rows == RowOrder::TopFirst ? height - 1 - sy : sy;  // target-space row
    const int shiftX = static_cast<int>(std::lround(side[static_cast<std::size_t>(y)]));
    Pixel* out = to.row(sy);
    for (int x = area.x; x < area.x + area.width; ++x) {
      const int srcX = x - shiftX;
      const int srcRow = sy + rowShift[static_cast<std::size_t>(x)];
      const bool inside = srcX >= 0 && srcX < width && srcRow >= 0 && srcRow < height;
      out[x] = inside ? from.at(srcX, srcRow) : 0;
    }
  }
}

}  // namespace engine
