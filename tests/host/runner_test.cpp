// The headless runner end to end: the real game driven by scripts, its dumps
// and logs read back.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "host/headless/headless.h"
#include "log_reader.h"

namespace salon::host {
namespace {

using nlohmann::json;
using test::readJsonLines;

// A run of the headless game with every output in a temporary directory.
struct HeadlessRun {
  explicit HeadlessRun(std::string script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--host-log", dir / "host.jsonl",
                                     "--audio-log", dir / "audio.jsonl", "--log", dir / "debug.log",
                                     "--assets", SALON_ASSET_DIR, "--writable-dir", dir / "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    ParsedOptions parsed = parseOptions(args);
    EXPECT_EQ(parsed.error, "");
    std::istringstream in(replaceDir(std::move(script)));
    status = runHeadless(parsed.options, in, errors);
  }
  // "@/" in a script stands for the run's directory.
  std::string replaceDir(std::string s) const {
    for (auto at = s.find("@/"); at != std::string::npos; at = s.find("@/"))
      s.replace(at, 2, dir.path().string() + "/");
    return s;
  }
  json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
  std::vector<json> hostLog() const { return readJsonLines(dir / "host.jsonl"); }
  std::vector<json> audioLog() const { return readJsonLines(dir / "audio.jsonl"); }

