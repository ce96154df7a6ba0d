#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/scene_revision.h"
#include "engine/core/scene_manager.h"
#include "engine/render/clip_mask.h"
#include "engine/render/painter.h"
#include "engine/render/png.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

constexpr Pixel kBlack = packPixel(0, 0, 0, 255);

// Copies pixels between two views of one size.
void copyPixels(BitmapView from, BitmapMutView to) {
  for (int y = 0; y < from.height(); ++y) std::copy_n(from.row(y), from.width(), to.row(y));
}

template <typename Visit>
void forEachRect(const ClipMask& mask, Visit visit) {
  for (int i = 0; i < mask.rectangleCount(); ++i) visit(mask.rectangle(i));
}

std::int64_t areaOf(const ClipMask& mask) {
  std::int64_t pixels = 0;
  forEachRect(mask, [&](const PixelRect& box) { pixels += std::int64_t{box.width} * box.height; });
  return pixels;
}

ClipMask unionOf(const ClipMask& a, const ClipMask& b) {
  std::vector<PixelRect> rects;
  forEachRect(a, [&](const PixelRect& box) { rects.push_back(box); });
  forEachRect(b, [&](const PixelRect& box) { rects.push_back(box); });
  return ClipMask::fromRects(rects);
}

}  // namespace

FrameRenderer::FrameRenderer()
    : frame_(static_cast<int>(SceneManager::kWindowSize.width),
             static_cast<int>(SceneManager::kWindowSize.height)),
      underlay_(frame_.width(), frame_.height()) {
  clear();
}

void FrameRenderer::clear() { frame_.mutView().fill(kBlack); }

void FrameRenderer::paintWhole(const Node& root) {
  const Target target{frame_.mutView(), RowOrder::TopFirst, nullptr};
  Painter(target, kBlack).paintTree(root);
  redrawn_.assign(1, PixelRect{0, 0, frame_.width(), frame_.height()});
}

void FrameRenderer::drawTree(const Node& root) {
  paintWhole(root);
  drawn_.reset();
  listed_ = false;
  ++frames_;
}

void FrameRenderer::forgetPicturesOfScenesLeft(const SceneManager& scenes) {
  const std::uint64_t frame = Engine::current().frameCount();
  if (scenesLeftAt_ && frame > *scenesLeftAt_) {
    sharedTextureCache().dropUnused();
    scenesLeftAt_.reset();
  }
  const auto fade = scenes.fade();
  const Scene* outgoing = fade ? fade->outgoing : nullptr;
  if (scenes.runningScene() != running_ || outgoing != outgoing_) scenesLeftAt_ = frame;
  running_ = scenes.runningScene();
  outgoing_ = outgoing;
}

void FrameRenderer::drawFrame(const SceneManager& scenes) {
  forgetPicturesOfScenesLeft(scenes);
  const auto fade = scenes.fade();
  const Scene* shown = fade ? fade->shown : scenes.runningScene();
  if (!fade && drawn_ && drawn_->scene == shown && drawn_->revision == sceneRevision()) return;
  const bool sameScene = drawn_ && drawn_->scene == shown;
  drawn_ = Drawn{shown, sceneRevision()};
  ++frames_;
  if (shown && !fade) return redraw(*shown, !sameScene);
  // A fade changes every pixel of every frame it lasts.
  listed_ = false;
  redrawn_.assign(1, PixelRect{0, 0, frame_.width(), frame_.height()});
  if (shown) {
    paintWhole(*shown);
  } else {
    clear();
  }
  if (fade) {
    const Target target{frame_.mutView(), RowOrder::TopFirst, nullptr};
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(fade->blackness, 0.0f, 1.0f) * 255));
    fillRect(target, SceneManager::kWindowSize, Affine::identity(), Color4(0, 0, 0, alpha));
  }
}

