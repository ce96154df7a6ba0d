// The window under a virtual X server: started, clicked with xdotool, and its
// picture compared with the headless runner's frame of the same moment.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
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
constexpr int kScreenWidth = 1280, kScreenHeight = 800;  // wider than the game: bars when full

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
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                 std::to_string(kScreenWidth) + "x" +
                                     std::to_string(kScreenHeight) + "x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, false, false, 3);
    const std::string number = xserver_->readExtraLine();
    if (!xserver_->started() || number.empty())
      GTEST_SKIP() << "no X server could be started: window not tested";
    display_ = "DISPLAY=:" + number;
  }

  /// Starts the window with these options besides the script and its files; `env` adds to
  /// (or replaces) the environment the window gets.
  void startWindow(std::vector<std::string> extra = {}, std::vector<std::string> env = {}) {
    std::vector<std::string> args = {SALON_BINARY, "--script", "-", "--assets", SALON_ASSET_DIR,
                                     "--writable-dir", dir_ / "data", "--seed", "5", "--log",
                                     dir_ / "window.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    window_ = std::make_unique<test::Process>(
        args, withEnv(std::move(env)), true, true);
    ASSERT_TRUE(window_->started());
  }

  // Its own configuration directory, so that what one window remembers is read by the
  // next one of the same test only.
  std::vector<std::string> withEnv(std::vector<std::string> env) const {
    // In a sanitizer build the X, D-Bus and GL libraries leave allocations behind at
    // exit (some in driver modules already unloaded, so no suppression can name them);
    // the game's own code is leak-checked by the headless tests, which run the same
    // session in this process.
    std::vector<std::string> out = {display_, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                    "ASAN_OPTIONS=detect_leaks=0",
                                    "XDG_CONFIG_HOME=" + (dir_ / "config")};
    for (std::string& e : env) {
      const std::string name = e.substr(0, e.find('='));
      std::erase_if(out, [&](const std::string& o) { return o.starts_with(name + "="); });
      out.push_back(std::move(e));
    }
    return out;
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
  std::string windowId() { return xdotool({"search", "--sync", "--name", "^Fancy Nail Art$"}); }
  /// The window's settings file as JSON (null when there is none).
  json settings() const {
    const std::string text = test::readFile(dir_ / "config/salon/settings.json");
    return text.empty() ? json() : json::parse(text);
  }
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

// A window of another shape than the device frame shows the whole picture with black bars,
// and the game still sees the frame it was given.
TEST_F(DesktopWindow, AWindowOfAnotherShapeLetterboxesThePictureAndItsClicks) {
  startWindow();
  play("wait 1\n");
  sync();
  const std::string id = windowId();
  xdotool({"windowsize", "--sync", id, "1024", "500"});
  play(kBeforeClick);
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  // The picture is 667 x 500, 178 from the left: a click on the left bar reaches nothing.
  xdotool({"mousemove", "--window", id, "--sync", "60", "250", "click", "1"});
  play(kAfterClick);
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen") << "a click on a bar";
  play("background\n");
  const double scale = 500.0 / 768;
  const std::string x = std::to_string(static_cast<int>(178 + kPlayX * scale));
  const std::string y = std::to_string(static_cast<int>((768 - kPlayY) * scale));
  xdotool({"mousemove", "--window", id, "--sync", x, y, "click", "1"});
  play(kAfterClick);
  play("shot " + (dir_ / "letterboxed.png") + "\n");
  const json after = sync();
  EXPECT_EQ(screenOf(after), "NA_LevelScreen") << "the click through the bars found the button";
  EXPECT_EQ(after["globals"]["ResolutionSize"], json::parse("[1024, 768]"));
  EXPECT_EQ(window_->wait(), 0);

  const engine::Bitmap shown = engine::loadPng(dir_ / "letterboxed.png");
  ASSERT_EQ(shown.width(), 1024);
  ASSERT_EQ(shown.height(), 500);
  for (int x : {0, 100, 176, 847, 1023})
    EXPECT_EQ(shown.at(x, 250) & 0xffffffu, 0u) << "black bar at x " << x;
  EXPECT_NE(shown.at(512, 250) & 0xffffffu, 0u) << "the picture in the middle";
  EXPECT_EQ(settings()["window"]["width"], 1024) << "the size is remembered";
  EXPECT_EQ(settings()["window"]["height"], 500);
}

TEST_F(DesktopWindow, TheNextWindowOpensWhereTheLastOneWasLeft) {
  startWindow();
  play("wait 0.5\n");
  sync();
  const std::string id = windowId();
  xdotool({"windowsize", "--sync", id, "700", "600"});
  xdotool({"windowmove", "--sync", id, "40", "30"});
  play("wait 0.5\n");
  sync();
  EXPECT_EQ(window_->wait(), 0);
  EXPECT_EQ(settings()["window"], json::parse(R"({"x": 40, "y": 30, "width": 700, "height": 600})"));

  startWindow();
  play("wait 0.5\n");
  sync();
  int status = -1;
  const std::string geometry =
      test::runProgram({"xdotool", "getwindowgeometry", windowId()}, {display_}, status);
  EXPECT_NE(geometry.find("Position: 40,30"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 700x600"), std::string::npos) << geometry;
  EXPECT_EQ(window_->wait(), 0);
}

// Fullscreen is the window manager's to grant, so this test runs one.
TEST_F(DesktopWindow, F11MakesTheWindowFullscreenWithThePictureBetweenBarsAndBack) {
  if (!test::onPath("openbox")) GTEST_SKIP() << "no openbox here (scripts/setup installs it)";
  // The window first: a window made while a manager starts up may wait for ever to be shown.
  startWindow();
  play("wait 11\n");
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  test::Process manager({"openbox", "--sm-disable"}, {display_}, false, false);
  int status = -1;
  test::runProgram({X_HELPER, "wait-for-manager"}, {display_}, status);
  ASSERT_EQ(status, 0);
  // The manager resizes the window when it will: a bounded number of looks.
  auto shotOnceItIs = [&](int width) {
    engine::Bitmap shown;
    for (int i = 0; i < 200 && shown.width() != width; ++i) {
      play("wait 0.05\nshot " + (dir_ / "shown.png") + "\n");
      sync();
      shown = engine::loadPng(dir_ / "shown.png");
    }
    return shown;
  };
  // Just after the manager starts it may still be taking the window over, and X refuses
  // the focus meanwhile: a bounded number of tries.
  const std::string id = windowId();
  auto focus = [&] {
    int focused = -1;
    for (int i = 0; i < 100 && focused != 0; ++i) {
      test::runProgram({"xdotool", "windowfocus", "--sync", id}, {display_}, focused);
      if (focused != 0) {
        play("wait 0.05\n");
        sync();
      }
    }
    return focused == 0;
  };
  // On a loaded machine the manager may take the window over again after the focus, and
  // the key goes nowhere: pressed a second time only when the first changed nothing.
  auto pressF11Until = [&](int width) {
    engine::Bitmap shown;
    for (int press = 0; press < 2 && shown.width() != width; ++press) {
      if (!focus()) break;
      xdotool({"key", "F11"});
      shown = shotOnceItIs(width);
    }
    return shown;
  };
  ASSERT_TRUE(focus()) << "the window takes the focus";
  const engine::Bitmap full = pressF11Until(kScreenWidth);
  ASSERT_EQ(full.width(), kScreenWidth);
  ASSERT_EQ(full.height(), kScreenHeight);
  // 1067 x 800 in the middle of 1280: bars of 106 pixels on each side, the picture whole.
  for (int y : {2, 400, 797}) {
    EXPECT_EQ(full.at(50, y) & 0xffffffu, 0u) << y;
    EXPECT_EQ(full.at(1230, y) & 0xffffffu, 0u) << y;
    for (int x : {110, 640, 1170}) EXPECT_NE(full.at(x, y) & 0xffffffu, 0u) << x << ", " << y;
  }
  const engine::Bitmap back = pressF11Until(1024);
  EXPECT_EQ(back.width(), 1024) << "F11 again gives back the window";
  EXPECT_EQ(back.height(), 768);
  EXPECT_EQ(window_->wait(), 0);
}

TEST_F(DesktopWindow, TheWindowIsTitledWithTheGamesNameAndShowsItsIcon) {
  startWindow();
  play("wait 0.5\n");
  sync();
  const std::string id = windowId();  // found by its title, "Fancy Nail Art"
  int status = -1;
  const std::string icon = test::runProgram({X_HELPER, "icon", id}, {display_}, status);
  ASSERT_EQ(status, 0) << "the window has an icon";
  unsigned long opaque = 0;
  ASSERT_EQ(std::sscanf(icon.c_str(), "256x256 %lu", &opaque), 1) << icon;
  EXPECT_GT(opaque, 256u * 256 / 2) << "the generated icon, not an empty picture";
  EXPECT_EQ(window_->wait(), 0);
}

// The window's close button (a window manager's WM_DELETE_WINDOW) closes an ordinary window.
TEST_F(DesktopWindow, ClosingTheWindowEndsTheGame) {
  startWindow();
  play("wait 0.5\n");
  sync();
  int status = -1;
  test::runProgram({X_HELPER, "close", windowId()}, {display_}, status);
  ASSERT_EQ(status, 0);
  play("wait 1\n");
  play("dump " + (dir_ / "after-close.json") + "\n");
  window_->closeStdin();
  EXPECT_EQ(window_->wait(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "after-close.json")) << "nothing ran after the close";
}

TEST_F(DesktopWindow, AKioskIgnoresEscapeAndClosingUntilAGrownUpHoldsTheCombination) {
  startWindow({"--kiosk"});
  play("wait 11\n");
  ASSERT_EQ(screenOf(sync()), "NA_Main_Screen");
  xdotool({"mousemove", "--sync", "300", "200"});
  xdotool({"key", "Escape"});
  play("wait 0.5\n");
  json dump = sync();
  EXPECT_EQ(dump["scenes"], 1) << "the back key on the title ended the game, which started over";
  EXPECT_LT(dump["time"].get<double>(), 1.0);

  int status = -1;
  test::runProgram({X_HELPER, "close", windowId()}, {display_}, status);
  ASSERT_EQ(status, 0);
  play("wait 1\n");
  EXPECT_EQ(sync()["scenes"], 1) << "closing the window does not end a kiosk";

  xdotool({"keydown", "ctrl+shift+q"});
  play("wait 1\n");
  sync();
  xdotool({"keyup", "ctrl+shift+q"});
  play("wait 3\n");
  EXPECT_EQ(sync()["scenes"], 1) << "a hold of one second is not enough";

  xdotool({"keydown", "ctrl+shift+q"});
  play("wait 4\ndump " + (dir_ / "after-hold.json") + "\n");
  EXPECT_EQ(window_->wait(), 0);
  xdotool({"keyup", "ctrl+shift+q"});
  EXPECT_FALSE(std::filesystem::exists(dir_ / "after-hold.json")) << "the hold ended the kiosk";
}

// The mixer's own output, written by SDL's disk audio driver: signed 16-bit stereo.
struct DiskAudio {
  std::size_t bytes = 0;
  std::size_t loud = 0;  // samples that are not silence
};

DiskAudio readDiskAudio(const std::string& path) {
  const std::string raw = test::readFile(path);
  DiskAudio out{raw.size(), 0};
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, raw.data() + i, 2);
    if (sample != 0) ++out.loud;
  }
  return out;
}

TEST_F(DesktopWindow, TheSoundSwitchesSilenceTheMixerAndAreRememberedAcrossLaunches) {
  const std::string disk = dir_ / "mixed.raw";
  const std::vector<std::string> env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + disk};
  // Steps the window until the mixer has written `bytes` or some sound; what it wrote.
  auto listen = [&](std::size_t bytes, bool untilLoud) {
    DiskAudio heard;
    for (int i = 0; i < 400; ++i) {
      play("wait 0.05\n");
      sync();
      heard = readDiskAudio(disk);
      if (untilLoud ? heard.loud > 0 : heard.bytes >= bytes) break;
    }
    return heard;
  };
  // The music plays from the start and the title's buttons sound at 8.8 s.
  startWindow({"--no-music", "--no-effects"}, env);
  play("wait 9\n");
  DiskAudio heard = listen(256 * 1024, false);
  EXPECT_GE(heard.bytes, 256u * 1024);
  EXPECT_EQ(heard.loud, 0u) << "both switched off";
  EXPECT_EQ(window_->wait(), 0);
  EXPECT_EQ(settings()["music"], false);
  EXPECT_EQ(settings()["effects"], false);

  startWindow({}, env);
  play("wait 9\n");
  heard = listen(256 * 1024, false);
  EXPECT_GE(heard.bytes, 256u * 1024);
  EXPECT_EQ(heard.loud, 0u) << "still off at the next launch";
  xdotool({"mousemove", "--window", windowId(), "--sync", "300", "200"});
  xdotool({"key", "m"});
  heard = listen(0, true);
  EXPECT_GT(heard.loud, 0u) << "M switched the music on";
  EXPECT_EQ(window_->wait(), 0);
  EXPECT_EQ(settings()["music"], true);
  EXPECT_EQ(settings()["effects"], false);
}

}  // namespace
}  // namespace salon::host
