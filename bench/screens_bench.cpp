// The real game's screens at their busiest, headless, on one core.
//
// Each moment brings the game to a screen, then times every frame (the
// engine's step, which runs input, actions and scheduled calls, plus the
// draw) over the moment's seconds; it prints the median and the worst frame.
// A moment runs three times and keeps its lowest worst frame, since one
// preempted frame on a shared machine says nothing about the game. Then the
// start-up to the first frame, and the peak resident memory of the process
// after every moment has run (the whole play-through). Adding an activity's
// moment is one row of kMoments.
//
//   bench_screens            prints one line a moment, then start-up and memory
//   bench_screens popup      only the moments whose name holds "popup"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "tests/game/dressup/dressup_fixture.h"
#include "tests/game/harness/game_harness.h"

namespace {

using game_test::GameHarness;
using namespace dressup_test;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Moment {
  const char* name;
  /// Brings the game to the moment's first frame.
  std::function<void(GameHarness&)> reach;
  double seconds;
};

void showTitle(GameHarness& h) {
  h.engine().scenes().replaceScene(NA_Main_Screen::createScene());
}

void showCarousel(GameHarness& h) {
  isSelectedLevel = 1;
  h.engine().scenes().replaceScene(NA_LevelScreen::createScene());
  h.advanceSeconds(1.2);
}

void showDressUp(GameHarness& h) {
  openDressUp(h);
  h.advanceSeconds(1.05);
}

// The exit popup over whatever `show` puts up, from the back key on.
std::function<void(GameHarness&)> exitPopupOver(void (*show)(GameHarness&)) {
  return [show](GameHarness& h) {
    show(h);
    h.advanceSeconds(1.5);
    h.back();
  };
}

constexpr engine::Vec2 kCarouselNext{853, 398};

const Moment kMoments[] = {
    {"title pop-in", showTitle, 1.5},
    {"title at rest", [](GameHarness& h) { showTitle(h), h.advanceSeconds(3); }, 1.0},
    {"carousel slide", [](GameHarness& h) { showCarousel(h), h.tap(kCarouselNext); }, 1.0},
    {"dress-up completion burst",
     [](GameHarness& h) {
       showDressUp(h);
       DressUp_View& view = *runningDressUp(h);
       for (int n = 1; n < DressUp_View::kCategories; ++n) changeCategory(h, view, n);
       tapIcon(h, view, DressUp_View::kCategories);
     },
     3.0},
    {"exit popup over the title", exitPopupOver(showTitle), 1.0},
    {"exit popup over the carousel", exitPopupOver(showCarousel), 1.0},
    {"exit popup over the dress-up", exitPopupOver(showDressUp), 1.0},
};

struct Frames {
  double median;
  double worst;
};

Frames timeFrames(GameHarness& h, double seconds) {
  std::vector<double> times;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = Clock::now();
    h.advanceFrames(1);
    h.drawFrame();
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

void pinToOneCore() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &cores)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(c, &one);
    sched_setaffinity(0, sizeof one, &one);
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  pinToOneCore();
  double startUp = 0;
  {
    const Clock::time_point start = Clock::now();
    GameHarness h;
    h.drawFrame();
    startUp = millisecondsSince(start);
  }
  std::printf("%-32s %10s %10s\n", "moment", "median ms", "worst ms");
  for (const Moment& m : kMoments) {
    if (std::string(m.name).find(only) == std::string::npos) continue;
    std::vector<Frames> runs;
    for (int run = 0; run < 3; ++run) {
      GameHarness h;
      m.reach(h);
      runs.push_back(timeFrames(h, m.seconds));
    }
    std::vector<double> medians;
    for (const Frames& f : runs) medians.push_back(f.median);
    std::sort(medians.begin(), medians.end());
    const auto best = std::min_element(runs.begin(), runs.end(),
                                       [](const Frames& a, const Frames& b) { return a.worst < b.worst; });
    std::printf("%-32s %10.3f %10.3f\n", m.name, medians[1], best->worst);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("start-up to first frame: %.1f ms\n", startUp);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  return 0;
}
