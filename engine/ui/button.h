#pragma once
// Buttons: a picture per state (normal, pressed, disabled) that reports the
// life of a touch to one handler.
//
// The button listens through the engine's input dispatcher like any node, so
// it is asked in drawing order (global z included) and only while it runs.
// It claims a touch that goes down inside its world-space bounding box and
// swallows it. It ignores touches while it or an ancestor is hidden, while it
// is disabled, and while an enclosing scroll view is disabled or the touch
// lies outside that view's visible area. "Ended" means the touch that began on
// the button was lifted on it; lifted elsewhere, or taken over by a scroll
// view, the touch ends in "cancelled".
//
// The press zoom is a look, not a size: the shown picture grows around the
// button's centre while pressed, but the hit area and the children stay put.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/picture.h"

namespace engine {

class TouchListener;
struct Touch;

/// What happened to a touch on a button.
enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Button : public Node {
 public:
  /// Receives the button that heard the touch and what happened.
  using TouchHandler = std::function<void(Button* sender, TouchEventType event)>;

  /// A button without pictures (0 x 0), anchored at its centre, enabled.
  Button();
  ~Button() override;
  /// A button with these pictures; an empty name means no picture for that state.
  static std::unique_ptr<Button> create(const std::string& normal,
                                        const std::string& pressed = {},
                                        const std::string& disabled = {});

  // ---- Pictures ----

  /// Sets all three pictures at once (empty = none); the size becomes the normal picture's.
  void loadTextures(const std::string& normal, const std::string& pressed = {},
                    const std::string& disabled = {});
  /// The normal picture; the content size becomes its size (0 x 0 if empty or missing).
  void loadTextureNormal(const std::string& file);
  /// The picture shown while pressed (the normal one when there is none).
  void loadTexturePressed(const std::string& file);
  /// The picture shown while disabled (the normal one when there is none).
  void loadTextureDisabled(const std::string& file);
  /// The file names last given, as given (empty when none).
  const std::string& normalFile() const { return normalFile_; }
  const std::string& pressedFile() const { return pressedFile_; }
  const std::string& disabledFile() const { return disabledFile_; }
  /// The picture drawn now, given the state; null when there is nothing to draw.
  const PictureRef& shownPicture() const;

  // ---- Touch ----

  /// Sets the one handler of this button (replacing any earlier one); empty clears it.
  void addTouchEventListener(TouchHandler handler);
  /// A disabled button shows its disabled picture and ignores touches; an ongoing press is dropped.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// Whether a claimed touch is hidden from the listeners below (default true).
  void setSwallowTouches(bool on);
  bool isSwallowingTouches() const;
  /// True while a touch that began on the button is down on it.
  bool isHighlighted() const { return highlighted_; }
  /// True when a touch at this window point would land on the button right now.
  bool hitTest(Vec2 windowPoint) const;

  // ---- Look ----

  /// How much the picture grows while pressed: 0.1 = 10 % (the default); 0 = no zoom.
  void setZoomScale(float zoom) { changeShown(zoom_, zoom); }
  float zoomScale() const { return zoom_; }
  /// The factor the shown picture is drawn at now (1 + zoom while pressed, else 1).
  float pictureScale() const { return highlighted_ ? 1 + zoom_ : 1; }

  void draw(Painter& painter) const override;

 private:
  bool onBegan(const Touch& touch);
  void onMoved(const Touch& touch);
  void onEnded(const Touch& touch);
  void onCancelled();
  void report(TouchEventType event);

  TouchListener* listener_ = nullptr;
  TouchHandler handler_;
  PictureRef normal_, pressed_, disabled_;
  std::string normalFile_, pressedFile_, disabledFile_;
  float zoom_ = 0.1f;
  bool enabled_ = true;
  bool tracking_ = false;     // a touch that began here is down
  bool highlighted_ = false;  // ... and is on the button now
};

}  // namespace engine
