// The headless runner end to end: the real game driven by scripts, its dumps
// and logs read back.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/render/pixel.h"
#include "engine/render/png.h"
#include "engine/services/key_value_store.h"
#include "engine/services/recording_audio.h"
#include "game/shell/Globals.h"
#include "host/common/game_session.h"
#include "host/headless/headless.h"
#include "log_reader.h"
#include "process.h"

namespace salon::host {
namespace {

using nlohmann::json;
using test::readJsonLines;

// A run of the headless game with every output in a temporary directory.
struct HeadlessRun {
  // Plays the whole script inside the constructor, so the status, the error text and the files are
  // ready once the object exists. The status is left for the test to check, because some scripts
  // are meant to fail.
  explicit HeadlessRun(std::string script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--host-log", dir / "host.jsonl",
                                     "--audio-log", dir / "audio.jsonl", "--log", dir / "debug.log",
                                     "--assets", SALON_ASSET_DIR, "--writable-dir", dir / "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    ParsedOptions parsed = parseOptions(args);
    EXPECT_EQ(parsed.error, "");
    // The script option is "-", so the runner takes its commands from this stream in place of
    // standard input.
    std::istringstream in(replaceDir(std::move(script)));
    status = runHeadless(parsed.options, in, errors);
  }
  // "@/" in a script stands for the run's directory.
  std::string replaceDir(std::string s) const {
    // Each search starts again from the front, which comes to an end as long as the directory's
    // own path does not contain "@/".
    for (auto at = s.find("@/"); at != std::string::npos; at = s.find("@/"))
      s.replace(at, 2, dir.path().string() + "/");
    return s;
  }
  // Reads the file again at each call. Text that is not JSON throws, which fails the test that
  // asked.
  json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
  std::vector<json> hostLog() const { return readJsonLines(dir / "host.jsonl"); }
  std::vector<json> audioLog() const { return readJsonLines(dir / "audio.jsonl"); }

