/*
 * Runs the real game library inside a test by lending it services that the harness owns, and turns
 * waits and touches into whole engine frames. The directory, store and log sink are prepared
 * first, then lendServices builds an engine that points at these members, and only then can the
 * game launch. Touches and the back key are queued and followed by one frame, so their effect can
 * be seen when the call returns. Node searches walk the running scene afresh and return bare
 * pointers, good only while the scene keeps those nodes. On-demand drawing and drawEveryFrame
 * share one renderer.
 */
#include "tests/game/harness/game_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/display.h"
#include "engine/core/scene_manager.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_menu.h"
#include "game/library/salon_library.h"
#include "game/shell/Globals.h"
#include "game/shell/quorvix_natives.h"

#ifndef SALON_ASSET_DIR
#error "SALON_ASSET_DIR must name the generated asset folder"
#endif

namespace game_test {
namespace {

std::string makeTemporaryDirectory() {
  // A TMPDIR that is set but empty counts as unset. Otherwise the path would begin at the root
  // directory.
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/salon_game_test_XXXXXX";
  // mkdtemp overwrites the six X's in the string's own buffer, so the pattern itself becomes the
  // path to return.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  return pattern;
}

// A node goes in before its children, and children in their stored order. The searches that return
// the first match depend on this order.
void collect(engine::Node& node, std::vector<engine::Node*>& out) {
  out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

// Draws each frame the engine steps twice: as the game draws it, again only where it
// changed since the last, and whole from nothing; during a fade both are whole.
class ComparingDisplay : public engine::Display {
 public:
  void drawFrame(const engine::SceneManager& scenes) override {
    // The count from before the draw tells whether the game painted at all. If it did not,
    // lastRedrawn() still describes an older frame and must not be counted as a partial one.
    const std::uint64_t drawn = game_.framesDrawn();
    game_.drawFrame(scenes);
    const engine::Scene* shown = scenes.runningScene();
    if (scenes.fade() || shown == nullptr) return;
    whole_.drawTree(*shown);
    ++check_.compared;
    const auto& redrawn = game_.lastRedrawn();
    const engine::PixelRect whole{0, 0, game_.frame().width(), game_.frame().height()};
    // One rectangle equal to the whole frame is a full redraw; anything else painted counts as
    // partial.
    if (game_.framesDrawn() > drawn && !(redrawn.size() == 1 && redrawn[0] == whole)) ++check_.drawnInPart;
    if (GameHarness::samePixels(game_.frame(), whole_.frame())) return;
    // The count is raised after the test, so only the first difference stores its frame number.
    if (check_.differing++ == 0) check_.firstDiffering = engine::Engine::current().frameCount();
  }
  const FrameCheck& check() const { return check_; }

 private:
  engine::FrameRenderer game_;
  engine::FrameRenderer whole_;
  FrameCheck check_;
};

bool GameHarness::samePixels(engine::BitmapView a, engine::BitmapView b) {
  // The sizes must agree first, because the loop reads a's width and height from b as well.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
  }
  return true;
}

GameHarness::GameHarness(HarnessOptions options)
    : options_(options),
      dir_(makeTemporaryDirectory()),
      random_(options.seed),
      randomBits_(options.seed) {
  files_.setWritableDirectory(dir_);
  files_.setAssetSearchPath({SALON_ASSET_DIR});
  store_ = std::make_unique<engine::KeyValueStore>(dir_);
  // The sink holds a pointer to this harness, so the destructor has to replace it before log_ is
  // gone.
  engine::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
  // Stopping the library first keeps one that is still running from an earlier test out of the new
  // engine.
  salonStopLibrary();
  lendServices();
  if (options_.launch) launch();
}

// The library and the engine go first, while the services they were lent still exist as members.
// The log sink goes after them, so lines logged during the shutdown still have a place to land.
GameHarness::~GameHarness() {
  salonStopLibrary();
  engine::Engine::reset();
  resetGameGlobals();
  engine::setLogSink({});
  // With an error code remove_all reports failure instead of throwing, and an exception leaving a
  // destructor would end the whole test run.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void GameHarness::lendServices() {
  const engine::ServiceSlots services{.audio = &audio_, .store = store_.get(),
                                      .files = &files_, .random = &random_,
                                      .randomBits = &randomBits_, .host = &host_};
  engine::Engine& e = salonFreshEngine(services, options_.frame, options_.seed);
  // The new engine's frame count becomes the zero point of seconds(), so a relaunch starts that
  // clock again.
  startFrame_ = e.frameCount();
  // If both options are set, comparing wins and renderer_ is not attached. The displays are made
  // once and kept over a relaunch, so the comparison counts carry on.
  if (options_.compareEveryFrame) {
    if (comparing_ == nullptr) comparing_ = std::make_unique<ComparingDisplay>();
    e.services().display = comparing_.get();
  } else if (options_.drawEveryFrame) {
    if (renderer_ == nullptr) renderer_ = std::make_unique<engine::FrameRenderer>();
    e.services().display = renderer_.get();
  }
}

bool GameHarness::launch() { return salonLaunch(engine()); }

bool GameHarness::relaunch() {
  salonStopLibrary();
  engine::Engine::reset();  // the old scenes go before the services they were lent
  store_ = std::make_unique<engine::KeyValueStore>(dir_);
  // Replacing the whole object drops all audio state, as a new process would, whereas
  // clearRecords() empties only the list of calls. The object keeps its address for lendServices
  // to lend again.
  audio_ = engine::RecordingAudio();
  host_.clearCalls();
  log_.clear();
  lendServices();
  return launch();
}

void GameHarness::background() { engine().enterBackground(); }
void GameHarness::foreground() { engine().enterForeground(); }

void GameHarness::deliverReward(Reward reward) {
  switch (reward) {
    case Reward::Loaded:
      // The exported callbacks are called straight from C++ with null for the Java environment and
      // object, since the test has no Java machine.
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(nullptr, nullptr);
      break;
    case Reward::FailedToLoad:
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad(nullptr, nullptr);
      break;
    case Reward::Earned:
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(nullptr, nullptr);
      break;
  }
  advanceFrames(1);
}

void GameHarness::advanceSeconds(double seconds) {
  engine::VirtualClock(engine()).advanceSeconds(seconds);
}

void GameHarness::advanceFrames(std::uint64_t frames) {
  engine::VirtualClock(engine()).advanceFrames(frames);
}

bool GameHarness::advanceUntil(const std::function<bool()>& done, double limitSeconds) {
  const double start = seconds();
  // The condition is tested before the limit and before any step. One that already holds costs no
  // frame, and one that comes true on the last step still counts.
  while (!done()) {
    if (seconds() - start > limitSeconds) return false;
    advanceFrames(1);
  }
  return true;
}

double GameHarness::seconds() const {
  return static_cast<double>(engine().frameCount() - startFrame_) * engine::kFrameSeconds;
}

engine::Vec2 GameHarness::toFrame(engine::Vec2 design) const {
  return engine().scenes().windowToFrame(design);
}

// Every touch uses pointer 0, so the harness has a single finger, and the one frame stepped here
// is what delivers the event.
void GameHarness::queue(engine::TouchPhase phase, engine::Vec2 design) {
  engine().queueTouch(phase, 0, toFrame(design));
  advanceFrames(1);
}

void GameHarness::touchDown(engine::Vec2 design) { queue(engine::TouchPhase::Down, design); }
void GameHarness::touchMove(engine::Vec2 design) { queue(engine::TouchPhase::Move, design); }
void GameHarness::touchUp(engine::Vec2 design) { queue(engine::TouchPhase::Up, design); }
void GameHarness::touchCancel(engine::Vec2 design) { queue(engine::TouchPhase::Cancel, design); }

void GameHarness::tap(engine::Vec2 design) {
  touchDown(design);
  touchUp(design);
}

void GameHarness::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  touchDown(from);
  // 0.5 s gives 30 moves, with t running from 1/30 to 1, so the last move lands on `to`. A time
  // that rounds to 0 moves skips the loop, and its division, and leaves only down and up.
  const auto moves = static_cast<int>(std::lround(seconds / engine::kFrameSeconds));
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    touchMove(from + (to - from) * t);
  }
  touchUp(to);
}

