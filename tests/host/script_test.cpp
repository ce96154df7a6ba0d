/*
 * Tests the script language from single lines up to whole runs. parseLine turns text into a
 * Command or an error, formatLine writes a Command back, parseScript does a whole stream, and
 * runCommands and runScript carry the commands out against a ScriptTarget. The run tests use a
 * target that counts frames and notes touches and pictures, so timing is checked in frame numbers
 * and no clock is involved. Failures are checked by return value and by the exact "name:line:
 * reason" text.
 */
#include "host/common/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/services/recording_audio.h"
#include "host/common/game_session.h"

namespace salon::host {
namespace {

using K = Command::Kind;

TEST(ScriptLine, GoodLinesParseToTheirCommand) {
  struct Case {
    std::string line;
    K kind;
    engine::Vec2 from, to;
    double seconds;
    std::string text, answer;
  };
  // Points worth keeping: a trailing comment is cut off, spaces around an answer are trimmed but
  // those inside an answer or a path stay, and an answer may be empty. The last case has values
  // with no short binary form, so formatLine must write enough digits to restore them exactly.
  const Case cases[] = {
      {"", K::None, {}, {}, 0, "", ""},
      {"   # only a comment", K::None, {}, {}, 0, "", ""},
      {"wait 1.5", K::Wait, {}, {}, 1.5, "", ""},
      {"wait 2 # settle", K::Wait, {}, {}, 2, "", ""},
      {"tap 512 384", K::Tap, {512, 384}, {}, 0, "", ""},
      {"  down -10 20.5", K::Down, {-10, 20.5f}, {}, 0, "", ""},
      {"move 1 2", K::Move, {1, 2}, {}, 0, "", ""},
      {"up 3 4", K::Up, {3, 4}, {}, 0, "", ""},
      {"drag 100 200 300 400 0.5", K::Drag, {100, 200}, {300, 400}, 0.5, "", ""},
      {"glide 100 200 300 400 0.5", K::Glide, {100, 200}, {300, 400}, 0.5, "", ""},
      {"back", K::Back, {}, {}, 0, "", ""},
      {"background", K::Background, {}, {}, 0, "", ""},
      {"foreground", K::Foreground, {}, {}, 0, "", ""},
      {"host answer bannerHeight 90", K::HostAnswer, {}, {}, 0, "bannerHeight", "90"},
      {"host answer isIconLoaded  YES ", K::HostAnswer, {}, {}, 0, "isIconLoaded", "YES"},
      {"host answer Show_Level_call Level 3", K::HostAnswer, {}, {}, 0, "Show_Level_call",
       "Level 3"},
      {"host answer bannerHeight", K::HostAnswer, {}, {}, 0, "bannerHeight", ""},
      {"shot out/a b.png", K::Shot, {}, {}, 0, "out/a b.png", ""},
      {"dump scene.json # after", K::Dump, {}, {}, 0, "scene.json", ""},
      {"drag 0.1 7e-3 1023.9 1 0.016666666666666666", K::Drag, {0.1f, 7e-3f}, {1023.9f, 1},
       1.0 / 60, "", ""},
  };
  for (const auto& c : cases) {
    // Each line, and the line written back from what it gave, give the same command.
    for (const std::string& line : {c.line, formatLine(parseLine(c.line).command)}) {
      const ParsedLine p = parseLine(line);
      // Stops at the first refused line, since the fields of a failed parse say nothing about the
      // case.
      ASSERT_EQ(p.error, "") << line;
      EXPECT_EQ(p.command.kind, c.kind) << line;
      EXPECT_EQ(p.command.from, c.from) << line;
      EXPECT_EQ(p.command.to, c.to) << line;
      // Exact equality on purpose: a duration that lost digits on the way through formatLine would
      // fail here.
      EXPECT_EQ(p.command.seconds, c.seconds) << line;
      EXPECT_EQ(p.command.text, c.text) << line;
      EXPECT_EQ(p.command.answer, c.answer) << line;
    }
  }
}

TEST(ScriptLine, RewardsParseByNameAndAreWrittenBackSo) {
  // Stricter than the round trip above: the text itself must come back unchanged, not merely parse
  // to the same command.
  for (const char* line : {"host reward loaded", "host reward failed", "host reward earned"})
    EXPECT_EQ(formatLine(parseLine(line).command), line);
  EXPECT_EQ(parseLine("host reward loaded").command.reward, RewardResult::Loaded);
  EXPECT_EQ(parseLine("host reward failed").command.reward, RewardResult::Failed);
  EXPECT_EQ(parseLine("host reward earned").command.reward, RewardResult::Earned);
  EXPECT_EQ(parseLine("host reward earned").command.kind, K::HostReward);
}

TEST(ScriptLine, BadLinesAreRefusedWithTheReason) {
  struct Case {
    std::string line, mentions;
  };
  // Each entry needs only a part of the message, so wording around it may change. Note that "nan"
  // is refused as not a number, and that the limit of 86400 seconds holds for the duration of a
  // drag as well as for a wait.
  const Case cases[] = {
      {"jump 1 2", "unknown command 'jump'"},
      {"tap 10", "tap takes 2 numbers, not 1"},
      {"tap 10 20 30", "tap takes 2 numbers, not 3"},
      {"tap ten 20", "'ten' is not a number"},
      {"tap nan 20", "'nan' is not a number"},
      {"wait", "wait takes 1 numbers, not 0"},
      {"wait -1", "'-1' is outside the range of 0 to 86400 seconds"},
      {"wait 100000", "'100000' is outside the range of 0 to 86400 seconds"},
      {"wait 1e30", "outside the range of 0 to 86400 seconds"},
      {"drag 1 2 3 4 86401", "'86401' is outside the range of 0 to 86400 seconds"},
      {"wait 1s", "'1s' is not a number"},
      {"drag 1 2 3 4", "drag takes 5 numbers"},
      {"glide 1 2 3 4", "glide takes 5 numbers"},
      {"back now", "back takes nothing after it"},
      {"shot", "shot needs a file name"},
      {"dump   # no file", "dump needs a file name"},
      {"host reward maybe", "loaded, failed or earned"},
      {"host answer", "host takes"},
      {"host shout x", "host takes"},
  };
  for (const auto& c : cases) {
    const ParsedLine p = parseLine(c.line);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.line << " -> " << p.error;
  }
}

// A 10 MB host answer once grew the host log to 600 MB: past the cap a line is refused,
// and its message quotes only the start.
TEST(ScriptLine, OverlongWordsAnswersAndFileNamesAreRefusedQuotingOnlyTheirStart) {
  const std::string huge(10u << 20, 'Y');
  // Each word is within the cap, but the answer as a whole is two characters over it, so the cap
  // has to apply to the joined text and not just to single words.
  const std::string words = "Y " + std::string(kMaxScriptToken, 'N');  // short words, long text
  const std::string lines[] = {"host answer isIconLoaded " + huge,
                               "host answer isIconLoaded " + words,
                               "host answer " + huge + " YES",
                               "shot " + huge + ".png",
                               "dump " + huge,
                               huge,
                               "tap " + huge + " 1"};
  for (const std::string& line : lines) {
    const ParsedLine p = parseLine(line);
    EXPECT_EQ(p.command.kind, K::None) << line.substr(0, 40);
    EXPECT_NE(p.error.find("is longer than 4096 characters"), std::string::npos) << p.error;
    // With a 10 MB word in the line, a message this short proves that only the start was quoted.
    EXPECT_LT(p.error.size(), 100u) << line.substr(0, 40);
  }
  // The cap is inclusive: an answer of exactly kMaxScriptToken characters is accepted whole.
  const std::string atTheCap(kMaxScriptToken, 'Y');
  EXPECT_EQ(parseLine("host answer isIconLoaded " + atTheCap).command.answer, atTheCap);
}

// Records what a script asks of its host instead of running a game.
class RecordingTarget final : public ScriptTarget {
 public:
  // The frame is the number of frames advanced before the touch arrived, so the first touch after
  // a 60 frame wait has frame 60.
  struct Event {
    std::uint64_t frame;
    engine::TouchPhase phase;
    engine::Vec2 pixel;
  };
  RecordingTarget() : session_(Options{}, audio_) { engine::Engine::reset(); }
  GameSession& session() override { return session_; }
  void advanceFrame() override { ++frames; }
  void touch(engine::TouchPhase phase, engine::Vec2 pixel) override {
    touches.push_back({frames, phase, pixel});
  }
  // The path is noted even when the call is told to fail, so a test can see that the attempt was
  // made.
  bool shot(const std::string& path) override {
    shots.push_back(path);
    return shotsSucceed;
  }

