#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using E = TouchEventType;

// The view spans window x 100..200, y 100..300; the inner container is 600 high, so its
// y runs from -400 (top shown) to 0 (bottom shown). An inner point (x, y) is in the window
// at (100 + x, 100 + offset + y).
constexpr float kTop = -400;

class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    writeAsset("red.png", 40, 20, kRed);
    writeAsset("white.png", 100, 600, kWhite);
    view_ = scene_->addChild(ScrollView::create({100, 200}));
    view_->setPosition(100, 100);
    view_->setInnerContainerSize({100, 600});
  }

  /// A 40 x 20 button at this inner-container point.
  Button* addButton(Vec2 inner) {
    Button* b = view_->addChild(Button::create("red.png"));
    b->setPosition(inner);
    return b;
  }

  float offset() const { return view_->innerContainerPosition().y; }
  /// Finger down at `from`, then moves of `dy` per frame, `steps` times; stays down.
  void press(Vec2 from, float dy, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) move({from.x, from.y + dy * static_cast<float>(i)});
  }

  ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, ATallerInnerContainerShowsItsTopAndAShorterOneIsRaisedToTheView) {
  EXPECT_EQ(view_->innerContainerSize(), Size(100, 600));
  EXPECT_EQ(view_->topOffset(), kTop);
  EXPECT_EQ(offset(), kTop);

  view_->jumpToBottom();
  view_->setInnerContainerSize({100, 900});
  EXPECT_EQ(offset(), -700);  // the top again, not wherever it was

  view_->setInnerContainerSize({80, 50});
  EXPECT_EQ(view_->innerContainerSize(), Size(100, 200));
  EXPECT_EQ(offset(), 0);

  // A view given its size after its content keeps the content's top in sight.
  auto late = std::make_unique<ScrollView>();
  late->setInnerContainerSize({100, 600});
  late->setContentSize({100, 250});
  EXPECT_EQ(late->viewSize(), Size(100, 250));
  EXPECT_EQ(late->innerContainerPosition().y, -350);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainerAndShowOnlyInsideTheView) {
  Sprite* red = view_->addChild(Sprite::create("red.png"), 0, 5);
  red->setPosition(50, 600);  // inner y 590..610: window y 290..310, half above the view
  EXPECT_EQ(red->parent(), view_->innerContainer());
  EXPECT_EQ(view_->getChildByTag(5), red);
  EXPECT_EQ(red->convertToWorldSpace({20, 10}), Vec2(150, 300));
  EXPECT_EQ(pixelAt(150, 295), kRed);
  EXPECT_EQ(pixelAt(150, 305), kBlack);
  EXPECT_EQ(pixelAt(125, 295), kBlack);  // outside the sprite, inside the view
  view_->removeChild(red);
  frames(1);
  EXPECT_EQ(view_->getChildByTag(5), nullptr);
  EXPECT_EQ(pixelAt(150, 295), kBlack);
}