bool GameHarness::rubOver(engine::Rect box, const std::function<bool()>& done, double limitSeconds,
                          engine::Vec2 offset) {
  // Two sines of unrelated periods trace a figure that crosses every part of the box
  // within a few seconds, at a pace a child's finger keeps.
  const engine::Vec2 centre = box.center() - offset;
  // The default 30 s makes 1800 moves. For a box 100 wide x swings by 50 to each side of the
  // centre, and the first move, at t = 0, is the centre itself.
  const auto frames = static_cast<long>(std::lround(limitSeconds / engine::kFrameSeconds));
  for (long f = 0; f < frames; ++f) {
    if (done()) return true;
    const double t = static_cast<double>(f) * engine::kFrameSeconds;
    const auto x = static_cast<float>(std::sin(t * 5.3) * box.size.width / 2);
    const auto y = static_cast<float>(std::sin(t * 3.1) * box.size.height / 2);
    touchMove(centre + engine::Vec2{x, y});
  }
  // The loop tests before each move, so the last move needs this extra test.
  return done();
}

void GameHarness::back() {
  engine().queueKeyRelease(4);
  advanceFrames(1);
}

engine::Scene* GameHarness::scene() const { return engine().scenes().runningScene(); }

engine::Node* GameHarness::screen() const {
  engine::Scene* s = scene();
  // front() on an empty list is undefined, so a scene without children gives null just like no
  // scene.
  return s == nullptr || s->children().empty() ? nullptr : s->children().front().get();
}