  std::uint64_t frames = 0;
  std::vector<Event> touches;
  std::vector<std::string> shots;
  bool shotsSucceed = true;

 private:
  // Declared before session_, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the audio outlives the session.
  engine::RecordingAudio audio_;
  GameSession session_;
};

TEST(ScriptRun, TouchesAreFramePixelsOneFrameApart) {
  RecordingTarget t;
  // Twice the 1024 x 768 design size, so a missing scale or an unflipped y shows up in the
  // recorded pixels.
  t.session().engine().scenes().setFrameSize({2048, 1536});
  std::istringstream in("wait 1\ntap 100 200\ndrag 0 0 60 0 0.05\nglide 60 0 0 0 0.05\n");
  std::ostringstream errors;
  ASSERT_EQ(runScript(t, in, "s", errors), 0) << errors.str();
  EXPECT_EQ(errors.str(), "");
  // wait 1 = 60 frames; tap = down + up; drag of 3 frames = down, 3 moves, up; glide of 3
  // frames = 3 moves, the finger neither put down nor lifted.
  EXPECT_EQ(t.frames, 60u + 2 + 5 + 3);
  // An ASSERT, because the checks below index up to touches[9].
  ASSERT_EQ(t.touches.size(), 10u);
  using P = engine::TouchPhase;
  EXPECT_EQ(t.touches[0].phase, P::Down);
  EXPECT_EQ(t.touches[0].frame, 60u);
  // Design (100, 200) on a frame twice the window: x doubled, y from the top.
  EXPECT_EQ(t.touches[0].pixel, (engine::Vec2{200, (768 - 200) * 2}));
  EXPECT_EQ(t.touches[1].phase, P::Up);
  // Each touch is followed by one frame: the tap takes frames 60 and 61, the drag 62 to 66 and the
  // glide 67 to 69, which gives the total of 70.
  EXPECT_EQ(t.touches[1].frame, 61u);
  // The drag covers 60 design units, or 120 pixels, in 3 moves of 40. The finger goes down at the
  // start and lifts where the last move ended, hence 120 twice.
  const float xs[] = {0, 40, 80, 120, 120};
  const P phases[] = {P::Down, P::Move, P::Move, P::Move, P::Up};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.touches[2 + i].phase, phases[i]) << i;
    EXPECT_FLOAT_EQ(t.touches[2 + i].pixel.x, xs[i]) << i;
    EXPECT_EQ(t.touches[2 + i].frame, 62u + i) << i;
  }
  // The glide starts from pixel 120, but that point is not sent; the first move is already a third
  // of the way.
  const float back[] = {80, 40, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.touches[7 + i].phase, P::Move) << i;
    EXPECT_FLOAT_EQ(t.touches[7 + i].pixel.x, back[i]) << i;
  }
}

