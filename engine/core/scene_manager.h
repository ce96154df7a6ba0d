#pragma once
// The scene manager: which scene runs, the stack of pushed scenes, the fade
// between two scenes, and the window/frame geometry.
//
// Exactly one scene runs at a time; a change takes effect at once (the scene
// that leaves stops running there and then and is destroyed at the end of the
// frame). During a fade the incoming scene already runs while the outgoing one
// is drawn, frozen, through black; input is blocked until the fade is over.
//
// The window is always 1024 x 768. The host's frame (device pixels, origin
// top-left) is stretched onto it independently in width and height.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Graveyard;
class Scene;

class SceneManager {
 public:
  /// The size of the window in design units, on every device.
  static constexpr Size kWindowSize{1024, 768};

  /// What a fade shows now: `shown` through black of opacity `blackness` (0 to 1).
  struct FadeView {
    const Scene* outgoing;
    const Scene* incoming;
    float progress;      ///< 0 at the start, 1 at the end
    const Scene* shown;  ///< outgoing for the first half, incoming for the second
    float blackness;     ///< rises to 1 at the midpoint, then falls to 0
  };

  explicit SceneManager(Graveyard& graveyard);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  /// Runs the first scene (replaces the running one if there is one).
  void runWithScene(std::unique_ptr<Scene> scene);
  /// Replaces the running scene at once.
  void replaceScene(std::unique_ptr<Scene> scene);
  /// Replaces the running scene and every scene pushed under it: `scene` is then the only one.
  void replaceAllScenes(std::unique_ptr<Scene> scene);
  /// Replaces the running scene through black over `seconds`; input is blocked meanwhile.
  void replaceSceneWithFade(float seconds, std::unique_ptr<Scene> scene);
  /// Puts `scene` over the running one, which stops running until it is on top again.
  void pushScene(std::unique_ptr<Scene> scene);
  /// Removes the top scene; the one under it runs again. Popping the last scene ends.
  void popScene();
  /// Stops actions and scheduled calls everywhere; drawing and input go on.
  void pause() { paused_ = true; }
  /// Undoes pause().
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  /// Stops every scene and ends the game; the host closes when it sees hasEnded().
  void end();
  bool hasEnded() const { return ended_; }

  /// The scene that runs now (during a fade, the incoming one), or null.
  Scene* runningScene() const;
  /// Number of scenes on the stack.
  std::size_t depth() const { return stack_.size(); }
  /// The current fade, if one is under way.
  std::optional<FadeView> fade() const;
  /// True while input must not reach the game (during a fade).
  bool isInputBlocked() const { return outgoing_ != nullptr; }
  /// Moves a fade forward; called once per frame by the main loop.
  void advance(double dt);

  /// The window size (always kWindowSize).
  Size windowSize() const { return kWindowSize; }
  /// Sets the size of the host's frame in device pixels (ignored unless positive).
  void setFrameSize(Size pixels);
  Size frameSize() const { return frame_; }
  /// Device pixels per window unit in x and y.
  Vec2 viewScale() const;
  /// A frame pixel position (origin top-left, y down) in window coordinates (origin bottom-left).
  Vec2 frameToWindow(Vec2 framePixel) const;
  /// A window position as frame pixels (origin top-left).
  Vec2 windowToFrame(Vec2 windowPoint) const;

 private:
  void leave(std::unique_ptr<Scene> scene);
  void enterTop();
  void finishFade();

  Graveyard& graveyard_;
  std::vector<std::unique_ptr<Scene>> stack_;
  std::unique_ptr<Scene> outgoing_;
  double fadeSeconds_ = 0;
  double fadeElapsed_ = 0;
  Size frame_ = kWindowSize;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace engine
