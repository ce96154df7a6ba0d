#pragma once
// The short loading screen between two activities: it asks for an
// interstitial, fills a bar in five seconds (asking for the rating prompt on
// the way when that is allowed) and then opens the activity isSelectedLevel.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class Label;
class ProgressBar;
class Scene;
class Sprite;
}  // namespace engine

class Loading_AD : public engine::Layer {
 public:
  /// A scene holding a new loading screen.
  static std::unique_ptr<engine::Scene> createScene();
  /// A new loading screen, built.
  static std::unique_ptr<Loading_AD> create();
  Loading_AD();

  /// Shows the loading label and starts the ticks.
  void progressbar_fill_start(float dt);
  /// One tick of the fill; the tick that finds it full opens the activity.
  void progress_done(float dt);

 private:
  engine::Label* addLabel(const char* text, float size, engine::Vec2 position);
  void buildIconFrame();
  void openActivity();

  engine::Vec2 scale_;
  bool rated_ = false;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* barBack_ = nullptr;
  engine::ProgressBar* progressBar_ = nullptr;
  engine::Size windowSize_;
  engine::Sprite* iconFrame_ = nullptr;
  engine::Label* percentage_ = nullptr;
  engine::Label* loading_ = nullptr;
  engine::Vec2 touchPoint_;
};
