/*
 * Plays the activity carousel through a simulated device and checks its pictures, arrows, buttons,
 * sounds and calls to the host. The global isSelectedLevel ties the tests to the screen: it is set
 * before the screen is built to choose the opening picture, and read back after taps to see where
 * the carousel went. The Carousel fixture sets it, shows the screen, waits until input is on and
 * clears the records, so that later counts belong to the test's own taps. Tests of the opening
 * calls and of the tweens show the screen themselves, because that wait would skip what they
 * measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Vec2;

// The places where the buttons come to rest, used both as tap points and as expected positions. A
// tap here before the slide-in has ended can miss its button.
constexpr Vec2 kNext{853, 398};
constexpr Vec2 kPrevious{173, 398};
constexpr Vec2 kHome{61, 641};
constexpr Vec2 kMoreGames{100, 100};
constexpr Vec2 kCentre{512, 413};

std::string levelPicture(int n) { return "NA_LS_Level_" + std::to_string(n) + ".png"; }

class Carousel : public ::testing::Test {
 protected:
  // The harness takes its options when it is built, so a fixture that needs another frame must
  // pass them through this constructor; SetUp would be too late.
  explicit Carousel(HarnessOptions options = {}) : h(options) {}
  // Opens the carousel on activity `level` and waits until it answers input.
  void open(int level, double settle = 1.2) {
    // Must be set before the screen is shown, since the carousel opens on the activity it finds
    // here. The default settle of 1.2 s outlasts the first second, in which input is off; a settle
    // of 0 looks at the screen as it opens.
    isSelectedLevel = level;
    carousel = showScreen<NA_LevelScreen>(h);
    h.advanceSeconds(settle);
    h.clearRecords();
  }
  engine::Node& picture(const std::string& file) { return pictureNode(h, file); }
  engine::Node& level(int n) { return picture(levelPicture(n)); }
  int opacity(const char* file) { return picture(file).opacity(); }

  GameHarness h;
  NA_LevelScreen* carousel = nullptr;
};

TEST_F(Carousel, ClearsTheAdvertsAndHidesTheIconAdvertWhenThereIsNone) {
  isSelectedLevel = 1;
  showScreen<NA_LevelScreen>(h);
  // The whole list is compared, so an extra call or another order fails too. The screen is shown
  // directly because open would have cleared these records.
  const std::vector<std::string> expected = {"hideBanner", "rectangleBannerHide", "isIconLoaded",
                                             "showIconAd"};
  EXPECT_EQ(h.hostMethods(), expected);
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{0, 0, 0, 0}}));
  // Without an advert the frame is parked far off the screen, and the host is given an empty
  // rectangle.
  EXPECT_EQ(picture("Ad_frame_New.png").position(), Vec2(7200, 8400));
}

TEST_F(Carousel, OpensOnTheSelectedActivityWithTheOthersWaitingOnTheRight) {
  open(3);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(level(n).position(), n == 3 ? kCentre : Vec2(2048, 413)) << n;
  }
  EXPECT_EQ(picture("NA_btn_home.png").position(), kHome);
  EXPECT_EQ(picture("NA_LS_next.png").position(), kNext);
  EXPECT_EQ(picture("NA_LS_previous.png").position(), kPrevious);
  EXPECT_EQ(picture("NA_btn_MoreGame.png").position(), kMoreGames);
  EXPECT_EQ(opacity("NA_LS_next.png"), 255);
  EXPECT_EQ(opacity("NA_LS_previous.png"), 255);
}

TEST(CarouselTweens, ButtonsWaitAFifthOfASecondThenSlideIn) {
  const engine::Easing backOut = engine::Easing::backOut();
  struct Row {
    const char* file;
    Tweened tween;
  };
  // A row gives start, end, delay, duration and curve: home goes from (-500, 691) to (61, 641),
  // starting after 0.2 s and taking 0.5 s.
  for (const Row& row : {Row{"NA_btn_home.png", {{-500, 691}, {61, 641}, 0.2, 0.5, backOut}},
                         Row{"NA_LS_next.png", {{1500, 398}, {853, 398}, 0.2, 0.5, backOut}},
                         Row{"NA_LS_previous.png", {{-500, 398}, {173, 398}, 0.2, 0.5, backOut}}}) {
    // A fresh harness for each row, because following one tween uses up the time in which the
    // others run.
    GameHarness h;
    isSelectedLevel = 2;
    showScreen<NA_LevelScreen>(h);
    engine::Node& node = pictureNode(h, row.file);
    EXPECT_TRUE(followsTween(h, [&node] { return node.position(); }, row.tween)) << row.file;
  }
}

TEST(CarouselTweens, ThePictureLeavesBackingInAndItsNeighbourArrivesOvershooting) {
  for (const bool leaving : {true, false}) {
    GameHarness h;
    isSelectedLevel = 2;
    showScreen<NA_LevelScreen>(h);
    h.advanceSeconds(1.2);
    h.tap(kNext);
    // With activity 2 open, next sends picture 2 from x 512 to -500 while picture 3 comes from
    // 2048 to 512.
    engine::Node& node = pictureNode(h, levelPicture(leaving ? 2 : 3));
    const Tweened tween =
        leaving ? Tweened{kCentre, {-500, 413}, 0, 0.5, engine::Easing::backIn()}
                : Tweened{{2048, 413}, kCentre, 0, 0.5, engine::Easing::backOut()};
    // The tap's last frame has already moved the pictures once.
    EXPECT_TRUE(followsTween(h, [&node] { return node.position(); },
                             {tween.from, tween.to, -1.0 / 60, 0.5, tween.curve}))
        << (leaving ? "leaving" : "coming");
  }
}

TEST_F(Carousel, ArrowsAreDimmedAtEitherEnd) {
  struct Case {
    int level;
    int previous;
    int next;
  };
  for (const Case c : {Case{1, 150, 255}, Case{2, 255, 255}, Case{4, 255, 150}}) {
    // No settling time: the arrows must already have the right opacity when the screen opens.
    open(c.level, 0);
    EXPECT_EQ(opacity("NA_LS_previous.png"), c.previous) << c.level;
    EXPECT_EQ(opacity("NA_LS_next.png"), c.next) << c.level;
  }
}

TEST_F(Carousel, NextThreeTimesFromTheFirstReachesTheLastAndDimsNext) {
  open(1);
  h.tap(kPrevious);
  EXPECT_EQ(isSelectedLevel, 1) << "a dimmed arrow does nothing";
  EXPECT_TRUE(h.effectsPlayed().empty());
  for (int expected = 2; expected <= 4; ++expected) {
    h.tap(kNext);
    EXPECT_EQ(isSelectedLevel, expected);
    EXPECT_EQ(opacity("NA_LS_previous.png"), 255);
    // Outlasts the one-second lock that follows a tap, so the next round's tap is heard.
    h.advanceSeconds(1.0);
  }
  EXPECT_EQ(opacity("NA_LS_next.png"), 150);
  h.tap(kNext);
  EXPECT_EQ(isSelectedLevel, 4);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(level(n).position(), Vec2(-500, 413)) << n;
  EXPECT_EQ(level(4).position(), kCentre);
  // Five taps but three sounds: the two on dimmed arrows, one at either end, are silent.
  EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>(3, "button_tap_new.mp3"));
}

TEST_F(Carousel, PreviousFromTheThirdSendsItRightAndBringsTheSecondFromTheRight) {
  open(3);
  h.tap(kPrevious);
  EXPECT_EQ(isSelectedLevel, 2);
  // Both sides would end at the same centre, so the side a picture comes from can be seen only in
  // flight. It is sampled early, while it is still well to the right.
  h.advanceSeconds(0.08);
  EXPECT_GT(level(2).position().x, 700) << "a picture never shown comes in from the right";
  h.advanceSeconds(0.5);
  EXPECT_EQ(level(3).position(), Vec2(2048, 413));
  EXPECT_EQ(level(2).position(), kCentre);
}

TEST_F(Carousel, APictureSentLeftComesBackFromTheLeft) {
  open(1);
  h.tap(kNext);
  h.advanceSeconds(1.0);
  EXPECT_EQ(level(1).position(), Vec2(-500, 413));
  h.tap(kPrevious);
  EXPECT_EQ(isSelectedLevel, 1);
  // Sampled in flight again: picture 1 was left at x -500, so soon after the tap it must still be
  // left of 300.
  h.advanceSeconds(0.08);
  EXPECT_LT(level(1).position().x, 300) << "it comes back from where it was sent";
  h.advanceSeconds(0.5);
  EXPECT_EQ(level(1).position(), kCentre);
  EXPECT_EQ(level(2).position(), Vec2(2048, 413));
  EXPECT_EQ(opacity("NA_LS_previous.png"), 150);
  EXPECT_EQ(opacity("NA_LS_next.png"), 255);
}

TEST_F(Carousel, ArrowsAreLockedForOneSecondAfterATap) {
  open(2);
  h.tap(kNext);
  ASSERT_EQ(isSelectedLevel, 3);
  // Still inside the lock: neither arrow may change the activity or make a sound. The further 0.15
  // s below brings the wait to a full second, and the same arrow works again.
  h.advanceSeconds(0.85);
  h.tap(kNext);
  EXPECT_EQ(isSelectedLevel, 3);
  h.tap(kPrevious);
  EXPECT_EQ(isSelectedLevel, 3);
  EXPECT_EQ(h.effectsPlayed().size(), 1u);
  h.advanceSeconds(0.15);
  h.tap(kPrevious);
  EXPECT_EQ(isSelectedLevel, 2);
}

TEST_F(Carousel, ArrowPulses) {
  open(2);
  h.tap(kNext);
  // Caught in the middle of the pulse, when the arrow is smaller; 0.3 s later it must be back at
  // exactly full size.
  h.advanceSeconds(0.15);
  EXPECT_LT(picture("NA_LS_next.png").scaleX(), 0.95);
  h.advanceSeconds(0.3);
  EXPECT_FLOAT_EQ(picture("NA_LS_next.png").scaleX(), 1.0);
}

TEST_F(Carousel, MoreGamesOpensTheHostsPageAndNothingElse) {
  open(2);
  h.tap(kMoreGames);
  EXPECT_EQ(callCount(h, "moreApps"), 1u);
  EXPECT_EQ(isSelectedLevel, 2);
  h.advanceSeconds(2);
  EXPECT_TRUE(showing<NA_LevelScreen>(h));
  EXPECT_EQ(callCount(h, "interstitialAd"), 0u);
}

TEST_F(Carousel, HomeFadesBackToTheTitleAndIgnoresASecondTap) {
  open(2);
  h.tap(kHome);
  EXPECT_EQ(opacity("NA_btn_home.png"), 250);
  EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"button_tap_new.mp3"});
  EXPECT_FALSE(h.engine().input().isDispatchEnabled());
  h.engine().input().setDispatchEnabled(true);  // even with input back on, a pressed home is spent
  h.tap(kHome);
  EXPECT_EQ(h.effectsPlayed().size(), 1u);
  h.advanceSeconds(0.25);
  h.tap(kNext);
  EXPECT_EQ(isSelectedLevel, 2) << "for half a second the carousel takes no other tap";
  // The result must be above 0, so the title may not be up already, and it has to appear within
  // 0.6 s.
  ASSERT_GT(secondsUntil(
                h, [this] { return showing<NA_Main_Screen>(h); }, 0.6),
            0);
  ASSERT_TRUE(h.engine().scenes().fade().has_value());
  // Lets the fade run out. The title must still be there and the game must not have ended.
  h.advanceSeconds(1.1);
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_FALSE(h.engine().scenes().hasEnded());
}

TEST_F(Carousel, BackKeyGoesToTheTitleOnceInputIsOn) {
  isSelectedLevel = 2;
  showScreen<NA_LevelScreen>(h);
  // The first back key comes at 0.5 s and is ignored. The waits then add up to 1.2 s, past the
  // second without input, so the same key works.
  h.advanceSeconds(0.5);
  h.back();
  h.advanceSeconds(0.1);
  EXPECT_TRUE(showing<NA_LevelScreen>(h)) << "input is off for the first second";
  h.advanceSeconds(0.6);
  h.back();
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_TRUE(h.engine().scenes().fade().has_value());
  EXPECT_FALSE(h.engine().scenes().hasEnded());
}

TEST_F(Carousel, PlayPulsesThePictureThenAsksForAnInterstitialBeforeTheActivity) {
  for (int n = 1; n <= 4; ++n) {
    // Asked before the carousel opens: building an activity turns input off for a second.
    const bool exists = activityScene(n) != nullptr;
    if (n == 4) {
      ASSERT_TRUE(exists) << "the dress-up is routed";
    }
    open(n);
    h.clearRecords();
    h.tap(kCentre);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"Sparkle_SFx.mp3"}) << n;
    auto* burst = h.findFirst<engine::ParticleNode>();
    EXPECT_EQ(burst->position(), kCentre);
    EXPECT_TRUE(burst->isActive());
    EXPECT_FALSE(h.engine().input().isDispatchEnabled());
    // The picture is still pulsing at 0.3 s, so nothing may be asked of the host yet; by 0.45 s
    // the pulse has ended and the advert has been asked for once.
    h.advanceSeconds(0.3);
    EXPECT_EQ(callCount(h, "interstitialAd"), 0u) << "not before the pulse ends";
    EXPECT_TRUE(showing<NA_LevelScreen>(h));
    h.advanceSeconds(0.15);
    EXPECT_EQ(callCount(h, "interstitialAd"), 1u) << n;
    // Index 0 makes it the first host call since the records were cleared, ahead of any made while
    // the activity is built.
    EXPECT_EQ(firstCallIndex(h, "interstitialAd"), 0) << "asked before the activity builds";
    if (exists) {
      auto expected = activityScene(n);
      // Compares the running screen's type with the first child of a freshly built scene, so the
      // test need not name a class for each activity.
      EXPECT_EQ(typeid(*h.screen()), typeid(*expected->children().front())) << n;
    } else {
      // No such activity yet: the carousel keeps answering.
      EXPECT_TRUE(showing<NA_LevelScreen>(h)) << n;
      EXPECT_TRUE(h.engine().input().isDispatchEnabled()) << n;
    }
  }
}

TEST_F(Carousel, APictureStillMovingCannotBePlayed) {
  open(2);
  h.tap(kNext);
  h.advanceSeconds(1.1);  // the lock is over; the picture has arrived
  ASSERT_EQ(level(3).numberOfRunningActions(), 0u);
  // A delay moves nothing but counts as a running action, so it keeps the picture busy while it
  // stands at the centre. The tap must then start no sparkle and leave input on.
  level(3).runAction(engine::delay(1.0f));
  h.tap(kCentre);
  EXPECT_EQ(h.effectsPlayed().size(), 1u) << "only the arrow's sound";
  EXPECT_TRUE(h.engine().input().isDispatchEnabled());
}

class CarouselWithIconAdvert : public Carousel {
 protected:
  // Runs before the test body shows the screen, so the answer is ready when the carousel asks for
  // it.
  void SetUp() override { h.host().setAnswer("isIconLoaded", "YES"); }
};

TEST_F(CarouselWithIconAdvert, ShowsTheIconAdvertInItsFrame) {
  isSelectedLevel = 1;
  showScreen<NA_LevelScreen>(h);
  EXPECT_EQ(picture("Ad_frame_New.png").position(), Vec2(938, 660));
  // The 100 by 100 box is centred on the frame at (938, 660): 938 - 50 = 888 from the left and,
  // counted from the top of a 768-high screen, 768 - 660 - 50 = 58.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{888, 58, 100, 100}}));
}

class CarouselOnAWideFrame : public Carousel {
 protected:
  CarouselOnAWideFrame() : Carousel(HarnessOptions{.frame = {2400, 1080}}) {}
  void SetUp() override { h.host().setAnswer("isIconLoaded", "YES"); }
};

TEST_F(CarouselOnAWideFrame, PlacesTheIconAdvertInFramePixelsAndTakesTaps) {
  isSelectedLevel = 1;
  showScreen<NA_LevelScreen>(h);
  // The same box scaled by 2400 / 1024 across and 1080 / 768 down, with fractions cut off: 888
  // becomes 2081, 58 becomes 81, and the sides become 234 and 140.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{2081, 81, 234, 140}}));
  h.advanceSeconds(1.2);
  // Taps keep using the screen's own coordinates, so kNext needs no scaling on the wide frame.
  h.tap(kNext);
  EXPECT_EQ(isSelectedLevel, 2);
}

}  // namespace
}  // namespace frontend_test
