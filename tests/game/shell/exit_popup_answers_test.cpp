// The exit popup over a running activity: how it opens, what it freezes, and
// what each answer does, with the host and audio calls in their order.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/ui/button.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Globals.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::SoundState;
using engine::Vec2;
using game_test::GameHarness;
using namespace overlay_test;

constexpr Vec2 kEmpty{300, 600};

class ExitPopup : public ::testing::Test {
 protected:
  ExitPopup() {
    activity = runTestActivity(h);
    h.advanceSeconds(2);
    effect = h.audio().playEffect("tool_pick_up.mp3", true, 1, 0, 1);
    h.clearRecords();
  }

  std::vector<Exit_PopUp_Ad_View*> popups() const { return h.findAll<Exit_PopUp_Ad_View>(); }

  /// Opens the popup with the back key and returns it.
  Exit_PopUp_Ad_View* open() {
    const std::size_t before = popups().size();
    h.back();
    EXPECT_EQ(popups().size(), before + 1);
    Exit_PopUp_Ad_View* popup = popups().empty() ? nullptr : popups().back();
    h.clearRecords();
    return popup;
  }

  GameHarness h;
  TestActivity* activity = nullptr;
  engine::EffectId effect = 0;
};

TEST_F(ExitPopup, BackKeyOpensOnePopupThatFreezesTheActivityAndShowsTheRectangleAdvert) {
  h.back();
  ASSERT_EQ(popups().size(), 1u);
  Exit_PopUp_Ad_View* popup = popups().front();
  EXPECT_EQ(popup->parent(), activity);
  EXPECT_EQ(popup->localZOrder(), 100);
  EXPECT_EQ(open_check, 1);
  EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
  const auto rect = h.host().callsTo("showRectangleBanner");
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect.front().signature, "(I)V");
  EXPECT_EQ(rect.front().args, (std::vector<engine::HostArg>{4}));
  EXPECT_EQ(audioOps(h), (std::vector<std::string>{"pauseAllEffects", "pauseMusic"}));
  EXPECT_TRUE(h.engine().scenes().isPaused());
  EXPECT_EQ(h.audio().musicState(), SoundState::Paused);
  EXPECT_EQ(h.audio().effectState(effect), SoundState::Paused);

  h.clearRecords();
  h.back();
  h.back();
  EXPECT_EQ(popups().size(), 1u);
  EXPECT_TRUE(h.hostMethods().empty());
  EXPECT_TRUE(h.audio().calls().empty());
}

TEST_F(ExitPopup, PiecesSitAtTheirPlacesAboveEverythingOfTheActivity) {
  Exit_PopUp_Ad_View* popup = open();
  struct Piece {
    engine::Button* button;
    const char* picture;
    Vec2 position;
  };
  for (const Piece& p : {Piece{popup->blocker(), "Common_Tranferent.png", {512, 384}},
                         Piece{popup->yesButton(), "NA_btn_yes.png", kPopupYes},
                         Piece{popup->noButton(), "NA_btn_no.png", kPopupNo},
                         Piece{popup->moreButton(), "NA_btn_MoreGame.png", kPopupMore},
                         Piece{popup->message(), "NA_btn_popupp.png", {512, 95}}}) {
    EXPECT_EQ(p.button->normalFile(), p.picture);
    EXPECT_EQ(p.button->pressedFile(), p.picture);
    EXPECT_TRUE(p.button->disabledFile().empty()) << p.picture;
    EXPECT_EQ(p.button->position(), p.position) << p.picture;
    EXPECT_EQ(p.button->localZOrder(), 100) << p.picture;
    EXPECT_EQ(p.button->globalZOrder(), 1) << p.picture;
  }
  // The blocker really covers the whole window.
  const engine::Rect box = GameHarness::worldBox(*popup->blocker());
  EXPECT_LE(box.minX(), 0);
  EXPECT_LE(box.minY(), 0);
  EXPECT_GE(box.maxX(), 1024);
  EXPECT_GE(box.maxY(), 768);
}

TEST_F(ExitPopup, NoResumesExactlyWhereTheActivityFroze) {
  h.advanceSeconds(1);
  const float frozenX = activity->walker->position().x;
  const int frozenTicks = activity->ticks;
  open();
  h.advanceSeconds(5);
  EXPECT_EQ(activity->walker->position().x, frozenX);
  EXPECT_EQ(activity->ticks, frozenTicks);

  h.touchDown(kPopupNo);
  EXPECT_EQ(open_check, 0);
  EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop"}));
  EXPECT_EQ(audioOps(h), (std::vector<std::string>{"resumeAllEffects", "resumeMusic"}));
  EXPECT_FALSE(h.engine().scenes().isPaused());
  EXPECT_EQ(h.audio().musicState(), SoundState::Playing);
  EXPECT_EQ(h.audio().effectState(effect), SoundState::Playing);
  h.touchUp(kPopupNo);

  const float resumedX = activity->walker->position().x;
  h.advanceSeconds(1);
  EXPECT_NEAR(activity->walker->position().x - resumedX, 100, 0.5);
  EXPECT_NEAR(resumedX - frozenX, 100.0 * 2 / 60, 0.5) << "only the two frames of the tap";
  EXPECT_EQ(activity->ticks, frozenTicks + 2);
}

