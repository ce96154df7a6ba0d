/*
 * Lets a menu follow one touch across its items and fire an item's call-back when the touch is
 * lifted on it. The menu's tracked_ and the item's trackedBy_ point at each other without owning.
 * onBegan sets the pair and stopTracking clears it, so whichever side goes away first must call
 * stopTracking.
 */
#include "engine/ui/picture_menu.h"

#include "engine/core/engine.h"
#include "engine/ui/face.h"
#include "engine/ui/touch_area.h"

namespace engine {

// ---- PictureMenuItem ----

PictureMenuItem::PictureMenuItem() { setAnchor({0.5f, 0.5f}); }

PictureMenuItem::~PictureMenuItem() {
  // Without this the menu would keep a pointer to a destroyed item until the touch ends.
  if (trackedBy_ != nullptr) trackedBy_->stopTracking();
}

std::unique_ptr<PictureMenuItem> PictureMenuItem::create(const std::string& normal,
                                                         const std::string& pressed,
                                                         Callback callback) {
  auto item = std::make_unique<PictureMenuItem>();
  item->setNormalPicture(normal);
  item->setPressedPicture(pressed);
  item->setCallback(std::move(callback));
  return item;
}

void PictureMenuItem::setNormalPicture(const std::string& file) {
  normalFile_ = file;
  normal_ = ui::loadFace(file);
  markSceneChanged();
  setContentSize(ui::faceSize(normal_));
}

void PictureMenuItem::setPressedPicture(const std::string& file) {
  pressedFile_ = file;
  pressed_ = ui::loadFace(file);
  markSceneChanged();
}

const PictureRef& PictureMenuItem::shownPicture() const {
  return selected_ && pressed_ ? pressed_ : normal_;
}

void PictureMenuItem::setEnabled(bool on) {
  changeShown(enabled_, on);
  // The menu goes on tracking the touch, but hitTest fails while the item is disabled, so lifting
  // the finger then fires nothing.
  if (!on) unselect();
}

bool PictureMenuItem::hitTest(Vec2 windowPoint) const {
  return enabled_ && ui::touchableAt(*this, windowPoint);
}

// A copy, so the call-back may replace itself while it runs.
void PictureMenuItem::activate() {
  const Callback callback = callback_;
  if (callback) callback(this);
}

void PictureMenuItem::onExit() {
  // An item that exits in mid-touch is let go here, so the later release cannot fire it even if it
  // still exists.
  if (trackedBy_ != nullptr) trackedBy_->stopTracking();
  Node::onExit();
}

void PictureMenuItem::draw(Painter& painter) const {
  const PictureRef& picture = shownPicture();
  if (picture) ui::drawFace(painter, *picture, contentSize(), 1, tint());
}

// ---- PictureMenu ----

PictureMenu::PictureMenu() {
  listener_ = Engine::current().input().addTouchListener(*this);
  listener_->setSwallows(true);
  listener_->onBegan = [this](const Touch& t) { return onBegan(t); };
  listener_->onMoved = [this](const Touch& t) { onMoved(t); };
  listener_->onEnded = [this](const Touch& t) { onEnded(t); };
  listener_->onCancelled = [this](const Touch&) { stopTracking(); };
}

// Runs before the Node base destroys the children, so the tracked item is still alive here and its
// own destructor then finds trackedBy_ null.
PictureMenu::~PictureMenu() { stopTracking(); }

std::unique_ptr<PictureMenu> PictureMenu::createWithItem(std::unique_ptr<PictureMenuItem> item) {
  auto menu = std::make_unique<PictureMenu>();
  menu->addChild(std::move(item));
  return menu;
}

void PictureMenu::setEnabled(bool on) {
  enabled_ = on;
  if (!on) stopTracking();
}

PictureMenuItem* PictureMenu::itemAt(Vec2 windowPoint) const {
  if (!enabled_) return nullptr;
  const auto& kids = children();
  // Goes from the last child to the first, so the later of two overlapping items wins. Children
  // that are not picture items are passed over.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<PictureMenuItem*>(it->get());
    if (item != nullptr && item->hitTest(windowPoint)) return item;
  }
  return nullptr;
}

PictureMenuItem* PictureMenu::selectedItem() const {
  // A tracked item the finger has slid off is not selected, so this gives null until the finger
  // returns.
  return tracked_ != nullptr && tracked_->isSelected() ? tracked_ : nullptr;
}

bool PictureMenu::onBegan(const Touch& touch) {
  PictureMenuItem* item = itemAt(touch.location);
  if (item == nullptr) return false;
  // Lets go of an item still tracked from an earlier touch; overwriting tracked_ alone would leave
  // that item selected and pointing at this menu.
  stopTracking();
  tracked_ = item;
  item->trackedBy_ = this;
  item->select();
  return true;
}

void PictureMenu::onMoved(const Touch& touch) {
  if (tracked_ == nullptr) return;
  if (tracked_->hitTest(touch.location)) {
    tracked_->select();
  } else {
    tracked_->unselect();
  }
}

void PictureMenu::onEnded(const Touch& touch) {
  PictureMenuItem* item = tracked_;
  if (item == nullptr) return;
  // Clears tracked_, hence the local copy above, and unselects the item before its call-back runs.
  // The call-back comes last because it may destroy the item or the menu.
  stopTracking();
  // The parent check keeps an item that was moved out of this menu during the touch from firing.
  if (enabled_ && item->parent() == this && item->hitTest(touch.location)) item->activate();
}

void PictureMenu::stopTracking() {
  if (tracked_ == nullptr) return;
  tracked_->unselect();
  tracked_->trackedBy_ = nullptr;
  tracked_ = nullptr;
}

}  // namespace engine
