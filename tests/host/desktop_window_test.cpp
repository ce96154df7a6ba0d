// The window under a virtual X server: started, clicked with xdotool, and its
// picture compared with the headless runner's frame of the same moment.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/render/png.h"
#include "host/headless/headless.h"
#include "log_reader.h"
#include "process.h"

namespace salon::host {
namespace {

using nlohmann::json;

// The title has switched its input on at 11 s. The game is sent to the background
// so that the click waits, queued, for the first frame after the foreground: the
// moment it lands is then the same in both hosts, whenever X delivers it.
constexpr const char* kBeforeClick = "wait 11\nbackground\n";
constexpr const char* kAfterClick = "wait 0.5\nforeground\nwait 2.5\n";
constexpr float kPlayX = 902, kPlayY = 292;  // the title's play button, design coordinates

struct Difference {
  int pixels = 0;    // pixels that differ by more than the tolerance
  int largest = 0;   // largest channel difference
};

Difference compare(const engine::Bitmap& a, const engine::Bitmap& b, int tolerance) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const engine::Pixel p = a.at(x, y), q = b.at(x, y);
      int worst = 0;
      for (int shift : {0, 8, 16}) {
        const int diff = std::abs(static_cast<int>((p >> shift) & 0xff) -
                                  static_cast<int>((q >> shift) & 0xff));
        worst = std::max(worst, diff);
      }
      d.largest = std::max(d.largest, worst);
      if (worst > tolerance) ++d.pixels;
    }
  return d;
}

// A virtual X server with the window in it, driven through its script on standard input.
class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::onPath("Xvfb") || !test::onPath("xdotool"))
      GTEST_SKIP() << "no Xvfb or xdotool here (scripts/setup installs them): window not tested";
    xserver_ = std::make_unique<test::Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, false, false, 3);
    const std::string number = xserver_->readExtraLine();
    if (!xserver_->started() || number.empty())
      GTEST_SKIP() << "no X server could be started: window not tested";
    display_ = "DISPLAY=:" + number;
  }

  /// Starts the window with these options besides the script and its files.
  void startWindow(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {SALON_BINARY, "--script", "-", "--assets", SALON_ASSET_DIR,
                                     "--writable-dir", dir_ / "data", "--seed", "5", "--log",
                                     dir_ / "window.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    window_ = std::make_unique<test::Process>(
        args,
        // In a sanitizer build the X, D-Bus and GL libraries leave allocations behind at
        // exit (some in driver modules already unloaded, so no suppression can name them);
        // the game's own code is leak-checked by the headless tests, which run the same
        // session in this process.
        std::vector<std::string>{display_, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                 "ASAN_OPTIONS=detect_leaks=0"},
        true, true);
    ASSERT_TRUE(window_->started());
  }

  /// Sends script lines to the window.
  void play(const std::string& lines) { ASSERT_TRUE(window_->write(lines)); }
  /// The window's dump once it has done everything sent so far.
  json sync() {
    window_->write("dump /dev/stdout\n");
    return json::parse(window_->readLine());
  }
  /// Runs xdotool on the virtual display; its output.
  std::string xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    int status = -1;
    std::string out = test::runProgram(args, {display_}, status);
    EXPECT_EQ(status, 0) << args[1];
    return out.substr(0, out.find('\n'));
  }
  std::string windowId() { return xdotool({"search", "--sync", "--name", "^Salon$"}); }
  static std::string screenOf(const json& dump) { return dump["scene"]["children"][0]["type"]; }

  test::TempDir dir_;
  std::string display_;
  std::unique_ptr<test::Process> xserver_, window_;
};

