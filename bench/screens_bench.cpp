// The real game's screens at their busiest, headless, on one core.
//
// Each moment brings the game to a screen, drawing every frame as the game
// does, then times every frame (the engine's step, which runs input, actions
// and scheduled calls, plus the draw) over the moment's seconds. It prints how many frames were drawn (the
// rest showed no change and were skipped), the median and the worst frame,
// and the medians of the drawn and of the skipped frames, all in the
// thread's processor time. A moment runs three times: the figures are the
// run of the middle median's, and the lowest worst frame of the three. Then the
// start-up to the first frame, the nail snapshot, and the peak resident memory
// of the process after every moment has run (the whole play-through). Adding
// an activity's moment is one row of kMoments.
//
//   bench_screens            prints one line a moment, then start-up and memory
//   bench_screens popup      only the moments whose name holds "popup"
//   bench_screens popup -v   also every frame of the typical run, to find the worst,
//                            in processor and wall time (a frame that waited for a
//                            picture's decode shows more wall time), with the pixels
//                            and the boxes it painted again
//
// Timed frames are paced as on a device, one every 1/60 s of wall time, so that
// the work the game hands to other threads (pictures decoded while a fade runs)
// has the time it has there. Given more than one core (taskset -c 10,11), the
// main thread takes the first and the picture workers the others.

#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/picture_decode.h"
#include "engine/render/texture_cache.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "tests/game/dressup/dressup_fixture.h"
#include "tests/game/fishspa/fishspa_play.h"
#include "tests/game/handspa/handspa_fixture.h"
#include "tests/game/nailart/nailart_fixture.h"
#include "tests/game/harness/game_harness.h"

