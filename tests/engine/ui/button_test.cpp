/*
 * Drives buttons with simulated touches and checks the events their listeners receive, the
 * highlight, and the pixels drawn. The fixture supplies the scene, the touch helpers and a
 * listener below the buttons that counts the touches reaching it. Most tests walk a table of
 * cases, recording events in a log made for that round and removing the button or its parent
 * before the next one. Expected positions follow from the 40 x 20 pictures and the button's
 * centre.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/input_dispatcher.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using E = TouchEventType;

class ButtonTest : public UiTest {
 protected:
  // All pictures share one size and differ in colour, so a single pixel tells which picture is
  // shown without the layout changing.
  ButtonTest() {
    writeAsset("red.png", 40, 20, kRed);
    writeAsset("green.png", 40, 20, kGreen);
    writeAsset("blue.png", 40, 20, kBlue);
    writeAsset("white.png", 40, 20, kWhite);
  }

  /// A 40 x 20 button centred at `at` (so it covers x +-20, y +-10 around it).
  Button* addButton(Node* parent, Vec2 at, const std::string& normal = "red.png") {
    // The parent takes ownership; the returned pointer only refers to the button and must not be
    // used once the button is gone.
    Button* b = parent->addChild(Button::create(normal));
    b->setPosition(at);
    return b;
  }
};

TEST_F(ButtonTest, EndedOnlyWhenTheTouchThatBeganOnItIsLiftedOnIt) {
  struct Step {
    TouchPhase phase;
    Vec2 at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<E> expected;
  };
  // The button covers x 80..120 and y 90..110, so edge lies one unit inside a corner and out
  // misses on both axes.
  const Vec2 in{100, 100}, edge{119, 109}, out{200, 200};
  // Where the touch begins decides whether the button hears anything at all; where it is lifted
  // decides between Ended and Cancelled. Moves are reported even while the finger is off the
  // button, and sliding off does not end the press.
  const std::vector<Case> cases = {
      {"tap inside", {{TouchPhase::Down, in}, {TouchPhase::Up, in}}, {E::Began, E::Ended}},
      {"tap near the edge", {{TouchPhase::Down, edge}, {TouchPhase::Up, edge}}, {E::Began, E::Ended}},
      {"tap outside", {{TouchPhase::Down, out}, {TouchPhase::Up, out}}, {}},
      {"released elsewhere", {{TouchPhase::Down, in}, {TouchPhase::Up, out}}, {E::Began, E::Cancelled}},
      {"slid off and back",
       {{TouchPhase::Down, in}, {TouchPhase::Move, out}, {TouchPhase::Move, in}, {TouchPhase::Up, in}},
       {E::Began, E::Moved, E::Moved, E::Ended}},
      {"slid off and released",
       {{TouchPhase::Down, in}, {TouchPhase::Move, out}, {TouchPhase::Up, out}},
       {E::Began, E::Moved, E::Cancelled}},
      {"began elsewhere, released on it",
       {{TouchPhase::Down, out}, {TouchPhase::Move, in}, {TouchPhase::Up, in}}, {}},
      {"host cancels", {{TouchPhase::Down, in}, {TouchPhase::Cancel, in}}, {E::Began, E::Cancelled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* b = addButton(scene_, {100, 100});
    EventLog log;
    b->addTouchEventListener(log.handler());
    for (const Step& s : c.steps) touch(s.phase, s.at);
    EXPECT_EQ(log.events, c.expected);
    // Holds for every case, so no way of finishing a touch may leave the button looking pressed.
    EXPECT_FALSE(b->isHighlighted());
    b->removeFromParent();
    frames(1);
  }
}

TEST_F(ButtonTest, HandlerSeesItsButtonAndTheHighlightFollowsTheFinger) {
  Button* b = addButton(scene_, {100, 100});
  b->setTag(7);
  std::vector<int> tags;
  b->addTouchEventListener([&](Button* sender, E) { tags.push_back(sender->tag()); });
  down({100, 100});
  EXPECT_TRUE(b->isHighlighted());
  move({300, 100});
  EXPECT_FALSE(b->isHighlighted());
  // Inside the box but away from the starting point: the highlight returns on re-entering the box,
  // not on returning to where the press began.
  move({105, 95});
  EXPECT_TRUE(b->isHighlighted());
  up({105, 95});
  EXPECT_FALSE(b->isHighlighted());
  // One call each for Began, two Moved and Ended, all with the button that carries the tag.
  EXPECT_EQ(tags, (std::vector<int>{7, 7, 7, 7}));
}

TEST_F(ButtonTest, IgnoredTouchesGoToTheListenersBelowAndClaimedOnesAreSwallowed) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they get the objects
    // to change as arguments.
    void (*setUp)(Node& parent, Button& button);
    bool buttonHears;
    bool belowHears;
  };
  // Only the button that does not swallow lets both sides hear the touch. Opacity 0 affects
  // drawing alone, so a transparent button still claims touches, unlike a hidden one.
  const Case cases[] = {
      {"plain", [](Node&, Button&) {}, true, false},
      {"hidden", [](Node&, Button& b) { b.setVisible(false); }, false, true},
      {"parent hidden", [](Node& p, Button&) { p.setVisible(false); }, false, true},
      {"disabled", [](Node&, Button& b) { b.setEnabled(false); }, false, true},
      {"parent scaled to 0", [](Node& p, Button&) { p.setScale(0); }, false, true},
      {"not swallowing", [](Node&, Button& b) { b.setSwallowTouches(false); }, true, true},
      {"transparent", [](Node&, Button& b) { b.setOpacity(0); }, true, false},
  };
  // The counter is shared by all cases, so it is reset before each tap; one tap that gets through
  // counts as 1.
  int* below = addListenerBelow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = scene_->addChild(std::make_unique<Node>());
    Button* b = addButton(parent, {100, 100});
    EventLog log;
    b->addTouchEventListener(log.handler());
    c.setUp(*parent, *b);
    *below = 0;
    tap({100, 100});
    EXPECT_EQ(!log.events.empty(), c.buttonHears);
    EXPECT_EQ(*below == 1, c.belowHears);
    parent->removeFromParent();
    frames(1);
  }
}

TEST_F(ButtonTest, HitAreaIsTheBoxInWindowCoordinates) {
  // The parent doubles everything and sits at (300, 200); the button's centre (10, 10)
  // puts its 40 x 20 box at x -10..30, y 0..20 of the parent: x 280..360, y 200..240.
  Node* parent = scene_->addChild(std::make_unique<Node>());
  parent->setPosition(300, 200);
  parent->setScale(2);
  Button* b = addButton(parent, {10, 10});
  struct Case {
    Vec2 at;
    bool hit;
  };
  // The misses lie two units outside each side: 278 and 362 against x 280..360, 198 and 242
  // against y 200..240. The first two hits lie two units inside opposite corners.
  const Case cases[] = {
      {{282, 202}, true}, {{358, 238}, true}, {{320, 220}, true},
      {{278, 220}, false}, {{362, 220}, false}, {{320, 198}, false}, {{320, 242}, false},
      {{10, 10}, false},  // where the button would be without its parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(b->hitTest(c.at), c.hit);
    EventLog log;
    b->addTouchEventListener(log.handler());
    tap(c.at);
    // A hit produces Began and Ended, and a miss produces nothing, so the touch path must agree
    // with hitTest.
    EXPECT_EQ(log.events.size(), c.hit ? 2u : 0u);
  }
}

TEST_F(ButtonTest, OverlappingButtonsAnswerInDrawingOrderWithGlobalZOnTop) {
  struct Case {
    const char* name;
    int redZ, greenZ;
    // Global order is compared before local order: in the third case red's global 1 beats green's
    // local 5.
    float redGlobal, greenGlobal;
    bool redWins;
  };
  // Red is added first, so with equal orders green (added later) is on top.
  const Case cases[] = {
      {"later added on top", 0, 0, 0, 0, false},
      {"higher local z on top", 1, 0, 0, 0, true},
      {"global z beats local z", 0, 5, 1, 0, true},
      {"higher global z wins", 0, 0, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* holder = scene_->addChild(std::make_unique<Node>());
    Button* red = holder->addChild(Button::create("red.png"), c.redZ);
    Button* green = holder->addChild(Button::create("green.png"), c.greenZ);
    for (Button* b : {red, green}) b->setPosition(100, 100);
    // Set only when nonzero, so the first two cases run on buttons whose global order was never
    // touched.
    if (c.redGlobal != 0) red->setGlobalZOrder(c.redGlobal);
    if (c.greenGlobal != 0) green->setGlobalZOrder(c.greenGlobal);
    EventLog redLog, greenLog;
    red->addTouchEventListener(redLog.handler());
    green->addTouchEventListener(greenLog.handler());
    tap({100, 100});
    // Both logs are checked, so the button underneath must stay silent as well as the top one
    // answer.
    EXPECT_EQ(redLog.events.empty(), !c.redWins);
    EXPECT_EQ(greenLog.events.empty(), c.redWins);
    // What answers is what is drawn on top.
    EXPECT_EQ(pixelAt(100, 100), c.redWins ? kRed : kGreen);
    holder->removeFromParent();
    frames(1);
  }
}

TEST_F(ButtonTest, AButtonWithoutPicturesHasNoSizeUntilOneIsLoaded) {
  Button* b = scene_->addChild(std::make_unique<Button>());
  b->setPosition(100, 100);
  EventLog log;
  b->addTouchEventListener(log.handler());
  EXPECT_EQ(b->contentSize(), Size(0, 0));
  tap({100, 100});
  EXPECT_TRUE(log.events.empty());

  b->loadTextures("red.png", "green.png");
  EXPECT_EQ(b->contentSize(), Size(40, 20));
  EXPECT_EQ(b->normalFile(), "red.png");
  // Off centre but within the 40 x 20 box, so the touch area must have grown with the loaded
  // picture.
  tap({115, 105});
  EXPECT_EQ(log.events, (std::vector<E>{E::Began, E::Ended}));
  EXPECT_EQ(pixelAt(100, 100), kRed);

  b->loadTextureNormal("missing.png");  // a missing file is no picture, not a crash
  EXPECT_EQ(b->contentSize(), Size(0, 0));
  // The requested name is kept even though no picture came from it.
  EXPECT_EQ(b->normalFile(), "missing.png");
}

TEST_F(ButtonTest, ShowsThePictureOfItsState) {
  struct Case {
    const char* name;
    std::string pressed, disabled;
    Pixel up, pressedShown, disabledShown;
  };
  // Empty names mean no separate picture: the button then shows its normal one in the pressed and
  // disabled states too.
  const Case cases[] = {
      {"all three", "green.png", "blue.png", kRed, kGreen, kBlue},
      {"normal only", "", "", kRed, kRed, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* b = scene_->addChild(Button::create("red.png", c.pressed, c.disabled));
    b->setPosition(100, 100);
    // Without zoom, a press can change the frame only through the choice of picture.
    b->setZoomScale(0);
    EXPECT_EQ(pixelAt(100, 100), c.up);
    down({100, 100});
    EXPECT_EQ(pixelAt(100, 100), c.pressedShown);
    up({100, 100});
    EXPECT_EQ(pixelAt(100, 100), c.up);
    b->setEnabled(false);
    EXPECT_EQ(pixelAt(100, 100), c.disabledShown);
    b->removeFromParent();
    frames(1);
  }
}

TEST_F(ButtonTest, PressZoomGrowsThePictureButNotTheHitArea) {
  struct Case {
    std::optional<float> set;  // none: the button's own default
    float zoom;
    bool reachesPastEdgeWhilePressed;  // the picture's right edge is at x 120 at rest
  };
  const Case cases[] = {{std::nullopt, 0.1f, true}, {0.0f, 0, false}, {0.3f, 0.3f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    Button* b = addButton(scene_, {100, 100});
    // The first case leaves the zoom alone, so the check below reads the default of 0.1.
    if (c.set) b->setZoomScale(*c.set);
    EXPECT_FLOAT_EQ(b->zoomScale(), c.zoom);
    EXPECT_EQ(b->pictureScale(), 1);
    EXPECT_EQ(pixelAt(121, 100), kBlack);
    down({100, 100});
    EXPECT_FLOAT_EQ(b->pictureScale(), 1 + c.zoom);
    // The picture grows around its centre, so its half width of 20 becomes 22 at zoom 0.1 and the
    // edge moves from x 120 to 122, covering 121. At 0.3 the edge reaches 126; at 0 it stays at
    // 120.
    EXPECT_EQ(pixelAt(121, 100) == kRed, c.reachesPastEdgeWhilePressed);
    up({100, 100});
    EXPECT_EQ(pixelAt(121, 100), kBlack);
    b->removeFromParent();
    frames(1);
  }
  Button* b = addButton(scene_, {100, 100});
  b->setZoomScale(0.5f);  // would be drawn out to x 130 while pressed
  EventLog log;
  b->addTouchEventListener(log.handler());
  tap({125, 100});
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ButtonTest, OpacityAndTintColourThePicture) {
  // A white picture takes on exactly the tint colour, which makes the expected pixels simple.
  Button* b = addButton(scene_, {100, 100}, "white.png");
  b->setTint({255, 0, 0});
  EXPECT_EQ(pixelAt(100, 100), kRed);
  b->setTint({0, 0, 255});
  b->setOpacity(128);
  const Pixel p = pixelAt(100, 100);  // half blue over the black frame
  EXPECT_EQ(redOf(p), 0u);
  // Opacity 128 of 255 over black leaves blue at about 128; the tolerance of 1 allows for
  // rounding.
  EXPECT_NEAR(static_cast<int>(blueOf(p)), 128, 1);
  b->setOpacity(0);
  EXPECT_EQ(pixelAt(100, 100), kBlack);
}

TEST_F(ButtonTest, AHandlerMayRemoveItsButtonOnTouchDown) {
  int* below = addListenerBelow();
  Button* b = addButton(scene_, {100, 100});
  std::vector<E> events;
  b->addTouchEventListener([&](Button* sender, E e) {
    events.push_back(e);
    // Removes the button while its own event is being delivered, so the dispatch must cope with
    // the target leaving the scene in the middle of a touch.
    if (e == E::Began) sender->removeFromParent();
  });
  down({100, 100});
  move({101, 101});
  up({101, 101});
  EXPECT_EQ(events, (std::vector<E>{E::Began}));
  EXPECT_EQ(*below, 0);  // the touch was still swallowed
  // The claim lasted only for that one touch: a new tap finds no button and reaches the listener
  // below.
  tap({100, 100});
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(*below, 1);
}

TEST_F(ButtonTest, DisablingOrHidingDuringAPressEndsItWithoutEnded) {
  struct Case {
    const char* name;
    void (*change)(Button&);
    std::vector<E> expected;
  };
  // The two changes end differently: a disabled button hears nothing more, while a hidden one
  // still gets Cancelled.
  const Case cases[] = {
      {"disabled", [](Button& b) { b.setEnabled(false); }, {E::Began}},
      {"hidden", [](Button& b) { b.setVisible(false); }, {E::Began, E::Cancelled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* b = addButton(scene_, {100, 100});
    EventLog log;
    b->addTouchEventListener(log.handler());
    down({100, 100});
    // The finger stays on the button, so without this change the lift would give Ended.
    c.change(*b);
    up({100, 100});
    EXPECT_EQ(log.events, c.expected);
    b->removeFromParent();
    frames(1);
  }
}

TEST_F(ButtonTest, APressLiftedWhileInputIsOffIsCancelledWhenInputReturns) {
  Button* b = addButton(scene_, {100, 100});
  EventLog log;
  b->addTouchEventListener(log.handler());
  down({100, 100});
  engine_.input().setDispatchEnabled(false);
  up({100, 100});
  // The lift was not delivered while dispatch was off, so the button still counts as pressed.
  EXPECT_TRUE(b->isHighlighted());
  engine_.input().setDispatchEnabled(true);
  // Turning dispatch back on is enough to cancel the press; no further touch is needed to release
  // the highlight.
  EXPECT_EQ(log.events, (std::vector<E>{E::Began, E::Cancelled}));
  EXPECT_FALSE(b->isHighlighted());
}

}  // namespace
}  // namespace engine::testing
