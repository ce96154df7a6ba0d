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
#include "engine/render/simd_blend.h"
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

// `in` under black of opacity `blackness` into `out`, the same bytes as the pixels copied
// and a black fill drawn "over" them, in one pass.
void copyUnderBlack(BitmapMutView out, BitmapView in, std::uint8_t blackness) {
  const std::uint32_t keep = 255 - blackness;
  for (int y = 0; y < in.height(); ++y) {
    const Pixel* from = in.row(y);
    Pixel* to = out.row(y);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i black = _mm_setr_epi16(0, 0, 0, blackness, 0, 0, 0, blackness);
    const __m128i unused = _mm_setzero_si128();
    for (; x + 3 < in.width(); x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      const __m128i lo = overLanes(black, _mm_unpacklo_epi8(d, zero), false, unused);
      const __m128i hi = overLanes(black, _mm_unpackhi_epi8(d, zero), false, unused);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < in.width(); ++x) {
      const Pixel d = from[x];
      to[x] = packPixel(mulDiv255(redOf(d), keep), mulDiv255(greenOf(d), keep), mulDiv255(blueOf(d), keep),
                        blackness + mulDiv255(alphaOf(d), keep));
    }
  }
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

// During a fade the scene is drawn as without one (again only where it
// changed) and the frame shown is a copy of it under the fade's black: a fade
// frame costs the copy and one fill, not a whole drawing of the scene.
void FrameRenderer::drawFrame(const SceneManager& scenes) {
  sharedTextureCache().collectDecoded();
  forgetPicturesOfScenesLeft(scenes);
  const auto fade = scenes.fade();
  const Scene* shown = fade ? fade->shown : scenes.runningScene();
  const auto blackness =
      fade ? static_cast<std::uint8_t>(std::lround(std::clamp(fade->blackness, 0.0f, 1.0f) * 255)) : std::uint8_t{0};
  // A fade marks the scene changed at every step it takes.
  if (drawn_ && drawn_->scene == shown && drawn_->revision == sceneRevision()) return;
  const bool sameScene = (drawn_ && drawn_->scene == shown) || switchScene(shown, scenes.depth());
  drawn_ = Drawn{shown, sceneRevision()};
  ++frames_;
  if (shown) {
    redraw(*shown, !sameScene);
  } else {
    clear();
    listed_ = false;
    redrawn_.assign(1, PixelRect{0, 0, frame_.width(), frame_.height()});
  }
  darkened_ = blackness > 0;
  if (darkened_) showUnderBlack(blackness);
}

bool FrameRenderer::switchScene(const Scene* shown, std::size_t depth) {
  const bool pushed = depth > depth_;
  depth_ = depth;
  const bool back = shown != nullptr && shown == covered_.scene;
  const bool covering = pushed && drawn_ && drawn_->scene != nullptr && listed_;
  if (back || covering) {
    if (covered_.frame.width() != frame_.width() || covered_.frame.height() != frame_.height())
      covered_.frame = Bitmap(frame_.width(), frame_.height());
    std::swap(frame_, covered_.frame);
    std::swap(shownList_, covered_.list);
    covered_.scene = back ? nullptr : drawn_->scene;
  }
  if (depth <= 1 && !covered_.scene) covered_ = {};
  if (!back) return false;
  listed_ = true;
  cut_.reset();
  return true;
}

void FrameRenderer::showUnderBlack(std::uint8_t blackness) {
  if (faded_.width() != frame_.width() || faded_.height() != frame_.height())
    faded_ = Bitmap(frame_.width(), frame_.height());
  copyUnderBlack(faded_.mutView(), frame_.view(), blackness);
  redrawn_.assign(1, PixelRect{0, 0, frame_.width(), frame_.height()});
}

// Drawing a few rectangles through a clip costs a little more a pixel than drawing
// the whole frame, so past half of it the whole is drawn, over the underlay where
// one serves (a burst spread over a still screen copies the screen). A frame that
// only adds draws after the last frame's (a popup opening over a screen) draws
// just those, over the pixels the last frame left, however much of it they cover.
void FrameRenderer::redraw(const Scene& shown, bool whole) {
  nextList_.clear();
  const Target recording{frame_.mutView(), RowOrder::TopFirst, nullptr, &nextList_};
  Painter recorder(recording, kBlack);
  recorder.paintTree(shown);
  const bool compared = !whole && listed_;
  damage_.clear();
  if (compared) addDifferences(shownList_, nextList_, damage_);
  const std::size_t kept = compared && onlyAddsDraws(shownList_, nextList_) ? shownList_.entries().size() : 0;
  std::swap(shownList_, nextList_);
  listed_ = true;
  if (whole) cut_.reset();
  if (!compared) return paintWhole(shown);
  redrawn_ = damage_.rects();
  if (damage_.empty()) return;
  if (kept > 0) return paintOver(shown, kept);
  if (halfOrMore(damage_)) {
    if (!recorder.firstVolatileNode()) return paintWhole(shown);
    redrawn_.assign(1, PixelRect{0, 0, frame_.width(), frame_.height()});
  }
  const ClipMask within = ClipMask::fromRects(redrawn_);
  if (!recorder.firstVolatileNode()) return paintWithin(shown, within, recorder.occluders());
  // The cut moves only to an earlier node, so that a volatile draw coming and going
  // later does not take the draws between out of the underlay and back.
  const std::size_t cut = cut_ ? std::min(*cut_, *recorder.firstVolatileNode()) : *recorder.firstVolatileNode();
  cut_ = cut;
  paintOverUnderlay(shown, within, cut, recorder);
}

// About how many pixels of earlier draws within `part` the occluder's core hides.
std::int64_t FrameRenderer::pixelsHidden(const Painter::Occluder& o, const PixelRect& part) const {
  const PixelRect hiding = intersect(o.core, part);
  std::int64_t pixels = 0;
  const std::vector<DrawList::Entry>& entries = shownList_.entries();
  for (std::size_t e = 0; e < std::min(o.firstEntry, entries.size()); ++e) {
    const PixelRect under = intersect(entries[e].box, hiding);
    if (!under.empty()) pixels += std::int64_t{under.width} * under.height;
  }
  return pixels;
}

// The pixels of the core are set by the occluding draw whatever lies under them, so the
// nodes before its node are drawn around the core, and the rest through the whole part
// (over pixels of the last frame in the core, which the occluding draw replaces).
void FrameRenderer::paintWithin(const Scene& shown, const ClipMask& within,
                                const std::vector<Painter::Occluder>& occluders) {
  const Painter::Occluder* best = nullptr;
  std::int64_t mostSaved = Painter::kLeastOccluded - 1;
  for (const Painter::Occluder& o : occluders) {
    const std::int64_t saved = pixelsHidden(o, within.extents());
    if (saved > mostSaved) best = &o, mostSaved = saved;
  }
  const Target target{frame_.mutView(), RowOrder::TopFirst, &within};
  if (!best) {
    Painter(target, kBlack).paintTree(shown);
    return;
  }
  const PixelRect all{0, 0, frame_.width(), frame_.height()};
  const ClipMask around = within.intersected(ClipMask::fromRects({best->core}).complementWithin(all));
  const Target under{frame_.mutView(), RowOrder::TopFirst, &around};
  Painter before(under, kBlack);
  before.limitToNodes(0, best->node);
  before.paintTree(shown);
  Painter from(target);
  from.limitToNodes(best->node, SIZE_MAX);
  from.paintTree(shown);
}

void FrameRenderer::paintOverUnderlay(const Scene& shown, const ClipMask& within, std::size_t cut,
                                      const Painter& recorder) {
  const Target target{frame_.mutView(), RowOrder::TopFirst, &within};
  ClipMask changed;
  ClipMask kept = keptUnderlay(recorder.entriesBefore(cut), changed);
  // Where the underlay holds what the nodes before the cut leave, it is copied; elsewhere
  // they are drawn, and what they leave is kept in the underlay, unless it changed this
  // frame (something moving under the cut would only be copied again and again).
  const PixelRect all{0, 0, frame_.width(), frame_.height()};
  const ClipMask drawn = within.intersected(kept.complementWithin(all));
  if (within.intersected(changed).area() * 4 > within.area() * 3) {
    // Mostly changed under the cut too (a screen's part moving): one drawing costs less.
    underlayHolds_ = std::move(kept);
    paintWithin(shown, within, recorder.occluders());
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
  underlayHolds_ = kept.united(stored);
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

void FrameRenderer::paintOver(const Node& root, std::size_t kept) {
  drawnAlready_.reset(kept);
  const Target target{frame_.mutView(), RowOrder::TopFirst, nullptr, nullptr, &drawnAlready_};
  Painter(target, kBlack).paintTree(root);
}

std::vector<std::uint8_t> FrameRenderer::screenshotPng() const { return encodePng(frame()); }

bool FrameRenderer::saveScreenshot(const std::string& path) const {
  return savePng(path, frame());
}

}  // namespace engine
