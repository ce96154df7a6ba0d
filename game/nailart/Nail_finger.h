#pragma once
// The painting scene the studio pushes over itself: one finger, large, with
// its nail in the middle, five tools on the left (wide and narrow polish
// brush, full and half patterns, stickers), the chosen tool's items beside
// them, and two apply buttons on the right (this finger, all fingers).
//
// Polish is not painted stroke by stroke: the chosen polish lies over the
// whole nail under a canvas that holds the nail's current look, and rubbing
// erases the canvas, so the polish shows through wherever the finger went.
// Choosing a colour saves the look and puts it back on the canvas, so colours
// layer. Closing saves the nail, cut out by the nail shape, as a picture file
// in the writable directory; the studio shows it on the hand.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/blend.h"
#include "engine/ui/button.h"
#include "game/kit/ScreenHandle.h"
#include "game/nailart/nailart_layout.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/WatchPopupHost.h"

namespace engine {
class Canvas;
class ClippingNode;
class Layer;
class Node;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

class Hand_Indication;
class NA_Setting_Panal;

class Nail_finger : public ScreenLayer, public WatchPopupHost {
 public:
  static constexpr int kTools = 5;
  static constexpr int kColours = 48;
  /// Side-panel buttons, 1 to 48.
  static constexpr int kSideItems = kColours;
  /// The sticker slides only up and down, between these heights of its holder.
  static constexpr float kStickerLowest = nailart_layout::kStickerLowest;
  static constexpr float kStickerHighest = nailart_layout::kStickerHighest;
  /// Where a newly chosen sticker sits on its holder.
  static constexpr engine::Vec2 kStickerStart = nailart_layout::kStickerStart;
  /// The layer's tag.
  static constexpr int kTag = 11112;
  /// The tag of the layer's closing action (a short delay, then the pop).
  static constexpr int kClosingTag = 5300;

  /// A scene holding a new painting scene for Selected_Finger.
  static std::unique_ptr<engine::Scene> createScene();
  /// Only the colours (black) and the points (0, 0); build() does the rest.
  Nail_finger();
  ~Nail_finger() override;
  /// Builds the whole scene for Selected_Finger; input stays off for its first 1.2 s.
  void build();

  /// The side panel, hidden to the left, with 48 empty item buttons, bottles and locks.
  void Side_Panel_Create();
  /// The tool panel with its five buttons; it slides in after 0.5 s.
  void Main_Panel_Create();
  /// Tool buttons' handler (a completed tap only).
  void Main_Panel_Event(engine::Button* sender, engine::TouchEventType event);
  /// Item buttons' handler (a completed tap only).
  void Side_Panel_Event(engine::Button* sender, engine::TouchEventType event);
  /// Slides the side panel in, filled with the current tool's items.
  void Side_Panel_Entry();
  /// Slides the side panel out; it comes back 0.62 s later with the current tool.
  void Side_Panel_Exit();
  /// Lays out `count` items of the current tool from `top` down, `gap` apart, in a container
  /// `count + extra` items high, with the lock rule applied.
  void Set_ContentSize_For_All_Tool(float top, float gap, float extra, int count);
  /// The 48 polish colours: each colour twice, glitter (odd) then simple (even).
  void Color_Store_Action();
  /// Keeps the layer's width scale and the banner squeeze; every frame.
  void View_Scale();
  /// After `delay`, `times` presses (-1: for ever): down by 0.1 from the node's scales
  /// now and back, `duration` each way.
  void Scale_Action(float delay, int times, engine::Node* node, float duration);
  /// Plays the button sound.
  void Tap_Sound();

  // ---- The painting ----

  /// Puts the saved look back on the canvas and the current colour under it.
  void Visit_Sprite();
  /// One brush stroke from `from` back towards `to` (layer coordinates), one stamp per unit.
  void Smooth_Move(engine::Vec2 from, engine::Vec2 to);
  /// Saves the nail as a picture file (a failure is logged; the scene goes on).
  void Nail_Picture();
  /// A new sprite: `texture` cut out by `mask`'s transparency, placed where `mask` was.
  std::unique_ptr<engine::Sprite> maskedSpriteWithSprite(engine::Sprite& texture,
                                                         engine::Sprite& mask, float dx, float dy);
  /// Saves, then refreshes the canvas with input off for a moment.
  void Photo_Apply();
  /// Saves and closes the scene.
  void View_PopScene();
  /// Where the stamps of a stroke from `from` back towards `to` fall: one per unit of
  /// distance, `from` first, `to` itself excluded; none for a stroke of 1 unit or less.
  static std::vector<engine::Vec2> strokeStamps(engine::Vec2 from, engine::Vec2 to);

