// The activity control panel on a running activity: its first deaf second,
// the menu button's popup, the hidden more-games button, and the next button
// that only the first three activities offer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input_dispatcher.h"
#include "engine/ui/picture_menu.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Globals.h"
#include "game/shell/NA_Setting_Panal.h"
#include "tests/game/shell/overlay_fixture.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using namespace overlay_test;

// Exercises the control panel by tapping design points and then reading the panel, the harness's
// records and the globals isSelectedLevel and open_check. PanelOnActivity starts an activity,
// attaches the panel and clears the records, so a test sees what happened after that. A new panel
// keeps the game's input off for 1 s and its back key off until 2 s. Tests therefore advance 1.1 s
// before taps that should count, and 2.1 s where the back key matters.
constexpr Vec2 kMenu{964, 662};
constexpr Vec2 kMore{839, 662};
constexpr Vec2 kNext{964, 518};
constexpr Vec2 kEmpty{300, 300};

struct PanelOnActivity {
  explicit PanelOnActivity(GameHarness& h) : activity(runTestActivity(h)) {
    panel = NA_Setting_Panal::attachTo(*activity, 10);
    // runTestActivity cleared the records before the panel existed, so anything recorded while
    // attaching it is dropped here.
    h.clearRecords();
  }
  // Both pointers are borrowed from the running scene, so don't rely on them once a test has
  // replaced the screen.
  TestActivity* activity;
  NA_Setting_Panal* panel;
};

bool dispatchOn(GameHarness& h) { return h.engine().input().isDispatchEnabled(); }

TEST(PanelBuild, ButtonsInTheCornerNextHiddenMoreGamesAwayAndInputOffForASecond) {
  GameHarness h;
  PanelOnActivity p(h);
  EXPECT_EQ(p.panel->parent(), p.activity);
  EXPECT_EQ(p.panel->localZOrder(), 10);
  EXPECT_EQ(p.panel->menuHolder()->position(), kMenu);
  EXPECT_EQ(p.panel->nextHolder()->position(), kNext);
  EXPECT_EQ(p.panel->moreHolder()->position(), NA_Setting_Panal::kMoreGamesAway);
  EXPECT_EQ(p.panel->menuButton()->normalFile(), "NA_btn_menu.png");
  EXPECT_EQ(p.panel->moreButton()->normalFile(), "NA_btn_MoreGame.png");
  EXPECT_EQ(p.panel->nextButton()->normalFile(), "NA_btn_Next.png");
  EXPECT_EQ(p.panel->nextButton()->pressedFile(), "NA_btn_Next.png");
  EXPECT_TRUE(p.panel->menuButton()->isVisible());
  EXPECT_FALSE(p.panel->nextButton()->isVisible());

  EXPECT_FALSE(dispatchOn(h));
  const double built = h.seconds();
  auto at = [&](double t) { h.advanceSeconds(t - (h.seconds() - built)); };
  at(0.3);
  h.tap(kEmpty);
  EXPECT_TRUE(p.activity->touchesHeard.empty()) << "deaf during the first second";
  at(0.5);
  EXPECT_NEAR(p.panel->nextButton()->scaleX(), 0.9f, 1e-3) << "the hidden next already pulses";
  at(1.0 - engine::kFrameSeconds);
  EXPECT_FALSE(dispatchOn(h));
  at(1.0);
  EXPECT_TRUE(dispatchOn(h));
  EXPECT_NEAR(p.panel->nextButton()->scaleX(), 1.0f, 1e-3);
  h.tap(kEmpty);
  EXPECT_EQ(p.activity->touchesHeard.size(), 1u);
  at(1.5);
  // Falls between the two timed steps: the input's turn-on at 1.0 s has passed and cannot undo
  // this call, while the back key's at 2.0 s is still to come.
  p.panel->Touch_Disable();
  at(2.0 - engine::kFrameSeconds);
  EXPECT_FALSE(p.panel->backKeyListener()->isEnabled());
  at(2.0);  // the back key comes on again by itself; the game's input stays off
  EXPECT_TRUE(p.panel->backKeyListener()->isEnabled());
  EXPECT_FALSE(dispatchOn(h));
}

