// The host bridge: which static method each operation calls, how answers are read,
// refused methods, and the icon advert's conversion to frame pixels.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/shell/AdSponsor.h"
#include "game/shell/Quorvix.h"
#include "tests/game/harness/game_harness.h"

using engine::HostArg;
using engine::HostCall;
using game_test::GameHarness;
using game_test::HarnessOptions;

namespace {

const std::string kSdk(Quorvix::kClassName);
const std::string kActivity(AdSponsor::kClassName);

struct CommandCase {
  const char* name;
  std::function<void()> call;
  std::string className;
  const char* method;
  const char* signature;
  std::vector<HostArg> args;
};

std::vector<CommandCase> commands() {
  return {
      {"showBannerAdsTop", Quorvix::showBannerAdsTop, kSdk, "bannerAdTop", "()V", {}},
      {"showBannerAdsBottom", Quorvix::showBannerAdsBottom, kSdk, "bannerAdBottom", "()V", {}},
      {"hideBannerAds", Quorvix::hideBannerAds, kSdk, "hideBanner", "()V", {}},
      {"showRectangleBanner", [] { Quorvix::showRectangleBanner(Quorvix::CENTER); }, kSdk,
       "showRectangleBanner", "(I)V", {4}},
      {"hideRectangleBanner", Quorvix::hideRectangleBanner, kSdk, "rectangleBannerHide", "()V", {}},
      {"showInterstitialAds", Quorvix::showInterstitialAds, kSdk, "interstitialAd", "()V", {}},
      {"showRewardAds", Quorvix::showRewardAds, kSdk, "RewardVideoAD", "()V", {}},
      {"showMoreApps", Quorvix::showMoreApps, kSdk, "moreApps", "()V", {}},
      {"hideIconAd", Quorvix::hideIconAd, kSdk, "showIconAd", "(IIII)V", {0, 0, 0, 0}},
      {"showAppOpenAD", Quorvix::showAppOpenAD, kSdk, "AppOpenAD", "()V", {}},
      {"ShowOverlayAD", Quorvix::ShowOverlayAD, kSdk, "ShowAlertAD", "()V", {}},
      {"RateGame", AdSponsor::RateGame, kActivity, "Review_Popup", "()V", {}},
      {"AppOpenMethod", AdSponsor::AppOpenMethod, kActivity, "AppOpenMethod", "()V", {}},
      {"setFirebaseEvent", [] { AdSponsor::setFirebaseEvent("level_2 done"); }, kActivity,
       "firebaseEvent", "(Ljava/lang/String;)V", {std::string("level_2 done")}},
      {"showSponsorAds", AdSponsor::showSponsorAds, kActivity, "showSponsorAdsMethod", "()V", {}},
      {"showVideoSponsorAds", AdSponsor::showVideoSponsorAds, kActivity,
       "showVideoSponsorAdsMethod", "()V", {}},
  };
}

}  // namespace

TEST(BridgeCalls, EachCommandCallsItsStaticMethodOnceWithItsSignatureAndArguments) {
  GameHarness game;
  for (const CommandCase& c : commands()) {
    game.clearRecords();
    c.call();
    ASSERT_EQ(game.host().calls().size(), 1u) << c.name;
    const HostCall& call = game.host().calls()[0];
    EXPECT_EQ(call.className, c.className) << c.name;
    EXPECT_EQ(call.method, c.method) << c.name;
    EXPECT_EQ(call.signature, c.signature) << c.name;
    EXPECT_EQ(call.args, c.args) << c.name;
    EXPECT_TRUE(call.argsFit) << c.name;
  }
}

TEST(BridgeCalls, RefusedCommandsDoNothingAndDoNotStopTheGame) {
  GameHarness game;
  game.clearRecords();
  for (const CommandCase& c : commands()) game.host().setMissing(c.method);
  for (const CommandCase& c : commands()) c.call();
  for (const HostCall& call : game.host().calls()) EXPECT_FALSE(call.answer.found) << call.method;
  EXPECT_EQ(game.host().calls().size(), commands().size());
}

TEST(BridgeCalls, NoHostLentMeansEveryMethodIsMissing) {
  GameHarness game;
  game.clearRecords();
  game.engine().services().host = nullptr;
  for (const CommandCase& c : commands()) c.call();
  EXPECT_FALSE(Quorvix::isIconADLoaded());
  EXPECT_EQ(Quorvix::getBannerHeight(), 0);
  EXPECT_EQ(AdSponsor::Show_Level_No(3), "");
  EXPECT_TRUE(game.host().calls().empty());
}

