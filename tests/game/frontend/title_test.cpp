/*
 * Puts the title screen straight onto the harness and checks its layout, entrances, buttons and
 * adverts. `SetUp` clears the records before it builds the screen, so the host calls seen are the
 * title's own. Input stays off for the first second, and the tests that tap therefore wait 1.5 s,
 * by when the entrances are over. Play switches input off, hides the icon advert and leads to the
 * carousel, while the back key ends the game. The derived fixtures change the host's answer or the
 * frame size before that screen is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Vec2;

// Points to tap, in window units with y up. Play and the title back use the resting centres of
// their pictures, so a change of layout has to be made here too.
constexpr Vec2 kPlay{902, 292};
constexpr Vec2 kMoreGames{921, 457};
constexpr Vec2 kTitleBack{727, 617};

class Title : public ::testing::Test {
 protected:
  // The frame size is part of the options, so it must be known before the harness is built.
  explicit Title(HarnessOptions options = {}) : h(options) {}
  void SetUp() override { title = showScreen<NA_Main_Screen>(h); }
  engine::Node& picture(const char* file) { return pictureNode(h, file); }
  std::vector<std::string> sounds() { return h.effectsPlayed(); }

  GameHarness h;
  // Belongs to the scene and not to the fixture. After a change of screen, tests ask `h` for what
  // is running and leave this pointer alone.
  NA_Main_Screen* title = nullptr;
};

TEST_F(Title, ClearsTheAdvertsAndHidesTheIconAdvertWhenThereIsNone) {
  const std::vector<std::string> expected = {"hideBanner", "rectangleBannerHide", "isIconLoaded",
                                             "showIconAd"};
  EXPECT_EQ(h.hostMethods(), expected);
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{0, 0, 0, 0}}));
  EXPECT_EQ(picture("Ad_frame_New.png").position(), Vec2(7200, 8400));
}

TEST_F(Title, StacksItsPicturesInBuildOrder) {
  std::vector<std::string> order;
  // Lists direct children only. "NA_MS_play.png" is missing from the expected order because it is
  // a child of "NA_MS_playback.png".
  for (const auto& child : title->children()) order.push_back(GameHarness::pictureOf(*child));
  const std::vector<std::string> expected = {
      "NA_MS_bg.png",       "NA_MS_title_back.png", "NA_MS_fancy.png",  "NA_MS_nail_art.png",
      "NA_MS_chair.png",    "NA_MS_character.png",  "NA_MS_table2.png", "NA_MS_upper_table.png",
      "NA_MS_playback.png", "NA_MS_more_games.png", "" /* the burst */, "Ad_frame_New.png"};
  EXPECT_EQ(order, expected);
  auto* burst = h.findFirst<engine::ParticleNode>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->file(), "play_particle.plist");
  EXPECT_FALSE(burst->isActive());
  // The burst waits far out of sight, inactive, until a tap on play moves it to the button and
  // starts it.
  EXPECT_EQ(burst->position(), Vec2(100000000, 100000000));
}

TEST_F(Title, PicturesSettleInPlace) {
  // At 0.25 s only the title back has popped in; the two lines of the title are still waiting for
  // 0.4 s.
  h.advanceSeconds(0.25);
  EXPECT_GT(picture("NA_MS_title_back.png").scaleX(), 0.8) << "the title back pops in first";
  EXPECT_EQ(picture("NA_MS_fancy.png").scaleX(), 0) << "the lines wait 0.4 s";
  // Now 1.25 s in, when every entrance has to be finished and each picture back at full size.
  h.advanceSeconds(1.0);
  struct Place {
    const char* file;
    Vec2 at;
  };
  for (const Place& p :
       {Place{"NA_MS_bg.png", {512, 384}}, Place{"NA_MS_title_back.png", {727, 617}},
        Place{"NA_MS_fancy.png", {685, 679}}, Place{"NA_MS_nail_art.png", {709, 586}},
        Place{"NA_MS_chair.png", {295, 168}}, Place{"NA_MS_character.png", {452, 377}},
        Place{"NA_MS_table2.png", {108, 100}}, Place{"NA_MS_upper_table.png", {671, 108}},
        Place{"NA_MS_playback.png", {902, 292}}}) {
    engine::Node& node = picture(p.file);
    EXPECT_EQ(node.position(), p.at) << p.file;
    EXPECT_FLOAT_EQ(node.scaleX(), 1) << p.file;
    EXPECT_FLOAT_EQ(node.scaleY(), 1) << p.file;
  }
  EXPECT_FLOAT_EQ(picture("NA_MS_more_games.png").scaleX(), 1);
  engine::Node& sign = picture("NA_MS_play.png");
  EXPECT_EQ(sign.parent(), &picture("NA_MS_playback.png"));
  const engine::Size base = picture("NA_MS_playback.png").contentSize();
  // The sign's position is relative to its parent, so half the base's size centres it there, and
  // it moves along when the base hops.
  EXPECT_EQ(sign.position(), Vec2(base.width / 2, base.height / 2));
}

