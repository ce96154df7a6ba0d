/*
 * Plays the dress-up screen with a simulated finger, back key and clock, and checks what a child
 * would see and hear. Most tests use a fixture that opens the screen in its set-up, let the
 * opening second pass because touches are lost until then, tap category icons, and read pictures,
 * sounds and particles back through the harness. Time moves only when a test advances it, so the
 * waits between steps are part of what is checked. Tests that need a differently prepared host,
 * another frame size or a clean start for every category build their own harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Quorvix.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace dressup_test {
namespace {

using engine::Vec2;

// Length of one frame at 60 frames a second, used to shorten waits and to widen time tolerances,
// because a change can only be observed at a frame boundary.
constexpr double kFrame = 1.0 / 60.0;
constexpr Vec2 kMenuButton{964, 662};
// The two answers of the exit popup: this one leads to the level screen, the one below closes the
// popup and lets the game go on.
constexpr Vec2 kYes{955, 600};
constexpr Vec2 kNo{955, 450};

class DressUp : public ::testing::Test {
 protected:
  void SetUp() override { view = openDressUp(h); }
  // Opens the screen and waits until it listens.
  void settle() { h.advanceSeconds(1.05); }
  bool dispatchOn() { return h.engine().input().isDispatchEnabled(); }
  // Finds the popups still in the tree. One answered with "no" stays there, so the back key test
  // counts two after its second opening.
  std::vector<Exit_PopUp_Ad_View*> popups() { return h.findAll<Exit_PopUp_Ad_View>(); }
  // Gives every category one change, which is exactly what the celebration needs.
  void changeAll() {
    for (int n = 1; n <= DressUp_View::kCategories; ++n) changeCategory(h, *view, n);
  }

  GameHarness h;
  // Borrowed from the scene that owns it, so it must not be used once another screen has replaced
  // the dress-up.
  DressUp_View* view = nullptr;
};

// Does nothing when called; it only supplies a non-null pointer, so that the test can tell a
// cleared registration from one that was never made.
class NoListener final : public QuorvixRewardListener {
 public:
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override {}
};

TEST(DressUpBuild, ClearsTheAdvertsAndTheRewardListenerAndShowsTheTopBanner) {
  GameHarness h;
  NoListener listener;
  // Registered before the screen opens, because it is the opening that has to reset the global
  // pointer to null.
  Quorvix::setQuorvixRewardListener(&listener);
  DressUp_View* view = openDressUp(h);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(quorvixRewardListener, nullptr);
  const std::vector<std::string> methods = h.hostMethods();
  // Only the first three host calls are pinned, in their order; whatever the screen asks of the
  // host later does not affect the test.
  const std::vector<std::string> first(methods.begin(), methods.begin() + 3);
  EXPECT_EQ(first, (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "showIconAd"}));
  ASSERT_EQ(h.host().callsTo("showIconAd").size(), 1u);
  const std::vector<engine::HostArg> rect = h.host().callsTo("showIconAd").front().args;
  EXPECT_EQ(rect, (std::vector<engine::HostArg>{0, 0, 0, 0})) << "the icon advert is hidden";
  EXPECT_EQ(view->tag(), 800);
}

TEST_F(DressUp, OwnsItsHintLayerAndControlPanelThroughTheHandles) {
  ASSERT_NE(view, nullptr);
  ASSERT_NE(DV_Hand, nullptr);
  ASSERT_NE(DV_Setting, nullptr);
  EXPECT_EQ(DV_Hand->parent(), view);
  EXPECT_EQ(DV_Hand->localZOrder(), 5);
  EXPECT_EQ(DV_Setting->parent(), view);
  EXPECT_EQ(DV_Setting->localZOrder(), 2);
  // Such a distant position keeps the holder out of any visible frame without hiding or removing
  // it.
  EXPECT_EQ(DV_Setting->moreHolder()->position(), Vec2(100000000, 100000000));
  EXPECT_FALSE(DV_Setting->nextButton()->isVisible());
  // Leaving the screen must not leave the handles pointing at what died with it.
  h.engine().scenes().replaceScene(NA_LevelScreen::createScene());
  h.advanceFrames(1);
  EXPECT_EQ(DV_Hand, nullptr);
  EXPECT_EQ(DV_Setting, nullptr);
}

TEST_F(DressUp, TheGirlStartsInPictureOneOfEveryCategoryWithItemFiveHidden) {
  ASSERT_NE(view, nullptr);
  // Drawn in child order: the girl, her closed eyes, items 4 and 7, then the others.
  std::vector<std::string> drawn;
  for (const auto& child : view->characterLayer()->children()) {
    drawn.push_back(GameHarness::pictureOf(*child));
    // The layers share one position, so the pictures line up by their own transparent margins and
    // the child order alone decides what covers what.
    EXPECT_EQ(child->position(), Vec2(615, 404)) << drawn.back();
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{
                       "DV_Character.png", "Dressup_Eye_Close.png", itemPicture(4, 1),
                       itemPicture(7, 1), itemPicture(1, 1), itemPicture(2, 1), itemPicture(3, 1),
                       itemPicture(5, 1), itemPicture(6, 1)}));
  for (int n = 1; n <= DressUp_View::kCategories; ++n) {
    EXPECT_EQ(view->choice(n), 1) << n;
    EXPECT_FALSE(view->changed(n)) << n;
    EXPECT_EQ(view->item(n)->isVisible(), n != 5) << n;
    EXPECT_GT(view->item(n)->contentSize().width, 0) << n << " has no picture";
  }
  EXPECT_EQ(GameHarness::pictureOf(*h.findByPicture("DV_Bg.png")), "DV_Bg.png");
}

// One cycle is 1.5 s with open eyes and 0.1 s with closed ones. The eyes therefore close at 1.5 s
// and 3.1 s and open again at 1.6 s and 3.2 s.
TEST_F(DressUp, TheGirlBlinksForATenthOfASecondEvery1_6s) {
  std::vector<double> opened, closed;  // when the closed eyes were shown / hidden again
  h.advanceFrames(1);
  bool shown = view->closedEyes()->isVisible();
  EXPECT_FALSE(shown) << "her eyes are open from the first frame drawn";
  // Stopping at 3.3 s takes in two whole blinks and ends well before the third, due at 4.7 s, so
  // each list must hold exactly two times.
  while (h.seconds() < 3.3) {
    h.advanceFrames(1);
    const bool now = view->closedEyes()->isVisible();
    // Only a change of visibility is recorded, under the state just entered; frames without a
    // change add nothing.
    if (now != shown) (now ? closed : opened).push_back(h.seconds());
    shown = now;
  }
  ASSERT_EQ(closed.size(), 2u);
  ASSERT_EQ(opened.size(), 2u);
  // One and a half frames, 0.025 s, allow for the change being noticed only after the frame in
  // which it happened.
  EXPECT_NEAR(closed[0], 1.5, 1.5 * kFrame);
  EXPECT_NEAR(opened[0], 1.6, 1.5 * kFrame);
  EXPECT_NEAR(closed[1], 3.1, 1.5 * kFrame);
  EXPECT_NEAR(opened[1], 3.2, 1.5 * kFrame);
}

// The slide runs from 0.5 s to 1.0 s and covers 500 units. The checks fall at 0.45 s (not begun),
// 0.55 s (sound started), 0.75 s (half way) and 1.05 s (arrived).
TEST_F(DressUp, PanelWaitsHalfASecondThenSlidesInWithItsSound) {
  h.advanceSeconds(0.45);
  EXPECT_EQ(view->sidePanel()->position(), Vec2(-500, 0));
  EXPECT_EQ(timesPlayed(h, "Panel_Entry.mp3"), 0);
  h.advanceSeconds(0.1);
  EXPECT_EQ(timesPlayed(h, "Panel_Entry.mp3"), 1);
  h.advanceSeconds(0.2);  // 0.75 s: half way, at an even pace
  // At 1000 units a second one frame moves the panel about 17 units, so a tolerance of 20 accepts
  // a reading one frame early or late.
  EXPECT_NEAR(view->sidePanel()->position().x, -250, 20);
  h.advanceSeconds(0.3);
  EXPECT_EQ(view->sidePanel()->position(), Vec2(0, 0));
  EXPECT_EQ(timesPlayed(h, "Panel_Entry.mp3"), 1);
  const engine::Rect panel = GameHarness::worldBox(*h.findByPicture("Nail_Main_Panel.png"));
  EXPECT_NEAR(panel.center().x, 107, 0.5);
  EXPECT_NEAR(panel.center().y, 382, 0.5);
}

TEST_F(DressUp, IconListHoldsAllSevenIconsStackedFromTheTop) {
  settle();
  engine::ScrollView& list = *view->iconList();
  EXPECT_EQ(GameHarness::worldBox(list), engine::Rect(25, 85, 165, 600));
  EXPECT_FALSE(list.isScrollBarEnabled());
  EXPECT_TRUE(list.isBounceEnabled());
  const float h1 = view->icon(1)->contentSize().height;
  ASSERT_GT(h1, 0);
  // The content is seven times the height of the first icon, so the icons are stacked with no gap
  // between them, and it is as wide as the visible window.
  EXPECT_EQ(list.innerContainerSize(), engine::Size(165, 7 * h1));
  for (int n = 1; n <= DressUp_View::kCategories; ++n) {
    engine::Button& icon = *view->icon(n);
    EXPECT_EQ(icon.tag(), n);
    EXPECT_EQ(icon.normalFile(), "DV_Main_Icon_" + std::to_string(n) + ".png");
    EXPECT_EQ(icon.zoomScale(), 0) << "icons do not grow while pressed";
    // Every icon lies inside the scrolled content (the first may touch its top edge).
    const engine::Rect box = icon.boundingBox();
    EXPECT_GE(box.minY(), 0) << n;
    EXPECT_LE(box.maxY(), list.innerContainerSize().height + 2) << n;
    EXPECT_GE(box.minX(), 0) << n;
    EXPECT_LE(box.maxX(), 165) << n;
  }
  // The top of the list shows first: icons 1 to 3 in sight, the last ones below.
  for (int n : {1, 2, 3}) EXPECT_TRUE(inSight(*view, n)) << n;
  // Icon 4 is left out of both checks, so how much of it shows at the lower edge is not fixed
  // here.
  for (int n : {5, 6, 7}) EXPECT_FALSE(inSight(*view, n)) << n;
}

TEST_F(DressUp, DraggingTheListBringsTheLastIconsIntoSight) {
  settle();
  bringIntoSight(h, *view, 7);
  EXPECT_TRUE(inSight(*view, 7));
  EXPECT_FALSE(inSight(*view, 1));
  EXPECT_EQ(view->choice(7), 1) << "dragging over the icons changes nothing";
  tapIcon(h, *view, 7);
  EXPECT_EQ(view->choice(7), 2);
}

// Two separate gates are checked. The back key listener is switched on at 0.1 s, but the
// dispatcher holds back all input until 1 s, so at 0.9 s a back key press still opens nothing
// although its listener is ready.
TEST_F(DressUp, InputIsOffForTheFirstSecond) {
  ASSERT_NE(view->backKeyListener(), nullptr);
  h.advanceSeconds(0.05);
  EXPECT_FALSE(view->backKeyListener()->isEnabled());
  h.advanceSeconds(0.1);
  EXPECT_TRUE(view->backKeyListener()->isEnabled()) << "the back key is ready from 0.1 s";
  h.advanceSeconds(0.75);
  EXPECT_FALSE(dispatchOn());
  h.tap(reachable(*view, 1).center());
  h.back();
  EXPECT_EQ(view->choice(1), 1);
  EXPECT_TRUE(popups().empty());
  h.advanceSeconds(0.15);
  EXPECT_TRUE(dispatchOn());
  tapIcon(h, *view, 1);
  EXPECT_EQ(view->choice(1), 2);
}

// The girl starts in picture 1, so nine taps reach picture 10 and the tenth wraps round to 2.
// Picture 1 does not come back once its category has been changed.
TEST_F(DressUp, TenTapsOnIconOneShowPicturesTwoToTenThenTwo) {
  settle();
  std::vector<std::string> shown;
  for (int tap = 0; tap < 10; ++tap) {
    changeCategory(h, *view, 1);
    shown.push_back(wearing(*view, 1));
  }
  std::vector<std::string> expected;
  for (int picture : {2, 3, 4, 5, 6, 7, 8, 9, 10, 2}) expected.push_back(itemPicture(1, picture));
  EXPECT_EQ(shown, expected);
  // The other categories are untouched.
  for (int n = 2; n <= DressUp_View::kCategories; ++n)
    EXPECT_EQ(wearing(*view, n), itemPicture(n, 1));
}

// A change switches input off for 0.3 s while the icon shrinks to 0.9 and grows back to 1. Both
// the tap and the back key pressed in the middle are dropped, not queued for later.
TEST_F(DressUp, ASecondTapWithinThePauseIsLostWhileTheIconPulses) {
  settle();
  const Vec2 at = reachable(*view, 2).center();
  h.tap(at);
  ASSERT_EQ(view->choice(2), 2);
  EXPECT_FALSE(dispatchOn());
  h.advanceSeconds(0.15 - kFrame);  // the bottom of the pulse
  EXPECT_NEAR(view->icon(2)->scaleX(), 0.9, 0.02);
  EXPECT_NEAR(view->icon(2)->scaleY(), 0.9, 0.02);
  h.tap(at);
  h.back();
  EXPECT_EQ(view->choice(2), 2) << "the second tap is lost";
  EXPECT_TRUE(popups().empty()) << "the back key is lost too";
  // Each of the two waits is a frame short, so together they come to 0.3 s less two frames, which
  // leaves room for the taps themselves.
  h.advanceSeconds(0.3 - 0.15 - kFrame);
  EXPECT_TRUE(dispatchOn());
  EXPECT_FLOAT_EQ(view->icon(2)->scaleX(), 1.0f);
  h.tap(at);
  EXPECT_EQ(view->choice(2), 3);
}

TEST_F(DressUp, OnlyATouchThatEndsOnAnIdleIconChangesItsCategory) {
  settle();
  engine::Button* icon = view->icon(4);
  for (auto event : {engine::TouchEventType::Began, engine::TouchEventType::Moved,
                     engine::TouchEventType::Cancelled}) {
    // The handler is called directly, past the dispatcher. That way the result depends on the
    // handler's own checks and not on the input pause.
    view->Main_Panel_Event(icon, event);
    EXPECT_EQ(view->choice(4), 1) << static_cast<int>(event);
  }
  view->Main_Panel_Event(icon, engine::TouchEventType::Ended);
  EXPECT_EQ(view->choice(4), 2);
  h.advanceSeconds(0.1);
  // Only 0.1 s into the 0.3 s pulse. With the dispatcher bypassed, it is the handler that has to
  // refuse the icon.
  view->Main_Panel_Event(icon, engine::TouchEventType::Ended);
  EXPECT_EQ(view->choice(4), 2) << "an icon still pulsing ignores the tap";
  h.advanceSeconds(kAfterPause);
  view->Main_Panel_Event(icon, engine::TouchEventType::Ended);
  EXPECT_EQ(view->choice(4), 3);
}

TEST_F(DressUp, TouchesAwayFromTheIconsOnlyRecordWhereTheyWere) {
  settle();
  // Drops the panel's entry sound, which played at 0.5 s, so that the empty list at the end speaks
  // for these two taps alone.
  h.clearRecords();
  h.tap({615, 404});
  h.tap({900, 100});
  // The point holds the last touch only; the first tap's place has been overwritten.
  EXPECT_EQ(view->touchPoint(), Vec2(900, 100));
  for (int n = 1; n <= DressUp_View::kCategories; ++n) EXPECT_EQ(view->choice(n), 1) << n;
  EXPECT_TRUE(dispatchOn()) << "no pause without a change";
  EXPECT_TRUE(h.effectsPlayed().empty());
}

// One reading of a pulse: how it is started, how long to wait, and the scale the node should have
// by then.
struct Pulse {
  float delay;
  int repeat;
  float start;
  double at;       // seconds after the call
  float expected;  // scale then
};

// The dip is an absolute 0.1, so 0.8 goes down to 0.7 and not to 0.72. With a delay of 0.5 s and
// two dips, the scale is 0.7 at 0.6 s, 0.8 at 0.7 s and 0.7 again at 0.8 s, which shows that the
// delay comes before the first dip only.
TEST_F(DressUp, ScaleActionDipsByATenthAndComesBackToTheScaleItStartedFrom) {
  // 0.1 s each way, after the delay.
  const Pulse cases[] = {
      {0.5f, 2, 0.8f, 0.45, 0.8f},  {0.5f, 2, 0.8f, 0.6, 0.7f}, {0.5f, 2, 0.8f, 0.7, 0.8f},
      {0.5f, 2, 0.8f, 0.8, 0.7f},   {0.5f, 2, 0.8f, 1.2, 0.8f}, {0.0f, 1, 1.0f, 0.05, 0.95f},
      {0.0f, 1, 1.0f, 0.15, 0.95f}, {0.0f, 1, 1.0f, 0.4, 1.0f},
  };
  for (const Pulse& c : cases) {
    // Every case gets a new node, so no pulse from an earlier case is still running on it. The
    // view owns the node, and the pointer is finished with after the removal below.
    engine::Node* node = view->addChild(std::make_unique<engine::Node>());
    node->setScale(c.start);
    view->Scale_Action(c.delay, c.repeat, node, 0.1f);
    h.advanceSeconds(c.at);
    EXPECT_NEAR(node->scaleX(), c.expected, 0.011) << c.delay << " " << c.repeat << " " << c.at;
    EXPECT_NEAR(node->scaleY(), c.expected, 0.011) << c.delay << " " << c.repeat << " " << c.at;
    view->removeChild(node);
  }
}

TEST_F(DressUp, TheListCannotBeDraggedDuringThePause) {
  settle();
  tapIcon(h, *view, 1);
  const Vec2 before = view->iconList()->innerContainerPosition();
  // The drag takes 0.2 s and so lies within the 0.3 s pause that the tap has just started.
  h.drag({107, 150}, {107, 500}, 0.2);
  EXPECT_EQ(view->iconList()->innerContainerPosition(), before);
}

struct Burst {
  int category;
  Vec2 at;
};

// Category 3 is missing from the table because it celebrates differently; the next test covers it.
TEST(DressUpCelebration, EachCategorySparklesWhereItsItemSitsAndPraises) {
  for (const Burst c : {Burst{1, {583, 440}}, Burst{2, {595, 707}}, Burst{4, {598, 590}},
                        Burst{5, {597, 669}}, Burst{6, {715, 547}}, Burst{7, {610, 137}}}) {
    // A new harness for every category means that no burst, sound or changed item is left over
    // from the one before.
    GameHarness h;
    DressUp_View* view = openDressUp(h);
    h.advanceSeconds(1.05);
    bringIntoSight(h, *view, c.category);
    h.clearRecords();
    h.tap(reachable(*view, c.category).center());
    h.advanceFrames(1);
    ASSERT_NE(view->hintLayer()->stepBurst(), nullptr) << c.category;
    EXPECT_EQ(view->hintLayer()->stepBurst()->position(), c.at) << c.category;
    EXPECT_EQ(view->hintLayer()->stepBurst()->file(), "Tool_Complete.plist");
    EXPECT_TRUE(view->hintLayer()->stepBurst()->isActive());
    // Comparing the whole list shows that nothing else has sounded one frame after the tap. The
    // praise is counted after a further 0.2 s.
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"Sparkle_SFx.mp3"}) << c.category;
    h.advanceSeconds(0.2);
    EXPECT_EQ(praisesSpoken(h), 1) << c.category;
    EXPECT_EQ(view->hintLayer()->activityBurst(), nullptr);
  }
}

TEST(DressUpCelebration, CategoryThreePraisesAtOnceWithTwoSmallSparkles) {
  GameHarness h;
  DressUp_View* view = openDressUp(h);
  h.advanceSeconds(1.05);
  h.clearRecords();
  h.tap(reachable(*view, 3).center());
  EXPECT_EQ(praisesSpoken(h), 1);
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 2);
  EXPECT_EQ(view->hintLayer()->stepBurst(), nullptr) << "no big step burst";
  std::vector<Vec2> small;
  for (engine::ParticleNode* burst : h.findAll<engine::ParticleNode>()) {
    // The search covers the whole screen, so bursts that do not belong to the hint layer are
    // skipped.
    if (burst->parent() != view->hintLayer()) continue;
    EXPECT_FLOAT_EQ(burst->scaleX(), 0.3f);
    small.push_back(burst->position());
  }
  EXPECT_EQ(small, (std::vector<Vec2>{{564, 630}, {624, 634}}));
  h.advanceSeconds(0.5);
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), 2);
  EXPECT_EQ(praisesSpoken(h), 1) << "small sparkles do not praise";
  h.advanceSeconds(0.55);
  for (engine::ParticleNode* burst : h.findAll<engine::ParticleNode>())
    EXPECT_NE(burst->parent(), view->hintLayer()) << "the small sparkles have gone";
}

TEST_F(DressUp, ItemFiveAppearsAtItsFirstTapWearingPictureTwo) {
  settle();
  bringIntoSight(h, *view, 5);
  EXPECT_FALSE(view->item(5)->isVisible());
  // Item 5 is hidden while it wears picture 1, so its first change both advances the picture and
  // makes it visible.
  tapIcon(h, *view, 5);
  EXPECT_TRUE(view->item(5)->isVisible());
  EXPECT_EQ(wearing(*view, 5), itemPicture(5, 2));
}

// The celebration depends on how many different categories have changed, not on the number of
// taps: here seven changes over six categories are not enough.
TEST_F(DressUp, SixCategoriesAreNotEnoughTheSeventhCelebratesOnceASecondLater) {
  settle();
  for (int n = 1; n <= 6; ++n) changeCategory(h, *view, n);
  changeCategory(h, *view, 1);  // a second change of the same category adds nothing
  EXPECT_FALSE(view->celebrated());
  EXPECT_EQ(view->hintLayer()->activityBurst(), nullptr);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 0);

  tapIcon(h, *view, 7);
  EXPECT_TRUE(view->celebrated());
  engine::ParticleNode* burst = view->hintLayer()->activityBurst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->file(), "ALL_IN_ONE_3.plist");
  EXPECT_EQ(burst->position(), Vec2(512, 0));
  EXPECT_FALSE(burst->isActive()) << "it waits a second";
  // Stops two frames short of the second to prove that the sound has not come early; the next wait
  // completes it.
  h.advanceSeconds(1.0 - 2 * kFrame);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 0);
  h.advanceSeconds(2 * kFrame);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 1);
  EXPECT_TRUE(burst->isActive());

  // Dressing her further only sparkles.
  h.advanceSeconds(0.2);
  const long sparkles = timesPlayed(h, "Sparkle_SFx.mp3");
  for (int n : {7, 2, 6}) changeCategory(h, *view, n);
  h.advanceSeconds(2);
  EXPECT_EQ(timesPlayed(h, "View_Complete_Sfx.mp3"), 1);
  EXPECT_EQ(view->hintLayer()->activityBurst(), burst);
  // These three categories give one sparkle sound each. Category 3 would have added two, so it is
  // not among them.
  EXPECT_EQ(timesPlayed(h, "Sparkle_SFx.mp3"), sparkles + 3);
  EXPECT_EQ(wearing(*view, 7), itemPicture(7, 3));
}

TEST_F(DressUp, TheLastActivityOffersNoNextButtonWhenFinished) {
  settle();
  changeAll();
  h.advanceSeconds(2);
  ASSERT_TRUE(view->celebrated());
  EXPECT_FALSE(view->controlPanel()->nextButton()->isVisible());
  h.tap({964, 518});
  h.advanceSeconds(0.5);
  EXPECT_EQ(runningDressUp(h), view) << "nothing leads on from the dress-up";
  EXPECT_EQ(isSelectedLevel, 4);
}

TEST_F(DressUp, BackKeyOpensOnePopupThatFreezesTheScreen) {
  settle();
  h.clearRecords();
  h.back();
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(popups().front()->parent(), view);
  EXPECT_EQ(popups().front()->localZOrder(), 100);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(h.engine().scenes().isPaused());
  // Taken after the popup has opened, so that even a single extra audio call from the second back
  // key press would show.
  const std::size_t calls = h.audio().calls().size();

  h.back();  // with the popup open: nothing at all
  h.advanceSeconds(0.5);
  EXPECT_EQ(popups().size(), 1u);
  EXPECT_EQ(h.audio().calls().size(), calls);

  h.tap(reachable(*view, 1).center());
  EXPECT_EQ(view->choice(1), 1) << "the popup lets no touch through";
  // The frozen girl does not blink until "no".
  const bool eyes = view->closedEyes()->isVisible();
  h.advanceSeconds(2);
  EXPECT_EQ(view->closedEyes()->isVisible(), eyes);
  h.tap(kNo);
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(h.engine().scenes().isPaused());
  h.back();
  // The count includes the popup already answered, hence two and not one.
  EXPECT_EQ(popups().size(), 2u) << "a later back key opens a fresh popup";
}

// A finger that was down on an icon when the back key opened the popup is taken away
// from the icon: lifting it is no tap, and the dress-up cannot end up deaf under "no".
TEST_F(DressUp, AFingerHeldOnAnIconThroughThePopupIsNoTapAndNoPlaysOn) {
  settle();
  const Vec2 icon = reachable(*view, 2).center();
  h.touchDown(icon);
  h.back();
  ASSERT_EQ(popups().size(), 1u);
  h.touchUp(icon);
  EXPECT_EQ(view->choice(2), 1) << "the lift under the popup changes nothing";
  h.advanceSeconds(0.5);
  h.tap(kNo);
  EXPECT_EQ(open_check, 0);
  h.advanceSeconds(0.05);
  // Would have no effect if the lost finger had left the dispatcher switched off or the icon still
  // pressed.
  changeCategory(h, *view, 2);
  EXPECT_EQ(view->choice(2), 2) << "the dress-up plays on";
}

TEST_F(DressUp, MenuLeavesThroughTheExitPopupAndAComebackStartsAfresh) {
  settle();
  for (int n : {1, 2, 3}) changeCategory(h, *view, n);
  h.tap(kMenuButton);
  ASSERT_EQ(popups().size(), 1u);
  // The menu button hangs its popup on the control panel, whereas the back key hangs its own on
  // the view.
  EXPECT_EQ(popups().front()->parent(), view->controlPanel());
  h.tap(kYes);
  EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
  EXPECT_EQ(isSelectedLevel, 4);

  // Opened in the same harness, so any choice remembered outside the screen itself would show up
  // here.
  DressUp_View* again = openDressUp(h);
  ASSERT_NE(again, nullptr);
  for (int n = 1; n <= DressUp_View::kCategories; ++n) {
    EXPECT_EQ(wearing(*again, n), itemPicture(n, 1)) << n;
    EXPECT_FALSE(again->changed(n)) << n;
  }
  EXPECT_FALSE(again->item(5)->isVisible());
}

// The anchor is the middle of the bottom edge, so shrinking the height frees space at the top
// only. With a banner of 96 on a height of 768 the scale becomes 0.875. The answer arrives after
// the screen has opened, so asking for it once at the start would not be enough.
TEST_F(DressUp, SqueezesBelowTheTopBannerOnceTheHostReportsIt) {
  EXPECT_EQ(view->anchor(), Vec2(0.5f, 0));
  EXPECT_EQ(view->scaleY(), 1.0f);
  h.advanceSeconds(2.5);
  EXPECT_EQ(view->scaleY(), 1.0f);
  h.host().setAnswer("bannerHeight", "96");
  h.advanceSeconds(1.0);
  EXPECT_FLOAT_EQ(view->scaleY(), 1.0f - 96.0f / 768.0f);
}

TEST(DressUpOnAWideFrame, EveryCategoryChangesByFingerUnderTheBanner) {
  GameHarness h(game_test::HarnessOptions{.frame = {2400, 1080}});
  // The height is known before the screen opens and counts against the 1080 of the frame, which
  // gives a scale of about 0.917.
  h.host().setAnswer("bannerHeight", "90");
  DressUp_View* view = openDressUp(h);
  ASSERT_NE(view, nullptr);
  h.advanceSeconds(1.05);
  ASSERT_FLOAT_EQ(view->scaleY(), 1.0f - 90.0f / 1080.0f);
  for (int n = 1; n <= DressUp_View::kCategories; ++n) {
    changeCategory(h, *view, n);
    EXPECT_EQ(view->choice(n), 2) << n;
  }
  EXPECT_TRUE(view->celebrated());
}

// Puts the pictures beside the running test program rather than in the working directory, and
// creates the folders if needed. The lookup relies on Linux's /proc.
std::string shotPath(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screens" / "dressup";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

TEST_F(DressUp, ScreenshotsAtTheStartAndAfterTheCelebration) {
  h.advanceSeconds(1.2);
  const engine::Rect girl = GameHarness::worldBox(*view->girl());
  // The left limit of 190 is the right edge of the icon list, 25 + 165; the others are the edges
  // of the 1024 by 768 screen.
  EXPECT_TRUE(girl.minY() >= 0 && girl.maxY() <= 768 && girl.minX() >= 190 && girl.maxX() <= 1024)
      << "the girl stands clear of the panel, wholly on screen";
  EXPECT_TRUE(h.screenshot(shotPath("dressup_start")));
  changeAll();
  // Longer than the second the big burst waits before it starts, so particles are already in the
  // air for the picture.
  h.advanceSeconds(1.4);
  ASSERT_TRUE(view->celebrated());
  EXPECT_GT(view->hintLayer()->activityBurst()->particleCount(), 0);
  EXPECT_TRUE(h.screenshot(shotPath("dressup_complete")));
}

}  // namespace
}  // namespace dressup_test