TEST_F(ScrollViewTest, TheClipFollowsTheViewsEdgesUprightScaledOrTurned) {
  // Wider and taller than the container, so only the clip keeps it inside the view.
  writeAsset("wide.png", 400, 800, kWhite);
  view_->addChild(Sprite::create("wide.png"))->setPosition(50, 300);
  view_->setScrollBarEnabled(false);
  struct Case {
    const char* name;
    float scale, rotation;
    std::vector<std::pair<Vec2, bool>> pixels;  // window pixel, inside the clip
  };
  const Case cases[] = {
      {"upright", 1, 0,
       {{{100, 100}, true}, {{199, 299}, true}, {{99, 150}, false}, {{200, 150}, false},
        {{150, 99}, false}, {{150, 300}, false}}},
      {"scaled by half", 0.5f, 0,
       {{{100, 100}, true}, {{149, 199}, true}, {{150, 150}, false}, {{120, 200}, false}}},
      // Turned 30 degrees clockwise about its corner (100, 100), the view's other corners
      // are at (186.6, 50), (286.6, 223.2) and (200, 273.2); the points outside lie
      // within the box around them but off the turned rectangle.
      {"turned", 1, 30,
       {{{190, 160}, true}, {{180, 70}, true}, {{110, 60}, false}, {{280, 100}, false},
        {{120, 250}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->setScale(c.scale);
    view_->setRotation(c.rotation);
    render();
    for (const auto& [at, inside] : c.pixels) {
      SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
      EXPECT_EQ(pixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), inside ? kWhite : kBlack);
    }
  }
}

TEST_F(ScrollViewTest, ATapPressesTheButtonUnderTheFingerAndADragCancelsIt) {
  struct Case {
    const char* name;
    float dy;
    int steps;
    std::vector<E> expected;
    float scrolled;  // while the finger is still down
  };
  const Case cases[] = {
      {"tap", 0, 0, {E::Began, E::Ended}, 0},
      {"wobble within the threshold", 3, 3, {E::Began, E::Moved, E::Moved, E::Moved, E::Ended}, 0},
      // The first move reaches the threshold, the second passes it and starts the drag;
      // the four after it scroll.
      {"drag", 10, 6, {E::Began, E::Moved, E::Cancelled}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->jumpToTop();
    Button* b = addButton({50, 500});  // window (150, 200)
    EventLog log;
    b->addTouchEventListener(log.handler());
    press({150, 200}, c.dy, c.steps);
    EXPECT_FLOAT_EQ(offset(), kTop + c.scrolled);
    EXPECT_EQ(view_->isDragging(), c.scrolled != 0);
    up({150, 200 + c.dy * static_cast<float>(c.steps)});
    EXPECT_EQ(log.events, c.expected);
    view_->removeChild(b);
    frames(1);
  }
}

TEST_F(ScrollViewTest, InASlidingOrSqueezedLayerTouchesLandWhereThingsAreDrawn) {
  // A panel layer parked off screen to the left, as the game's side panels wait.
  Layer* panel = scene_->addChild(std::make_unique<Layer>());
  panel->setPositionX(-1000);
  view_->removeFromParent();
  view_ = panel->addChild(ScrollView::create({100, 200}));
  view_->setPosition(100, 100);
  view_->setInnerContainerSize({100, 600});
  Button* b = addButton({50, 500});  // layer (150, 200)
  EventLog log;
  b->addTouchEventListener(log.handler());
  tap({150, 200});
  EXPECT_TRUE(log.events.empty());

  panel->setPositionX(0);
  tap({150, 200});
  EXPECT_EQ(log.events, (std::vector<E>{E::Began, E::Ended}));

  // Squeezed to half height about its bottom edge: the button is drawn at window y 100,
  // and a finger's 40 units of drag are 80 of the layer's.
  panel->setAnchor({0.5f, 0});
  panel->setScaleY(0.5f);
  log.events.clear();
  tap({150, 100});
  EXPECT_EQ(log.events, (std::vector<E>{E::Began, E::Ended}));
  press({150, 100}, 10, 6);
  EXPECT_FLOAT_EQ(offset(), kTop + 80);
  up({150, 160});
}

TEST_F(ScrollViewTest, AButtonOutsideTheVisibleAreaCannotBeTouched) {
  int* below = addListenerBelow();
  Button* under = addButton({50, 350});  // window y 50: on screen, below the view
  Button* low = addButton({50, 150});    // window y -150 now, 250 once the bottom is shown
  EventLog underLog, lowLog;
  under->addTouchEventListener(underLog.handler());
  low->addTouchEventListener(lowLog.handler());

  tap({150, 50});
  EXPECT_TRUE(underLog.events.empty());
  EXPECT_EQ(*below, 1);  // nothing inside the view took it

  view_->jumpToBottom();
  tap({150, 250});
  EXPECT_EQ(lowLog.events, (std::vector<E>{E::Began, E::Ended}));
  EXPECT_EQ(*below, 1);
}

TEST_F(ScrollViewTest, TouchesOnTheViewAreSwallowedUnlessItIsDisabled) {
  int* below = addListenerBelow();
  Button* b = addButton({50, 500});  // window (150, 200)
  EventLog log;
  b->addTouchEventListener(log.handler());
  struct Case {
    const char* name;
    bool enabled;
    Vec2 at;
    bool buttonHears, belowHears;
  };
  const Case cases[] = {
      {"on the button", true, {150, 200}, true, false},
      {"on the empty view", true, {150, 280}, false, false},
      {"beside the view", true, {250, 200}, false, true},
      {"on the button, view disabled", false, {150, 200}, false, true},
      {"on the empty view, view disabled", false, {150, 280}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->setEnabled(c.enabled);
    log.events.clear();
    *below = 0;
    tap(c.at);
    EXPECT_EQ(!log.events.empty(), c.buttonHears);
    EXPECT_EQ(*below == 1, c.belowHears);
  }
}

TEST_F(ScrollViewTest, ADisabledViewDoesNotScroll) {
  view_->setEnabled(false);
  drag({150, 150}, {150, 250}, 10);
  frames(60);
  EXPECT_EQ(offset(), kTop);
  view_->setEnabled(true);
  drag({150, 150}, {150, 250}, 10);
  EXPECT_GT(offset(), kTop);
}

TEST_F(ScrollViewTest, DragsStopAtTheEndsWithoutBounceAndSpringBackWithIt) {
  struct Case {
    const char* name;
    bool bounce;
    bool fromBottom;
    float dy;  // per frame, moving past the end
  };
  const Case cases[] = {
      {"top, no bounce", false, false, -10},
      {"bottom, no bounce", false, true, 10},
      {"top, bounce", true, false, -10},
      {"bottom, bounce", true, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->setBounceEnabled(c.bounce);
    const float end = c.fromBottom ? 0 : kTop;
    if (c.fromBottom) view_->jumpToBottom(); else view_->jumpToTop();
    press({150, 200}, c.dy, 12);  // two moves to start the drag, ten past the end
    const float over = offset() - end;
    if (c.bounce) {
      // Past the end the content follows the finger at half speed.
      EXPECT_FLOAT_EQ(over, c.dy * 10 * 0.5f);
    } else {
      EXPECT_EQ(over, 0);
    }
    up({150, 200 + c.dy * 12});
    frames(static_cast<std::uint64_t>(ScrollView::kBounceBackSeconds * 60) + 1);
    EXPECT_FLOAT_EQ(offset(), end);
    EXPECT_FALSE(view_->isAutoScrolling());
  }
}

TEST_F(ScrollViewTest, APullPastAnEndStopsAtHalfTheViewAndComesBackAtOnce) {
  view_->setBounceEnabled(true);
  press({150, 290}, -10, 27);  // two moves start the drag, 250 units pull past the top
  EXPECT_FLOAT_EQ(offset(), kTop - 100);
  move({150, 30});  // 10 back: the pull beyond the cap is not owed first
  EXPECT_FLOAT_EQ(offset(), kTop - 95);
  up({150, 30});
}

TEST_F(ScrollViewTest, AFingerCatchesTheSpringBackAndLiftingItFinishesIt) {
  view_->setBounceEnabled(true);
  press({150, 200}, -10, 12);
  up({150, 80});
  frames(5);  // part of the way back
  const float caught = offset();
  ASSERT_LT(caught, kTop);
  down({150, 150});
  frames(30);
  EXPECT_EQ(offset(), caught);
  up({150, 150});
  frames(static_cast<std::uint64_t>(ScrollView::kBounceBackSeconds * 60) + 1);
  EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, JumpsAreImmediateAndScrollsTakeTheirTime) {
  view_->jumpToBottom();
  EXPECT_EQ(offset(), 0);
  view_->jumpToTop();
  EXPECT_EQ(offset(), kTop);

  struct Case {
    const char* name;
    bool toBottom;
    bool attenuated;
    float atHalfTime;
  };
  // Easing out covers 7/8 of the way in the first half of the time.
  const Case cases[] = {
      {"to the bottom, linear", true, false, -200},
      {"to the top, linear", false, false, -200},
      {"to the bottom, eased", true, true, -50},
      {"to the top, eased", false, true, -350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.toBottom) view_->jumpToTop(); else view_->jumpToBottom();
    if (c.toBottom) view_->scrollToBottom(1.0f, c.attenuated);
    else view_->scrollToTop(1.0f, c.attenuated);
    EXPECT_TRUE(view_->isAutoScrolling());
    frames(30);
    EXPECT_NEAR(offset(), c.atHalfTime, 0.01);
    frames(29);
    EXPECT_TRUE(view_->isAutoScrolling());
    frames(1);
    EXPECT_FLOAT_EQ(offset(), c.toBottom ? 0 : kTop);
    EXPECT_FALSE(view_->isAutoScrolling());
  }
  view_->scrollToBottom(0);
  EXPECT_EQ(offset(), 0);
  EXPECT_FALSE(view_->isAutoScrolling());
}

TEST_F(ScrollViewTest, AJumpStopsASlideUnderWay) {
  struct Case {
    const char* name;
    bool slideToBottom;
    bool jumpToBottom;
  };
  const Case cases[] = {
      {"slide down, jump to the top", true, false},
      {"slide up, jump to the bottom", false, true},
      {"slide down, jump to the bottom", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.slideToBottom) view_->jumpToTop(); else view_->jumpToBottom();
    if (c.slideToBottom) view_->scrollToBottom(1.0f, true);
    else view_->scrollToTop(1.0f, true);
    frames(10);
    if (c.jumpToBottom) view_->jumpToBottom(); else view_->jumpToTop();
    const float landed = c.jumpToBottom ? 0 : kTop;
    EXPECT_EQ(offset(), landed);
    EXPECT_FALSE(view_->isAutoScrolling());
    frames(60);
    EXPECT_EQ(offset(), landed);
  }
}

TEST_F(ScrollViewTest, ScrollingWaitsWhileTheSceneManagerIsPausedAndStopsUnderAFinger) {
  view_->scrollToBottom(1.0f, false);
  frames(15);
  const float quarter = offset();
  EXPECT_NEAR(quarter, -300, 0.01);
  engine_.scenes().pause();
  frames(30);
  EXPECT_EQ(offset(), quarter);
  engine_.scenes().resume();
  frames(15);
  EXPECT_NEAR(offset(), -200, 0.01);

  down({150, 200});
  EXPECT_FALSE(view_->isAutoScrolling());
  const float held = offset();
  frames(30);
  up({150, 200});
  frames(30);
  EXPECT_EQ(offset(), held);
}

TEST_F(ScrollViewTest, AQuickReleaseFlingsAndARestingFingerDoesNot) {
  view_->setBounceEnabled(true);
  press({150, 120}, 15, 8);  // 90 units scrolled at 900 units per second
  const float atRelease = offset();
  up({150, 240});
  frames(10);
  const float gliding = offset();
  EXPECT_GT(gliding, atRelease + 20);
  frames(300);
  EXPECT_FALSE(view_->isAutoScrolling());
  EXPECT_GT(offset(), gliding);
  EXPECT_LE(offset(), 0);

  view_->jumpToTop();
  press({150, 120}, 15, 8);
  frames(10);  // the finger rests before it is lifted
  const float rested = offset();
  up({150, 240});
  frames(60);
  EXPECT_EQ(offset(), rested);
}

TEST_F(ScrollViewTest, AFlingIntoAnEndStopsThereOrOvershootsAndSettles) {
  for (const bool bounce : {false, true}) {
    SCOPED_TRACE(bounce ? "bounce" : "no bounce");
    view_->setBounceEnabled(bounce);
    view_->jumpToTop();
    press({150, 110}, 40, 10);  // the first move starts the drag; nine scroll at 2400 units/s
    ASSERT_FLOAT_EQ(offset(), kTop + 360);
    up({150, 510});
    float highest = offset();
    for (int i = 0; i < 180; ++i) {
      frames(1);
      highest = std::max(highest, offset());
    }
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_FLOAT_EQ(offset(), 0);
    if (bounce) {
      EXPECT_GT(highest, 0);
    } else {
      EXPECT_EQ(highest, 0);
    }
  }
}

TEST_F(ScrollViewTest, TheScrollBarShowsWhereTheViewIsUnlessTurnedOff) {
  view_->addChild(Sprite::create("white.png"))->setPosition(50, 300);
  // The bar is 4 wide at x 94..98 of the view and a third of its height, at the top
  // while the top is shown and at the bottom once the bottom is.
  EXPECT_LT(redOf(pixelAt(196, 290)), 255u);
  EXPECT_EQ(pixelAt(196, 110), kWhite);
  EXPECT_EQ(pixelAt(190, 290), kWhite);
  view_->jumpToBottom();
  EXPECT_EQ(pixelAt(196, 290), kWhite);
  EXPECT_LT(redOf(pixelAt(196, 110)), 255u);
  view_->setScrollBarEnabled(false);
  EXPECT_EQ(pixelAt(196, 110), kWhite);
}

}  // namespace
}  // namespace engine::testing
