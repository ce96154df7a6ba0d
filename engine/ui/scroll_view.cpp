#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/clip_mask.h"
#include "engine/ui/touch_area.h"

// Why the numbers: a flick of 1500 units/s (a quick swipe over a 520-unit
// panel) glides 1500 / 4 = 375 units with a friction of 4/s and comes to rest
// after about a second, like a phone's lists; past an end it brakes seven
// times harder, so a bounce overshoots a few dozen units, not a panel.

namespace engine {
namespace {

constexpr char kMotionKey[] = "ScrollView.motion";
constexpr float kFriction = 4;           // per second, inside the range
constexpr float kOverFriction = 28;      // per second, past an end
constexpr float kRestSpeed = 20;         // units per second: slower counts as stopped
constexpr float kResistance = 0.5f;      // share of a drag that moves content past an end
constexpr double kFlingWindow = 0.1;     // a finger resting longer than this releases no fling
constexpr float kBarWidth = 4;
constexpr float kBarMargin = 2;
constexpr float kBarMinLength = 16;
constexpr Color4 kBarColour{0, 0, 0, 90};

float easeOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

double now() { return Engine::current().seconds(); }

// A 1 x 1 opaque picture; stretched over the view it is the clip's stencil.
const Bitmap& unitStencil() {
  static const Bitmap pixel = [] {
    Bitmap b(1, 1);
    b.mutView().fill(0xffffffffu);
    return b;
  }();
  return pixel;
}

}  // namespace

ScrollView::ScrollView() {
  inner_ = Node::addChild(std::make_unique<Node>());
  InputDispatcher& input = Engine::current().input();
  scroller_ = input.addTouchListener(*this);
  scroller_->setAskedBeforeDescendants(true);
  scroller_->onBegan = [this](const Touch& t) { return onBegan(t); };
  scroller_->onMoved = [this](const Touch& t) { onMoved(t); };
  scroller_->onEnded = [this](const Touch&) { onReleased(); };
  scroller_->onCancelled = [this](const Touch&) { onReleased(); };
  catcher_ = input.addTouchListener(*this);
  catcher_->setSwallows(true);
  catcher_->onBegan = [this](const Touch& t) { return acceptsTouchAt(t.location); };
}

// The node's own destructor removes the listeners and the motion.
ScrollView::~ScrollView() = default;

std::unique_ptr<ScrollView> ScrollView::create(Size viewSize) {
  auto view = std::make_unique<ScrollView>();
  view->setViewSize(viewSize);
  return view;
}

// ---- Size and content ----

void ScrollView::setViewSize(Size size) {
  Node::setContentSize(size);
  setInnerContainerSize(innerAsked_);
}

void ScrollView::setInnerContainerSize(Size size) {
  innerAsked_ = size;
  const Size view = viewSize();
  inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  jumpToTop();
}

Size ScrollView::innerContainerSize() const { return inner_->contentSize(); }

// ---- Position ----

Vec2 ScrollView::innerContainerPosition() const { return inner_->position(); }

float ScrollView::topOffset() const {
  return std::min(0.0f, viewSize().height - inner_->contentSize().height);
}

float ScrollView::offset() const { return inner_->position().y; }

void ScrollView::setOffset(float y) { inner_->setPosition(0, y); }

float ScrollView::clamped(float y) const { return std::clamp(y, topOffset(), bottomOffset()); }

void ScrollView::jumpToTop() {
  stopMotion();
  setOffset(topOffset());
}

void ScrollView::jumpToBottom() {
  stopMotion();
  setOffset(bottomOffset());
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  if (seconds <= 0) return jumpToTop();
  startSlide(topOffset(), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  if (seconds <= 0) return jumpToBottom();
  startSlide(bottomOffset(), seconds, attenuated);
}

// ---- Behaviour ----

void ScrollView::setEnabled(bool on) {
  enabled_ = on;
  if (!on && touching_) onReleased();
}

bool ScrollView::viewContains(Vec2 windowPoint) const {
  return ui::boxHolds(ui::windowBox(*this), windowPoint);
}

bool ScrollView::acceptsTouchAt(Vec2 windowPoint) const {
  return enabled_ && ui::touchableAt(*this, windowPoint);
}

// ---- Touch ----

bool ScrollView::onBegan(const Touch& touch) {
  if (!acceptsTouchAt(touch.location)) return false;
  // A finger on moving content stops it, as on a phone; lifting it settles any over-scroll.
  stopMotion();
  touching_ = true;
  dragging_ = false;
  velocity_ = 0;
  lastMoveTime_ = now();
  return true;
}

void ScrollView::onMoved(const Touch& touch) {
  if (!touching_) return;
  if (!dragging_) {
    if ((touch.location - touch.start).length() <= kDragThreshold) return;
    dragging_ = true;
    stopMotion();
    Engine::current().input().takeOverTouch(scroller_);
    lastMoveTime_ = now();
    return;
  }
  const float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previous).y;
  dragBy(dy);
  const double t = now();
  const double dt = std::max(t - lastMoveTime_, kFrameSeconds);
  const float sample = static_cast<float>(dy / dt);
  velocity_ = t - lastMoveTime_ > kFlingWindow ? sample : 0.6f * sample + 0.4f * velocity_;
  lastMoveTime_ = t;
}

void ScrollView::onReleased() {
  if (!touching_) return;
  touching_ = false;
  const bool flung = dragging_ && now() - lastMoveTime_ <= kFlingWindow;
  dragging_ = false;
  if (!flung) velocity_ = 0;
  startSettleOrFling();
}

// Past an end the content moves at kResistance of the finger; "raw" is where it
// would be without resistance, so a drag that turns back retraces its way.
void ScrollView::dragBy(float dy) {
  if (!bounce_) return setOffset(clamped(offset() + dy));
  const float y = offset();
  const float raw = clamped(y) + (y - clamped(y)) / kResistance + dy;
  const float limit = viewSize().height / 2;
  const float over = std::clamp((raw - clamped(raw)) * kResistance, -limit, limit);
  setOffset(clamped(raw) + over);
}

// ---- Motion ----

void ScrollView::startSlide(float target, float seconds, bool attenuated) {
  from_ = offset();
  to_ = target;
  elapsed_ = 0;
  duration_ = toSeconds(seconds);
  attenuated_ = attenuated;
  motion_ = Motion::Slide;
  scheduleEveryFrame(kMotionKey, [this](float dt) { step(dt); });
}

void ScrollView::startSettleOrFling() {
  const float y = offset();
  if (y != clamped(y)) return startSlide(clamped(y), kBounceBackSeconds, true);
  if (std::fabs(velocity_) < kRestSpeed) return stopMotion();
  motion_ = Motion::Fling;
  scheduleEveryFrame(kMotionKey, [this](float dt) { step(dt); });
}

void ScrollView::stopMotion() {
  if (motion_ == Motion::None) return;
  motion_ = Motion::None;
  unschedule(kMotionKey);
}

void ScrollView::step(float dt) {
  if (motion_ == Motion::Fling) return stepFling(dt);
  stepSlide(dt);
}

void ScrollView::stepSlide(float dt) {
  elapsed_ += dt;
  // Frames do not add up exactly in floating point; the end counts as reached within
  // the engine's tolerance, so a 1 s slide ends on frame 60, not 61.
  const bool done = reached(elapsed_, duration_);
  const float t = done ? 1.0f : static_cast<float>(elapsed_ / duration_);
  setOffset(from_ + (to_ - from_) * (attenuated_ ? easeOut(t) : t));
  if (done) stopMotion();
}

void ScrollView::stepFling(float dt) {
  const float y = offset() + velocity_ * dt;
  if (!bounce_ && y != clamped(y)) {
    setOffset(clamped(y));
    return stopMotion();
  }
  setOffset(y);
  const bool past = y != clamped(y);
  velocity_ *= std::exp(-(past ? kOverFriction : kFriction) * dt);
  const bool overLimit = std::fabs(y - clamped(y)) >= viewSize().height / 2;
  if (std::fabs(velocity_) >= kRestSpeed && !overLimit) return;
  velocity_ = 0;
  if (past) return startSlide(clamped(y), kBounceBackSeconds, true);
  stopMotion();
}

// ---- Drawing ----

// The target pixels whose centres lie inside the view. An upright view (the
// usual case) is a rectangle of pixels straight away; a turned or skewed one
// is rasterized from a stretched one-pixel stencil, which costs a scratch
// picture the size of its box. With the two panels of the painting scene
// (bench_ui, BM_PaintPanels) the rectangle brought a frame from a median of
// 621 us to 415 us here.
ClipMask ScrollView::viewMask(const Painter& painter) const {
  const Size view = viewSize();
  const Target& target = painter.target();
  const Affine& m = painter.transform();
  if (m.b != 0 || m.c != 0) {
    DrawOptions options;
    options.transform = m * Affine::scaling(view.width, view.height);
    options.filter = Filter::Nearest;
    return ClipMask::fromStencil(target, unitStencil().view(), options, 0);
  }
  const Rect box = m.applyToRect({0, 0, view.width, view.height});
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  const int x0 = first(box.minX()), x1 = first(box.maxX());
  const int y0 = first(box.minY()), y1 = first(box.maxY());
  const int h = target.pixels.height();
  const int top = target.rows == RowOrder::TopFirst ? h - y1 : y0;
  const PixelRect pixels =
      intersect({x0, top, x1 - x0, y1 - y0}, {0, 0, target.pixels.width(), h});
  ClipMask mask = ClipMask::fromRect(pixels);
  if (target.clip) return mask.intersected(*target.clip);
  return mask;
}

void ScrollView::paintSubtree(Painter& painter) const {
  const Target& target = painter.target();
  const ClipMask mask = viewMask(painter);
  if (mask.isEmpty()) return;
  painter.paintChildren(*this, target.withClip(mask));
  if (scrollBar_) drawScrollBar(painter);
}

void ScrollView::drawScrollBar(Painter& painter) const {
  const Size view = viewSize();
  const float inner = inner_->contentSize().height;
  if (inner <= view.height || view.width <= 0) return;
  const float length = std::max(kBarMinLength, view.height * view.height / inner);
  const float travel = view.height - length;
  const float shown = std::clamp((offset() - topOffset()) / -topOffset(), 0.0f, 1.0f);
  const float x = view.width - kBarWidth - kBarMargin;
  const float y = travel * (1 - shown);
  fillRect(painter.target(), {kBarWidth, length}, painter.transform() * Affine::translation(x, y),
           kBarColour);
}

}  // namespace engine