TEST(ScriptFile, ABadLineAnywhereIsFoundWithItsNumber) {
  std::istringstream in("wait 1\ntap 1 2\n\ntap 1\nwait 5\n");
  std::ostringstream errors;
  EXPECT_FALSE(parseScript(in, "demo.script", errors).has_value());
  EXPECT_EQ(errors.str(), "demo.script:4: tap takes 2 numbers, not 1\n");
}

TEST(ScriptFile, AGoodFileGivesOneCommandPerLineBlankOnesIncluded) {
  std::istringstream in("# demo\nwait 1\n\ntap 1 2\n");
  std::ostringstream errors;
  const auto commands = parseScript(in, "s", errors);
  ASSERT_TRUE(commands.has_value());
  // Blank and comment lines yield a None command, which keeps a command's index one below its line
  // number.
  ASSERT_EQ(commands->size(), 4u);
  EXPECT_EQ((*commands)[0].kind, K::None);
  EXPECT_EQ((*commands)[1].kind, K::Wait);
  EXPECT_EQ((*commands)[3].kind, K::Tap);
  EXPECT_EQ(errors.str(), "");
}

TEST(ScriptRun, FromStandardInputLinesRunAsTheyComeUntilABadOne) {
  RecordingTarget t;
  std::istringstream in("wait 0.5\nshot a.png\nfrobnicate\nshot b.png\n");
  std::ostringstream errors;
  // With "-" as the name, lines before the bad one have already taken effect: half a second is 30
  // frames and a.png was asked for, while b.png is never reached.
  EXPECT_EQ(runScript(t, in, "-", errors), 1);
  EXPECT_EQ(errors.str(), "-:3: unknown command 'frobnicate'\n");
  EXPECT_EQ(t.frames, 30u);
  EXPECT_EQ(t.shots, (std::vector<std::string>{"a.png"}));
}