  test::TempDir dir;
  std::ostringstream errors;
  int status = -1;
};

// Depth first, the scene first.
void visit(const json& node, const std::function<void(const json&)>& f) {
  f(node);
  for (const auto& child : node["children"]) visit(child, f);
}

std::vector<json> nodesShowing(const json& dump, const std::string& picture) {
  std::vector<json> out;
  visit(dump["scene"], [&](const json& n) {
    if (n["picture"] == picture) out.push_back(n);
  });
  return out;
}

std::string screenOf(const json& dump) { return dump["scene"]["children"][0]["type"]; }

bool inside(const json& box, double x, double y) {
  return x >= box[0].get<double>() && x <= box[0].get<double>() + box[2].get<double>() &&
         y >= box[1].get<double>() && y <= box[1].get<double>() + box[3].get<double>();
}

std::vector<json> callsTo(const std::vector<json>& log, const std::string& method) {
  std::vector<json> out;
  for (const auto& line : log)
    if (line["method"] == method) out.push_back(line);
  return out;
}

// Splash, title, carousel, activity, on a wide device frame so that every tap also
// proves the design-to-frame conversion.
TEST(HeadlessRunner, TapsThroughSplashTitleAndCarouselIntoAnActivity) {
  HeadlessRun run(R"(
    wait 1
    dump @/splash1.json
    wait 4             # the bar fills once the first advert check has answered
    dump @/splash2.json
    wait 6             # the title has built itself and switched input back on
    dump @/title.json
    tap 902 292        # play
    wait 3
    dump @/carousel.json
    tap 512 413        # the centre picture: the hand spa
    wait 2
    dump @/activity.json
    shot @/activity.png
  )",
          {"--frame", "2400x1080", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.errors.str();

  const json splash1 = run.dump("splash1.json"), splash2 = run.dump("splash2.json");
  EXPECT_EQ(screenOf(splash1), "Loding_Screen_Zembrix");
  EXPECT_DOUBLE_EQ(splash1["time"].get<double>(), 1.0);
  double bar1 = -1, bar2 = -1;
  visit(splash1["scene"], [&](const json& n) {
    if (n["type"] == "ProgressBar") bar1 = n["percentage"];
  });
  visit(splash2["scene"], [&](const json& n) {
    if (n["type"] == "ProgressBar") bar2 = n["percentage"];
  });
  EXPECT_GE(bar1, 0);
  EXPECT_GT(bar2, bar1) << "the splash bar fills";
  bool shown = false;
  visit(splash2["scene"], [&](const json& n) {
    shown = shown || n["text"] == std::to_string(static_cast<int>(bar2)) + "%";
  });
  EXPECT_TRUE(shown) << "the label shows the bar's " << bar2 << " per cent";
  EXPECT_EQ(splash1["globals"]["ResolutionSize"], json::parse("[2400, 1080]"));
  EXPECT_EQ(splash1["globals"]["Device_Resosultion_Height"], 1080);

  const json title = run.dump("title.json");
  EXPECT_EQ(screenOf(title), "NA_Main_Screen");
  EXPECT_EQ(title["dispatch"], true);
  const auto play = nodesShowing(title, "NA_MS_play.png");
  ASSERT_EQ(play.size(), 1u);
  EXPECT_TRUE(inside(play[0]["box"], 902, 292)) << play[0]["box"];

  const json carousel = run.dump("carousel.json");
  EXPECT_EQ(screenOf(carousel), "NA_LevelScreen");
  EXPECT_EQ(carousel["scenes"], 1);
  EXPECT_EQ(carousel["globals"]["isSelectedLevel"], 1);

  const json activity = run.dump("activity.json");
#if __has_include("game/handspa/View_1_HandSpa.h")
  EXPECT_EQ(screenOf(activity), "View_1_HandSpa");
#else
  EXPECT_EQ(screenOf(activity), "NA_LevelScreen") << "no hand spa in this build yet";
#endif

  // The host saw the title's and the carousel's calls in order, then the interstitial
  // that the centre picture asks for.
  const auto host = run.hostLog();
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.front()["method"], "rectangleBannerHide");
  const auto interstitials = callsTo(host, "interstitialAd");
  ASSERT_FALSE(interstitials.empty());
  EXPECT_GT(interstitials.back()["t"].get<double>(), 14.0);
  EXPECT_EQ(interstitials.back()["signature"], "()V");
  for (const auto& q : callsTo(host, "isLoadinterstitialAd")) EXPECT_EQ(q["answer"], "YES");
  for (const auto& q : callsTo(host, "isIconLoaded")) EXPECT_EQ(q["answer"], "NO");
  double last = 0;
  for (const auto& line : host) {
    EXPECT_GE(line["t"].get<double>(), last) << line;
    last = line["t"];
  }

  // The music starts at launch; the play button and the centre picture make sounds.
  const auto audio = run.audioLog();
  ASSERT_GE(audio.size(), 2u);
  EXPECT_EQ(audio[0], json::parse(R"({"t": 0, "op": "playMusic", "file": "LEVEL SCREEN MUSIC.mp3",
                                      "id": null, "loop": true, "volume": null})"));
  EXPECT_EQ(audio[1]["op"], "setMusicVolume");
  EXPECT_EQ(audio[1]["volume"], 0.7);
  const auto effects = std::count_if(audio.begin(), audio.end(), [](const json& l) {
    return l["op"] == "playEffect" && l["t"].get<double>() > 11.0;
  });
  EXPECT_GE(effects, 1);

  EXPECT_NE(test::readFile(run.dir / "debug.log")
                .find("Framesize.width=2400.000000 ,Framesize.height=1080.000000\n"),
            std::string::npos);
  EXPECT_GT(std::filesystem::file_size(run.dir / "activity.png"), 1000u);
}

TEST(HeadlessRunner, ABadLineStopsTheRunNamingItAndRunsNothingAfter) {
  HeadlessRun run("wait 0.5\ndump @/before.json\ntap 1 2 3\ndump @/after.json\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.str(), "-:3: tap takes 2 numbers, not 3\n");
  EXPECT_TRUE(std::filesystem::exists(run.dir / "before.json"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "after.json"));
}

TEST(HeadlessRunner, TheSameScriptAndSeedGiveTheSameGame) {
  const std::string script = "wait 11\ntap 902 292\nwait 2.5\ndump @/d.json\n";
  HeadlessRun a(script, {"--seed", "3"});
  HeadlessRun b(script, {"--seed", "3"});
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(test::readFile(a.dir / "d.json"), test::readFile(b.dir / "d.json"));
  EXPECT_EQ(test::readFile(a.dir / "audio.jsonl"), test::readFile(b.dir / "audio.jsonl"));
}

TEST(HeadlessRunner, BackgroundPausesTheSoundsAndForegroundResumesThem) {
  HeadlessRun run("wait 1\nbackground\nwait 2\ndump @/bg.json\nforeground\nwait 1\ndump @/fg.json\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  std::vector<std::string> ops;
  for (const auto& l : run.audioLog())
    if (l["t"].get<double>() >= 1.0) ops.push_back(l["op"]);
  ASSERT_GE(ops.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 4),
            (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic",
                                      "resumeAllEffects"}));
  // Host time goes on in the background; the splash does not.
  EXPECT_DOUBLE_EQ(run.dump("bg.json")["time"].get<double>(), 3.0);
}

TEST(HeadlessRunner, RewardCallbacksReachTheGameAndTheHostLog) {
  HeadlessRun run("wait 0.5\nhost reward loaded\nhost reward earned\ndump @/d.json\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  EXPECT_EQ(run.dump("d.json")["globals"]["LockManage"], true);
  const auto host = run.hostLog();
  const auto loaded = callsTo(host, "QuorvixOnRewardADLoaded");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]["class"], "com/sdk/quorvix/QuorvixRewardedAdmob");
  EXPECT_DOUBLE_EQ(loaded[0]["t"].get<double>(), 0.5);
  EXPECT_EQ(callsTo(host, "QuorvixOnUserEarnedReward").size(), 1u);
}

TEST(HeadlessRunner, HostAnswersChangeWhatTheGameHears) {
  HeadlessRun run("host answer isLoadinterstitialAd NO\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const auto queries = callsTo(run.hostLog(), "isLoadinterstitialAd");
  ASSERT_FALSE(queries.empty());
  for (const auto& q : queries) EXPECT_EQ(q["answer"], "NO");
}

TEST(HeadlessRunner, WithoutAScriptItRunsForTheGivenSeconds) {
  test::TempDir dir;
  const ParsedOptions p = parseOptions({"--headless", "--seconds", "9", "--host-log",
                                        dir / "host.jsonl", "--assets", SALON_ASSET_DIR});
  std::istringstream none;
  std::ostringstream errors;
  ASSERT_EQ(runHeadless(p.options, none, errors), 0) << errors.str();
  const auto host = readJsonLines(dir / "host.jsonl");
  ASSERT_FALSE(host.empty());
  EXPECT_FALSE(callsTo(host, "AppOpenMethod").empty()) << "the splash finished";
  EXPECT_LE(host.back()["t"].get<double>(), 9.0);
}

TEST(HeadlessRunner, SetupFailuresAreReportedBeforeAnythingRuns) {
  std::istringstream none;
  std::ostringstream errors;
  ParsedOptions p = parseOptions({"--headless", "--script", "/no/such/script"});
  EXPECT_EQ(runHeadless(p.options, none, errors), 2);
  EXPECT_NE(errors.str().find("cannot read the script '/no/such/script'"), std::string::npos);
  p = parseOptions({"--headless", "--seconds", "1", "--assets", "/no/such/assets"});
  EXPECT_EQ(runHeadless(p.options, none, errors), 2);
  EXPECT_NE(errors.str().find("no assets at '/no/such/assets'"), std::string::npos);
  p = parseOptions({"--headless", "--seconds", "1", "--host-log", "/no/such/dir/h.jsonl"});
  EXPECT_EQ(runHeadless(p.options, none, errors), 2);
  EXPECT_NE(errors.str().find("cannot write the host log"), std::string::npos);
}

}  // namespace
}  // namespace salon::host
