/*
 * Drives StandInHost on an invented clock, calling its methods by name and checking its answers,
 * events, overlays and log. StandIn bundles the host with its log, clock and event list: calls go
 * in through ask and call, and events come out only while runTo ticks the host. The tests
 * therefore make a call, run to a time, then look at what was seen and what covers the game. In
 * simulate mode the rewarded video, the rating prompt and the more-games page first wait behind a
 * gate, which hold opens; the interstitial does not.
 */
#include "host/common/stand_in_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "log_reader.h"

namespace salon::host {
namespace {

using test::readJsonLines;
using test::TempDir;

// The JNI signature of a method that takes nothing and returns a String; call passes the void form
// instead.
constexpr const char* kText = "()Ljava/lang/String;";

// What the stand-in asked of its host, in order.
struct EventLog final : HostEvents {
  std::vector<std::string> seen;
  // Rewards are stored under their callback names, so one list keeps them in order with the
  // background and foreground events.
  void deliverReward(RewardResult r) override { seen.push_back(rewardCallbackName(r)); }
  void enterBackground() override { seen.push_back("background"); }
  void enterForeground() override { seen.push_back("foreground"); }
};

// The host and all it needs, with time moved only by the test. Members are built in the order they
// are declared, whatever the initialiser list says: log needs dir, and host needs log, so keep
// that order. The log's clock reads now through this, so a StandIn must stay where it was built.
struct StandIn {
  explicit StandIn(AdsMode mode) : log(dir / "host.jsonl", [this] { return now; }),
                                   host(mode, log, {1024, 768}) {}
  std::string ask(const char* method) { return host.callStatic("c", method, kText, {}).text; }
  void call(const char* method, std::vector<engine::HostArg> args = {}) {
    host.callStatic("c", method, "()V", args);
  }
  // A grown-up holds the gate's button (frame pixel (512, 591)) for `seconds`, then lets go.
  void hold(double seconds) {
    // The touch calls carry no time, so the length of the press comes from running the clock
    // between them. No tick follows the release: overlays can be checked at once, but events it
    // causes need another runTo.
    host.touchWhileCovered(engine::TouchPhase::Down, kGateButton);
    runTo(now + seconds);
    host.touchWhileCovered(engine::TouchPhase::Up, kGateButton);
  }
  static constexpr engine::Vec2 kGateButton{512, 591};
  // Ticks frame by frame up to `until` seconds.
  void runTo(double until) {
    // Steps of a sixtieth of a second, ending at until or less than a frame past it; the tick
    // after the loop shows the host that final time. If until has already passed, the host gets
    // one tick and the clock stays put.
    for (; now < until; now += 1.0 / 60) host.tick(now, events);
    host.tick(now, events);
  }
  TempDir dir;
  double now = 0;
  JsonLines log;
  StandInHost host;
  EventLog events;
};

TEST(StandInHost, WithoutAdsNothingIsEverReadyAndTheSplashIsNotHeld) {
  StandIn s(AdsMode::None);
  s.call("bannerAdTop");
  s.call("RewardVideoAD");
  s.call("interstitialAd");
  s.call("Review_Popup");
  s.runTo(60);
  EXPECT_EQ(s.ask("bannerHeight"), "0");
  EXPECT_EQ(s.ask("isIconLoaded"), "NO");
  EXPECT_EQ(s.ask("isAlertLoaded"), "NO");
  // With ads off this still answers YES although no interstitial shows, so a caller waiting for
  // that answer can go on.
  EXPECT_EQ(s.ask("isLoadinterstitialAd"), "YES");
  // front() is evaluated only when the check fails, which is when the list has a first element.
  EXPECT_TRUE(s.events.seen.empty()) << s.events.seen.front();
  EXPECT_TRUE(s.host.overlays().empty());
  EXPECT_FALSE(s.host.coversGame());
}

TEST(StandInHost, UnknownMethodsAreNotFoundUntilGivenAnAnswer) {
  StandIn s(AdsMode::None);
  EXPECT_FALSE(s.host.callStatic("c", "launchRockets", "()V", {}).found);
  EXPECT_TRUE(s.host.callStatic("c", "moreApps", "()V", {}).found);
  // setAnswer makes an unknown name found as well as giving its text. It also overrides a built-in
  // answer, as isIconLoaded shows below.
  s.host.setAnswer("launchRockets", "YES");
  const engine::HostResult r = s.host.callStatic("c", "launchRockets", kText, {});
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.text, "YES");
  s.host.setAnswer("isIconLoaded", "YES");
  EXPECT_EQ(s.ask("isIconLoaded"), "YES");
}

TEST(StandInHost, EveryCallIsLoggedWithArgsAndAnswer) {
  StandIn s(AdsMode::None);
  // The clock is set without a tick and 1.5 is exact in binary, so the first log line can be
  // compared whole.
  s.now = 1.5;
  s.host.callStatic("com/sdk/quorvix/QuorvixBridge", "showIconAd", "(IIII)V", {1, 2, 3, 4});
  s.host.callStatic("Host", "firebaseEvent", "(Ljava/lang/String;)V", {std::string("a\"b")});
  s.ask("bannerHeight");
  // A method that is not found is logged too, with the same null answer as a void one.
  s.host.callStatic("c", "nothingHere", kText, {});
  s.host.logCallback(RewardResult::Earned);
  const auto lines = readJsonLines(s.dir / "host.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(
                          R"({"t": 1.5, "class": "com/sdk/quorvix/QuorvixBridge",
                              "method": "showIconAd", "signature": "(IIII)V",
                              "args": [1, 2, 3, 4], "answer": null})"));
  EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["a\"b"])"));
  EXPECT_EQ(lines[2]["answer"], "0");
  EXPECT_TRUE(lines[3]["answer"].is_null());
  EXPECT_EQ(lines[4]["class"], "com/sdk/quorvix/QuorvixRewardedAdmob");
  EXPECT_EQ(lines[4]["method"], "QuorvixOnUserEarnedReward");
  EXPECT_EQ(lines[4]["signature"], "()V");
}

