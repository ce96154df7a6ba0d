#pragma once
// The game on a test application: the real library started on a fresh engine
// with a virtual clock, recording audio, a recording host, a temporary
// writable directory, seeded random sources and particle effects, and the
// generated assets.
//
// Touches are given in design coordinates (origin bottom-left, 1024 x 768),
// turned into frame pixels of the chosen device frame and queued on the
// engine like a device's, so they take the same road through the scene
// manager's conversion and the input dispatcher. Nothing waits on the wall
// clock: time moves only when a test advances it.
//
// Engine::current() and the game-wide variables are process-wide, so one
// harness lives at a time; it resets both when it is made and when it ends.
//
//   GameHarness game;                                  // launched on a 1024 x 768 frame
//   game.host().setAnswer("isIconLoaded", "YES");      // what the host answers from now on
//   game.engine().scenes().replaceScene(NA_Main_Screen::createScene());
//   game.advanceSeconds(1.0);                          // screens ignore input for a second
//   game.tap({512, 150});                              // design point, bottom-left origin
//   EXPECT_EQ(game.hostMethods().back(), "showIconAd");
//   EXPECT_NE(game.findByPicture("NA_btn_yes.png"), nullptr);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/core/layer.h"
#include "engine/core/node.h"
#include "engine/render/bitmap.h"
#include "engine/services/files.h"
#include "engine/services/key_value_store.h"
#include "engine/services/random.h"
#include "engine/services/recording_audio.h"
#include "engine/services/recording_host.h"

namespace engine {
class FrameRenderer;
}

namespace game_test {

class ComparingDisplay;

struct HarnessOptions {
  /// The device frame in pixels (the window is always 1024 x 768, stretched onto it).
  engine::Size frame{1024, 768};
  /// Seed of both random sources and of the particle effects.
  std::uint64_t seed = 1;
  /// Start the library and report "launch finished" when the harness is made.
  bool launch = true;
  /// Draw every frame as the game does (again only where it changed) and also whole, and
  /// compare the two (frameCheck()).
  bool compareEveryFrame = false;
  /// Draw every frame stepped, as the game does (drawFrame() then draws only what the
  /// step since changed); for measuring the game's frames.
  bool drawEveryFrame = false;
};

/// Frames drawn as the game draws them and compared with the same frame drawn whole.
struct FrameCheck {
  std::uint64_t compared = 0;
  /// Of those, the ones the game drew again only in part.
  std::uint64_t drawnInPart = 0;
  std::uint64_t differing = 0;
  /// The engine frame of the first that differed (0 when none did).
  std::uint64_t firstDiffering = 0;
};

/// The three rewarded-video results the host can deliver.
enum class Reward { Loaded, FailedToLoad, Earned };

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // ---- Life cycle ----

  /// Starts the library (if it is not) and reports "launch finished"; returns the answer.
  bool launch();
  /// A new process on the same device: the library is unloaded, the engine and the
  /// game-wide variables start afresh, the store is reopened from the same directory, the
  /// recordings are cleared, and the game is launched again.
  bool relaunch();
  /// The host goes to the background / comes back.
  void background();
  void foreground();
  /// Delivers a rewarded-video result through the exported native callback and steps the
  /// frame at whose start the game hears it.
  void deliverReward(Reward reward);

  // ---- Time (virtual) ----

  /// Steps the whole number of frames nearest to `seconds`.
  void advanceSeconds(double seconds);
  /// Steps `frames` frames of 1/60 s.
  void advanceFrames(std::uint64_t frames);
  /// Steps frame by frame until `done` holds; false when `limitSeconds` pass first.
  bool advanceUntil(const std::function<bool()>& done, double limitSeconds);
  /// Game seconds stepped since the harness was made.
  double seconds() const;

  // ---- Input, in design coordinates; each call steps one frame to deliver it ----