  test::TempDir dir;
  std::ostringstream errors;
  int status = -1;
};

// Depth first, the scene first.
void visit(const json& node, const std::function<void(const json&)>& f) {
  // The lookup on a const value needs the key to exist, so a leaf must carry a children entry as
  // well; an empty one ends the recursion.
  f(node);
  for (const auto& child : node["children"]) visit(child, f);
}

// Returns copies in visiting order, and an empty list when the picture is not on the screen, so
// callers check the size before they index.
std::vector<json> nodesShowing(const json& dump, const std::string& picture) {
  std::vector<json> out;
  visit(dump["scene"], [&](const json& n) {
    if (n["picture"] == picture) out.push_back(n);
  });
  return out;
}

// The screen is the scene's first child. The dump must have a scene: after the game has ended it
// is null, and this must not be called.
std::string screenOf(const json& dump) { return dump["scene"]["children"][0]["type"]; }

// A box is [x, y, width, height] and its edges count as inside: [10, 20, 30, 40] takes x from 10
// to 40 and y from 20 to 60.
bool inside(const json& box, double x, double y) {
  return x >= box[0].get<double>() && x <= box[0].get<double>() + box[2].get<double>() &&
         y >= box[1].get<double>() && y <= box[1].get<double>() + box[3].get<double>();
}

// Keeps the log's order, so front() is the first call of that method and back() the last.
std::vector<json> callsTo(const std::vector<json>& log, const std::string& method) {
  std::vector<json> out;
  for (const auto& line : log)
    if (line["method"] == method) out.push_back(line);
  return out;
}

// The activity the end-to-end run opens: the first one this build has, reached with the
// carousel's next arrow; until one exists the carousel stays.
struct Destination {
  // Also the distance from the first level: the selected level is expected to be 1 plus this
  // number.
  int nextTaps;
  // Compared with the type in the dump. NA_LevelScreen here means that there is no activity to
  // open, and the checks that need one are left out.
  const char* screen;
};
// Chosen at compile time by which headers exist; the order of the branches decides when several
// do.
constexpr Destination kDestination =
#if __has_include("game/handspa/View_1_HandSpa.h")
    {0, "View_1_HandSpa"};
#elif __has_include("game/dressup/DressUp_View.h")
    {3, "DressUp_View"};
#else
    {0, "NA_LevelScreen"};
#endif

std::string carouselSteps() {
  std::string steps;
  // The pause lets the carousel finish moving before the next tap. Three taps give three such
  // pairs, 4.5 s of waiting; none gives an empty string.
  for (int i = 0; i < kDestination.nextTaps; ++i) steps += "tap 853 398\nwait 1.5\n";
  return steps;
}

// Splash, title, carousel, activity, on a wide device frame so that every tap also
// proves the design-to-frame conversion.
TEST(HeadlessRunner, TapsThroughSplashTitleAndCarouselIntoAnActivity) {
  // The waits add up to 11 s at the title dump and 14 s at the carousel dump, and later checks on
  // log times rest on these sums. Tap positions are in the 1024 x 768 design, not in the 2400 x
  // 1080 frame given below.
  HeadlessRun run(std::string(R"(
    wait 1
    dump @/splash1.json
    wait 4             # the bar fills once the first advert check has answered
    dump @/splash2.json
    wait 6             # the title has built itself and switched input back on
    dump @/title.json
    tap 902 292        # play
    wait 3
    dump @/carousel.json
  )") + carouselSteps() + R"(
    tap 512 413        # the centre picture
    wait 2
    dump @/activity.json
    shot @/activity.png
  )",
                  {"--frame", "2400x1080", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.errors.str();

  const json splash1 = run.dump("splash1.json"), splash2 = run.dump("splash2.json");
  EXPECT_EQ(screenOf(splash1), "Loding_Screen_Zembrix");
  EXPECT_DOUBLE_EQ(splash1["time"].get<double>(), 1.0);
  // Minus one means that no bar was found, so the check for at least 0 also proves that the splash
  // has one.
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
    // The label drops the fraction: a bar at 41.7 must read "41%".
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
  // Proves that the tap in the script lands on the button, so a moved button fails here and not in
  // the checks on the next screen.
  EXPECT_TRUE(inside(play[0]["box"], 902, 292)) << play[0]["box"];

  const json carousel = run.dump("carousel.json");
  EXPECT_EQ(screenOf(carousel), "NA_LevelScreen");
  // The carousel took the title's place instead of being stacked on top of it.
  EXPECT_EQ(carousel["scenes"], 1);
  EXPECT_EQ(carousel["globals"]["isSelectedLevel"], 1);

  const json activity = run.dump("activity.json");
  EXPECT_EQ(screenOf(activity), kDestination.screen);
  // The selection starts at 1 and each tap on the arrow adds one, so three taps select level 4.
  EXPECT_EQ(activity["globals"]["isSelectedLevel"], 1 + kDestination.nextTaps);

  // The host saw the title's and the carousel's calls in order, then the interstitial
  // that the centre picture asks for.
  const auto host = run.hostLog();
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.front()["method"], "rectangleBannerHide");
  const auto interstitials = callsTo(host, "interstitialAd");
  ASSERT_FALSE(interstitials.empty());
  // At least 1 + 4 + 6 + 3 = 14 s have gone by before the centre picture is tapped, so a later
  // time ties this call to that tap and not to an earlier screen.
  EXPECT_GT(interstitials.back()["t"].get<double>(), 14.0);
  EXPECT_EQ(interstitials.back()["signature"], "()V");
  // These are the answers given when neither the script nor simulated adverts change them.
  for (const auto& q : callsTo(host, "isLoadinterstitialAd")) EXPECT_EQ(q["answer"], "YES");
  for (const auto& q : callsTo(host, "isIconLoaded")) EXPECT_EQ(q["answer"], "NO");
  if (std::string(kDestination.screen) != "NA_LevelScreen") {
    // Every activity, once built, puts the banner up, hides the other adverts and asks
    // for the banner's height, then asks again once a second.
    std::vector<std::string> after;
    for (const auto& line : host)
      if (line["t"].get<double>() >= interstitials.back()["t"].get<double>())
        after.push_back(line["method"]);
    const std::vector<std::string> expected = {"interstitialAd", "rectangleBannerHide",
                                               "bannerAdTop", "showIconAd", "bannerHeight"};
    // Looks for the expected calls in order but not side by side: the search goes on from the last
    // match, so other calls may come between them.
    auto at = after.begin();
    for (const auto& method : expected) {
      at = std::find(at, after.end(), method);
      ASSERT_NE(at, after.end()) << method << " after the interstitial, in this order";
    }
    const auto heights = callsTo(host, "bannerHeight");
    EXPECT_GE(heights.size(), 2u) << "asked again a second later";
    for (const auto& h : heights) EXPECT_EQ(h["answer"], "0");
  }
  // Times may repeat, since several calls can fall in one frame, but must not go back.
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
  // The play button is tapped once 11 s have passed, so the limit leaves out sounds made before
  // the taps.
  const auto effects = std::count_if(audio.begin(), audio.end(), [](const json& l) {
    return l["op"] == "playEffect" && l["t"].get<double>() > 11.0;
  });
  EXPECT_GE(effects, 1);

  EXPECT_NE(test::readFile(run.dir / "debug.log")
                .find("Framesize.width=2400.000000 ,Framesize.height=1080.000000\n"),
            std::string::npos);
  const engine::Bitmap shot = engine::loadPng(run.dir / "activity.png");
  EXPECT_EQ(shot.width(), 1024) << "the window, whatever the device frame";
  EXPECT_EQ(shot.height(), 768);
}

TEST(HeadlessRunner, ABadLineStopsTheRunNamingItAndRunsNothingAfter) {
  HeadlessRun run("wait 0.5\ndump @/before.json\ntap 1 2 3\ndump @/after.json\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.str(), "-:3: tap takes 2 numbers, not 3\n");
  EXPECT_TRUE(std::filesystem::exists(run.dir / "before.json"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "after.json"));
}

TEST(HeadlessRunner, ABadLineInAScriptFileStopsTheRunBeforeTheGameStarts) {
  test::TempDir dir;
  {
    // The inner block closes the stream, which puts the text on disk before the runner opens the
    // file.
    std::ofstream script(dir / "s.script");
    // The bad line is the fourth, after a dump that would have worked. A script in a file is
    // checked whole before anything runs, unlike one from standard input, so that dump must be
    // missing.
    script << "wait 1\ndump " << (dir / "d.json") << "\nwait 2\ntap 5\n";
  }
  const ParsedOptions p = parseOptions({"--headless", "--script", dir / "s.script", "--log",
                                        dir / "debug.log", "--assets", SALON_ASSET_DIR});
  std::istringstream none;
  std::ostringstream errors;
  EXPECT_EQ(runHeadless(p.options, none, errors), 1);
  EXPECT_EQ(errors.str(), (dir / "s.script") + ":4: tap takes 2 numbers, not 1\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "d.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "debug.log")) << "the game never launched";
}

TEST(HeadlessRunner, TheSameScriptAndSeedGiveTheSameGame) {
  // The shot catches the play button's burst, whose particles must fall alike too.
  const std::string script = "wait 11\ntap 902 292\nwait 0.3\nshot @/s.png\nwait 2.2\ndump @/d.json\n";
  // Both runs have the same seed and differ in their directory alone.
  HeadlessRun a(script, {"--seed", "3"});
  HeadlessRun b(script, {"--seed", "3"});
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  // Compared byte for byte, so neither a path nor the time of day may find its way into these
  // files: either would differ between the two runs.
  EXPECT_EQ(test::readFile(a.dir / "d.json"), test::readFile(b.dir / "d.json"));
  EXPECT_EQ(test::readFile(a.dir / "s.png"), test::readFile(b.dir / "s.png"));
  EXPECT_EQ(test::readFile(a.dir / "audio.jsonl"), test::readFile(b.dir / "audio.jsonl"));
}

TEST(HeadlessRunner, BackgroundPausesTheSoundsAndForegroundResumesThem) {
  HeadlessRun run("wait 1\nbackground\nwait 2\ndump @/bg.json\nforeground\nwait 1\ndump @/fg.json\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  std::vector<std::string> ops;
  // Drops the calls made at launch, which are stamped before the first second is over.
  for (const auto& l : run.audioLog())
    if (l["t"].get<double>() >= 1.0) ops.push_back(l["op"]);
  // Must stop the test when it fails, because the next check steps four elements from the start.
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
  // Raised by the first of the two callbacks, and the second must not lower it again.
  EXPECT_EQ(run.dump("d.json")["globals"]["LockManage"], true);
  const auto host = run.hostLog();
  const auto loaded = callsTo(host, "QuorvixOnRewardADLoaded");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]["class"], "com/sdk/quorvix/QuorvixRewardedAdmob");
  // A host command steps no frame, so its stamp is exactly the wait before it.
  EXPECT_DOUBLE_EQ(loaded[0]["t"].get<double>(), 0.5);
  EXPECT_EQ(callsTo(host, "QuorvixOnUserEarnedReward").size(), 1u);
}

TEST(HeadlessRunner, HostAnswersChangeWhatTheGameHears) {
  // Set before the first wait, so the very first question already hears NO. Without this line the
  // answer is YES, as the run through splash and title shows.
  HeadlessRun run("host answer isLoadinterstitialAd NO\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const auto queries = callsTo(run.hostLog(), "isLoadinterstitialAd");
  ASSERT_FALSE(queries.empty());
  for (const auto& q : queries) EXPECT_EQ(q["answer"], "NO");
}

TEST(HeadlessRunner, SimulatedAdvertsCoverTheGameWhichStaysPausedUnderThem) {
  // The advert stays up for 2 s, so it must open between 7 and 9 s for the first shot to catch it.
  // The foreground command at 9 s falls while it is up and must not uncover the game.
  HeadlessRun run("wait 9\nshot @/covered.png\nforeground\nwait 3\nshot @/title.png\n",
                  {"--ads", "simulate"});
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const auto opened = callsTo(run.hostLog(), "AppOpenMethod");
  ASSERT_EQ(opened.size(), 1u);
  const double shown = opened[0]["t"];
  std::vector<std::pair<std::string, double>> pauses;
  for (const auto& l : run.audioLog())
    if (l["op"] == "pauseMusic" || l["op"] == "resumeMusic") pauses.emplace_back(l["op"], l["t"]);
  // Exactly one pair: had the script's foreground command resumed the music as well, there would
  // be a third call.
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0].first, "pauseMusic");
  // At 60 frames a second, 0.05 s leaves room for three frames.
  EXPECT_NEAR(pauses[0].second, shown, 0.05);
  EXPECT_EQ(pauses[1].first, "resumeMusic");
  EXPECT_NEAR(pauses[1].second, shown + 2.0, 0.05) << "not at the script's foreground, at 9 s";
  // The covering advert is in the picture; two seconds on it is gone.
  const engine::Bitmap covered = engine::loadPng(run.dir / "covered.png");
  const engine::Bitmap title = engine::loadPng(run.dir / "title.png");
  ASSERT_FALSE(covered.empty());
  ASSERT_FALSE(title.empty());
  // The two points are far apart and both clear of the middle, where the caption is written.
  EXPECT_EQ(covered.at(512, 100), covered.at(900, 700)) << "one plain box over everything";
  // The same point must change once the advert has gone, or the first picture proved nothing.
  EXPECT_NE(title.at(512, 100), covered.at(512, 100));
}

// The title's more-games button asks a grown-up first: a tap away returns to the game with
// no page shown; three seconds on the gate's button open the page.
TEST(HeadlessRunner, TheGateKeepsTheMoreGamesPageShutUntilAGrownUpAnswers) {
  // The first tap on the button is answered by a tap away, the second by a hold. The hold has
  // lasted 2.9 s when holding.png is taken and 3.0 s after the next wait, so the last tenth of a
  // second makes the difference.
  HeadlessRun run("wait 11\nforeground\nwait 1\n"
                  "tap 921 457\nwait 0.5\nshot @/gate.png\ntap 100 700\nwait 0.5\nshot @/away.png\n"
                  "tap 921 457\nwait 0.5\ndown 512 177\nwait 2.9\nshot @/holding.png\nwait 0.1\n"
                  "up 512 177\nwait 0.5\nshot @/page.png\ntap 512 384\nwait 0.5\ndump @/end.json\n",
                  {"--ads", "simulate"});
  ASSERT_EQ(run.status, 0) << run.errors.str();
  // One call for each tap on the button, whether or not the question was then answered.
  EXPECT_EQ(callsTo(run.hostLog(), "moreApps").size(), 2u);
  // The two backgrounds differ, so a single pixel near the corner tells the question, the page and
  // the game apart.
  const engine::Pixel gate = engine::packPixel(250, 244, 225, 255);
  const engine::Pixel page = engine::packPixel(60, 60, 60, 255);
  EXPECT_EQ(engine::loadPng(run.dir / "gate.png").at(100, 100), gate);
  const engine::Pixel away = engine::loadPng(run.dir / "away.png").at(100, 100);
  EXPECT_NE(away, gate) << "the tap away went back to the game";
  EXPECT_NE(away, page) << "with no page shown";
  EXPECT_EQ(engine::loadPng(run.dir / "holding.png").at(100, 100), gate) << "not yet three seconds";
  EXPECT_EQ(engine::loadPng(run.dir / "page.png").at(100, 100), page);
  std::vector<std::string> trips;
  // The limit of 11.5 s leaves out the pause and resume around the launch advert. Two pairs
  // remain: going from the question to the page is one trip, without a resume between them.
  for (const auto& l : run.audioLog())
    if (l["t"].get<double>() > 11.5 && (l["op"] == "pauseMusic" || l["op"] == "resumeMusic"))
      trips.push_back(l["op"]);
  EXPECT_EQ(trips, (std::vector<std::string>{"pauseMusic", "resumeMusic", "pauseMusic",
                                             "resumeMusic"}))
      << "the game was away while each question and the page stood, and back after";
  // The tap on the page closed it and the title was still underneath.
  EXPECT_EQ(screenOf(run.dump("end.json")), "NA_Main_Screen");
}

// With simulated adverts the activity opens behind an interstitial, then squeezes itself
// below the 90-pixel banner it asked for.
TEST(HeadlessRunner, SimulatedBannerSqueezesTheActivityBelowIt) {
  if (std::string(kDestination.screen) == "NA_LevelScreen")
    GTEST_SKIP() << "no activity in this build yet";
  // Waits 14 s for the title, against 11 in runs without adverts, because the launch advert holds
  // the game up for 2 s.
  HeadlessRun run("wait 14\ntap 902 292\nwait 3\n" + carouselSteps() +
                      "tap 512 413\nwait 5\ndump @/activity.json\n",
                  {"--ads", "simulate"});
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const json screen = run.dump("activity.json")["scene"]["children"][0];
  EXPECT_EQ(screen["type"], kDestination.screen);
  // The banner takes 90 of 768 rows, so the scale is 1 - 0.1171875 = 0.8828125 and the screen is
  // 678 rows high.
  EXPECT_FLOAT_EQ(screen["scale_y"].get<float>(), 1.0f - 90.0f / 768.0f);
  // Anchored at the middle of its bottom edge, the screen keeps its foot in place and the free
  // strip opens at the top, under the banner.
  EXPECT_EQ(screen["anchor"], json::parse("[0.5, 0]"));
  const auto host = run.hostLog();
  const auto shown = callsTo(host, "interstitialAd");
  ASSERT_EQ(shown.size(), 1u);
  bool paused = false, resumed = false;
  for (const auto& l : run.audioLog()) {
    // Times are taken relative to the interstitial, which also sorts out the pauses of the launch
    // advert: their distance is negative.
    const double dt = l["t"].get<double>() - shown[0]["t"].get<double>();
    paused = paused || (l["op"] == "pauseMusic" && dt >= 0 && dt < 0.1);
    resumed = resumed || (l["op"] == "resumeMusic" && std::abs(dt - 2.0) < 0.1);
  }
  EXPECT_TRUE(paused && resumed) << "the interstitial covers the game for 2 s";
  // The last answer, since the game goes on asking. It is text, and without simulated adverts it
  // is "0".
  EXPECT_EQ(callsTo(host, "bannerHeight").back()["answer"], "90");
}

// A driver program's view: each command runs as soon as its line arrives, so the
// driver reads a dump before it decides on the next command.
TEST(HeadlessRunner, ADriverReadsEachDumpBeforeWritingTheNextCommand) {
  test::TempDir dir;
  // Needs a real process with two pipes: a script held in a string would have to be complete
  // before the first dump could be read.
  test::Process runner({SALON_BINARY, "--headless", "--script", "-", "--assets", SALON_ASSET_DIR,
                        "--log", dir / "debug.log"},
                       {}, true, true);
  ASSERT_TRUE(runner.started());
  ASSERT_TRUE(runner.write("wait 11\ndump /dev/stdout\n"));
  // Blocks until the runner has written the dump, which arrives as a single line. Had the runner
  // died, the line would be empty and the parse would throw.
  const json title = json::parse(runner.readLine());
  ASSERT_EQ(screenOf(title), "NA_Main_Screen");
  // Tap wherever this dump says the play button is.
  const auto play = nodesShowing(title, "NA_MS_play.png");
  ASSERT_EQ(play.size(), 1u);
  const auto& box = play[0]["box"];
  // The middle of the box: its corner plus half its size. This is in design units, the same that
  // tap takes.
  const double x = box[0].get<double>() + box[2].get<double>() / 2;
  const double y = box[1].get<double>() + box[3].get<double>() / 2;
  ASSERT_TRUE(runner.write("tap " + std::to_string(x) + " " + std::to_string(y) +
                           "\nwait 3\ndump /dev/stdout\n"));
  const json next = json::parse(runner.readLine());
  EXPECT_EQ(screenOf(next), "NA_LevelScreen");
  // The tap itself costs two frames, so 11 s, 2/60 s and 3 s give about 14.033 s.
  EXPECT_DOUBLE_EQ(next["time"].get<double>(), 11 + 2.0 / 60 + 3);
  ASSERT_TRUE(runner.write("nonsense\n"));
  // The status comes from the bad line: wait() closes the input, but input that merely ends gives
  // 0.
  EXPECT_EQ(runner.wait(), 1);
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
  // Nothing may be logged past the time asked for.
  EXPECT_LE(host.back()["t"].get<double>(), 9.0);
}

TEST(HeadlessRunner, SetupFailuresAreReportedBeforeAnythingRuns) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scripts");
  std::filesystem::create_directories(dir.path() / "not-assets");
  // One file of the expected set is there, so the folder passes as existing and the message has to
  // list what is missing.
  std::ofstream(dir / "not-assets/arial.ttf") << "a font, say";
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The folder with the lone font appears twice, to check the start of the list of missing files
  // in one case and its end in the other. The last three cases name a log in a folder that does
  // not exist.
  const Case cases[] = {
      {{"--script", "/no/such/script"}, "cannot read the script '/no/such/script'"},
      {{"--script", dir / "scripts"}, "the script '" + (dir / "scripts") + "' is a directory"},
      {{}, "--headless needs --script FILE or --seconds S"},
      {{"--seconds", "1", "--assets", "/no/such/assets"}, "no assets folder at '/no/such/assets'"},
      {{"--seconds", "1", "--assets", dir / "not-assets"},
       "the assets folder '" + (dir / "not-assets") + "' lacks 'load_bg_2.png', "},
      {{"--seconds", "1", "--assets", dir / "not-assets"}, "'Marker Felt.ttf' (see --assets)"},
      {{"--seconds", "1", "--host-log", "/no/such/dir/h.jsonl"}, "cannot write the host log"},
      {{"--seconds", "1", "--audio-log", "/no/such/dir/a.jsonl"},
       "cannot write the audio log '/no/such/dir/a.jsonl'"},
      {{"--seconds", "1", "--log", "/no/such/dir/d.log"},
       "cannot write the debug log '/no/such/dir/d.log'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::istringstream none;
    std::ostringstream errors;
    // Status 2 means that the run could not be set up; a script that fails gives 1. The parse
    // error is not looked at, because these command lines are well formed and it is the runner
    // that refuses them.
    EXPECT_EQ(runHeadless(parseOptions(args).options, none, errors), 2) << c.mentions;
    EXPECT_NE(errors.str().find(c.mentions), std::string::npos) << errors.str();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "not-assets/store")) << "nothing ran";
}

