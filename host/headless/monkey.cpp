#include "host/headless/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <typeinfo>

#include "engine/core/layer.h"
#include "engine/render/texture_cache.h"
#include "host/common/scene_dump.h"
#include "host/headless/headless.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALON_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SALON_MONKEY_ASAN 1
#endif
#ifdef SALON_MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
// From the sanitizer's allocator interface, whose header not every compiler ships.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace salon::host {

namespace {

constexpr std::uint64_t kMemoryBaselineEvent = 100000;
constexpr double kMemoryGrowthAllowed = 1.10;
constexpr std::size_t kHugeAnswer = kMaxScriptToken;

// A crash leaves no time to format anything: the line it prints is kept up to date
// before every event, and written by the signal or sanitizer handler as it stands.
char crashLine[512] = "salon: monkey: the game crashed before its first event\n";

void writeCrashLine() {
  const std::size_t n = std::char_traits<char>::length(crashLine);
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, crashLine, n);
}

extern "C" void onFatalSignal(int) {
  writeCrashLine();
  _exit(1);
}

Command command(Command::Kind kind, engine::Vec2 from = {}, engine::Vec2 to = {},
                double seconds = 0) {
  Command c;
  c.kind = kind;
  c.from = from;
  c.to = to;
  c.seconds = seconds;
  return c;
}

bool drawnAtAll(const engine::Node& node) {
  for (const engine::Node* n = &node; n; n = n->parent())
    if (!n->isVisible()) return false;
  return node.isRunning();
}

bool answersTouch(engine::Engine& e) {
  if (!e.input().isDispatchEnabled()) return false;
  for (const engine::TouchListener* l : e.input().touchOrder(e.scenes().runningScene()))
    if (l->isEnabled() && (!l->node() || drawnAtAll(*l->node()))) return true;
  return false;
}

// The headless game, watched after every frame.
class WatchedTarget final : public HeadlessTarget {
 public:
  using HeadlessTarget::HeadlessTarget;
  void advanceFrame() override {
    HeadlessTarget::advanceFrame();
    watch_.afterFrame(session());
  }
  const std::string& fault() const { return watch_.fault(); }

 private:
  StuckWatch watch_;
};

}  // namespace

// A fade, a covering advert or the background each hold input back for a while by design.
void StuckWatch::afterFrame(GameSession& s) {
  if (s.ended() || !fault_.empty()) return;
  engine::Engine& e = s.engine();
  const bool waiting = e.isInBackground() || s.host().coversGame() || e.scenes().fade();
  if (waiting || answersTouch(e)) {
    deafFrames_ = 0;
    return;
  }
  if (++deafFrames_ < kStuckFrames) return;
  fault_ = e.input().isDispatchEnabled() ? "the screen answered no touch for 60 s"
                                         : "input stayed off for 60 s";
}

namespace {

class Monkey {
 public:
  Monkey(const Options& options, std::ostream& errors)
      : options_(options), errors_(errors), random_(*options.monkey) {}
  int run();

