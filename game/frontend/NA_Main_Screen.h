#pragma once
// The animated title: the name pops in, the salon slides in from the edges, a
// pulsing play button leads to the activity select screen and a hopping
// button opens the host's more-games page. The back key ends the game.

#include <memory>

#include "engine/core/geometry.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class ParticleNode;
class Scene;
class Sprite;
}  // namespace engine

class NA_Main_Screen : public ScreenLayer {
 public:
  /// A scene holding a new title screen.
  static std::unique_ptr<engine::Scene> createScene();
  NA_Main_Screen();

  /// The squash-and-stretch pop-in of the three title pictures.
  void Title_Effect();
  /// Slides the chair, the girl and the two tables in from outside the screen.
  void Tables_Come();
  /// The more-games button's entry sound.
  void Entry_Sound();
  /// Fades over to the activity select screen.
  void ReplaceScene();

 private:
  void buildTitle();
  void buildFurniture();
  void buildPlayButton();
  void buildIconFrame();
  void buildMoreGames();
  void onTouchBegan();
  void startPlay();

  engine::Sprite* iconFrame_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Vec2 touchPoint_;
  engine::Sprite* playBase_ = nullptr;
  engine::Sprite* playSign_ = nullptr;
  engine::Sprite* moreGames_ = nullptr;
  engine::Sprite* titleBack_ = nullptr;
  engine::Sprite* titleLine1_ = nullptr;
  engine::Sprite* titleLine2_ = nullptr;
  engine::Sprite* chair_ = nullptr;
  engine::Sprite* girl_ = nullptr;
  engine::Sprite* frontTable_ = nullptr;
  engine::Sprite* upperTable_ = nullptr;
  engine::ParticleNode* burst_ = nullptr;
};