// Outside tools may read the lines as text, so the fields come in the documented order.
TEST(HeadlessRunner, TheDumpAndBothLogsKeepTheirFieldsInTheirOrder) {
  HeadlessRun run("wait 11\ntap 902 292\nwait 0.5\ndump @/d.json\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  // An ordered_json keeps the keys as the text has them. The plain json type sorts them by name
  // and would hide a changed order.
  auto keys = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> out;
    for (const auto& [k, v] : object.items()) out.push_back(k);
    return out;
  };
  using Keys = std::vector<std::string>;
  const auto dump = nlohmann::ordered_json::parse(test::readFile(run.dir / "d.json"));
  EXPECT_EQ(keys(dump), (Keys{"time", "scenes", "dispatch", "globals", "scene"}));
  // A node carries the full set of keys, so text and percentage are present even on nodes that
  // have neither a label nor a bar.
  const Keys node = {"type",    "picture", "name",    "tag",     "x",       "y",
                     "anchor",  "width",   "height",  "scale_x", "scale_y", "rotation",
                     "opacity", "color",   "visible", "z",       "global_z", "actions",
                     "box",     "text",    "percentage", "children"};
  int nodes = 0;
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<void(const nlohmann::ordered_json&)> each = [&](const nlohmann::ordered_json& n) {
    ++nodes;
    EXPECT_EQ(keys(n), node) << n["type"];
    for (const auto& child : n["children"]) each(child);
  };
  each(dump["scene"]);
  // Without this, a tree cut down to its root would pass the checks above.
  EXPECT_GT(nodes, 2);
  struct Log {
    const char* file;
    Keys fields;
  };
  // The logs hold one object per line, so the order is checked line by line.
  for (const Log& log : {Log{"host.jsonl", {"t", "class", "method", "signature", "args", "answer"}},
                         Log{"audio.jsonl", {"t", "op", "file", "id", "loop", "volume"}}}) {
    std::ifstream in(run.dir / log.file);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
      EXPECT_EQ(keys(nlohmann::ordered_json::parse(line)), log.fields) << log.file << ": " << line;
    // An empty log would skip the loop and seem to pass.
    EXPECT_GT(lines, 1) << log.file;
  }
}

