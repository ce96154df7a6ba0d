#pragma once
// The fish spa, activity 2: the client sits behind a table with sore hands,
// and six tools, used in a fixed order, treat them: a bowl whose three fish
// nibble the cracks away, a towel for the water the bowl leaves, a cream the
// player first mixes in its own overlay (View_2_CreamMaking), an injection
// into each hand, a wind cup on each red mark and a stress ball rolled over
// each swollen finger. The hands' troubles are overlays that fade as they are
// treated; their opacity and a few counting tags are the activity's whole
// record of what is done.
//
// The source is split by concern: the scene and the client here, the tool
// flow in View_2_FishSpa_Flow.cpp, the tools in View_2_FishSpa_Tools.cpp.

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "game/shell/Screen_Layer.h"

namespace engine {
class Node;
class ParticleNode;
class ProgressBar;
class Scene;
class Sprite;
}  // namespace engine

class Hand_Indication;
class NA_Setting_Panal;

class View_2_FishSpa : public Screen_Layer {
 public:
  /// Where the progress bar waits out of sight, and where it shows.
  static constexpr engine::Vec2 kBarOut{453, -500};
  static constexpr engine::Vec2 kBarIn{453, 38};
  static constexpr const char* kBarOutName = "OUT";
  static constexpr const char* kBarInName = "IN";

  static constexpr int kTools = 6;
  static constexpr int kCracks = 6;
  static constexpr int kRedMarks = 6;
  static constexpr int kFingers = 10;
  static constexpr int kDrops = 10;
  static constexpr int kFish = 3;
  static constexpr int kHints = 10;
  /// The layer's tag.
  static constexpr int kTag = 400;

  /// A scene holding a new fish spa.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole screen: adverts, hints, control panel, client, panel, tools; input off
  /// for the first second.
  View_2_FishSpa();
  ~View_2_FishSpa() override;

  // ---- The client (View_2_FishSpa.cpp) ----

  /// The client, every overlay of her hands, the water drops and the fish bowl; starts her
  /// blinking and her face.
  void Character_Create();
  /// Fills the position tables from the design points.
  void Drop_Position();
  /// The fish, their bubbles and the bowl, all waiting 1000 below the screen.
  void Fish_Bowl_create();
  /// Starts the endless blink: eyes shut for 0.15 s every 2.15 s.
  void EyeBlink();
  /// The client's face: 1 sad, 2 relieved for 5 s then sad, 3 relieved; others nothing.
  void Char_Animation(int mode);

  // ---- The tool flow (View_2_FishSpa_Flow.cpp) ----

  /// The tool panel with its six hidden thumbnails; the first group pops in from 0.5 s on.
  void MainPanalCreate();
  /// Shrinks every thumbnail away, then pops in group 1 (tools 1 to 3) or 2 (4 to 6).
  void Main_Panel_Effect(int group);
  /// Slides the panel and its thumbnails away to the left.
  void Panal_Out();
  /// Pulses the thumbnail of `step`, after stopping every other panel hint.
  void Tool_Indication(int step);
  /// Shows where the picked tool of `step` works; any other value re-pulses the panel.
  void Tool_Pick_Indication(int step);
  /// Sends the dragged tool back to its thumbnail and clears every target hint.
  void EndTool();
  /// Finishes the current step: greys its thumbnail and opens the next tool.
  void Tool_Complete();
  /// Brings the progress bar in (once) / takes it away, full, after 1 s.
  void Progres_BarCome();
  void Progres_BarOut();
  /// The cream-making overlay has closed with the jar full: the cream can be picked.
  void Bottle_Fill();

  // ---- The tools (View_2_FishSpa_Tools.cpp): one drag step each ----

  void Tool_1();
  void Tool_2();
  void Tool_3();
  void Tool_4();
  void Tool_5();
  void Tool_6();
  /// Mode 1 raises the bowl and sends the fish to crack `crack` (1 to 6); any other mode
  /// lowers bowl and fish, once.
  void Fish_Bowl_Entry_Exit(int mode, int crack);
  /// The whole swim of fish `n` (1 to 3) for one crack, ending with the bowl going down.
  void Fish_Frame_Animation(engine::Sprite* fish, int n);
  /// After `delay`, `times` squashes of `node` around its present scale, `duration` each way.
  void Scale_Action(float delay, int times, engine::Node* node, float duration);
  /// The sting into hand 1 or 2, then the syringe goes back (and the step ends after the
  /// second).
  void Injection_Animation(int hand);

  // ---- What tests may look at ----