TEST(BridgeAnswers, BannerHeightIsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    int height;
  };
  const Case cases[] = {
      {"50", 50},     {"50px", 50},   {"  90", 90},  {"\t12 34", 12},     {"0", 0},
      {"", 0},        {"abc", 0},     {"px50", 0},   {"-5", 0},           {"+5", 0},
      {"007", 7},     {"2147483647", INT_MAX},        {"99999999999", INT_MAX},
  };
  GameHarness game;
  for (const Case& c : cases) {
    game.host().setAnswer("bannerHeight", c.text);
    EXPECT_EQ(Quorvix::getBannerHeight(), c.height) << '"' << c.text << '"';
  }
  const HostCall& call = game.host().calls().back();
  EXPECT_EQ(call.className, kSdk);
  EXPECT_EQ(call.signature, "()Ljava/lang/String;");
  game.host().setMissing("bannerHeight");
  EXPECT_EQ(Quorvix::getBannerHeight(), 0);
}

TEST(BridgeAnswers, YesOnlyForExactlyYES) {
  struct Query {
    const char* method;
    bool (*ask)();
  };
  const Query queries[] = {
      {"isIconLoaded", Quorvix::isIconADLoaded},
      {"isLoadinterstitialAd", Quorvix::isInterstitalADLoaded},
      {"isAlertLoaded", Quorvix::isOverlayADLoaded},
  };
  struct Answer {
    const char* text;
    bool yes;
  };
  const Answer answers[] = {
      {"YES", true}, {"yes", false}, {"Yes", false}, {"YES ", false}, {" YES", false},
      {"NO", false}, {"", false},    {"YESS", false}, {"1", false},
  };
  GameHarness game;
  for (const Query& q : queries) {
    for (const Answer& a : answers) {
      game.host().setAnswer(q.method, a.text);
      EXPECT_EQ(q.ask(), a.yes) << q.method << " \"" << a.text << '"';
    }
    const HostCall& call = game.host().calls().back();
    EXPECT_EQ(call.method, q.method);
    EXPECT_EQ(call.className, kSdk);
    EXPECT_EQ(call.signature, "()Ljava/lang/String;");
    game.host().setMissing(q.method);
    EXPECT_FALSE(q.ask()) << q.method;
  }
}

TEST(BridgeAnswers, LevelTextIsTheHostsAnswerOrEmpty) {
  GameHarness game;
  game.host().setAnswer("Show_Level_call", "Level 3: Nail Art");
  EXPECT_EQ(AdSponsor::Show_Level_No(3), "Level 3: Nail Art");
  const HostCall& call = game.host().calls().back();
  EXPECT_EQ(call.className, kActivity);
  EXPECT_EQ(call.signature, "(I)Ljava/lang/String;");
  EXPECT_EQ(call.args, (std::vector<HostArg>{3}));
  game.host().setMissing("Show_Level_call");
  EXPECT_EQ(AdSponsor::Show_Level_No(3), "");
}

TEST(BridgeIconAd, TheDesignRectangleBecomesFramePixelsFromTheTopLeftOnAnyFrame) {
  struct Rect {
    float x, y, w, h;
  };
  // The three places the screens use, and one touching the window's corner.
  const Rect rects[] = {{77, 667, 100, 100}, {938, 660, 100, 100}, {896, 163, 100, 100},
                        {50, 50, 100, 100}};
  // Scales with an exact binary form, so truncation has one right answer.
  const engine::Size frames[] = {{1024, 768}, {2400, 1080}, {1080, 2400}, {800, 480},
                                 {1920, 1200}, {1280, 720}};
  for (const engine::Size f : frames) {
    HarnessOptions options;
    options.frame = f;
    GameHarness game(options);
    const double sx = f.width / 1024.0, sy = f.height / 768.0;
    for (const Rect& r : rects) {
      game.clearRecords();
      Quorvix::showIconAd(r.x, r.y, r.w, r.h);
      ASSERT_EQ(game.host().calls().size(), 1u);
      const HostCall& call = game.host().calls()[0];
      EXPECT_EQ(call.method, "showIconAd");
      EXPECT_EQ(call.signature, "(IIII)V");
      // The box is centred on (x, y); the frame's y runs down from its top edge.
      const double left = (r.x - r.w / 2) * sx;
      const double top = (768 - (r.y + r.h / 2)) * sy;
      const std::vector<HostArg> expected = {
          static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)),
          static_cast<int>(std::trunc(r.w * sx)), static_cast<int>(std::trunc(r.h * sy))};
      EXPECT_EQ(call.args, expected) << f.width << "x" << f.height << " at " << r.x << "," << r.y;
    }
  }
}

TEST(BridgeIconAd, KnownFramesGiveTheseExactRectangles) {
  struct Case {
    engine::Size frame;
    IconAdRect rect;
  };
  const Case cases[] = {
      {{1024, 768}, {27, 51, 100, 100}},
      {{2048, 1536}, {54, 102, 200, 200}},
      {{2400, 1080}, {63, 71, 234, 140}},
  };
  for (const Case& c : cases) {
    HarnessOptions options;
    options.frame = c.frame;
    GameHarness game(options);
    EXPECT_EQ(iconAdFrameRect(77, 667, 100, 100), c.rect) << c.frame.width;
  }
}
