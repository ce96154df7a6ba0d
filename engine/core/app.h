#pragma once
// The game's side of the life cycle: the host reports these through Engine.

namespace engine {

class App {
 public:
  virtual ~App() = default;
  /// The host's view is ready: set up and run the first scene. Returns false on failure.
  virtual bool onLaunched() = 0;
  /// The app went to the background; the frame loop has stopped.
  virtual void onEnterBackground() = 0;
  /// The app came back; the frame loop runs again.
  virtual void onEnterForeground() = 0;
  /// A frame begins, before its input: where work queued from other threads joins the
  /// main thread.
  virtual void onFrameStart() {}
};

}  // namespace engine