TEST_F(ExitPopup, NoLeavesAnEmptyPopupAndALaterOpeningAddsAFreshOne) {
  Exit_PopUp_Ad_View* first = open();
  h.tap(kPopupNo);
  for (engine::Button* piece : {first->blocker(), first->yesButton(), first->noButton(),
                                first->moreButton(), first->message()})
    EXPECT_EQ(piece->position(), Vec2(10000, 10000)) << piece->normalFile();
  EXPECT_EQ(first->parent(), activity);

  h.back();
  ASSERT_EQ(popups().size(), 2u);
  EXPECT_EQ(open_check, 1);
  EXPECT_EQ(popups().back()->yesButton()->position(), kPopupYes);
  h.tap(kPopupNo);
  EXPECT_EQ(open_check, 0);
}

TEST_F(ExitPopup, YesStopsTheEffectsKeepsTheMusicAndShowsTheActivitySelectAtOnce) {
  open();
  h.touchDown(kPopupYes);
  // The activity select screen's own calls follow as it is built.
  const std::vector<std::string> methods = h.hostMethods();
  ASSERT_GE(methods.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 2),
            (std::vector<std::string>{"rectangleBannerHide", "interstitialAd"}));
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 1u);
  const std::vector<std::string> ops = audioOps(h);
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 3),
            (std::vector<std::string>{"stopAllEffects", "resumeMusic", "playEffect"}));
  EXPECT_EQ(h.audio().calls()[2].file, "button_tap_new.mp3");
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(h.engine().scenes().isPaused());
  EXPECT_EQ(h.audio().musicState(), SoundState::Playing);
  EXPECT_EQ(h.audio().effectState(effect), SoundState::Stopped);
  EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
}

TEST_F(ExitPopup, MoreGamesKeepsThePopupOpenAndTheActivityFrozen) {
  Exit_PopUp_Ad_View* popup = open();
  const float frozenX = activity->walker->position().x;
  h.tap(kPopupMore);
  EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 1);
  EXPECT_EQ(h.hostMethods(), std::vector<std::string>{"moreApps"});
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(h.engine().scenes().isPaused());
  h.advanceSeconds(2);
  EXPECT_EQ(activity->walker->position().x, frozenX);
  EXPECT_EQ(popup->yesButton()->position(), kPopupYes);
  EXPECT_EQ(h.screen(), activity);
}

TEST_F(ExitPopup, TouchesOutsideTheAnswersReachNothingOfTheActivity) {
  int activityButtonTaps = 0;
  // An activity button drawn above the popup's layer still sits below its global z.
  auto button = engine::Button::create("NA_btn_yes.png");
  button->setPosition(kPopupYes);
  button->addTouchEventListener([&](engine::Button*, engine::TouchEventType event) {
    if (event == engine::TouchEventType::Began) ++activityButtonTaps;
  });
  activity->addChild(std::move(button), 500);

  open();
  const std::size_t heard = activity->touchesHeard.size();
  for (Vec2 p : {kEmpty, Vec2{5, 5}, Vec2{1020, 760}, Vec2{512, 384}}) h.tap(p);
  EXPECT_EQ(activity->touchesHeard.size(), heard);
  EXPECT_TRUE(h.hostMethods().empty());
  EXPECT_EQ(open_check, 1);

  h.touchDown(kPopupYes);
  EXPECT_EQ(activityButtonTaps, 0) << "the popup's yes is on top";
  EXPECT_EQ(open_check, 0);
}

TEST_F(ExitPopup, WithThePopupAnsweredNoTheActivityHearsTouchesAgain) {
  open();
  h.tap(kPopupNo);
  const std::size_t heard = activity->touchesHeard.size();
  h.tap(kEmpty);
  EXPECT_EQ(activity->touchesHeard.size(), heard + 1);
}

TEST_F(ExitPopup, AnswersActOnTouchDownAndSlidingOffDoesNotCancelThem) {
  open();
  h.touchDown(kPopupNo);
  EXPECT_EQ(open_check, 0);
  h.touchMove({600, 200});
  h.touchUp({600, 200});
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(h.engine().scenes().isPaused());

  open();
  h.touchDown(kPopupYes);
  h.touchMove({100, 100});
  h.touchUp({100, 100});
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 1u);
  EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
}

TEST_F(ExitPopup, ATapThatBeginsBesideAnAnswerAndEndsOnItDoesNothing) {
  open();
  h.touchDown(kEmpty);
  h.touchMove(kPopupNo);
  h.touchUp(kPopupNo);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(h.engine().scenes().isPaused());
}

TEST(ExitPopupWideFrame, AnswersAreWhereThePlayerSeesThemOnAStretchedFrame) {
  game_test::HarnessOptions options;
  options.frame = {2400, 1080};
  GameHarness h(options);
  runTestActivity(h);
  h.advanceSeconds(1);
  h.back();
  Exit_PopUp_Ad_View* popup = h.findFirst<Exit_PopUp_Ad_View>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->yesButton()->position(), kPopupYes) << "laid out in the 1024 x 768 window";
  h.tap(kPopupMore);
  EXPECT_EQ(h.host().callsTo("moreApps").size(), 1u);
  h.touchDown(kPopupNo);
  EXPECT_EQ(open_check, 0);
}

}  // namespace