// The panel has to note the touch without claiming it, so one tap shows up both in touchPoint and
// in the activity's list.
TEST(PanelBuild, TouchesPassThroughThePanelToTheActivityAndAreRecorded) {
  GameHarness h;
  PanelOnActivity p(h);
  h.advanceSeconds(1.1);
  h.tap(kEmpty);
  EXPECT_EQ(p.panel->touchPoint(), kEmpty);
  ASSERT_EQ(p.activity->touchesHeard.size(), 1u);
  EXPECT_EQ(p.activity->touchesHeard.front(), kEmpty);
}

// Activity 4 is the edge: next leads from 3 to 4, but at 4 the tap changes nothing. Each round
// sets isSelectedLevel anew before the panel is built, because an offered next has raised it.
TEST(PanelNext, ShownForTheFirstThreeActivitiesAndLeadsThroughTheLoadingScreen) {
  for (int level = 1; level <= 4; ++level) {
    GameHarness h;
    isSelectedLevel = level;
    PanelOnActivity p(h);
    h.advanceSeconds(1.1);

    h.tap(kNext);  // hidden until the activity is finished
    EXPECT_EQ(isSelectedLevel, level);
    EXPECT_EQ(h.screen(), p.activity);

    p.panel->Level_Complatestn();
    const bool offered = level <= 3;
    EXPECT_EQ(p.panel->nextButton()->isVisible(), offered) << "activity " << level;
    // The holder stays visible even for activity 4; it is the button inside that is withheld.
    EXPECT_TRUE(p.panel->nextHolder()->isVisible()) << "activity " << level;
    h.clearRecords();
    h.tap(kNext);
    if (offered) {
      EXPECT_EQ(isSelectedLevel, level + 1);
      EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 1) << "activity " << level;
      EXPECT_NE(dynamic_cast<Loading_AD*>(h.screen()), nullptr) << "activity " << level;
    } else {
      EXPECT_EQ(isSelectedLevel, 4);
      EXPECT_TRUE(h.effectsPlayed().empty());
      EXPECT_EQ(h.screen(), p.activity);
    }
  }
}

TEST(PanelMenu, OpensOnePopupOnThePanelAndEveryTapIsHeardTwice) {
  GameHarness h;
  PanelOnActivity p(h);
  h.advanceSeconds(1.1);
  h.tap(kMenu);
  const auto popups = h.findAll<Exit_PopUp_Ad_View>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups.front()->parent(), p.panel);
  EXPECT_EQ(popups.front()->localZOrder(), 100);
  EXPECT_EQ(open_check, 1);
  EXPECT_TRUE(h.engine().scenes().isPaused());
  // The second playEffect comes after the popup has paused the effects, so it is not among those
  // held back.
  EXPECT_EQ(audioOps(h), (std::vector<std::string>{"playEffect", "pauseAllEffects", "pauseMusic",
                                                   "playEffect"}));
  EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 2);

  h.clearRecords();
  h.tap(kMenu);            // lands on the popup's blocker
  // Calls the action directly, past the blocker. The blocked tap should add nothing, so the two
  // sounds expected below are those of this call.
  p.panel->levelAction();  // and even when it is reached: sounds only
  EXPECT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 1u);
  EXPECT_EQ(audioOps(h), (std::vector<std::string>{"playEffect", "playEffect"}));
  EXPECT_TRUE(h.hostMethods().empty());

  h.tap(kPopupNo);
  EXPECT_EQ(open_check, 0);
  h.tap(kMenu);
  // An answered popup stays in the tree, so the count grows to 2 while open_check is back at 1. To
  // learn whether a popup is open, read open_check, not the number of popups.
  EXPECT_EQ(h.findAll<Exit_PopUp_Ad_View>().size(), 2u);
  EXPECT_EQ(open_check, 1);
}

