#pragma once
// Vertical scroll views: a window onto a taller inner container.
//
// The view is a rectangle of its content size with its bottom-left corner at
// its position. Children given to the view go into its inner container and
// are placed in that container's coordinates; the container slides up and
// down behind the view, and what lies outside the view is neither drawn nor
// hittable. The container is never shorter than the view; when it is set
// taller, its top is shown first.
//
// Touch: the view is asked before the buttons it holds, claims a touch that
// goes down inside it without swallowing, and lets the buttons under the
// finger claim it too. Once the finger has moved more than kDragThreshold the
// touch becomes a drag: the view takes it over, which cancels the press of the
// button under the finger. A touch inside the view that no button takes is
// swallowed, so it does not reach what lies behind the panel. A disabled view
// neither scrolls nor lets a touch reach its buttons, and claims nothing.
//
// Motion runs on the engine's scheduler (every frame while the view runs), so
// it follows the virtual clock in tests and stops while the scene manager is
// paused. Past either end a drag moves the content at half the finger's
// speed, at most half the view's height, when bounce is on (and is stopped
// dead when it is off); on release the content settles back. A quick release
// flings the content on; a finger put down on moving content stops it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/node.h"
#include "engine/render/painter.h"

namespace engine {

class ClipMask;
class TouchListener;
struct Touch;

class ScrollView : public SubtreePainter {
 public:
  /// How far (window units) a finger must move before a touch becomes a drag.
  static constexpr float kDragThreshold = 10;
  /// How long a released over-scroll takes to settle back, in seconds.
  static constexpr float kBounceBackSeconds = 0.3f;

  /// A view of size 0 x 0 with an empty inner container; bounce off, scroll bar on, enabled.
  ScrollView();
  ~ScrollView() override;
  /// A view of this size.
  static std::unique_ptr<ScrollView> create(Size viewSize);

  // ---- Size and content ----

  /// The visible rectangle's size (the node's content size); keeps the container's top shown.
  void setViewSize(Size size);
  /// Same as setViewSize: a scroll view's content size is its view size.
  void setContentSize(Size size) { setViewSize(size); }
  Size viewSize() const { return Node::contentSize(); }
  /// The inner container's size (raised to the view's where smaller); shows its top.
  void setInnerContainerSize(Size size);
  Size innerContainerSize() const;
  /// The node that holds the scrolled children; owned by the view, which must keep it.
  Node* innerContainer() const { return inner_; }

  /// Adds a child to the inner container (placed in its coordinates); returns it.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZ = 0) {
    return inner_->addChild(std::move(child), localZ);
  }
  /// As addChild, also setting the child's tag.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZ, int tag) {
    return inner_->addChild(std::move(child), localZ, tag);
  }
  /// The inner container's first child with this tag, or null.
  Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
  /// The inner container's first child with this name, or null.
  Node* getChildByName(std::string_view name) const { return inner_->getChildByName(name); }
  /// Removes a child of the inner container (destroyed at the end of the frame).
  void removeChild(Node* child) { inner_->removeChild(child); }
  /// Removes every child of the inner container.
  void removeAllChildren() { inner_->removeAllChildren(); }

  // ---- Position ----

  /// The inner container's bottom-left corner in the view's space (y <= 0 when in range).
  Vec2 innerContainerPosition() const;
  /// Lowest container y: the container's top at the view's top.
  float topOffset() const;
  /// Highest container y (0): the container's bottom at the view's bottom.
  float bottomOffset() const { return 0; }
  /// Shows the top of the container at once, stopping any motion.
  void jumpToTop();
  /// Shows the bottom of the container at once, stopping any motion.
  void jumpToBottom();
  /// Slides to the top over `seconds` (easing out when `attenuated`); 0 s jumps.
  void scrollToTop(float seconds, bool attenuated = true);
  /// Slides to the bottom over `seconds` (easing out when `attenuated`); 0 s jumps.
  void scrollToBottom(float seconds, bool attenuated = true);
  /// True while the content moves by itself (a slide, a fling or a settle after an over-scroll).
  bool isAutoScrolling() const { return motion_ != Motion::None; }
  /// True while a finger drags the content.
  bool isDragging() const { return dragging_; }

  // ---- Behaviour ----

  /// Lets a drag pull past the ends and spring back (default off).
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  /// Draws a thin bar showing where the view is in the content (default on).
  void setScrollBarEnabled(bool on) { changeShown(scrollBar_, on); }
  bool isScrollBarEnabled() const { return scrollBar_; }
  /// A disabled view neither scrolls nor lets touches reach its buttons; a drag stops.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// True when the view would take a touch at this window point now (enabled, shown, inside).
  bool acceptsTouchAt(Vec2 windowPoint) const;
  /// True when this window point lies inside the visible rectangle.
  bool viewContains(Vec2 windowPoint) const;

  void paintSubtree(Painter& painter) const override;

 private:
  enum class Motion : std::uint8_t { None, Slide, Fling };  // a settle back is a slide

  bool onBegan(const Touch& touch);
  void onMoved(const Touch& touch);
  void onReleased();
  void dragBy(float dy);
  void setOffset(float y);
  float offset() const;
  float clamped(float y) const;
  void startSlide(float target, float seconds, bool attenuated);
  void startSettleOrFling();
  void stopMotion();
  void step(float dt);
  void stepSlide(float dt);
  void stepFling(float dt);
  ClipMask viewMask(const Painter& painter) const;
  void drawScrollBar(Painter& painter) const;

  Node* inner_ = nullptr;
  TouchListener* scroller_ = nullptr;  // asked before the buttons inside
  TouchListener* catcher_ = nullptr;   // asked after them: swallows what they leave
  Size innerAsked_;
  bool bounce_ = false;
  bool scrollBar_ = true;
  bool enabled_ = true;
  bool touching_ = false;
  bool dragging_ = false;
  Motion motion_ = Motion::None;
  float from_ = 0, to_ = 0;
  double elapsed_ = 0, duration_ = 0;
  bool attenuated_ = false;
  float velocity_ = 0;  // container units per second, during a drag and a fling
  double lastMoveTime_ = 0;
};

}  // namespace engine
