#pragma once
// The hand spa, the first and longest activity: a client sits behind a table
// with both hands on it, dirty, wet, wrinkled and hairy, her ten nails
// polished, stained, spotted and too long. Ten tools are used in one order,
// each taking away one family of overlays: the soaking bowl, the dryer, the
// wrinkle cream, the polish remover, the clipper, the yellow brush, the
// white-spot remover, the wax cream, the wax strips (chosen from a paged
// panel, some behind a rewarded video) and the pull that tears the strips off
// onto a plate.
//
// The screen keeps its state in its nodes: tags count finished nails, laid
// and pulled strips; opacities mark finished pieces (0 gone, 252 a cut tip,
// 254 a finished cream); a node still running an action refuses new work,
// which is what spaces the rub steps, the rub sounds, the clipper's cuts and
// the page turns. So a fast finger or a second touch changes nothing twice.
//
// Sources by concern: View_1_HandSpa.cpp (scene and client),
// View_1_HandSpa_Flow.cpp (its part of the kit's tool flow, the clock, the bowl),
// View_1_HandSpa_Tools_1_5.cpp, View_1_HandSpa_Tools_6_10.cpp and
// View_1_HandSpa_Wex.cpp (the wax-strip chooser).

#include <array>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/services/audio_engine.h"
#include "game/kit/ScreenHandle.h"
#include "game/kit/ToolFlow.h"
#include "game/shell/WatchPopupHost.h"

namespace engine {
class ParticleNode;
class Scene;
class Sprite;
class WavesNode;
}  // namespace engine

class Hand_Indication;
class NA_Setting_Panal;

class View_1_HandSpa : public ToolFlow, public WatchPopupHost {
 public:
  static constexpr int kHands = 2;
  static constexpr int kFingers = 10;
  static constexpr int kDrops = 10;
  static constexpr int kThumbs = 8;
  static constexpr int kStrips = 11;
  static constexpr int kLeaves = 5;
  /// The layer's tag, by which other code can find the running hand spa.
  static constexpr int kTag = 300;

  template <class T, int N>
  using From1 = std::array<T, N + 1>;  // entry 0 stays empty

  /// A scene holding a new hand spa.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole screen (adverts, hints, control panel, client, panels, bar, clock,
  /// tool, popup); input stays off until the tool panel has come in.
  View_1_HandSpa();

  // ---- Scene and client ----

  /// The client, her overlays, the water drops and the bowl waiting below the screen.
  void Character_Create();
  /// Fills the nail and drop position tables.
  void Drop_Position();
  /// 1 sad face, 2 content now and sad again after 5 s, 3 content; others nothing.
  void Char_Animation(int type) override;
  /// Starts the closed-eyes blink loop.
  void EyeBlink();

  // ---- The hand spa's own part of the flow ----

  /// The wax clock: the screen dims, the clock comes in, ticks a round, the plate comes.
  void Clock_Entry_Exit();
  /// The soaking bowl rises with its water, bubbles and rose leaves.
  void Bowl_Come();
  /// The bowl sinks; the hands come out clean and dripping.
  void Bowl_Out();

  // ---- Tools: each runs on every move of the finger while its tool is held ----

  void Tool_1();
  void Tool_2();
  void Tool_3();
  void Tool_4();
  void Tool_5();
  void Tool_6();
  void Tool_7();
  void Tool_8();
  void Tool_9();
  void Tool_10();

  // ---- Wax-strip chooser ----

  /// Builds the chooser out of sight on the left: page 1, the locks as the video and the
  /// stored unlock decide.
  void WexPanalCreate();
  /// Slides the chooser in / out.
  void WexPanal_Come();
  void WexPanal_Out();
  /// Shows the page Wex_Page.
  void WexNext_Previous();

  // ---- The screen's state (the names the game's design gives; the flow's own, Tool_No,
  // Thumb, Tool_Sprite, Probe, the progress bar and the like, are ToolFlow's) ----

  From1<engine::Sprite*, kStrips> Wex_Lock{};
  int Wex_Page = 1;
  engine::EffectId Clock_Sound_Id = 0;
  engine::EffectId Dryer_Sound_Id = 0;
  engine::Sprite* White_Part = nullptr;
  engine::Sprite* Eye_Right = nullptr;
  engine::Sprite* Eye_Left = nullptr;
  engine::Sprite* Char_Shadow = nullptr;
  engine::Sprite* Char_Hands = nullptr;
  engine::Sprite* Table = nullptr;
  From1<engine::Sprite*, kHands> Wrinkle{}, Dirt{}, Hair{}, Wax_Cream{}, Wex_Strip{};
  From1<engine::Sprite*, kFingers> Polish{}, Yellow{}, White{}, Nail_Cut{};
  From1<engine::Sprite*, kDrops> Drop_A{}, Drop_B{};
  engine::Sprite* Eye_Close = nullptr;
  From1<engine::Vec2, kFingers> Nail_Pos{}, Nail_Cut_Pos{};
  From1<engine::Vec2, kDrops> Drop_A_Pos{}, Drop_B_Pos{};
  From1<engine::Vec2, kHands> Cream_Home{}, Strip_Home{};
  From1<engine::Vec2, kStrips> Wex_Thumb_Pos{};
  engine::Sprite* Wex_Panel = nullptr;
  engine::Sprite* Wex_Up = nullptr;
  engine::Sprite* Wex_Down = nullptr;
  From1<engine::Sprite*, kStrips> Wex_Thumb{};
  engine::Sprite* Bowl_Back = nullptr;
  From1<engine::Sprite*, kLeaves> Rose_Leaf{};
  engine::Sprite* Bowl_Front = nullptr;
  engine::Sprite* Bowl_Target = nullptr;
  engine::Sprite* Timer = nullptr;
  engine::Sprite* Timer_Hand = nullptr;
  engine::Sprite* Dim_Layer = nullptr;
  engine::Sprite* Plate = nullptr;
  engine::ParticleNode* Dryer_Particle = nullptr;
  engine::ParticleNode* Bubble_Particle = nullptr;
  engine::WavesNode* Wave_Grid = nullptr;

 protected:
  std::string watchUnlockKey() const override;
  void hideLockMarkers() override;

  // ---- The flow's hooks ----

  Hand_Indication* hintHand(int k) const override;
  void toolStep(int tool) override;
  bool pickHints(int step) override;
  void activityFinished() override;
  bool touchesIgnored() const override;
  bool beganOffPanel() override;
  void toolPicked(int tool) override;
  void toolPutDown() override;
  void returnOffPanel(int tool) override;
  void panelHint(int step) override;
  int hintStepAfterLift() const override;

 private:
  void pickStripToPull();
  bool turnPage();
  void pickStrip();
  void dryHand(int hand);
  void growCream(int hand);
  void layStrip(int hand);
  void pullStrip(int strip);
  Hand_Indication& hint(int k) const;

  // Published as hnd_View_1_HandSpa[1..10] and stn_View_1_HandSpa; all are our children.
  std::array<ScreenHandle<Hand_Indication>, kFingers + 1> hints_;
  ScreenHandle<NA_Setting_Panal> controlPanel_;
};
