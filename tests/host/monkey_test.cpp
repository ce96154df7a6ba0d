// The monkey: random play that reaches every activity, is the same for the same
// seed, is written out as a script that the runner takes, and notices a game
// whose screen has stopped answering.

#include "host/headless/monkey.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/layer.h"
#include "engine/render/texture_cache.h"
#include "engine/services/recording_audio.h"
#include "game/shell/scene_routes.h"
#include "host/common/game_session.h"
#include "host/common/scene_dump.h"
#include "host/common/script.h"
#include "host/headless/headless.h"
#include "log_reader.h"
#include "process.h"

namespace salon::host {
namespace {

struct MonkeyRun {
  MonkeyRun(std::uint64_t seed, std::uint64_t events) {
    const ParsedOptions p = parseOptions(
        {"--headless", "--monkey", std::to_string(seed), "--events", std::to_string(events),
         "--monkey-script", dir / "played.script", "--assets", SALON_ASSET_DIR, "--log",
         dir / "debug.log"});
    EXPECT_EQ(p.error, "");
    std::istringstream noInput;
    status = runHeadless(p.options, noInput, errors);
  }
  std::string script() const { return test::readFile(dir / "played.script"); }

  test::TempDir dir;
  std::ostringstream errors;
  int status = -1;
};

// The screen of every activity the game has now, by its routing table.
std::vector<std::string> activityScreens() {
  test::TempDir dir;
  const ParsedOptions p =
      parseOptions({"--headless", "--assets", SALON_ASSET_DIR, "--log", dir / "debug.log"});
  engine::RecordingAudio audio;
  GameSession session(p.options, audio);
  std::string error;
  EXPECT_TRUE(session.start(error)) << error;
  std::vector<std::string> screens;
  for (int level = 1; level <= 4; ++level)
    if (const auto scene = activityScene(level); scene && !scene->children().empty())
      screens.push_back(nodeType(*scene->children().front()));
  return screens;
}

TEST(Monkey, FollowsTheButtonsIntoEveryActivityThereIs) {
  const std::vector<std::string> activities = activityScreens();
  ASSERT_FALSE(activities.empty());
  const MonkeyRun run(2, 20000);
  ASSERT_EQ(run.status, 0) << run.errors.str();
  const std::string summary = run.errors.str();
  for (const char* screen : {"NA_Main_Screen@", "NA_LevelScreen@", "Exit_PopUp_Ad_View@"})
    EXPECT_NE(summary.find(screen), std::string::npos) << screen << " in " << summary;
  for (const std::string& screen : activities)
    EXPECT_NE(summary.find(" " + screen + "@"), std::string::npos) << screen << " in " << summary;
}

TEST(Monkey, PlaysTheSameForTheSameSeed) {
  const MonkeyRun run(2, 2000), again(2, 2000), other(3, 2000);
  ASSERT_EQ(run.status, 0) << run.errors.str();
  EXPECT_EQ(again.errors.str(), run.errors.str());
  EXPECT_EQ(again.script(), run.script());
  EXPECT_NE(other.script(), run.script());
}

TEST(Monkey, WritesTheGameItPlaysLastAsAScriptTheRunnerTakes) {
  const MonkeyRun run(5, 400);
  ASSERT_EQ(run.status, 0) << run.errors.str();
  std::istringstream script(run.script());
  std::string header;
  std::getline(script, header);
  EXPECT_TRUE(header.starts_with("# salon --headless --seed ")) << header;
  std::ostringstream errors;
  std::istringstream whole(run.script());
  const auto commands = parseScript(whole, "played.script", errors);
  ASSERT_TRUE(commands.has_value()) << errors.str();
  EXPECT_GT(commands->size(), 1u);
}

// A crash leaves no time to write anything but the line kept ready before each event.
TEST(Monkey, ACrashEndsTheRunWithStatusOneNamingTheSeedTheEventAndTheScreen) {
  // The script goes to standard output as it is played, so the test knows the game runs.
  // A killed game cannot remove a writable folder of its own: the test's folder is given.
  const test::TempDir dir;
  test::Process monkey({"sh", "-c", "exec \"$0\" \"$@\" 2>&1", SALON_BINARY, "--headless", "--monkey", "7",
                        "--events", "100000000", "--monkey-script", "/dev/stdout", "--log", "/dev/null",
                        "--assets", SALON_ASSET_DIR, "--writable-dir", dir.path().string()},
                       {}, false, true);
  ASSERT_TRUE(monkey.started());
  for (int line = 0; line < 200; ++line) ASSERT_FALSE(monkey.readLine().empty());
  ASSERT_EQ(::kill(monkey.pid(), SIGSEGV), 0);
  const std::string rest = monkey.readAll();
  EXPECT_EQ(monkey.wait(), 1);
  const std::regex line("salon: monkey seed 7 failed at event [1-9][0-9]* on "
                        "(Loding_Screen_Zembrix|NA_[A-Za-z_]+|DressUp_View)[^:]*: the game crashed");
  EXPECT_TRUE(std::regex_search(rest, line)) << rest;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALON_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SALON_TEST_ASAN 1
#endif

// A memory fault the sanitizer reports (rather than a signal) must still end with the
// monkey's line, which the sanitizer's own report would otherwise bury.
TEST(MonkeyDeathTest, ASanitizerReportEndsWithTheCrashLine) {
#ifndef SALON_TEST_ASAN
  GTEST_SKIP() << "built without the address sanitizer";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        catchCrashes();
        int* volatile freed = new int[4];
        delete[] freed;
        std::printf("%d\n", freed[1]);
      },
      ::testing::ExitedWithCode(1), "heap-use-after-free(.|\n)*the game crashed before its first event");
#endif
}

// A session on the title screen, watched frame by frame.
struct WatchedGame {
  WatchedGame() : session(options(), audio) {
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    frames(60 * 12);  // past the splash and its fade
    EXPECT_EQ(watch.fault(), "");
  }
  Options options() const {
    return parseOptions({"--headless", "--assets", SALON_ASSET_DIR, "--log", dir / "debug.log"})
        .options;
  }
  void frames(std::uint64_t n) {
    for (; n > 0; --n) {
      session.frame();
      watch.afterFrame(session);
    }
  }

