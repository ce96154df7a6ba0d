/*
 * Holds the single current engine and runs its frames. Host events are only queued when they
 * arrive; step() delivers them on the next frame, then moves time on, draws, and frees removed
 * nodes. Creation and destruction go through current() and reset(), which invalidates references
 * to the previous engine.
 */
#include "engine/core/engine.h"

#include "engine/core/app.h"
#include "engine/core/display.h"
#include "engine/core/layer.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

std::unique_ptr<Engine>& owner() {
  static std::unique_ptr<Engine> engine;
  return engine;
}

}  // namespace

Engine::Engine() { g_current = this; }

Engine::~Engine() {
  // Nodes unregister from the managers as they die, so they go while the managers live.
  scenes_.end();
  graveyard_.clear();
  // Cleared only after the nodes are gone, so code run by their destructors still finds this
  // engine through current().
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (g_current == nullptr) owner().reset(new Engine());
  return *g_current;
}

Engine& Engine::reset() {
  // The old engine must die before the new one is built, because the constructor takes over
  // g_current.
  owner().reset();
  owner().reset(new Engine());
  return *g_current;
}

bool Engine::launch(App& app) {
  app_ = &app;
  return app.onLaunched();
}

void Engine::enterBackground() {
  if (background_) return;
  background_ = true;
  if (app_ != nullptr) app_->onEnterBackground();
}

void Engine::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (app_ != nullptr) app_->onEnterForeground();
}

void Engine::queueTouch(TouchPhase phase, int finger, Vec2 framePixel) {
  queue_.push_back({false, phase, finger, framePixel});
}

void Engine::queueKeyRelease(int keyCode) { queue_.push_back({true, TouchPhase::Up, keyCode, {}}); }

void Engine::deliver(const QueuedInput& event) {
  Node* root = scenes_.runningScene();
  const bool blocked = scenes_.isInputBlocked();
  if (event.isKey) {
    if (!blocked) input_.keyReleased(root, event.id);
    return;
  }
  const bool down = event.phase == TouchPhase::Down;
  // While finger 0 is down, a press of finger 1 is ignored, and so are its moves and its release.
  if (down ? finger_ != -1 : event.id != finger_) return;  // single touch
  const Vec2 p = scenes_.frameToWindow(event.framePixel);
  switch (event.phase) {
    case TouchPhase::Down:
      finger_ = event.id;
      if (!blocked) input_.touchBegan(root, p);
      break;
    case TouchPhase::Move:
      if (!blocked) input_.touchMoved(p);
      break;
    case TouchPhase::Up:
      // The finger is released even while input is blocked; otherwise later presses would be
      // refused.
      finger_ = -1;
      if (!blocked) input_.touchEnded(p);
      break;
    case TouchPhase::Cancel:
      finger_ = -1;
      if (!blocked) input_.touchCancelled(p);
      break;
  }
}

void Engine::step() {
  if (background_ || scenes_.hasEnded()) return;
  if (app_ != nullptr) app_->onFrameStart();
  std::vector<QueuedInput> events;
  // Swapping lets handlers queue input while the loop runs; that input waits for the next frame.
  events.swap(queue_);
  for (const QueuedInput& e : events) deliver(e);
  input_.advanceHold(kFrameSeconds);
  if (!scenes_.isPaused()) {
    scheduler_.update(kFrameSeconds);
    actions_.update(kFrameSeconds);
  }
  scenes_.advance(kFrameSeconds);
  if (services_.display != nullptr && !scenes_.hasEnded()) services_.display->drawFrame(scenes_);
  // Removed nodes last until here, so a callback may remove a node that is still in use this
  // frame.
  graveyard_.clear();
  ++frames_;
}

}  // namespace engine
