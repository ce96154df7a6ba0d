#pragma once
// What the main loop draws through: the renderer (or a test) implements it.

namespace engine {

class SceneManager;

class Display {
 public:
  virtual ~Display() = default;
  /// Draws one frame of what the scene manager shows (the running scene, or a fade).
  virtual void drawFrame(const SceneManager& scenes) = 0;
};

}  // namespace engine