// The host closes once the game has ended its scene manager: no frame is stepped after it,
// whatever the script still says, while dumps still show the end.
TEST(HeadlessRunner, AGameEndedByTheBackKeyStepsNoFurther) {
  // The commands after the first back would step frames in a living game: the tap, the second
  // back, half a second of drag and 3 s of waits in all. They must still be accepted, as the run
  // has to end with status 0.
  HeadlessRun run("wait 11\nback\nwait 1\ndump @/end.json\ntap 902 292\nback\n"
                  "drag 1 2 3 4 0.5\nwait 2\ndump @/later.json\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const json end = run.dump("end.json"), later = run.dump("later.json");
  EXPECT_EQ(end["scenes"], 0) << "back on the title ends the game";
  EXPECT_TRUE(end["scene"].is_null());
  EXPECT_DOUBLE_EQ(end["time"].get<double>(), 11 + 1.0 / 60) << "the back key's own frame only";
  // Exact equality is right here: with no frame stepped, the very same number is written again.
  EXPECT_EQ(later["time"], end["time"]);
}

TEST(HeadlessRunner, EachRewardCallbackReachesTheGameUnderItsOwnName) {
  struct Case {
    const char* result;
    const char* callback;
    bool locksOpen;  // only a loaded video raises LockManage
  };
  for (const Case& c : {Case{"loaded", "QuorvixOnRewardADLoaded", true},
                        Case{"failed", "QuorvixOnRewardAdFailedToLoad", false},
                        Case{"earned", "QuorvixOnUserEarnedReward", false}}) {
    // A new game for each case, as a LockManage raised by one callback would carry over and spoil
    // the next check.
    HeadlessRun run(std::string("wait 0.5\nhost reward ") + c.result + "\ndump @/d.json\n");
    ASSERT_EQ(run.status, 0) << run.errors.str();
    EXPECT_EQ(run.dump("d.json")["globals"]["LockManage"], c.locksOpen) << c.result;
    const auto host = run.hostLog();
    ASSERT_FALSE(host.empty());
    // No time passes after the callback, so nothing else can be logged behind it.
    const json& last = host.back();
    // The whole line is compared. The answer is null because here the host calls the game, and
    // there is no reply to record.
    EXPECT_EQ(last, json::parse(std::string(R"({"t": 0.5, "class": "com/sdk/quorvix/QuorvixRewardedAdmob",
                                                  "method": ")") + c.callback +
                                R"(", "signature": "()V", "args": [], "answer": null})"))
        << c.result;
  }
}

// The draws that follow the start, from each random source of one session.
std::pair<int, std::uint32_t> firstDraws(std::uint64_t seed) {
  test::TempDir dir;
  const ParsedOptions p = parseOptions({"--headless", "--assets", SALON_ASSET_DIR, "--log",
                                        dir / "debug.log", "--seed", std::to_string(seed)});
  engine::RecordingAudio audio;
  GameSession session(p.options, audio);
  std::string error;
  // Start comes first, so any draws it makes itself are part of what the seed must repeat.
  EXPECT_TRUE(session.start(error)) << error;
  const engine::ServiceSlots& services = session.engine().services();
  // A braced list is evaluated from left to right, so the two draws happen in a fixed order. The
  // wide range makes two equal numbers by chance very unlikely.
  return {services.random->uniformInt(0, 1 << 30), services.randomBits->next()};
}

TEST(HeadlessRunner, TheSeedSetsBothRandomSources) {
  const auto a = firstDraws(7), again = firstDraws(7), other = firstDraws(8);
  // Compares both halves of the pair, so this one check covers both sources; the two below tell
  // them apart.
  EXPECT_EQ(a, again);
  EXPECT_NE(a.first, other.first) << "the shared generator";
  EXPECT_NE(a.second, other.second) << "the 32-bit source";
}

TEST(HeadlessRunner, TheWritableDirectoryHoldsTheStoreAndTheDefaultOneGoesAtExit) {
  HeadlessRun run("wait 0.5\n");
  ASSERT_EQ(run.status, 0) << run.errors.str();
  // Opens the directory again after the run is over, so what counts is what the game left on disk.
  EXPECT_TRUE(engine::KeyValueStore(run.dir / "data").getBool("FIRST_TIME"))
      << "the first launch was recorded in the given directory";

  test::TempDir dir;
  // No writable directory is given, so the session has to make one.
  const ParsedOptions p =
      parseOptions({"--headless", "--assets", SALON_ASSET_DIR, "--log", dir / "debug.log"});
  // Declared outside the block, so the path is still known when the session has gone.
  std::string made;
  {
    engine::RecordingAudio audio;
    GameSession session(p.options, audio);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    made = session.writableDir();
    EXPECT_TRUE(engine::KeyValueStore(made).getBool("FIRST_TIME"));
  }
  // An empty path does not exist either, so without this the next check could pass for the wrong
  // reason.
  EXPECT_FALSE(made.empty());
  EXPECT_FALSE(std::filesystem::exists(made)) << "a fresh temporary directory, removed at exit";
}

// What scripts/play runs with no display: from the top of the repository, into out/demo/.
TEST(HeadlessRunner, TheDemoScriptPlaysThroughTheScreensAndWritesItsPictures) {
  const std::filesystem::path demo =
      std::filesystem::path(__FILE__).parent_path() / "../../host/headless/demo.script";
  ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "out/demo");
  const std::filesystem::path before = std::filesystem::current_path();
  // The script names its pictures relative to the working directory, which is moved for the run,
  // so the script and the assets must be given by absolute paths.
  std::filesystem::current_path(dir.path());
  const ParsedOptions p = parseOptions({"--headless", "--script", demo.string(), "--assets",
                                        SALON_ASSET_DIR, "--log", dir / "debug.log"});
  std::istringstream none;
  std::ostringstream errors;
  const int status = runHeadless(p.options, none, errors);
  // Put back before the first check on the result, since a failed ASSERT would leave the test and
  // the other tests would inherit the temporary directory.
  std::filesystem::current_path(before);
  ASSERT_EQ(status, 0) << errors.str();

  std::vector<std::string> shots;
  std::ifstream script(demo);
  // Takes the picture names from the script itself, so a shot added there is checked without a
  // change here. The five characters dropped are "shot ".
  for (std::string line; std::getline(script, line);)
    if (line.starts_with("shot ")) shots.push_back(line.substr(5));
  ASSERT_GE(shots.size(), 2u);
  std::string previous;
  for (const auto& shot : shots) {
    const engine::Bitmap picture = engine::loadPng(dir.path() / shot);
    EXPECT_EQ(picture.width(), 1024) << shot;
    EXPECT_EQ(picture.height(), 768) << shot;
    const std::string bytes = test::readFile(dir.path() / shot);
    // Neighbours alone are compared: a screen may return later, but two equal pictures in a row
    // mean that a step had no effect. The first one is compared with an empty string and passes.
    EXPECT_NE(bytes, previous) << shot << " shows the same as the picture before it";
    previous = bytes;
  }
#if __has_include("game/dressup/DressUp_View.h")
  EXPECT_EQ(screenOf(json::parse(test::readFile(dir.path() / "out/demo/08_dress_up.json"))),
            "DressUp_View");
#endif
  EXPECT_EQ(screenOf(json::parse(test::readFile(dir.path() / "out/demo/32_fish_spa_done.json"))),
            "View_2_FishSpa");
  EXPECT_EQ(screenOf(json::parse(test::readFile(dir.path() / "out/demo/35_nail_hand.json"))),
            "Nail_Art_View");
}

