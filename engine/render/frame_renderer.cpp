#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

FrameRenderer::FrameRenderer()
    : frame_(static_cast<int>(SceneManager::kWindowSize.width),
             static_cast<int>(SceneManager::kWindowSize.height)) {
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
  Painter(recording, kBlack).paintTree(shown);
  damage_.clear();
  if (!whole && listed_) addDifferences(shownList_, nextList_, damage_);
  std::swap(shownList_, nextList_);
  const bool wasListed = listed_;
  listed_ = true;
  const std::int64_t pixels = std::int64_t{frame_.width()} * frame_.height();
  if (whole || !wasListed || damage_.area() * 2 > pixels) return paintWhole(shown);
  redrawn_ = damage_.rects();
  if (damage_.empty()) return;
  const ClipMask within = ClipMask::fromRects(damage_.rects());
  const Target target{frame_.mutView(), RowOrder::TopFirst, &within};
  Painter(target, kBlack).paintTree(shown);
}

std::vector<std::uint8_t> FrameRenderer::screenshotPng() const { return encodePng(frame_.view()); }

bool FrameRenderer::saveScreenshot(const std::string& path) const {
  return savePng(path, frame_.view());
}

}  // namespace engine