  /// The unlock; a pattern or sticker tapped while locked then stops being the current one.
  void onUserEarnedReward() override;

  // ---- Members the game's design names ----

  std::array<engine::Sprite*, kSideItems + 1> Lock_Icon{};
  int Main_Category = 0;
  engine::Sprite* Bg_Sprite = nullptr;
  engine::Sprite* Nail_Sprite = nullptr;
  engine::Sprite* Saved_Nail = nullptr;
  engine::Sprite* Polish_Fill = nullptr;
  engine::Sprite* Full_Pattern = nullptr;
  engine::Sprite* Half_Pattern = nullptr;
  engine::Sprite* Sticker_Holder = nullptr;
  engine::Sprite* Sticker = nullptr;
  engine::Sprite* Nail_Outline = nullptr;
  engine::Sprite* Finger_Sprite = nullptr;
  engine::Sprite* Main_Panel_Bg = nullptr;
  engine::Sprite* Side_Panel_Bg = nullptr;
  engine::Sprite* Apply_Single_Btn = nullptr;
  engine::Sprite* Apply_All_Btn = nullptr;
  std::array<engine::Button*, kTools + 1> Main_Btn{};
  std::array<engine::Button*, kSideItems + 1> Side_Btn{};
  engine::ScrollView* Main_Scroll = nullptr;
  engine::ScrollView* Side_Scroll = nullptr;
  engine::Layer* Main_Panel_Layer = nullptr;
  engine::Layer* Side_Panel_Layer = nullptr;
  engine::ClippingNode* Nail_Clip = nullptr;
  engine::Canvas* Paint_Canvas = nullptr;
  std::array<engine::Color3, kColours + 2> Polish_Color{};
  engine::BlendFunc Brush_Blend;
  engine::Vec2 Nail_Center;
  int Paint_Mode = 0;
  int Tool_Category = 1;
  int Side_Item = 1;
  bool Can_Paint = true;
  std::array<int, kTools + 1> Tool_Item{};
  bool Sticker_Drag = false;
  int Rub_Sound_Id = 0;
  engine::Vec2 Touch_Pos;

  /// The hint layer and control panel (also published as NF_Hand and NF_Setting).
  Hand_Indication* hintLayer() const { return hand_.get(); }
  NA_Setting_Panal* controlPanel() const { return setting_.get(); }

 protected:
  std::string watchUnlockKey() const override;
  void hideLockMarkers() override;

 private:
  void buildNail();
  void buildTouches();
  void OnTouchBegan();
  void OnTouchMove();
  void OnTouchEnd();
  void applyToAll();
  void chooseColour(engine::Button& button);
  void chooseDecoration(engine::Button& button);
  void takeOffDecoration();
  void stopViewScale();
  void restoreViewScale();
  void stopSideButtons();
  bool isLocked(int item) const;
  bool isClosing() const;
  int currentColour() const;
  engine::Sprite* decorationSprite(int tool) const;

  // The window-sized canvases a save draws the screen and the cut in, made at the first
  // save and kept: a fresh 3 MB picture costs more in page faults than what is drawn in it.
  std::unique_ptr<engine::Canvas> shotCanvas_;
  std::unique_ptr<engine::Canvas> cutCanvas_;
  ScreenHandle<Hand_Indication> hand_;      // NF_Hand
  ScreenHandle<NA_Setting_Panal> setting_;  // NF_Setting
  engine::Vec2 previousTouch_;              // the touch's point at the event before, in our space
  // The brush stamp every stroke draws with; never part of the scene. Made with the scene, so
  // that no stroke decodes it (the nail's saves forget every cached picture).
  std::unique_ptr<engine::Sprite> brush_;
};