 private:
  bool startGame(std::uint64_t event);
  std::vector<Command> nextEvent();
  std::vector<Command> touches();
  std::vector<Command> hostEvent();
  engine::Vec2 anywhere();
  engine::Vec2 target();
  double frames(int most);
  int fail(std::uint64_t event, const std::string& why);
  std::string memoryGrowth(std::uint64_t event);
  void noteScreen(std::uint64_t event);
  void notePieces(const engine::Node& node, std::uint64_t event);
  std::string screen();
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  Options options_;
  std::ostream& errors_;
  std::mt19937_64 random_;
  std::unique_ptr<WatchedTarget> game_;
  std::ofstream record_;
  std::map<std::string, std::uint64_t> screens_;  // and pieces: the event each was first seen at
  std::uint64_t games_ = 0;
  std::uint64_t baseline_ = 0;  // heap in use at the first game start after 100,000 events
};

int Monkey::fail(std::uint64_t event, const std::string& why) {
  errors_ << "salon: monkey seed " << *options_.monkey << " failed at event " << event
          << " on " << screen() << ": " << why << "\n";
  return 1;
}

std::string Monkey::screen() {
  if (!game_ || game_->session().ended()) return "the ended game";
  const engine::Node* scene = game_->session().engine().scenes().runningScene();
  if (!scene) return "no scene";
  // A screen is a scene around its layer; a popup over it is the scene's next child.
  std::string name;
  for (const auto& child : scene->children()) name += (name.empty() ? "" : "+") + nodeType(*child);
  return name.empty() ? nodeType(*scene) : name;
}

// Every hundredth event, the game's own pieces on screen (popups, panels, hints) join the
// screens in the summary, so it shows how far the monkey got.
void Monkey::notePieces(const engine::Node& node, std::uint64_t event) {
  const bool engines = std::string_view(typeid(node).name()).starts_with("N6engine");
  if (!engines) screens_.emplace(nodeType(node), event);
  for (const auto& child : node.children()) notePieces(*child, event);
}

void Monkey::noteScreen(std::uint64_t event) {
  const std::string name = screen();
  screens_.emplace(name, event);
  const engine::Node* scene = game_->session().engine().scenes().runningScene();
  if (scene && event % 100 == 0) notePieces(*scene, event);
  std::snprintf(crashLine, sizeof crashLine,
                "salon: monkey seed %llu failed at event %llu on %s: the game crashed\n",
                static_cast<unsigned long long>(*options_.monkey),
                static_cast<unsigned long long>(event), name.c_str());
}

// Each game gets its own seed and, every other time, the simulated adverts, so both
// the quiet host and the busy one are played.
bool Monkey::startGame(std::uint64_t event) {
  Options game = options_;
  game.seed = random_() % 1000000000;
  game.ads = games_ % 2 == 1 ? AdsMode::Simulate : options_.ads;
  ++games_;
  game_.reset();
  game_ = std::make_unique<WatchedTarget>(game);
  std::string error;
  if (!game_->session().start(error)) {
    errors_ << "salon: " << error << "\n";
    return false;
  }
  if (!options_.monkeyScript.empty()) {
    record_.close();
    record_.open(options_.monkeyScript, std::ios::trunc);
    record_ << "# salon --headless --seed " << *game.seed << " --ads "
            << (game.ads == AdsMode::Simulate ? "simulate" : "none")
            << " --script FILE: monkey seed " << *options_.monkey << ", game " << games_
            << ", from event " << event << "\n";
    if (!record_) {
      errors_ << "salon: cannot write the monkey script '" << options_.monkeyScript << "'\n";
      return false;
    }
  }
  return true;
}

engine::Vec2 Monkey::anywhere() {
  return {static_cast<float>(below(1024)), static_cast<float>(below(768))};
}

// A point inside something that listens, drawn and running; anywhere if nothing does.
engine::Vec2 Monkey::target() {
  engine::Engine& e = game_->session().engine();
  std::vector<engine::Rect> boxes;
  for (const engine::TouchListener* l : e.input().touchOrder(e.scenes().runningScene())) {
    if (!l->isEnabled() || !l->node() || !drawnAtAll(*l->node())) continue;
    const engine::Node& n = *l->node();
    const engine::Rect box = n.nodeToWorld().applyToRect({{0, 0}, n.contentSize()});
    const float left = std::max(box.origin.x, 0.0f), bottom = std::max(box.origin.y, 0.0f);
    const float right = std::min(box.origin.x + box.size.width, 1023.0f);
    const float top = std::min(box.origin.y + box.size.height, 767.0f);
    if (right >= left && top >= bottom)
      boxes.push_back({{left, bottom}, {right - left, top - bottom}});
  }
  if (boxes.empty()) return anywhere();
  const engine::Rect& b = boxes[static_cast<std::size_t>(below(static_cast<int>(boxes.size())))];
  const auto within = [&](float from, float size) {
    return std::round(from + std::uniform_real_distribution<float>(0, size)(random_));
  };
  return {within(b.origin.x, b.size.width), within(b.origin.y, b.size.height)};
}

double Monkey::frames(int most) { return (1 + below(most)) / 60.0; }

std::vector<Command> Monkey::touches() {
  using K = Command::Kind;
  const int roll = below(100);
  const engine::Vec2 at = roll < 85 ? target() : anywhere();
  if (roll < 70) return {command(K::Tap, at)};
  if (roll < 85) return {command(K::Drag, at, anywhere(), frames(60))};
  if (roll < 92) {  // a burst: many moves, one per frame, jittering around a point
    std::vector<Command> burst = {command(K::Down, at)};
    for (int i = 2 + below(12); i > 0; --i)
      burst.push_back(command(K::Move, {at.x + static_cast<float>(below(81) - 40),
                                        at.y + static_cast<float>(below(81) - 40)}));
    burst.push_back(command(K::Up, burst.back().from));
    return burst;
  }
  if (roll < 96) {  // a finger held through a back key or a trip to the background
    std::vector<Command> held = {command(K::Down, at)};
    if (below(4) == 0) held.push_back(command(K::Back));
    else held.insert(held.end(), {command(K::Background), command(K::Foreground)});
    held.push_back(command(K::Wait, {}, {}, frames(30)));
    held.push_back(command(K::Up, at));
    return held;
  }
  // Half a touch: a finger that goes down and stays, or one lifted that never went down.
  return {command(roll < 98 ? K::Down : K::Up, at)};
}

std::vector<Command> Monkey::hostEvent() {
  using K = Command::Kind;
  if (below(3) == 0) {
    constexpr std::array<RewardResult, 3> kResults = {RewardResult::Loaded, RewardResult::Failed,
                                                      RewardResult::Earned};
    Command reward = command(K::HostReward);
    reward.reward = kResults[static_cast<std::size_t>(below(3))];
    return {reward};
  }
  const auto methods = hostMethods();
  Command answer = command(K::HostAnswer);
  const int method = below(static_cast<int>(methods.size()));
  answer.text = std::string(methods[static_cast<std::size_t>(method)]);
  switch (below(5)) {
    case 0: answer.answer = "YES"; break;
    case 1: answer.answer = "NO"; break;
    case 2: break;
    case 3:  // printable garbage; '#' would start a comment in the replay
      for (int i = 1 + below(40); i > 0; --i) answer.answer += static_cast<char>('$' + below(90));
      break;
    default: answer.answer.assign(kHugeAnswer, '9');
  }
  return {answer};
}

std::vector<Command> Monkey::nextEvent() {
  using K = Command::Kind;
  const int roll = below(100);
  if (roll < 72) return touches();
  if (roll < 85) return {command(K::Wait, {}, {}, frames(180))};
  if (roll < 86) return {command(K::Back)};
  if (roll < 90)
    return {command(K::Background), command(K::Wait, {}, {}, frames(120)),
            command(K::Foreground)};
  return hostEvent();
}

// Measured as each game starts, the one state that recurs: what the last game left behind
// grows it. The first game started after 100,000 events sets the mark (the heap within a
// game rises and falls by a fifth with what its screen shows).
std::string Monkey::memoryGrowth(std::uint64_t event) {
  if (event <= kMemoryBaselineEvent) return {};
  const std::uint64_t now = heapLeftBehind();
  if (!baseline_) baseline_ = now;
  if (static_cast<double>(now) <= static_cast<double>(baseline_) * kMemoryGrowthAllowed) return {};
  return "memory at a game's start grew from " + std::to_string(baseline_ >> 10) + " kB to " +
         std::to_string(now >> 10) + " kB";
}

int Monkey::run() {
  catchCrashes();
  for (std::uint64_t event = 1; event <= options_.events; ++event) {
    if (!game_ || game_->session().ended()) {
      if (!startGame(event)) return 2;
      if (std::string grew = memoryGrowth(event); !grew.empty()) return fail(event, grew);
    }
    noteScreen(event);
    const std::vector<Command> commands = nextEvent();
    if (record_.is_open()) {  // before it runs, so that a crash leaves it in the script
      for (const Command& c : commands) record_ << formatLine(c) << "\n";
      record_.flush();
    }
    for (const Command& c : commands) {
      std::string error;
      if (!runCommand(*game_, c, error)) return fail(event, error);
      if (!game_->fault().empty()) return fail(event, game_->fault());
    }
  }
  errors_ << "salon: monkey seed " << *options_.monkey << ": " << options_.events
          << " events in " << games_ << " games, no fault; screens (first event):";
  for (const auto& [name, first] : screens_) errors_ << " " << name << "@" << first;
  errors_ << "\n";
  return 0;
}

}  // namespace

// The resident size is no measure: the sanitizer's quarantine and the allocator's caches
// grow it by a fifth without a leak.
std::uint64_t heapLeftBehind() {
  engine::TextureCache& pictures = engine::sharedTextureCache();
  pictures.finishDecoding();
  pictures.dropUnused();
#ifdef SALON_MONKEY_ASAN
  const std::uint64_t heap = __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  const std::uint64_t heap = info.uordblks + info.hblkhd;
#endif
  return heap > pictures.bytes() ? heap - pictures.bytes() : 0;
}

void catchCrashes() {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
#ifdef SALON_MONKEY_ASAN
  __sanitizer_set_death_callback(writeCrashLine);
#endif
}

int runMonkey(const Options& options, std::ostream& errors) {
  return Monkey(options, errors).run();
}

}  // namespace salon::host
