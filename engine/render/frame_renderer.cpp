#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  // What the nodes before the cut leave is copied from the underlay. The cut moves only
  // to an earlier node, so that a volatile draw coming and going later does not make
  // the underlay be painted again where the draws between lie.
  const std::size_t cut = cut_ ? std::min(*cut_, *recorder.firstVolatileNode()) : *recorder.firstVolatileNode();
  cut_ = cut;
  refreshUnderlay(shown, cut, recorder.entriesBefore(cut));
  for (const PixelRect& box : redrawn_) copyPixels(underlay_.view().sub(box), frame_.mutView().sub(box));
  Painter painter(target);
  painter.limitToNodes(cut, SIZE_MAX);
  painter.paintTree(shown);
}

// The underlay is what the nodes before the first volatile draw leave; like the
// frame, it is painted again only where its list of draws changed.
void FrameRenderer::refreshUnderlay(const Scene& shown, std::size_t cut, std::size_t entries) {
  nextUnderlayList_.assignFirst(shownList_, entries);
  Damage changed;
  bool all = !underlayListed_;
  if (!all) addDifferences(underlayList_, nextUnderlayList_, changed);
  all = all || halfOrMore(changed);
  std::swap(underlayList_, nextUnderlayList_);
  underlayListed_ = true;
  if (!all && changed.empty()) return;
  const ClipMask within = ClipMask::fromRects(changed.rects());
  const Target target{underlay_.mutView(), RowOrder::TopFirst, all ? nullptr : &within};
  Painter painter(target, kBlack);
  painter.limitToNodes(0, cut);
  painter.paintTree(shown);
}

bool FrameRenderer::halfOrMore(const Damage& damage) const {
  return damage.area() * 2 > std::int64_t{frame_.width()} * frame_.height();
}

std::vector<std::uint8_t> FrameRenderer::screenshotPng() const { return encodePng(frame_.view()); }

bool FrameRenderer::saveScreenshot(const std::string& path) const {
  return savePng(path, frame_.view());
}

}  // namespace engine
