/*
 * Follows one touch from press to release and turns it into events for the handler and a choice of
 * picture. tracking_ means that a touch which began here is still down, highlighted_ that it is on
 * the button now. The listener's call-backs update both flags before they report, so the handler
 * sees the new state.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/face.h"
#include "engine/ui/touch_area.h"

namespace engine {

Button::Button() {
  setAnchor({0.5f, 0.5f});
  listener_ = Engine::current().input().addTouchListener(*this);
  listener_->setSwallows(true);
  listener_->onBegan = [this](const Touch& t) { return onBegan(t); };
  listener_->onMoved = [this](const Touch& t) { onMoved(t); };
  listener_->onEnded = [this](const Touch& t) { onEnded(t); };
  listener_->onCancelled = [this](const Touch&) { onCancelled(); };
}

// The node's own destructor removes the listener.
Button::~Button() = default;

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  auto button = std::make_unique<Button>();
  button->loadTextures(normal, pressed, disabled);
  return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
  normalFile_ = file;
  normal_ = ui::loadFace(file);
  markSceneChanged();
  // Only the normal picture sets the size; the other two are drawn centred on it, so changing
  // state never moves the hit area.
  setContentSize(ui::faceSize(normal_));
}

void Button::loadTexturePressed(const std::string& file) {
  pressedFile_ = file;
  pressed_ = ui::loadFace(file);
  markSceneChanged();
}

void Button::loadTextureDisabled(const std::string& file) {
  disabledFile_ = file;
  disabled_ = ui::loadFace(file);
  markSceneChanged();
}

// Disabled comes before pressed, and a state without a picture falls through to the normal one.
const PictureRef& Button::shownPicture() const {
  if (!enabled_ && disabled_) return disabled_;
  if (highlighted_ && pressed_) return pressed_;
  return normal_;
}

void Button::addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

void Button::setEnabled(bool on) {
  changeShown(enabled_, on);
  if (on) return;
  // The press ends without an event to the handler; with tracking_ false, its later moves and its
  // release are ignored too.
  tracking_ = false;
  changeShown(highlighted_, false);
}

void Button::setSwallowTouches(bool on) { listener_->setSwallows(on); }

bool Button::isSwallowingTouches() const { return listener_->swallows(); }

bool Button::hitTest(Vec2 windowPoint) const {
  return enabled_ && ui::touchableAt(*this, windowPoint);
}

bool Button::onBegan(const Touch& touch) {
  if (!hitTest(touch.location)) return false;
  tracking_ = true;
  changeShown(highlighted_, true);
  report(TouchEventType::Began);
  return true;
}

void Button::onMoved(const Touch& touch) {
  if (!tracking_) return;
  // Sliding off only removes the highlight. The touch stays tracked, so sliding back on and
  // lifting there still reports Ended.
  changeShown(highlighted_, hitTest(touch.location));
  report(TouchEventType::Moved);
}

void Button::onEnded(const Touch& touch) {
  if (!tracking_) return;
  // Tested before report runs, since the handler may move, disable or remove the button. For the
  // same reason report comes last and no member is used after it.
  const bool onButton = hitTest(touch.location);
  tracking_ = false;
  changeShown(highlighted_, false);
  report(onButton ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Button::onCancelled() {
  if (!tracking_) return;
  tracking_ = false;
  changeShown(highlighted_, false);
  report(TouchEventType::Cancelled);
}

// A copy, so a handler may replace itself or remove its button while it runs.
void Button::report(TouchEventType event) {
  const TouchHandler handler = handler_;
  if (handler) handler(this, event);
}

void Button::draw(Painter& painter) const {
  const PictureRef& picture = shownPicture();
  if (picture) ui::drawFace(painter, *picture, contentSize(), pictureScale(), tint());
}

}  // namespace engine