  /// The frame pixel (origin top-left) a design point lands on.
  engine::Vec2 toFrame(engine::Vec2 design) const;
  void touchDown(engine::Vec2 design);
  void touchMove(engine::Vec2 design);
  void touchUp(engine::Vec2 design);
  void touchCancel(engine::Vec2 design);
  /// Down, then up one frame later.
  void tap(engine::Vec2 design);
  /// Down at `from`, one move per frame along the line for `seconds`, up at `to`.
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  /// With a finger down (a tool in hand), moves it one step a frame in a sweeping figure
  /// over `box` (design points), so that the point `offset` from the finger covers the box,
  /// until `done` holds or `limitSeconds` have passed; the finger stays down. True when
  /// `done` held.
  bool rubOver(engine::Rect box, const std::function<bool()>& done, double limitSeconds = 30,
               engine::Vec2 offset = {});
  /// Releases the back key.
  void back();

  // ---- The running scene ----

  /// The running scene, or null.
  engine::Scene* scene() const;
  /// The running scene's first layer (the screen itself), or null.
  engine::Node* screen() const;
  /// The first node, depth first from the running scene, with this name / tag / picture.
  engine::Node* findByName(std::string_view name) const;
  engine::Node* findByTag(int tag) const;
  engine::Node* findByPicture(std::string_view file) const;
  /// Every node of the running scene showing this picture, depth first.
  std::vector<engine::Node*> findAllByPicture(std::string_view file) const;
  /// The picture file a node shows as the game gave it (a sprite's file, a button's or a
  /// picture-menu item's normal picture); empty if none.
  static std::string pictureOf(const engine::Node& node);
  /// Every node of the running scene, depth first (the scene first).
  std::vector<engine::Node*> allNodes() const;
  /// The first node of type T, depth first, or null.
  template <class T>
  T* findFirst() const {
    for (engine::Node* n : allNodes())
      if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
  }
  /// Every node of type T, depth first.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (engine::Node* n : allNodes())
      if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
  }
  /// The node's bounding box in window (= design) coordinates.
  static engine::Rect worldBox(const engine::Node& node);
  /// True when both pictures have the same size and the same pixels.
  static bool samePixels(engine::BitmapView a, engine::BitmapView b);
  /// Draws the current frame and returns its pixels (rows top first), valid until the next draw.
  engine::BitmapView drawFrame();
  /// Frames drawFrame() has really drawn (a frame whose scene did not change is not).
  std::uint64_t framesDrawn() const;
  /// The frame's rectangles the last frame drawn painted again (none before the first).
  std::vector<engine::PixelRect> lastRedrawn() const;
  /// Draws the current frame and writes it as a PNG; false on failure.
  bool screenshot(const std::string& path);
  /// With compareEveryFrame: the frames compared so far.
  const FrameCheck& frameCheck() const;

  // ---- Services and records ----

  engine::Engine& engine() const { return engine::Engine::current(); }
  engine::RecordingAudio& audio() { return audio_; }
  const engine::RecordingAudio& audio() const { return audio_; }
  engine::RecordingHost& host() { return host_; }
  const engine::RecordingHost& host() const { return host_; }
  engine::KeyValueStore& store() { return *store_; }
  engine::Files& files() { return files_; }
  engine::RandomGenerator& random() { return random_; }
  engine::RandomBits& randomBits() { return randomBits_; }
  /// The temporary writable directory, ending in '/'; removed when the harness ends.
  const std::string& writableDir() const { return files_.writableDirectory(); }

  /// Debug log lines since the harness was made (or since clearRecords).
  const std::vector<std::string>& logLines() const { return log_; }
  /// Method names of the host calls, oldest first.
  std::vector<std::string> hostMethods() const { return host_.methodNames(); }
  /// Files of the effects started, oldest first.
  std::vector<std::string> effectsPlayed() const;
  /// Forgets recorded host calls, audio calls and log lines (state stays).
  void clearRecords();

 private:
  void lendServices();
  void queue(engine::TouchPhase phase, engine::Vec2 design);

  HarnessOptions options_;
  std::string dir_;
  engine::RecordingAudio audio_;
  engine::RecordingHost host_;
  engine::Files files_;
  engine::RandomGenerator random_;
  engine::RandomBits randomBits_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::FrameRenderer> renderer_;
  std::unique_ptr<ComparingDisplay> comparing_;
  std::vector<std::string> log_;
  std::uint64_t startFrame_ = 0;
};

}  // namespace game_test
