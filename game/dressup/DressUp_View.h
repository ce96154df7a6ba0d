#pragma once
// The dress-up, the last activity: a blinking girl in the middle and a panel
// of seven category icons that slides in from the left. Each tap on an icon
// puts the next picture of that category on her, with a sparkle and praise;
// once every category has been changed the big celebration plays, once. There
// is no wrong move, and the player may go on dressing her afterwards.
//
// Every tap deafens the whole game for 0.3 s (the icon's pulse lasts as long),
// so a small child's double tap changes an item once, and the list cannot be
// dragged while an item is still being celebrated.

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/ui/button.h"
#include "game/kit/ScreenHandle.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class Layer;
class Node;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

class Hand_Indication;
class NA_Setting_Panal;

class DressUp_View : public ScreenLayer {
 public:
  /// Item categories, numbered 1 to 7 like the icons' tags.
  static constexpr int kCategories = 7;
  /// Pictures per category; picture 1 is only the starting outfit.
  static constexpr int kPictures = 10;
  /// The layer's tag, by which other code can find the running dress-up.
  static constexpr int kTag = 800;

  /// A scene holding a new dress-up.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole screen: adverts, hint layer, control panel, girl, panel; input off
  /// for the first second.
  DressUp_View();

  /// Builds the girl, her blinking eyes and the seven items on picture 1 (item 5 hidden);
  /// called once, while the screen is built.
  void Character_Create();
  /// Builds the side panel with the scrollable icon list and starts its slide in; called
  /// once, while the screen is built.
  void Main_Panel_Create();
  /// The icons' handler: a tap that ends on an icon changes that category.
  void Main_Panel_Event(engine::Button* sender, engine::TouchEventType event);
  /// After `delay`, `repeat` times: `node` shrinks by 0.1 from the scales it has now in
  /// `duration` seconds and grows back in as long.
  void Scale_Action(float delay, int repeat, engine::Node* node, float duration);
  /// Plays the completion celebration the first time every category has been changed.
  void View_Complete();

  // ---- What tests may look at ----

  engine::Layer* sidePanel() const { return sidePanel_; }
  engine::Layer* characterLayer() const { return characterLayer_; }
  engine::Sprite* girl() const { return girl_; }
  engine::Sprite* closedEyes() const { return closedEyes_; }
  /// The item sprite of category `n` (1 to 7).
  engine::Sprite* item(int n) const { return items_.at(n); }
  /// The icon of category `n` (1 to 7).
  engine::Button* icon(int n) const { return icons_.at(n); }
  engine::ScrollView* iconList() const { return iconList_; }
  /// The picture number category `n` shows now.
  int choice(int n) const { return choice_.at(n); }
  bool changed(int n) const { return changed_.at(n); }
  bool celebrated() const { return celebrated_; }
  Hand_Indication* hintLayer() const { return hand_.get(); }
  NA_Setting_Panal* controlPanel() const { return setting_.get(); }
  /// Where the last touch on the layer was, in its space.
  engine::Vec2 touchPoint() const { return touchPoint_; }

 private:
  void Celebrate(int n);

  engine::Layer* sidePanel_ = nullptr;
  engine::Layer* characterLayer_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* girl_ = nullptr;
  engine::Sprite* closedEyes_ = nullptr;
  std::array<engine::Sprite*, kCategories + 1> items_{};  // by category; 0 stays empty
  engine::Sprite* panelPicture_ = nullptr;
  std::array<engine::Button*, kCategories + 1> icons_{};
  engine::ScrollView* iconList_ = nullptr;
  std::array<int, kCategories + 1> choice_{};
  std::array<bool, kCategories + 1> changed_{};
  bool celebrated_ = false;
  engine::Vec2 touchPoint_;
  // Our children, published as DV_Hand and DV_Setting while we live.
  ScreenHandle<Hand_Indication> hand_;
  ScreenHandle<NA_Setting_Panal> setting_;
};