  int toolNo() const { return Tool_No; }
  bool toolInHand() const { return Tool_In_Hand; }
  bool popupOpen() const { return Popup_Open; }
  engine::Sprite* thumb(int k) const { return Thumb.at(k); }
  engine::Sprite* toolSprite() const { return Tool_Sprite; }
  engine::Sprite* probe() const { return Probe; }
  engine::Sprite* hand(int h) const { return Hand.at(h - 1); }
  engine::Sprite* drySkin(int h) const { return Dry_Skin.at(h - 1); }
  engine::Sprite* injury(int h) const { return Injury.at(h - 1); }
  engine::Sprite* yellowHint(int h) const { return Yellow_Hint.at(h - 1); }
  engine::Sprite* crack(int c) const { return Crack.at(c - 1); }
  engine::Sprite* redInjury(int i) const { return Red_Injury.at(i - 1); }
  engine::Sprite* swelling(int f) const { return Swelling.at(f - 1); }
  engine::Sprite* dropA(int d) const { return Drop_A.at(d - 1); }
  engine::Sprite* dropB(int d) const { return Drop_B.at(d - 1); }
  engine::Sprite* fish(int n) const { return Fish.at(n); }
  engine::Sprite* bowlBack() const { return Bowl_Back; }
  engine::Sprite* bowlUp() const { return Bowl_Up; }
  engine::Sprite* lips() const { return Lips; }
  engine::Sprite* eyebrow() const { return Eyebrow; }
  engine::Sprite* eyeClose() const { return Eye_Close; }
  engine::Sprite* progressBack() const { return Progress_Back; }
  engine::ProgressBar* progressBar() const { return Progress_Bar; }
  Hand_Indication* hint(int n) const { return hands_.at(n); }
  NA_Setting_Panal* controlPanel() const { return setting_; }

 private:
  void buildFace();
  void buildHands();
  void buildDrops();
  void buildTools();
  void listen();
  void onTouchBegan();
  void onTouchMoved();
  void onTouchEnded();
  void pickTool();
  void resumeDrag();
  void runToolStep();
  void tapHint(int n, engine::Vec2 target, float scale = 1.2f);
  void hideHints(int first, int last);
  void Open_Exit_PopUp();

  bool Popup_Open = false;
  bool Tool_In_Hand = false;
  int Tool_No = 1;
  std::array<bool, kTools + 2> Tool_Open{};  // 1..7
  engine::Sprite* BG = nullptr;
  engine::Vec2 Touch_Point;
  std::array<engine::Vec2, kTools + 1> Thumb_Pos{};  // 1..6
  engine::Sprite* Main_Panel = nullptr;
  std::array<engine::Sprite*, kTools + 1> Thumb{};  // 1..6
  std::array<engine::Sprite*, kFish + 1> Fish{};    // 1..3
  engine::Sprite* Bowl_Back = nullptr;
  engine::Sprite* Bowl_Up = nullptr;
  engine::ParticleNode* Bowl_Bubble = nullptr;
  std::array<engine::ParticleNode*, kFish + 1> Fish_Bubble{};
  std::array<int, kFish + 1> Fish_Angle{};
  std::array<engine::Vec2, kFish + 1> Fish_Home{};
  std::array<engine::Vec2, kFish + 1> Fish_Target{};
  std::array<engine::Vec2, kFish + 1> Fish_Exit{};
  engine::Sprite* Tool_Sprite = nullptr;
  engine::Sprite* Probe = nullptr;
  engine::Sprite* Done_Mark = nullptr;
  engine::Sprite* White_Part = nullptr;
  engine::Sprite* Character = nullptr;
  engine::Sprite* Eye_Right = nullptr;
  engine::Sprite* Eye_Left = nullptr;
  engine::Sprite* Table_Shadow = nullptr;
  engine::Sprite* Eye_Close = nullptr;
  engine::Sprite* Eyebrow = nullptr;
  engine::Sprite* Lips = nullptr;
  std::array<engine::Sprite*, 2> Hand{};
  std::array<engine::Sprite*, 2> Dry_Skin{};
  std::array<engine::Sprite*, 2> Injury{};
  std::array<engine::Sprite*, kCracks> Crack{};
  std::array<engine::Sprite*, kRedMarks> Red_Injury{};
  std::array<engine::Sprite*, kFingers> Swelling{};
  std::array<engine::Sprite*, kDrops> Drop_A{};
  std::array<engine::Sprite*, kDrops> Drop_B{};
  std::array<engine::Vec2, 2> Hand_Pos{};
  std::array<engine::Vec2, kCracks> Crack_Pos{};
  std::array<engine::Vec2, kRedMarks> Red_Injury_Pos{};
  std::array<engine::Vec2, kFingers> Swelling_Pos{};
  std::array<engine::Vec2, kDrops> Drop_A_Pos{};
  std::array<engine::Vec2, kDrops> Drop_B_Pos{};
  engine::Sprite* Progress_Back = nullptr;
  engine::ProgressBar* Progress_Bar = nullptr;
  engine::ParticleNode* Wand_Particle = nullptr;
  engine::ParticleNode* Smoke_Bottle = nullptr;
  engine::ParticleNode* Smoke_Up = nullptr;
  std::array<engine::Sprite*, 2> Yellow_Hint{};
  std::array<engine::Vec2, kFingers> Ball_Start{};
  std::array<engine::Vec2, kFingers> Ball_End{};

  // Also published as hnd_View_2_FishSpa[1..10] and stn_View_2_FishSpa; our children.
  std::array<Hand_Indication*, kHints + 1> hands_{};
  NA_Setting_Panal* setting_ = nullptr;
};
