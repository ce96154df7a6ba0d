#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/scene_revision.h"
#include "engine/core/scene_manager.h"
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

void FrameRenderer::drawTree(const Node& root) {
  const Target target{frame_.mutView(), RowOrder::TopFirst, nullptr};
  Painter(target, kBlack).paintTree(root);
  drawn_.reset();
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
  drawn_ = Drawn{shown, sceneRevision()};
  const Target target{frame_.mutView(), RowOrder::TopFirst, nullptr};
  if (shown) {
    Painter(target, kBlack).paintTree(*shown);
  } else {
    clear();
  }
  if (fade) {
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(fade->blackness, 0.0f, 1.0f) * 255));
    fillRect(target, SceneManager::kWindowSize, Affine::identity(), Color4(0, 0, 0, alpha));
  }
  ++frames_;
}

std::vector<std::uint8_t> FrameRenderer::screenshotPng() const { return encodePng(frame_.view()); }

bool FrameRenderer::saveScreenshot(const std::string& path) const {
  return savePng(path, frame_.view());
}

}  // namespace engine
