/*
 * Keeps a stack of scenes of which the top one runs, and swaps scenes at once or through black.
 * Any fade under way is finished before a new scene goes on; the old scene is stopped and, unless
 * merely covered or fading out, buried in the graveyard, and the new top is entered. A non-null
 * outgoing_ is itself the sign that a fade is on. The rest maps host frame pixels to the window
 * and back.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/graveyard.h"
#include "engine/core/layer.h"
#include "engine/core/scene_revision.h"
#include "engine/core/timing.h"

namespace engine {

SceneManager::SceneManager(Graveyard& graveyard) : graveyard_(graveyard) {}

// May still bury the scene being faded out, so the graveyard must outlive this manager.
SceneManager::~SceneManager() {
  if (outgoing_) leave(std::move(outgoing_));
  while (!stack_.empty()) {
    auto top = std::move(stack_.back());
    stack_.pop_back();
    if (top->isRunning()) top->onExit();
  }
}

void SceneManager::leave(std::unique_ptr<Scene> scene) {
  markSceneChanged();
  // A scene covered by a push or fading out has had its onExit already.
  if (scene->isRunning()) scene->onExit();
  graveyard_.bury(std::move(scene));
}

void SceneManager::enterTop() {
  markSceneChanged();
  if (!stack_.empty() && !stack_.back()->isRunning()) stack_.back()->onEnter();
}

void SceneManager::finishFade() {
  if (outgoing_) leave(std::move(outgoing_));
}

void SceneManager::runWithScene(std::unique_ptr<Scene> scene) { replaceScene(std::move(scene)); }

void SceneManager::replaceScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (ended_) {
    graveyard_.bury(std::move(scene));
    return;
  }
  finishFade();
  if (!stack_.empty()) {
    auto old = std::move(stack_.back());
    stack_.pop_back();
    leave(std::move(old));
  }
  stack_.push_back(std::move(scene));
  enterTop();
}

void SceneManager::replaceAllScenes(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // Leaves the bottom scene for replaceScene: with A, B, C stacked, C and B go here without B
  // being entered again, then A is replaced.
  while (stack_.size() > 1 && !ended_) {
    auto top = std::move(stack_.back());
    stack_.pop_back();
    leave(std::move(top));
  }
  replaceScene(std::move(scene));
}

void SceneManager::replaceSceneWithFade(float seconds, std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // Turning away 0 seconds also keeps the division in fade() defined.
  if (ended_ || stack_.empty() || seconds <= 0) {
    replaceScene(std::move(scene));
    return;
  }
  finishFade();
  outgoing_ = std::move(stack_.back());
  stack_.pop_back();
  outgoing_->onExit();  // frozen: still drawn, no longer running
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0;
  stack_.push_back(std::move(scene));
  enterTop();
}

void SceneManager::pushScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (ended_ || stack_.empty()) {
    replaceScene(std::move(scene));
    return;
  }
  finishFade();
  // Stopped but kept on the stack; popScene enters it again, so a scene's onEnter can run more
  // than once.
  stack_.back()->onExit();
  stack_.push_back(std::move(scene));
  enterTop();
}

void SceneManager::popScene() {
  if (ended_ || stack_.empty()) return;
  if (stack_.size() == 1) {
    end();
    return;
  }
  finishFade();
  auto top = std::move(stack_.back());
  stack_.pop_back();
  leave(std::move(top));
  enterTop();
}

void SceneManager::end() {
  finishFade();
  while (!stack_.empty()) {
    auto top = std::move(stack_.back());
    stack_.pop_back();
    leave(std::move(top));
  }
  ended_ = true;
}

Scene* SceneManager::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

std::optional<SceneManager::FadeView> SceneManager::fade() const {
  if (!outgoing_) return std::nullopt;
  // A 2 s fade at 0.5 s has p 0.25: outgoing scene, blackness 0.5. At 1.5 s p is 0.75: incoming
  // scene, blackness 0.5.
  const auto p = static_cast<float>(std::clamp(fadeElapsed_ / fadeSeconds_, 0.0, 1.0));
  const bool firstHalf = p < 0.5f;
  const Scene* shown = firstHalf ? outgoing_.get() : runningScene();
  const float black = firstHalf ? p * 2 : (1 - p) * 2;
  return FadeView{outgoing_.get(), runningScene(), p, shown, black};
}

void SceneManager::advance(double dt) {
  if (!outgoing_) return;
  markSceneChanged();
  fadeElapsed_ += dt;
  if (reached(fadeElapsed_, fadeSeconds_)) finishFade();
}

void SceneManager::setFrameSize(Size pixels) {
  // Refusing zero keeps viewScale above zero, which frameToWindow divides by.
  if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

Vec2 SceneManager::viewScale() const {
  return {frame_.width / kWindowSize.width, frame_.height / kWindowSize.height};
}

// Turns y over: in a 2048 x 1536 frame the scale is 2, so pixel (200, 1436) is window point (100,
// 50).
Vec2 SceneManager::frameToWindow(Vec2 framePixel) const {
  const Vec2 s = viewScale();
  return {framePixel.x / s.x, (frame_.height - framePixel.y) / s.y};
}

Vec2 SceneManager::windowToFrame(Vec2 windowPoint) const {
  const Vec2 s = viewScale();
  return {windowPoint.x * s.x, frame_.height - windowPoint.y * s.y};
}

}  // namespace engine
