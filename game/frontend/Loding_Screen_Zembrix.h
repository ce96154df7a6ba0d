#pragma once
// The splash: the game's title over a bar that fills while the host's ad SDK
// warms up, slowly until an interstitial is ready and fast after, then the
// app-open advert and the title screen.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class Label;
class ProgressBar;
class Scene;
class Sprite;
}  // namespace engine

class Loding_Screen_Zembrix : public engine::Layer {
 public:
  /// A scene holding a new splash.
  static std::unique_ptr<engine::Scene> createScene();
  Loding_Screen_Zembrix();

  /// One per cent of progress; at 100 the splash hands over to the title.
  void progress_done(float dt);
  /// The once-a-second look for a ready interstitial.
  void AdLoad(float dt);

 private:
  void startLoading();
  void settleRatingFlag();

  engine::Size windowSize_;
  engine::Vec2 scale_;
  bool interstitialReady_ = false;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* barBack_ = nullptr;
  engine::ProgressBar* progressBar_ = nullptr;
  engine::Label* percentage_ = nullptr;
  int count_ = 0;
  engine::Sprite* loadingPicture_ = nullptr;
};
