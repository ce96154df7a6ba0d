#pragma once
// The nail art studio, activity 3: a client's hand on a backdrop. A main panel
// offers five categories: four open a side panel of items (backgrounds, skin
// tones, nail shapes, rings), the fifth sends the player to paint. Tapping a
// nail pushes the single-finger painting scene over the studio; when it pops,
// the studio shows the saved nail picture (on one finger or on all five) with
// the patterns and sticker the design globals record. A reset, after a
// confirmation, wipes every painted nail. Items from 3 on may be locked
// behind a rewarded video.
//
// Most state lives in the scene graph, as the rest of the game keeps it: a
// pulsing button is the current one and ignores taps, the reset shade's
// opacity says whether the reset popup is open, a panel that still moves
// refuses taps.

#include <array>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/ui/button.h"
#include "game/kit/ScreenHandle.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/WatchPopupHost.h"

namespace engine {
class ClippingNode;
class Layer;
class Node;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

class Hand_Indication;

class Nail_Art_View : public ScreenLayer, public WatchPopupHost {
 public:
  /// Fingers 1 to 5; the per-finger arrays are indexed by finger.
  static constexpr int kFingers = 5;
  /// Side-panel buttons, 1 to 10.
  static constexpr int kSideItems = 10;
  /// Main-panel categories, 1 to 5; 4 is painting and has no side panel.
  static constexpr int kCategories = 5;
  static constexpr int kPaintCategory = 4;
  static constexpr int kRingCategory = 5;
  /// The layer's tag, by which other code can find the running studio.
  static constexpr int kTag = 700;

  /// A scene holding a new studio.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole studio; every build starts from a plain hand and deletes the nail
  /// pictures of an earlier visit.
  Nail_Art_View();

  /// The side panel, hidden to the left, with ten empty item buttons and their locks.
  void Side_Panel_Create();
  /// The main panel with the five category buttons; it slides in after 0.5 s.
  void Main_Panel_Create();
  /// The reset confirmation, closed.
  void Popup_Create();

  /// Category buttons' handler (a completed tap only).
  void Main_Panel_Event(engine::Button* sender, engine::TouchEventType event);
  /// Item buttons' handler (a completed tap only).
  void Side_Panel_Click_Action(engine::Button* sender, engine::TouchEventType event);
  /// Slides the side panel in, filled with the current category's items.
  void Side_Panel_Entry();
  /// Slides the side panel out; it comes back 0.5 s later with the current category.
  void Side_Panel_Exit();
  /// Lays out `count` items of the current category from `top` down, `gap` apart, in a
  /// container `count + extra` items high, with the lock rule applied.
  void Set_ContentSize_For_All_Tool(float top, float gap, float extra, int count);

  /// Deletes every saved nail picture and clears every finger's patterns and sticker.
  void Reset_Nail();
  /// The design globals back to a plain hand, then Reset_Nail.
  void Reset_View();
  /// 1 opens the reset popup, anything else closes it.
  void Popup_Entry_Exit(int mode);
  /// Shows the nail picture the painting scene saved, and every finger's decorations.
  void PopScene_Action();

  /// Pushes the painting scene for the finger already chosen and waits for it to pop.
  void Tap_On_Finger();
  /// Plays the button sound.
  void Tap_Sound();
  /// After `delay`, `times` presses (-1: for ever): down to 0.9 and back to 1.0, `duration`
  /// each way.
  void Scale_Action(float delay, int times, engine::Node* node, float duration);
  /// The studio has no end: nothing to celebrate.
  void View_Complete() {}
  /// The game's input on / off.
  void Enable_touch();
  void Disable_touch();

  /// The unlock, then the tapped locked item stops being the current one, so that the
  /// next tap on it applies it.
  void onUserEarnedReward() override;

  // ---- Members the game's design names ----

  std::array<engine::Sprite*, kSideItems + 1> Lock_Icon{};
  int Main_Category = 0;
  engine::Sprite* Menu_Btn = nullptr;
  engine::Sprite* Next_Btn = nullptr;
  engine::Layer* Main_Panel_Layer = nullptr;
  engine::Layer* Side_Panel_Layer = nullptr;
  engine::Layer* Reset_Popup_Layer = nullptr;
  engine::Sprite* Bg_Sprite = nullptr;
  engine::Sprite* Hand_Sprite = nullptr;
  engine::Sprite* Ring_Sprite = nullptr;
  engine::Sprite* Reset_Btn = nullptr;
  std::array<engine::Sprite*, kFingers + 2> Nail_Img{};
  std::array<engine::Sprite*, kFingers + 2> Nail_Base{};
  std::array<engine::Sprite*, kFingers + 2> Nail_Upper{};
  std::array<engine::Sprite*, kFingers + 2> Full_Pattern{};
  std::array<engine::Sprite*, kFingers + 2> Half_Pattern{};
  std::array<engine::Sprite*, kFingers + 2> Sticker_Holder{};
  std::array<engine::Sprite*, kFingers + 2> Sticker{};
  engine::Sprite* Shade_Overlay = nullptr;
  engine::Sprite* Reset_Popup_Panel = nullptr;
  engine::Sprite* Reset_Yes_Btn = nullptr;
  engine::Sprite* Reset_No_Btn = nullptr;
  engine::Sprite* Main_Panel_Bg = nullptr;
  std::array<engine::Button*, kCategories + 1> Main_Btn{};
  engine::ScrollView* Main_Scroll = nullptr;
  engine::Sprite* Side_Panel_Bg = nullptr;
  engine::ScrollView* Side_Scroll = nullptr;
  std::array<engine::Button*, kSideItems + 1> Side_Btn{};
  std::array<engine::ClippingNode*, kFingers + 2> Nail_Clip{};
  int Side_Category = 0;
  std::array<int, kCategories + 1> Category_Item{};
  int Side_Item = 0;
  engine::Vec2 Touch_Pos;

  /// The hint layer (also published as NAV_Hand); our child.
  Hand_Indication* hintLayer() const { return hand_.get(); }

 protected:
  std::string watchUnlockKey() const override;
  void hideLockMarkers() override;

 private:
  void buildHand();
  void buildNails();
  void OnTouchBegan();
  void OnTouchEnd();
  bool resetPopupTouch();
  void fingerTouch();
  void openExitPopUp();
  void openPainting(int finger);
  void applyItem();
  void showPlainNails();
  void showDecorations(int finger);
  void pulseCurrentItem();
  bool isLocked(int item) const;
  engine::Size nailSize() const;

  ScreenHandle<Hand_Indication> hand_;  // NAV_Hand
  // What each category has applied (0: no ring); a locked item becomes the current one
  // without being applied, and goes back to this once its category is unlocked.
  std::array<int, kCategories + 1> appliedItem_{};
};
