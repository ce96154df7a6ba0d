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
// View_1_HandSpa_Flow.cpp (panel, touches, progress bar, clock, bowl),
// View_1_HandSpa_Tools_1_5.cpp, View_1_HandSpa_Tools_6_10.cpp and
// View_1_HandSpa_Wex.cpp (the wax-strip chooser).

#include <array>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/services/audio_engine.h"
#include "game/shell/Screen_Layer.h"
#include "game/shell/Watch_Popup.h"

namespace engine {
class Layer;
class Node;
class ParticleNode;
class ProgressBar;
class Scene;
class Sprite;
class WavesNode;
}  // namespace engine

class Hand_Indication;

class View_1_HandSpa : public Screen_Layer, public Watch_Popup_Host {
 public:
  static constexpr int kHands = 2;
  static constexpr int kFingers = 10;
  static constexpr int kDrops = 10;
  static constexpr int kThumbs = 8;
  static constexpr int kStrips = 11;
  static constexpr int kLeaves = 5;
  /// The steps: ten tools, 11 once the tenth is done, 12 after the final completion.
  static constexpr int kLastStep = 12;
  /// The layer's tag, by which other code can find the running hand spa.
  static constexpr int kTag = 300;
  /// Where a node waits when it must be neither seen nor hit.
  static constexpr engine::Vec2 kAway{100000000, 100000000};

  template <class T, int N>
  using From1 = std::array<T, N + 1>;  // entry 0 stays empty

  /// A scene holding a new hand spa.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole screen (adverts, hints, control panel, client, panels, bar, clock,
  /// tool, popup); input stays off until the tool panel has come in.
  View_1_HandSpa();
  ~View_1_HandSpa() override;

  // ---- Scene and client ----

  /// The client, her overlays, the water drops and the bowl waiting below the screen.
  void Character_Create();
  /// Fills the nail and drop position tables.
  void Drop_Position();
  /// 1 sad face, 2 content now and sad again after 5 s, 3 content; others nothing.
  void Char_Animation(int type);
  /// Starts the closed-eyes blink loop.
  void EyeBlink();
  void Sound_Allow();

  // ---- Tool flow ----

  /// The tool panel with its eight hidden thumbnails; the first group comes in after 0.5 s.
  void MainPanalCreate();
  /// Hides every thumbnail and shows group 1 (tools 1-3), 2 (4-6) or 3 (7-8).
  void Main_Panel_Effect(int group);
  void Panal_Come();
  void Panal_Out();
  /// Points at the thumbnail of `step` (1-8) or, for 10, taps next to the plate.
  void Tool_Indication(int step);
  /// Shows where the tool of `step` works; any other value points at the panel again.
  void Tool_Pick_Indication(int step);
  /// Puts the dragged tool back where it came from; the work done stays.
  void EndTool();
  /// Finishes the current step and opens the next.
  void Tool_Complete();
  void Progres_BarCome();
  void Progres_BarOut();
  /// The wax clock: the screen dims, the clock comes in, ticks a round, the plate comes.
  void Clock_Entry_Exit();
  void Bowl_Come();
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

  void WexPanalCreate();
  void WexPanal_Come();
  void WexPanal_Out();
  /// Shows the page Wex_Page.
  void WexNext_Previous();

  // ---- The screen's state (the names the game's design gives) ----

  From1<engine::Sprite*, kStrips> Wex_Lock{};
  bool Tool_In_Hand = false;
  int Tool_No = 1;
  From1<bool, kLastStep> Tool_Open{};
  int Wex_Page = 1;
  engine::EffectId Clock_Sound_Id = 0;
  engine::Sprite* BG = nullptr;
  engine::Vec2 Touch_Point;
  engine::EffectId Dryer_Sound_Id = 0;
  bool Sound_Flag = false;
  engine::Sprite* White_Part = nullptr;
  engine::Sprite* Character = nullptr;
  engine::Sprite* Eye_Right = nullptr;
  engine::Sprite* Eye_Left = nullptr;
  engine::Sprite* Char_Shadow = nullptr;
  engine::Sprite* Char_Hands = nullptr;
  engine::Sprite* Table = nullptr;
  From1<engine::Sprite*, kHands> Wrinkle{}, Dirt{}, Hair{}, Wax_Cream{}, Wex_Strip{};
  From1<engine::Sprite*, kFingers> Polish{}, Yellow{}, White{}, Nail_Cut{};
  From1<engine::Sprite*, kDrops> Drop_A{}, Drop_B{};
  engine::Sprite* Eye_Close = nullptr;
  engine::Sprite* Eyebrow = nullptr;
  engine::Sprite* Lips = nullptr;
  From1<engine::Vec2, kFingers> Nail_Pos{}, Nail_Cut_Pos{};
  From1<engine::Vec2, kDrops> Drop_A_Pos{}, Drop_B_Pos{};
  From1<engine::Vec2, kHands> Cream_Home{}, Strip_Home{};
  From1<engine::Vec2, kThumbs> Thumb_Pos{};
  engine::Sprite* Main_Panel = nullptr;
  From1<engine::Sprite*, kThumbs> Thumb{};
  From1<engine::Vec2, kStrips> Wex_Thumb_Pos{};
  engine::Sprite* Wex_Panel = nullptr;
  engine::Sprite* Wex_Up = nullptr;
  engine::Sprite* Wex_Down = nullptr;
  From1<engine::Sprite*, kStrips> Wex_Thumb{};
  engine::Sprite* Bowl_Back = nullptr;
  From1<engine::Sprite*, kLeaves> Rose_Leaf{};
  engine::Sprite* Bowl_Front = nullptr;
  engine::Sprite* Tool_Sprite = nullptr;
  engine::Sprite* Probe = nullptr;
  engine::Sprite* Bowl_Target = nullptr;
  engine::Sprite* Progress_Back = nullptr;
  engine::ProgressBar* Progress_Bar = nullptr;
  engine::Sprite* Timer = nullptr;
  engine::Sprite* Timer_Hand = nullptr;
  engine::Sprite* Dim_Layer = nullptr;
  engine::Sprite* Plate = nullptr;
  engine::ParticleNode* Dryer_Particle = nullptr;
  engine::ParticleNode* Wand_Particle = nullptr;
  engine::ParticleNode* Bubble_Particle = nullptr;
  engine::WavesNode* Wave_Grid = nullptr;

 protected:
  std::string Watch_Unlock_Key() const override;
  void Hide_Lock_Markers() override;

 private:
  // Touches, in the order the flow tests them.
  void touchBegan();
  void touchMoved();
  void touchEnded();
  void pickFromPanel();
  void pickStripToPull();
  bool turnPage();
  void pickStrip();
  void backKey();

  // Pieces the tools share.
  void readyForWork();
  bool stepBusy() const;
  void addProgress(float amount, float seconds);
  void rubSound(float seconds, const char* file);
  void toolDone();
  void rubOff(From1<engine::Sprite*, kFingers>& overlays, int thumb, const char* sound,
              float soundSeconds);
  void dryHand(int hand);
  void growCream(int hand);
  void layStrip(int hand);
  void pullStrip(int strip);
  void sendToolHome();
  Hand_Indication& hint(int k) const;
};