TEST_F(DesktopWindow, AClickedWindowShowsWhatTheHeadlessRunnerDraws) {
  startWindow();
  play(kBeforeClick);
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  const std::string x = std::to_string(static_cast<int>(kPlayX));
  const std::string y = std::to_string(static_cast<int>(768 - kPlayY));  // X counts from the top
  xdotool({"mousemove", "--window", windowId(), "--sync", x, y, "click", "1"});
  play(kAfterClick);
  play("shot " + (dir_ / "window.png") + "\n");
  EXPECT_EQ(screenOf(sync()), "NA_LevelScreen") << "the click played";
  EXPECT_EQ(window_->wait(), 0);

  // The same moment headless: the click queued in the background, delivered on return.
  std::ostringstream script;
  script << kBeforeClick << "down " << kPlayX << " " << kPlayY << "\nup " << kPlayX << " "
         << kPlayY << "\n" << kAfterClick << "shot " << (dir_ / "headless.png") << "\n";
  std::istringstream in(script.str());
  std::ostringstream errors;
  ParsedOptions p = parseOptions({"--headless", "--script", "-", "--assets", SALON_ASSET_DIR,
                                  "--seed", "5", "--log", dir_ / "headless.log"});
  ASSERT_EQ(runHeadless(p.options, in, errors), 0) << errors.str();

  const engine::Bitmap shown = engine::loadPng(dir_ / "window.png");
  const engine::Bitmap drawn = engine::loadPng(dir_ / "headless.png");
  ASSERT_EQ(shown.width(), 1024);
  ASSERT_EQ(shown.height(), 768);
  ASSERT_EQ(drawn.width(), 1024);
  ASSERT_EQ(drawn.height(), 768);
  // The window stretches the frame onto itself at 1:1 here; only the GPU's rounding may differ.
  const Difference d = compare(shown, drawn, 2);
  EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.largest;
}

TEST_F(DesktopWindow, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
  startWindow();
  play("wait 11\n");
  // The keyboard follows the pointer (no window manager). Not the screen centre: the
  // pointer starts there, and a move to where it already is never completes.
  xdotool({"mousemove", "--window", windowId(), "--sync", "300", "200"});
  for (const char* key : {"Escape", "BackSpace", "XF86Back"}) {
    play("tap 902 292\nwait 3\nbackground\n");
    ASSERT_EQ(screenOf(sync()), "NA_LevelScreen") << key;
    xdotool({"key", key});
    play("wait 0.5\nforeground\nwait 2\n");
    EXPECT_EQ(screenOf(sync()), "NA_Main_Screen") << key << " on the carousel leads to the title";
    play("wait 1\n");  // the title switches its input back on
  }
  EXPECT_EQ(window_->wait(), 0);
}

// Hiding the window sends the game to the background, showing it again brings it back, as
// the audio log tells. X delivers the change when it will, so the driver steps the window a
// little at a time until the log shows it, a bounded number of times.
TEST_F(DesktopWindow, AHiddenWindowIsTheBackgroundAndShowingItTheForeground) {
  startWindow({"--audio-log", dir_ / "audio.jsonl"});
  play("wait 11\n");
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  // Steps until the log has `op` stamped at `since` seconds or later.
  auto stepUntil = [&](const std::string& op, double since) {
    for (int i = 0; i < 600; ++i) {
      sync();
      for (const auto& line : test::readJsonLines(dir_ / "audio.jsonl"))
        if (line["op"] == op && line["t"].get<double>() >= since) return true;
      play("wait 0.05\n");
    }
    return false;
  };
  const std::string id = windowId();
  xdotool({"windowunmap", "--sync", id});
  EXPECT_TRUE(stepUntil("pauseMusic", 11)) << "hidden: the music pauses";
  xdotool({"windowmap", "--sync", id});
  EXPECT_TRUE(stepUntil("resumeMusic", 11)) << "shown again: it resumes";
  // Only then: opening the window is no trip to the background.
  std::vector<std::string> ops;
  for (const auto& line : test::readJsonLines(dir_ / "audio.jsonl"))
    if (const std::string op = line["op"]; op.starts_with("pause") || op.starts_with("resume"))
      ops.push_back(op);
  EXPECT_EQ(ops, (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic",
                                           "resumeAllEffects"}));
  EXPECT_EQ(window_->wait(), 0);
}

TEST_F(DesktopWindow, ASmallerWindowStretchesTheFrameAndItsClicks) {
  startWindow({"--frame", "800x600"});
  play(kBeforeClick);
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  // The play button, stretched independently in width and height.
  const std::string x = std::to_string(static_cast<int>(kPlayX * 800 / 1024));
  const std::string y = std::to_string(static_cast<int>((768 - kPlayY) * 600 / 768));
  xdotool({"mousemove", "--window", windowId(), "--sync", x, y, "click", "1"});
  play(kAfterClick);
  play("shot " + (dir_ / "window.png") + "\n");
  const json after = sync();
  EXPECT_EQ(screenOf(after), "NA_LevelScreen") << "the click found the button";
  EXPECT_EQ(after["globals"]["ResolutionSize"], json::parse("[800, 600]"));
  EXPECT_EQ(window_->wait(), 0);
  const engine::Bitmap shown = engine::loadPng(dir_ / "window.png");
  EXPECT_EQ(shown.width(), 800);
  EXPECT_EQ(shown.height(), 600);
}

}  // namespace
}  // namespace salon::host