TEST(StandInHost, SimulatedBannersShowOnceAskedFor) {
  StandIn s(AdsMode::Simulate);
  EXPECT_EQ(s.ask("bannerHeight"), "0");
  s.call("bannerAdTop");
  EXPECT_EQ(s.ask("bannerHeight"), "90");
  s.call("showRectangleBanner", {4});
  s.call("showIconAd", {10, 20, 100, 100});
  auto overlays = s.host.overlays();
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_EQ(overlays[0].kind, Overlay::Kind::TopBanner);
  EXPECT_EQ(overlays[0].height, 90);
  EXPECT_EQ(overlays[1].kind, Overlay::Kind::RectangleBanner);
  EXPECT_EQ(overlays[2].kind, Overlay::Kind::IconAd);
  EXPECT_EQ(overlays[2].left, 10);
  EXPECT_EQ(overlays[2].top, 20);
  s.call("hideBanner");
  s.call("rectangleBannerHide");
  // An empty rectangle takes the icon ad away; the two banners have hiding calls of their own.
  s.call("showIconAd", {0, 0, 0, 0});
  EXPECT_EQ(s.ask("bannerHeight"), "0");
  EXPECT_TRUE(s.host.overlays().empty());
}

TEST(StandInHost, SimulatedInterstitialLoadsThenCoversTheGameForAMoment) {
  StandIn s(AdsMode::Simulate);
  s.runTo(1);
  EXPECT_EQ(s.ask("isLoadinterstitialAd"), "NO");
  s.call("interstitialAd");  // not ready: nothing shows
  s.runTo(2);
  EXPECT_FALSE(s.host.coversGame());
  s.runTo(StandInHost::kInterstitialLoad);
  EXPECT_EQ(s.ask("isLoadinterstitialAd"), "YES");
  s.call("interstitialAd");
  EXPECT_TRUE(s.events.seen.empty());  // nothing reaches the game from inside its own call
  s.runTo(3.1);
  EXPECT_EQ(s.events.seen, (std::vector<std::string>{"background"}));
  EXPECT_TRUE(s.host.coversGame());
  // Counted from second 3, where this test takes the ad to have begun, with 0.1 to spare for the
  // tick that closes it.
  s.runTo(3 + StandInHost::kInterstitialShow + 0.1);
  std::erase(s.events.seen, "QuorvixOnRewardADLoaded");  // the video loading meanwhile
  EXPECT_EQ(s.events.seen, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_FALSE(s.host.coversGame());
  EXPECT_EQ(s.ask("isLoadinterstitialAd"), "NO");  // the next one is loading
}

TEST(StandInHost, SimulatedRewardedVideoLoadsPlaysAndEarns) {
  StandIn s(AdsMode::Simulate);
  // A request made too early is dropped, not kept: the list checked after loading holds no
  // "background".
  s.call("RewardVideoAD");  // nothing loaded yet
  s.runTo(StandInHost::kRewardLoad - 0.1);
  EXPECT_TRUE(s.events.seen.empty());
  s.runTo(StandInHost::kRewardLoad + 0.1);
  EXPECT_EQ(s.events.seen, (std::vector<std::string>{"QuorvixOnRewardADLoaded"}));
  s.call("RewardVideoAD");
  s.runTo(5);
  EXPECT_TRUE(s.host.coversGame());
  EXPECT_EQ(s.host.overlays().back().kind, Overlay::Kind::GateButton) << "a grown-up first";
  s.hold(StandInHost::kGateHold);
  EXPECT_EQ(s.host.overlays().back().kind, Overlay::Kind::RewardedVideo);
  s.runTo(s.now + StandInHost::kRewardPlay);
  // The gate and the video share one trip to the background, and the game is in the foreground
  // again before the reward arrives.
  EXPECT_EQ(s.events.seen,
            (std::vector<std::string>{"QuorvixOnRewardADLoaded", "background", "foreground",
                                      "QuorvixOnUserEarnedReward"}));
  s.call("RewardVideoAD");  // used up: plays nothing until the next one loads
  s.runTo(s.now + 1);
  EXPECT_FALSE(s.host.coversGame());
}

TEST(StandInHost, SimulatedPromptsStayUntilDismissed) {
  StandIn s(AdsMode::Simulate);
  s.call("Review_Popup");
  s.runTo(1);
  s.hold(StandInHost::kGateHold);
  // Running on to second 30 without a touch shows that the prompt does not close by itself.
  s.runTo(30);
  EXPECT_TRUE(s.host.coversGame());
  EXPECT_EQ(s.host.overlays().back().kind, Overlay::Kind::RatingPrompt)
      << "the press that opened it closed nothing";
  // This request is dropped, not queued: once the prompt is dismissed below, nothing covers the
  // game.
  s.call("moreApps");  // one covering page at a time
  // A quick tap in the middle of the 1024 x 768 frame is enough here, unlike the long hold the
  // gate wants.
  s.host.touchWhileCovered(engine::TouchPhase::Down, {512, 384});
  s.host.touchWhileCovered(engine::TouchPhase::Up, {512, 384});
  s.runTo(30.1);
  EXPECT_FALSE(s.host.coversGame());
  EXPECT_EQ(s.events.seen.back(), "foreground");
  s.call("moreApps");
  s.runTo(30.2);
  s.hold(StandInHost::kGateHold);
  EXPECT_EQ(s.host.overlays().back().kind, Overlay::Kind::MoreGames);
}

TEST(StandInHost, TheGateKeepsEveryOutsidePageShutUntilAGrownUpHoldsItsButton) {
  for (const char* page : {"moreApps", "Review_Popup"}) {
    StandIn s(AdsMode::Simulate);
    s.call(page);
    s.runTo(1);
    ASSERT_TRUE(s.host.coversGame()) << page;
    const auto shown = s.host.overlays();
    // The button comes after the gate in the list, so back() finds it in the checks below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, Overlay::Kind::ParentalGate);
    EXPECT_EQ(shown[1].kind, Overlay::Kind::GateButton);

    // A child taps the button, holds it too short, taps beside it: each time back to the game.
    const std::pair<engine::Vec2, double> tries[] = {
        {StandIn::kGateButton, 0}, {StandIn::kGateButton, 2.5}, {{100, 100}, 4}};
    // Even the press of 0 seconds gets one tick between Down and Up, because runTo ticks at least
    // once.
    for (const auto& [where, seconds] : tries) {
      s.host.touchWhileCovered(engine::TouchPhase::Down, where);
      s.runTo(s.now + seconds);
      s.host.touchWhileCovered(engine::TouchPhase::Up, where);
      s.runTo(s.now + 0.1);
      EXPECT_FALSE(s.host.coversGame()) << page << " after " << seconds << " s";
      EXPECT_EQ(s.events.seen.back(), "foreground");
      // A failed try closes the gate, so the page is asked for again; after the last try this
      // leaves the gate up for the full hold.
      s.call(page);
      s.runTo(s.now + 0.1);
      EXPECT_EQ(s.host.overlays().back().kind, Overlay::Kind::GateButton) << "asked again";
    }
    s.hold(StandInHost::kGateHold);
    EXPECT_NE(s.host.overlays().back().kind, Overlay::Kind::GateButton) << page << " opened";
    // The first call and the repeats after three failed tries make four questions.
    EXPECT_EQ(std::count(s.events.seen.begin(), s.events.seen.end(), "background"), 4)
        << "one trip to the background per question, none for the page it opened";
  }
}

TEST(StandInHost, AChildWhoTapsAwayFromTheGateGetsNoReward) {
  StandIn s(AdsMode::Simulate);
  s.runTo(StandInHost::kRewardLoad + 0.1);
  s.call("RewardVideoAD");
  s.runTo(s.now + 0.1);
  s.host.touchWhileCovered(engine::TouchPhase::Down, {20, 20});
  s.host.touchWhileCovered(engine::TouchPhase::Up, {20, 20});
  // Running past the whole length of the video shows that no reward turns up late.
  s.runTo(s.now + StandInHost::kRewardPlay + 1);
  EXPECT_EQ(s.events.seen, (std::vector<std::string>{"QuorvixOnRewardADLoaded", "background",
                                                     "foreground"}));
  s.call("RewardVideoAD");
  s.runTo(s.now + 0.1);
  EXPECT_TRUE(s.host.coversGame()) << "the video is still there for a grown-up";
}

}  // namespace
}  // namespace salon::host