TEST_F(Title, MoreGamesEntersAfter0_4sWithItsSound) {
  // The two checks lie either side of the 0.4 s mark, at 0.35 s and 0.45 s, so the sound must come
  // with the entrance and not before it.
  h.advanceSeconds(0.35);
  EXPECT_EQ(picture("NA_MS_more_games.png").scaleX(), 0);
  EXPECT_TRUE(sounds().empty());
  h.advanceSeconds(0.1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"Button_Scale.mp3"});
}

TEST_F(Title, InputIsOffForTheFirstSecond) {
  // Half a second in, two taps and the back key must all be ignored. The further 0.6 s pass the
  // one-second mark, and the same back key then works.
  h.advanceSeconds(0.5);
  h.tap(kPlay);
  h.tap(kMoreGames);
  h.back();
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
  EXPECT_FALSE(h.engine().scenes().hasEnded());
  EXPECT_EQ(callCount(h, "moreApps"), 0u);
  h.advanceSeconds(0.6);
  h.back();
  EXPECT_TRUE(h.engine().scenes().hasEnded());
}

TEST_F(Title, MoreGamesOpensTheHostsPageAndTheScreenStays) {
  h.advanceSeconds(1.5);
  // Drops the sound the button made on entering, so only the sound of the tap is left to compare.
  h.clearRecords();
  // Deliberately off the centre at (921, 457): the picture's area takes the tap, not just its
  // middle point.
  h.tap({940, 470});
  EXPECT_EQ(callCount(h, "moreApps"), 1u);
  EXPECT_EQ(sounds(), std::vector<std::string>{"button_tap_new.mp3"});
  h.advanceSeconds(3);
  EXPECT_TRUE(showing<NA_Main_Screen>(h));
}

TEST_F(Title, PlayBurstsHopsAndFadesToTheCarousel) {
  h.advanceSeconds(1.5);
  h.clearRecords();
  h.tap(kPlay);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"button_tap_new.mp3", "tap_item.mp3"}));
  // The advert is drawn by the host, so it is hidden with an empty rectangle as soon as play is
  // tapped, before the screen changes.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{0, 0, 0, 0}}));
  EXPECT_FALSE(h.engine().input().isDispatchEnabled());
  auto* burst = h.findFirst<engine::ParticleNode>();
  EXPECT_EQ(burst->position(), Vec2(902, 292));
  EXPECT_TRUE(burst->isActive());

  // Input was switched off by the first tap. If this one got through, its sounds would be added to
  // the two already recorded.
  h.tap(kPlay);
  EXPECT_EQ(sounds().size(), 2u) << "the second tap is lost";

  h.advanceSeconds(0.25);
  EXPECT_GT(picture("NA_MS_playback.png").position().y, 292 + 5) << "hopping";
  ASSERT_GT(secondsUntil(
                h, [this] { return showing<NA_LevelScreen>(h); }, 1.0),
            0);
  EXPECT_NEAR(h.seconds(), 1.5 + 2 * kFrame + 1.0, 2 * kFrame);
  // The carousel is already the running screen when the fade has only just begun. The fade is then
  // gone within 1.05 s, and the carousel stays.
  ASSERT_TRUE(h.engine().scenes().fade().has_value());
  EXPECT_NEAR(h.engine().scenes().fade()->progress, 0, 0.05);
  h.advanceSeconds(1.05);
  EXPECT_FALSE(h.engine().scenes().fade().has_value());
  EXPECT_TRUE(showing<NA_LevelScreen>(h));
}