std::vector<engine::Node*> GameHarness::allNodes() const {
  std::vector<engine::Node*> out;
  if (engine::Scene* s = scene()) collect(*s, out);
  return out;
}

// Hidden nodes are found too, since visibility is not looked at. Where a name occurs twice, a
// parent comes before its child.
engine::Node* GameHarness::findByName(std::string_view name) const {
  for (engine::Node* n : allNodes())
    if (n->name() == name) return n;
  return nullptr;
}

engine::Node* GameHarness::findByTag(int tag) const {
  for (engine::Node* n : allNodes())
    if (n->tag() == tag) return n;
  return nullptr;
}

// Nodes without a picture report an empty name, so an empty `file` finds the first of those.
engine::Node* GameHarness::findByPicture(std::string_view file) const {
  for (engine::Node* n : allNodes())
    if (pictureOf(*n) == file) return n;
  return nullptr;
}

std::vector<engine::Node*> GameHarness::findAllByPicture(std::string_view file) const {
  std::vector<engine::Node*> out;
  for (engine::Node* n : allNodes())
    if (pictureOf(*n) == file) out.push_back(n);
  return out;
}

std::string GameHarness::pictureOf(const engine::Node& node) {
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->pictureFile();
  if (const auto* button = dynamic_cast<const engine::Button*>(&node)) return button->normalFile();
  if (const auto* item = dynamic_cast<const engine::PictureMenuItem*>(&node))
    return item->normalFile();
  return {};
}

engine::Rect GameHarness::worldBox(const engine::Node& node) {
  // The box spans the node's own content size, from its local origin, and leaves out children that
  // reach beyond it.
  return node.nodeToWorld().applyToRect({{0, 0}, node.contentSize()});
}

engine::BitmapView GameHarness::drawFrame() {
  if (renderer_ == nullptr) renderer_ = std::make_unique<engine::FrameRenderer>();
  renderer_->drawFrame(engine().scenes());
  return renderer_->frame();
}

const FrameCheck& GameHarness::frameCheck() const {
  // The static empty record gives the returned reference something lasting to point at when no
  // comparison runs.
  static const FrameCheck none;
  return comparing_ ? comparing_->check() : none;
}

std::uint64_t GameHarness::framesDrawn() const { return renderer_ ? renderer_->framesDrawn() : 0; }

std::vector<engine::PixelRect> GameHarness::lastRedrawn() const {
  return renderer_ ? renderer_->lastRedrawn() : std::vector<engine::PixelRect>{};
}

bool GameHarness::screenshot(const std::string& path) {
  // Besides drawing, this call creates the renderer if there is none yet, so the next line can use
  // it.
  drawFrame();
  return renderer_->saveScreenshot(path);
}

std::vector<std::string> GameHarness::effectsPlayed() const {
  std::vector<std::string> out;
  for (const engine::AudioCall& call : audio_.calls())
    if (call.op == "playEffect") out.push_back(call.file);
  return out;
}

void GameHarness::clearRecords() {
  host_.clearCalls();
  audio_.clearCalls();
  log_.clear();
}

}  // namespace game_test