TEST(SalonProgram, HelpDocumentsEveryOptionAndABadCommandLineIsRefused) {
  int status = -1;
  const std::string help = test::runProgram({SALON_BINARY, "--help"}, {}, status);
  EXPECT_EQ(status, 0);
  for (const char* text : {"--headless", "--script FILE", "--seconds S", "--writable-dir DIR",
                           "--assets DIR", "--seed N", "--frame WxH", "--host-log FILE",
                           "--audio-log FILE", "--log FILE", "--ads none|simulate", "--help",
                           "Exit status"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
  // Each list has at least two elements, since the second is used as the label of a failure.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--headless", "--fast"}, {"--headless", "--seed"},
        {"--headless", "--ads", "some"}, {"--headless", "--frame", "big"}}) {
    std::vector<std::string> argv = {SALON_BINARY};
    argv.insert(argv.end(), bad.begin(), bad.end());
    // The empty string is standard output: the complaint must not go there, where a caller may be
    // reading dumps.
    EXPECT_EQ(test::runProgram(argv, {}, status), "") << bad[1];
    EXPECT_EQ(status, 2) << bad[1];
  }
  EXPECT_EQ(test::runProgram({SALON_BINARY, "--version"}, {}, status),
            std::string("salon ") + SALON_VERSION + "\n");
  EXPECT_EQ(status, 0);
}

