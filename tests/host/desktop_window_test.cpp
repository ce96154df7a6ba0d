// The window under a virtual X server: started, clicked with xdotool, and its
// picture compared with the headless runner's frame of the same moment.

#include <gtest/gtest.h>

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

TEST(DesktopWindow, AClickedWindowShowsWhatTheHeadlessRunnerDraws) {
  if (!test::onPath("Xvfb") || !test::onPath("xdotool"))
    GTEST_SKIP() << "no Xvfb or xdotool here (scripts/setup installs them): window not tested";
  test::Process xserver({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                         "tcp"},
                        {}, false, false, 3);
  const std::string number = xserver.readExtraLine();
  if (!xserver.started() || number.empty())
    GTEST_SKIP() << "no X server could be started: window not tested";
  const std::string display = "DISPLAY=:" + number;

  test::TempDir dir;
  test::Process window({SALON_BINARY, "--script", "-", "--assets", SALON_ASSET_DIR,
                        "--writable-dir", dir / "data", "--seed", "5", "--log",
                        dir / "window.log"},
                       {display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"}, true, true);
  ASSERT_TRUE(window.started());
  auto sync = [&]() {
    window.write("dump /dev/stdout\n");
    return json::parse(window.readLine());
  };
  ASSERT_TRUE(window.write(kBeforeClick));
  const json title = sync();
  ASSERT_EQ(title["scene"]["children"][0]["type"], "NA_Main_Screen");

  int status = 0;
  std::string id = test::runProgram({"xdotool", "search", "--sync", "--name", "^Salon$"},
                                    {display}, status);
  ASSERT_EQ(status, 0);
  id = id.substr(0, id.find('\n'));
  const std::string x = std::to_string(static_cast<int>(kPlayX));
  const std::string y = std::to_string(static_cast<int>(768 - kPlayY));  // X counts from the top
  test::runProgram({"xdotool", "mousemove", "--window", id, "--sync", x, y, "click", "1"},
                   {display}, status);
  ASSERT_EQ(status, 0);

  ASSERT_TRUE(window.write(kAfterClick));
  ASSERT_TRUE(window.write("shot " + (dir / "window.png") + "\n"));
  const json after = sync();
  EXPECT_EQ(after["scene"]["children"][0]["type"], "NA_LevelScreen") << "the click played";
  EXPECT_EQ(window.wait(), 0);

  // The same moment headless: the click queued in the background, delivered on return.
  std::ostringstream script;
  script << kBeforeClick << "down " << kPlayX << " " << kPlayY << "\nup " << kPlayX << " "
         << kPlayY << "\n" << kAfterClick << "shot " << (dir / "headless.png") << "\n";
  std::istringstream in(script.str());
  std::ostringstream errors;
  ParsedOptions p = parseOptions({"--headless", "--script", "-", "--assets", SALON_ASSET_DIR,
                                  "--seed", "5", "--log", dir / "headless.log"});
  ASSERT_EQ(runHeadless(p.options, in, errors), 0) << errors.str();

  const engine::Bitmap shown = engine::loadPng(dir / "window.png");
  const engine::Bitmap drawn = engine::loadPng(dir / "headless.png");
  ASSERT_EQ(shown.width(), 1024);
  ASSERT_EQ(shown.height(), 768);
  ASSERT_EQ(drawn.width(), 1024);
  ASSERT_EQ(drawn.height(), 768);
  // The window stretches the frame onto itself at 1:1 here; only the GPU's rounding may differ.
  const Difference d = compare(shown, drawn, 2);
  EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.largest;
}

}  // namespace
}  // namespace salon::host