namespace {

using game_test::GameHarness;
using namespace dressup_test;
// The thread's own processor time: a frame's work, not the time other
// processes on a shared machine took the core away.
double threadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Moment {
  const char* name;
  /// Brings the game to the moment's first frame.
  std::function<void(GameHarness&)> reach;
  double seconds;
  /// Input queued before each timed frame (its number given), for moments a finger makes.
  std::function<void(GameHarness&, int)> during = {};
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

void showHandSpa(GameHarness& h) { handspa_test::openHandSpa(h); }

// The hand spa's bowl dropped on the table: bubbles and waves, then the tool's burst.
void dropTheBowl(GameHarness& h) {
  handspa_test::View& view = *handspa_test::openHandSpa(h);
  handspa_test::pickTool(h, view, 1);
  handspa_test::rubOver(h, 1, view.Bowl_Target->position(), [&] { return !view.Tool_In_Hand; });
  h.touchUp(view.Touch_Point);
}

void showFishSpa(GameHarness& h) { fishspa_test::openFishSpa(h); }

// The fish spa's bowl set on the first crack: the fish at work.
void treatACrack(GameHarness& h) {
  View_2_FishSpa& view = *fishspa_test::openFishSpa(h);
  fishspa_test::waitUntilPickable(h, view);
  fishspa_test::useOn(h, view, view.Crack[1]->position());
}

// The cream's ingredients in the bowl and the spoon touched: the stirring.
void stirTheCream(GameHarness& h) {
  View_2_FishSpa& view = *fishspa_test::openFishSpa(h);
  fishspa_test::playUpTo(h, view, 3);
  fishspa_test::waitUntilPickable(h, view);
  fishspa_test::pick(h, view);
  h.touchUp(fishspa_test::thumbAt(view, 3));
  View_2_CreamMaking& cream = *fishspa_test::creamOverlay(h);
  h.advanceSeconds(1.1);
  const engine::Vec2 bowl = GameHarness::worldBox(*cream.bowl()).center();
  for (int j = 1; j <= View_2_CreamMaking::kRecipeSize; ++j) {
    h.drag(GameHarness::worldBox(*cream.shelfItem(cream.recipe(j))).center(), bowl, 0.3);
    h.advanceSeconds(0.8);
  }
  h.tap(GameHarness::worldBox(*cream.spoon()).center());
}

void showNailStudio(GameHarness& h) { nailart_test::openStudio(h); }
void showNailPainting(GameHarness& h) { nailart_test::openPainting(h, 1); }

// A finger on the nail, then swept across it and back, 30 units a frame.
void fingerOnTheNail(GameHarness& h) {
  showNailPainting(h);
  h.touchDown(nailart_test::kNailCentre - engine::Vec2{90, 0});
}

void fastStroke(GameHarness& h, int frame) {
  const int step = frame % 12;  // six frames across, six back
  const float x = -90 + 30.0f * static_cast<float>(step < 6 ? step + 1 : 11 - step);
  const engine::Vec2 at = nailart_test::kNailCentre + engine::Vec2{x, static_cast<float>(frame % 40) * 4 - 80};
  h.engine().queueTouch(engine::TouchPhase::Move, 0, h.toFrame(at));
}

// The nail painted and applied to its finger alone: the studio comes back showing it.
void applyANail(GameHarness& h) {
  showNailPainting(h);
  nailart_test::rubBand(h, nailart_test::kNailCentre.y - 60, nailart_test::kNailCentre.y + 60, 3);
  h.tap(nailart_test::kApplySingle);
}

// The back key on whatever a moment's `show` put up: over an activity, the exit popup opens.
void backKeyFirst(GameHarness& h, int frame) {
  if (frame == 0) h.engine().queueKeyRelease(4);
}

std::function<void(GameHarness&)> after(void (*show)(GameHarness&), double seconds) {
  return [show, seconds](GameHarness& h) {
    show(h);
    h.advanceSeconds(seconds);
  };
}

constexpr engine::Vec2 kCarouselNext{853, 398};

// Play tapped on the title, its jump over: the fade to the carousel begins.
void playFromTheTitle(GameHarness& h) {
  showTitle(h);
  h.advanceSeconds(3);
  h.tap(h.worldBox(*h.findByPicture("NA_MS_playback.png")).center());
  h.advanceSeconds(1.0);
}

const Moment kMoments[] = {
    {"title pop-in", showTitle, 1.0},
    {"title at rest", [](GameHarness& h) { showTitle(h), h.advanceSeconds(3); }, 2.0},
    {"fade from the title to the carousel", playFromTheTitle, 1.0},
    {"carousel slide", [](GameHarness& h) { showCarousel(h), h.tap(kCarouselNext); }, 0.45},
    {"dress-up completion burst",
     [](GameHarness& h) {
       showDressUp(h);
       DressUp_View& view = *runningDressUp(h);
       for (int n = 1; n < DressUp_View::kCategories; ++n) changeCategory(h, view, n);
       tapIcon(h, view, DressUp_View::kCategories);
     },
     4.0},  // the burst starts a second later, emits for one and lives on for two more
    {"hand spa bowl and tool burst", dropTheBowl, 7.5},
    {"fish spa treatment", treatACrack, 4.0},
    {"cream stirring", stirTheCream, 3.0},
    {"nail painting fast stroke", fingerOnTheNail, 2.0, fastStroke},
    {"nail studio refresh", applyANail, 1.0},
    {"back key on the title (the game ends)", after(showTitle, 1.5), 1.0, backKeyFirst},
    {"back key on the carousel (fade to the title)", after(showCarousel, 1.5), 1.0, backKeyFirst},
    {"exit popup over the dress-up", after(showDressUp, 1.5), 1.0, backKeyFirst},
    {"exit popup over the hand spa", after(showHandSpa, 1.5), 1.0, backKeyFirst},
    {"exit popup over the fish spa", after(showFishSpa, 1.5), 1.0, backKeyFirst},
    {"exit popup over the nail studio", after(showNailStudio, 1.5), 1.0, backKeyFirst},
    {"exit popup over the nail painting", after(showNailPainting, 1.5), 1.0, backKeyFirst},
};

// One run of a moment: every frame's time, drawn or skipped as unchanged.
struct Run {
  std::vector<double> drawn, skipped;
  std::vector<double> inOrder;
  /// Each frame in wall time: more than its processor time when it waited for a picture.
  std::vector<double> wall;
  /// What each frame painted again: its pixels and its boxes (none for a skipped frame).
  std::vector<std::int64_t> repaintedPixels;
  std::vector<std::size_t> repaintedBoxes;
};

void printFrames(const Run& run) {
  for (std::size_t i = 0; i < run.inOrder.size(); ++i)
    std::printf("  frame %3zu %8.3f ms (wall %8.3f ms) %7lld px in %zu boxes\n", i, run.inOrder[i], run.wall[i],
                static_cast<long long>(run.repaintedPixels[i]), run.repaintedBoxes[i]);
}

double wallMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Spins rather than sleeps: a sleeping core slows its clock and loses its caches, and
// every frame would then look slower than the game's frames, which follow each other.
void waitUntil(std::chrono::steady_clock::time_point due) {
  while (std::chrono::steady_clock::now() < due) {
  }
}

Run timeFrames(GameHarness& h, const Moment& m) {
  Run run;
  const int frames = static_cast<int>(std::lround(m.seconds * 60));
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    waitUntil(begin + i * std::chrono::microseconds(16667));
    if (m.during) m.during(h, i);
    const std::uint64_t before = h.framesDrawn();
    const double start = threadMilliseconds(), wallStart = wallMilliseconds();
    h.advanceFrames(1);
    h.drawFrame();
    const double ms = threadMilliseconds() - start;
    const bool drawn = h.framesDrawn() > before;
    (drawn ? run.drawn : run.skipped).push_back(ms);
    run.inOrder.push_back(ms);
    run.wall.push_back(wallMilliseconds() - wallStart);
    const std::vector<engine::PixelRect> boxes = drawn ? h.lastRedrawn() : std::vector<engine::PixelRect>{};
    std::int64_t pixels = 0;
    for (const engine::PixelRect& b : boxes) pixels += static_cast<std::int64_t>(b.width) * b.height;
    run.repaintedPixels.push_back(pixels);
    run.repaintedBoxes.push_back(boxes.size());
  }
  return run;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The main thread on the first core it may use, the picture workers on the others
// (on the same one when there is no other).
void pinToOneCore() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &cores)) ++first;
  if (first == CPU_SETSIZE) return;
  cpu_set_t one, others = cores;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  CPU_CLR(first, &others);
  if (CPU_COUNT(&others) > 0) sched_setaffinity(0, sizeof others, &others);
  engine::startPictureWorkers();  // threads keep their creator's cores
  sched_setaffinity(0, sizeof one, &one);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const bool everyFrame = argc > 2 && std::string(argv[2]) == "-v";
  pinToOneCore();
  // Start-up is what a child waits through, files read and pictures decoded: wall
  // time, and only the process's first start (later ones find the pictures cached);
  // also its processor time, which a loaded machine does not stretch.
  double startUp = 0, startUpWork = 0;
  {
    const auto launched = std::chrono::steady_clock::now();
    const double launchedWork = threadMilliseconds();
    GameHarness h;
    h.drawFrame();
    startUpWork = threadMilliseconds() - launchedWork;
    startUp = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
  }
  std::printf("%-45s %7s %10s %10s %10s %10s\n", "moment", "drawn", "median ms", "worst ms",
              "drawn ms", "idle ms");
  std::vector<double> idle;
  for (const Moment& m : kMoments) {
    if (std::string(m.name).find(only) == std::string::npos) continue;
    std::vector<Run> runs;
    for (int i = 0; i < 3; ++i) {
      GameHarness h({.drawEveryFrame = true});
      h.drawFrame();
      m.reach(h);
      // Reaching a moment runs its seconds as fast as the core goes, far sooner than a
      // device would; the pictures it loaded get the time those seconds would have given.
      engine::sharedTextureCache().finishDecoding();
      runs.push_back(timeFrames(h, m));
    }
    // The median run by its median frame; the run with the lowest worst frame.
    const auto all = [](const Run& r) {
      std::vector<double> v = r.drawn;
      v.insert(v.end(), r.skipped.begin(), r.skipped.end());
      return v;
    };
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return median(all(a)) < median(all(b)); });
    const Run& typical = runs[1];
    double lowestWorst = worst(all(runs[0]));
    for (const Run& r : runs) lowestWorst = std::min(lowestWorst, worst(all(r)));
    idle.insert(idle.end(), typical.skipped.begin(), typical.skipped.end());
    std::printf("%-45s %3zu/%-3zu %10.3f %10.3f %10.3f %10.3f\n", m.name, typical.drawn.size(),
                typical.drawn.size() + typical.skipped.size(), median(all(typical)), lowestWorst,
                median(typical.drawn), median(typical.skipped));
    if (everyFrame) printFrames(typical);
  }
  std::printf("idle frame (median of every skipped frame): %.4f ms\n", median(idle));
  {
    // The nail snapshot: the painted nail saved as a picture file, in wall time (the
    // file written included) and in processor time, the medians of five.
    GameHarness h;
    fingerOnTheNail(h);
    nailart_test::rubBand(h, nailart_test::kNailCentre.y - 60, nailart_test::kNailCentre.y + 60, 3);
    Nail_finger& painting = *nailart_test::runningPainting(h);
    std::vector<double> walls, works;
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double work = threadMilliseconds();
      painting.Nail_Picture();
      works.push_back(threadMilliseconds() - work);
      walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("nail snapshot (Nail_Picture): %.2f ms (%.2f ms of processor time)\n", median(walls),
                median(works));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("start-up to first frame: %.1f ms (%.1f ms of processor time)\n", startUp, startUpWork);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  return 0;
}