// Standard error of a program run to its end.
std::string errorsOf(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     int& status) {
  test::TempDir dir;
  // After -c and the command, sh takes the next argument as $0, here the file for the errors, and
  // the rest as "$@", the program with its arguments. exec puts the program in the shell's place,
  // so the status is the program's own.
  std::vector<std::string> shell = {"sh", "-c", "exec \"$@\" 2>\"$0\"", dir / "errors"};
  shell.insert(shell.end(), argv.begin(), argv.end());
  // Standard output is read to its end and dropped.
  test::runProgram(shell, env, status);
  return test::readFile(dir / "errors");
}

TEST(SalonProgram, RefusedStartsExitWithTwoNamingTheCause) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "a-folder");
  int status = -1;
  // Empty values replace the inherited ones, so this holds on a machine with a display too. The
  // configuration folder points to a place that does not exist, which keeps the settings of
  // whoever runs the tests out of it.
  const std::string noDisplay =
      errorsOf({SALON_BINARY, "--assets", SALON_ASSET_DIR},
               {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_CONFIG_HOME=" + (dir / "c")},
               status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(noDisplay.find("no display to open a window on"), std::string::npos) << noDisplay;
  EXPECT_NE(noDisplay.find("--headless runs the game without one"), std::string::npos);

  // The folder exists but is empty, so the complaint is about its contents and not about a missing
  // folder.
  const std::string wrongAssets =
      errorsOf({SALON_BINARY, "--headless", "--seconds", "1", "--assets", dir / "a-folder"}, {},
               status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(wrongAssets.find("the assets folder '" + (dir / "a-folder") + "' lacks"),
            std::string::npos) << wrongAssets;

  const std::string directory =
      errorsOf({SALON_BINARY, "--headless", "--script", dir / "a-folder"}, {}, status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(directory.find("is a directory"), std::string::npos) << directory;

  // Refused while the options are read, and still with status 2, the same as for a failed setup.
  const std::string range = errorsOf({SALON_BINARY, "--headless", "--seconds", "100000"}, {}, status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(range.find("outside the range of 0 to 86400 seconds"), std::string::npos) << range;
}

}  // namespace
}  // namespace salon::host