  test::TempDir dir;
  engine::RecordingAudio audio;
  GameSession session;
  StuckWatch watch;
};

// An ended game leaves its last screen's pictures in the cache until another screen
// shows; counted, they made random play report a leak that was not there.
TEST(MonkeyMemory, APictureNoNodeHoldsIsNotCountedAsHeapLeftBehind) {
  WatchedGame g;
  const std::uint64_t before = heapLeftBehind();
  ASSERT_FALSE(engine::sharedTextureCache().load("DV_Bg.png")->bitmap().empty());
  EXPECT_LE(heapLeftBehind(), before + 1024);
}

TEST(MonkeyWatch, InputLeftOffForAMinuteOfGameTimeIsAFault) {
  WatchedGame g;
  g.session.engine().input().setDispatchEnabled(false);
  g.frames(StuckWatch::kStuckFrames - 1);
  EXPECT_EQ(g.watch.fault(), "") << "a second short of the limit";
  g.frames(1);
  EXPECT_EQ(g.watch.fault(), "input stayed off for 60 s");
}

TEST(MonkeyWatch, InputOffWhileInTheBackgroundOrBackOnInTimeIsNoFault) {
  WatchedGame g;
  g.session.engine().input().setDispatchEnabled(false);
  g.frames(StuckWatch::kStuckFrames - 1);
  g.session.engine().input().setDispatchEnabled(true);
  g.frames(1);
  g.session.engine().input().setDispatchEnabled(false);
  g.frames(StuckWatch::kStuckFrames - 1);
  EXPECT_EQ(g.watch.fault(), "") << "the count starts again once input came back";

  g.session.enterBackground();
  g.frames(2 * StuckWatch::kStuckFrames);
  EXPECT_EQ(g.watch.fault(), "") << "the game does not run in the background";
}

}  // namespace
}  // namespace salon::host