TEST_F(Title, TappingTheTitleReplaysThePopInOnlyWhenIdle) {
  h.advanceSeconds(1.5);
  engine::Node& back = picture("NA_MS_title_back.png");
  engine::Node& line = picture("NA_MS_fancy.png");
  // The pop-in replays only while the title back has no action running, so the test first makes
  // sure it is idle.
  ASSERT_EQ(back.numberOfRunningActions(), 0u);
  h.tap(kTitleBack);
  EXPECT_EQ(back.numberOfRunningActions(), 1u);
  EXPECT_EQ(line.numberOfRunningActions(), 1u);
  h.advanceSeconds(0.1);
  EXPECT_LT(back.scaleX(), 1.0f) << "squashing from full size";
  h.tap(kTitleBack);
  // A second pop-in started on top of the first would give two running actions here.
  EXPECT_EQ(back.numberOfRunningActions(), 1u) << "a tap during the pop-in does nothing";
  EXPECT_EQ(line.numberOfRunningActions(), 1u);
  h.advanceSeconds(1.0);
  EXPECT_EQ(back.numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(back.scaleX(), 1);
  // Once the replay has ended the title is idle again, so a tap starts another.
  h.tap(kTitleBack);
  EXPECT_EQ(back.numberOfRunningActions(), 1u);
}

TEST_F(Title, BackKeyEndsTheGame) {
  h.advanceSeconds(1.5);
  h.back();
  EXPECT_TRUE(h.engine().scenes().hasEnded());
}

class TitleWithIconAdvert : public Title {
 protected:
  void SetUp() override {
    // Must come before the base `SetUp`, since the screen asks for the icon while it is being
    // built.
    h.host().setAnswer("isIconLoaded", "YES");
    Title::SetUp();
  }
};

TEST_F(TitleWithIconAdvert, ShowsTheIconAdvertInItsPulsingFrame) {
  EXPECT_EQ(picture("Ad_frame_New.png").position(), Vec2(77, 656));
  // The advert is centred on (77, 667) and the host counts y downwards from the top: 77 - 50 = 27
  // and 768 - 667 - 50 = 51. The frame picture sits 11 units lower, at 656.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{27, 51, 100, 100}}));
  h.advanceSeconds(0.5);
  // The frame grows to 1.05 in half a second and is back at 1.0 after a full one.
  EXPECT_NEAR(picture("Ad_frame_New.png").scaleX(), 1.05, 0.01);
  h.advanceSeconds(0.5);
  EXPECT_NEAR(picture("Ad_frame_New.png").scaleX(), 1.0, 0.01);
}

class TitleOnAWideFrame : public Title {
 protected:
  TitleOnAWideFrame() : Title(HarnessOptions{.frame = {2400, 1080}}) {}
  void SetUp() override {
    h.host().setAnswer("isIconLoaded", "YES");
    Title::SetUp();
  }
};

TEST_F(TitleOnAWideFrame, PlacesTheIconAdvertInFramePixels) {
  // (77, 667) centred, 100 x 100, stretched by 2400 / 1024 and 1080 / 768.
  EXPECT_EQ(iconAdRects(h), (std::vector<std::vector<int>>{{63, 71, 234, 140}}));
}

TEST_F(TitleOnAWideFrame, TapsLandWhereThePicturesAre) {
  h.advanceSeconds(1.5);
  // The tap is given in the same window units as on the ordinary frame, so the button must be
  // found although the frame is stretched unequally.
  h.tap(kPlay);
  // This is the second of play's two sounds, so hearing it last shows that the play button took
  // the tap.
  EXPECT_EQ(h.effectsPlayed().back(), "tap_item.mp3");
}

}  // namespace
}  // namespace frontend_test
