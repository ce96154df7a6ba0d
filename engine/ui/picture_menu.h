#pragma once
// Picture menus: a holder node whose picture items are tapped.
//
// The menu, not each item, listens for touches (in drawing order like any
// node, only while running). A touch that goes down on an enabled, visible
// item of a visible menu is claimed and swallowed; the item shows its pressed
// picture while the finger is on it, and fires its call-back when the finger
// is lifted on it. A touch lifted elsewhere fires nothing. A touch that misses
// every item is left to the listeners below.
//
// Items are ordinary children of the menu, placed at positions relative to
// it; the menu's own position is where their origin sits, so the menu needs no
// size of its own.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/picture.h"

namespace engine {

class PictureMenu;
class TouchListener;
struct Touch;

class PictureMenuItem : public Node {
 public:
  /// Called when a tap on the item completes.
  using Callback = std::function<void(PictureMenuItem* sender)>;

  /// An item without pictures (0 x 0), anchored at its centre.
  PictureMenuItem();
  /// An item with a normal and a pressed picture (empty pressed = the normal one).
  static std::unique_ptr<PictureMenuItem> create(const std::string& normal,
                                                 const std::string& pressed,
                                                 Callback callback = {});

  /// The normal picture; the content size becomes its size (0 x 0 if missing).
  void setNormalPicture(const std::string& file);
  /// The picture shown while the finger is on the item.
  void setPressedPicture(const std::string& file);
  const std::string& normalFile() const { return normalFile_; }
  const std::string& pressedFile() const { return pressedFile_; }
  /// The picture drawn now; null when there is nothing to draw.
  const PictureRef& shownPicture() const;

  /// Replaces the call-back.
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  /// A disabled item ignores taps (it still draws its normal picture).
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// True while a touch that began on the item is down on it.
  bool isSelected() const { return selected_; }
  /// True when the item is visible, enabled and its world box holds this window point.
  bool hitTest(Vec2 windowPoint) const;

  /// The menu calls these as the finger comes onto, leaves and is lifted on the item.
  void select() { changeShown(selected_, true); }
  void unselect() { changeShown(selected_, false); }
  /// Fires the call-back (the menu calls it when a tap completes).
  void activate();

  void onExit() override;
  void draw(Painter& painter) const override;
  ~PictureMenuItem() override;

 private:
  friend class PictureMenu;
  PictureMenu* trackedBy_ = nullptr;  // the menu following a touch on this item
  Callback callback_;
  PictureRef normal_, pressed_;
  std::string normalFile_, pressedFile_;
  bool enabled_ = true;
  bool selected_ = false;
};

class PictureMenu : public Node {
 public:
  /// An empty menu at the origin; its items are added with addChild.
  PictureMenu();
  ~PictureMenu() override;
  /// A menu holding one item placed at the menu's origin.
  static std::unique_ptr<PictureMenu> createWithItem(std::unique_ptr<PictureMenuItem> item);

  /// Whether the menu hears touches at all (default true).
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// The item under this window point, top-most first; null when none would take a tap.
  PictureMenuItem* itemAt(Vec2 windowPoint) const;
  /// The item a touch is on now, or null.
  PictureMenuItem* selectedItem() const;

 private:
  friend class PictureMenuItem;
  bool onBegan(const Touch& touch);
  void onMoved(const Touch& touch);
  void onEnded(const Touch& touch);
  void stopTracking();

  TouchListener* listener_ = nullptr;
  PictureMenuItem* tracked_ = nullptr;  // the item the current touch began on
  bool enabled_ = true;
};

}  // namespace engine