TEST(ScriptRun, AnOutputThatCannotBeWrittenStopsTheRunNamingTheLine) {
  RecordingTarget t;
  t.shotsSucceed = false;
  std::istringstream in("wait 0.1\nshot /nowhere/x.png\nwait 1\n");
  std::ostringstream errors;
  const auto commands = parseScript(in, "s", errors);
  ASSERT_TRUE(commands.has_value());
  // The failed picture ends the run, so only the first wait counts: 0.1 seconds is 6 frames, and
  // the later 60 are not added.
  EXPECT_EQ(runCommands(t, *commands, "s", errors), 1);
  EXPECT_EQ(errors.str(), "s:2: cannot write the picture '/nowhere/x.png'\n");
  EXPECT_EQ(t.frames, 6u);

  // The target has no say in dumps; the runner writes the file itself, so a directory that doesn't
  // exist is what makes this one fail.
  std::istringstream dump("dump /nowhere/at/all.json\n");
  std::ostringstream dumpErrors;
  EXPECT_EQ(runScript(t, dump, "d", dumpErrors), 1);
  EXPECT_EQ(dumpErrors.str(), "d:1: cannot write the dump '/nowhere/at/all.json'\n");
}

TEST(ScriptRun, HostAnswerChangesWhatTheHostSaysFromThenOn) {
  RecordingTarget t;
  StandInHost& host = t.session().host();
  // Pins the answer given before the script runs, so the 90 below can only come from the command.
  EXPECT_EQ(host.callStatic("q", "bannerHeight", "()Ljava/lang/String;", {}).text, "0");
  std::istringstream in("host answer bannerHeight 90\n");
  std::ostringstream errors;
  ASSERT_EQ(runScript(t, in, "s", errors), 0);
  EXPECT_EQ(host.callStatic("q", "bannerHeight", "()Ljava/lang/String;", {}).text, "90");
}

TEST(ScriptRun, DumpWithoutAGameStillWritesAWholeDocument) {
  RecordingTarget t;
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("salon_script_test_dump_" + std::to_string(::getpid()) + ".json");
  std::istringstream in("dump " + path.string() + "\n");
  std::ostringstream errors;
  ASSERT_EQ(runScript(t, in, "s", errors), 0) << errors.str();
  std::ifstream file(path);
  const auto j = nlohmann::json::parse(file);
  EXPECT_EQ(j["scenes"], 0);
  EXPECT_TRUE(j["scene"].is_null());
  EXPECT_TRUE(j["globals"].contains("isSelectedLevel"));
  // The checks above are EXPECTs, which don't end the test, so the file is removed even when a
  // value is wrong.
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace salon::host