// At 2.1 s the panel's own back key listener is on as well, so a single popup whose parent is the
// activity shows that the panel opened none.
TEST(PanelMenu, TheBackKeyOpensTheActivitysPopupAndThePanelAddsNone) {
  GameHarness h;
  PanelOnActivity p(h);
  h.advanceSeconds(2.1);
  h.back();
  const auto popups = h.findAll<Exit_PopUp_Ad_View>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups.front()->parent(), p.activity);
}

// Taps the place the button has on a panel of its own; on an activity its holder sits at
// kMoreGamesAway instead.
TEST(PanelMore, TheHiddenMoreGamesButtonCannotBeTapped) {
  GameHarness h;
  PanelOnActivity p(h);
  h.advanceSeconds(1.1);
  h.tap(kMore);
  EXPECT_TRUE(h.host().callsTo("moreApps").empty());
  EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST(PanelMore, OnAPanelOfItsOwnMoreGamesSitsBesideTheMenuAndAsksForThePage) {
  GameHarness h;
  h.engine().scenes().replaceScene(NA_Setting_Panal::createScene());
  auto* panel = dynamic_cast<NA_Setting_Panal*>(h.screen());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->moreHolder()->position(), kMore);
  h.advanceSeconds(1.1);
  h.clearRecords();
  h.tap(kMore);
  EXPECT_EQ(h.hostMethods(), std::vector<std::string>{"moreApps"});
}

TEST(PanelMore, MoreActionAsksForThePageThenPulsesAndTurnsInputBackOn) {
  GameHarness h;
  PanelOnActivity p(h);
  // Past both timed turn-ons of a new panel, so input coming back below can only be the work of
  // MoreAction. Its pulse takes 0.1 s down to 0.9 and 0.1 s back.
  h.advanceSeconds(2.1);
  p.panel->Touch_Disable();
  p.panel->MoreAction();
  EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 1);
  EXPECT_EQ(h.hostMethods(), std::vector<std::string>{"moreApps"});
  h.advanceSeconds(0.1);
  EXPECT_NEAR(p.panel->moreButton()->scaleX(), 0.9f, 1e-3);
  EXPECT_FALSE(dispatchOn(h));
  h.advanceSeconds(0.1);
  EXPECT_NEAR(p.panel->moreButton()->scaleX(), 1.0f, 1e-3);
  EXPECT_TRUE(dispatchOn(h));
  EXPECT_TRUE(p.panel->backKeyListener()->isEnabled());
}

TEST(PanelReplace, ReplaceLevelSilencesTheActivityAndShowsTheActivitySelectAtOnce) {
  GameHarness h;
  PanelOnActivity p(h);
  const engine::EffectId effect = h.audio().playEffect("tool_pick_up.mp3", true, 1, 0, 1);
  h.clearRecords();
  p.panel->replace_level();
  EXPECT_EQ(h.audio().effectState(effect), engine::SoundState::Stopped);
  ASSERT_GE(h.audio().calls().size(), 2u);
  // The stop must come before the tap sound, or it would cut that sound off as well.
  EXPECT_EQ(h.audio().calls()[0].op, "stopAllEffects");
  EXPECT_EQ(h.audio().calls()[1].file, "button_tap_new.mp3");
  EXPECT_NE(dynamic_cast<NA_LevelScreen*>(h.screen()), nullptr);
  EXPECT_FALSE(h.engine().scenes().fade().has_value());
}

TEST(PanelReplace, ReplacePlayAreaWithoutSuchAnActivityStaysPut) {
  GameHarness h;
  isSelectedLevel = 5;
  PanelOnActivity p(h);
  p.panel->replace_PlayeAre();
  // Gives a delayed change of screen time to happen, so that staying put means more than not
  // having moved yet.
  h.advanceSeconds(1);
  EXPECT_EQ(h.screen(), p.activity);
  EXPECT_EQ(timesPlayed(h, "button_tap_new.mp3"), 1);
}

}  // namespace