// Drawing a few rectangles through a clip costs a little more a pixel than drawing
// the whole frame, so past half of it the whole is drawn.
void FrameRenderer::redraw(const Scene& shown, bool whole) {
  nextList_.clear();
  const Target recording{frame_.mutView(), RowOrder::TopFirst, nullptr, &nextList_};
  Painter recorder(recording, kBlack);
  recorder.paintTree(shown);
  damage_.clear();
  if (!whole && listed_) addDifferences(shownList_, nextList_, damage_);
  std::swap(shownList_, nextList_);
  const bool wasListed = listed_;
  listed_ = true;
  if (whole) cut_.reset();
  if (whole || !wasListed || halfOrMore(damage_)) return paintWhole(shown);
  redrawn_ = damage_.rects();
  if (damage_.empty()) return;
  const ClipMask within = ClipMask::fromRects(damage_.rects());
  const Target target{frame_.mutView(), RowOrder::TopFirst, &within};
  if (!recorder.firstVolatileNode()) {
    Painter(target, kBlack).paintTree(shown);
    return;
  }
  // The cut moves only to an earlier node, so that a volatile draw coming and going
  // later does not take the draws between out of the underlay and back.
  const std::size_t cut = cut_ ? std::min(*cut_, *recorder.firstVolatileNode()) : *recorder.firstVolatileNode();
  cut_ = cut;
  paintOverUnderlay(shown, within, cut, recorder.entriesBefore(cut));
}

void FrameRenderer::paintOverUnderlay(const Scene& shown, const ClipMask& within, std::size_t cut,
                                      std::size_t entries) {
  const Target target{frame_.mutView(), RowOrder::TopFirst, &within};
  ClipMask changed;
  ClipMask kept = keptUnderlay(entries, changed);
  // Where the underlay holds what the nodes before the cut leave, it is copied; elsewhere
  // they are drawn, and what they leave is kept in the underlay, unless it changed this
  // frame (something moving under the cut would only be copied again and again).
  const PixelRect all{0, 0, frame_.width(), frame_.height()};
  const ClipMask drawn = within.intersected(kept.complementWithin(all));
  if (areaOf(within.intersected(changed)) * 4 > areaOf(within) * 3) {
    // Mostly changed under the cut too (a screen's part moving): one drawing costs less.
    underlayHolds_ = std::move(kept);
    Painter(target, kBlack).paintTree(shown);
    return;
  }
  ClipMask stored;
  if (!drawn.isEmpty()) {
    const Target under{frame_.mutView(), RowOrder::TopFirst, &drawn};
    Painter prefix(under, kBlack);
    prefix.limitToNodes(0, cut);
    prefix.paintTree(shown);
    stored = drawn.intersected(changed.complementWithin(all));
    forEachRect(stored, [&](const PixelRect& box) { copyPixels(frame_.view().sub(box), underlay_.mutView().sub(box)); });
  }
  forEachRect(within.intersected(kept), [&](const PixelRect& box) {
    copyPixels(underlay_.view().sub(box), frame_.mutView().sub(box));
  });
  underlayHolds_ = unionOf(kept, stored);
  Painter painter(target);
  painter.limitToNodes(cut, SIZE_MAX);
  painter.paintTree(shown);
}

// The underlay keeps what the nodes before the cut leave, where underlayHolds_ says,
// for the draws of underlayList_; where the list of the `entries` first draws of the
// frame just recorded differs (`changed`), it is no longer held.
ClipMask FrameRenderer::keptUnderlay(std::size_t entries, ClipMask& changed) {
  nextUnderlayList_.assignFirst(shownList_, entries);
  Damage differences;
  addDifferences(underlayList_, nextUnderlayList_, differences);
  std::swap(underlayList_, nextUnderlayList_);
  changed = ClipMask::fromRects(differences.rects());
  const PixelRect all{0, 0, frame_.width(), frame_.height()};
  return underlayHolds_.intersected(changed.complementWithin(all));
}

bool FrameRenderer::halfOrMore(const Damage& damage) const {
  return damage.area() * 2 > std::int64_t{frame_.width()} * frame_.height();
}

std::vector<std::uint8_t> FrameRenderer::screenshotPng() const { return encodePng(frame_.view()); }

bool FrameRenderer::saveScreenshot(const std::string& path) const {
  return savePng(path, frame_.view());
}

}  // namespace engine
