#pragma once
// The engine's one context and its main loop.
//
// The Engine owns the scene manager, the scheduler, the action runner, the
// input dispatcher and the graveyard of removed nodes, and holds non-owning
// slots for the services a host or a test provides. The game reaches it from
// anywhere through Engine::current(); tests start each case with
// Engine::reset() to get a fresh one.
//
// step() is one frame of exactly 1/60 s: tell the app a frame begins, deliver
// the queued input, move an input hold on (paused or not), run the scheduled
// calls, then the actions (both skipped while the scene manager is paused),
// move a fade on, draw through the display if one is set, and finally destroy
// the nodes removed during the frame. Nothing steps while the app is in the
// background or after the scene manager has ended.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/action_runner.h"
#include "engine/core/geometry.h"
#include "engine/core/graveyard.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"

namespace engine {

class App;
class AudioEngine;
class Display;
class Files;
class HostBridge;
class KeyValueStore;
class RandomBits;
class RandomGenerator;

/// What the host reports about a finger.
enum class TouchPhase { Down, Move, Up, Cancel };

/// Services the host or a test lends the engine; null until set, never owned.
struct ServiceSlots {
  AudioEngine* audio = nullptr;
  KeyValueStore* store = nullptr;
  Files* files = nullptr;
  RandomGenerator* random = nullptr;
  RandomBits* randomBits = nullptr;
  HostBridge* host = nullptr;
  Display* display = nullptr;
};

class Engine {
 public:
  /// The context in use; made on first use.
  static Engine& current();
  /// Destroys the context in use (scenes and all) and makes a fresh one.
  static Engine& reset();

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionRunner& actions() { return actions_; }
  InputDispatcher& input() { return input_; }
  Graveyard& graveyard() { return graveyard_; }
  /// The lent services; fill them before launch.
  ServiceSlots& services() { return services_; }

  /// Reports "launch finished" to the app (kept, not owned); returns what it answers.
  bool launch(App& app);
  /// The app went to the background: the loop stops stepping.
  void enterBackground();
  /// The app came back: the loop steps again.
  void enterForeground();
  bool isInBackground() const { return background_; }
  /// The app given to launch(), or null.
  App* app() const { return app_; }

  /// Queues a finger event at a frame pixel (origin top-left); delivered on the next step.
  /// Only one finger is followed: others are ignored until it is lifted.
  void queueTouch(TouchPhase phase, int finger, Vec2 framePixel);
  /// Queues a key release (the back key); delivered on the next step.
  void queueKeyRelease(int keyCode);

  /// Runs one frame of kFrameSeconds (does nothing in the background or after the end).
  void step();
  /// Frames stepped so far.
  std::uint64_t frameCount() const { return frames_; }
  /// Seconds of game time stepped so far.
  double seconds() const { return static_cast<double>(frames_) * kFrameSeconds; }

 private:
  Engine();
  struct QueuedInput {
    bool isKey;
    TouchPhase phase;
    int id;  // finger, or key code
    Vec2 framePixel;
  };
  void deliver(const QueuedInput& event);

  Graveyard graveyard_;
  ActionRunner actions_;
  Scheduler scheduler_;
  InputDispatcher input_;
  SceneManager scenes_{graveyard_};
  ServiceSlots services_;
  std::vector<QueuedInput> queue_;
  App* app_ = nullptr;
  std::uint64_t frames_ = 0;
  int finger_ = -1;  // the followed finger, -1 when none is down
  bool background_ = false;
};

}  // namespace engine
