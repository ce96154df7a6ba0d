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
// The tool flow is the kit's (ToolFlow); this class adds the scene, the
// client and the tools. The source is split by concern: the scene and the
// client here, the flow's hooks in View_2_FishSpa_Flow.cpp, the tools in
// View_2_FishSpa_Tools.cpp.

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "game/kit/ScreenHandle.h"
#include "game/kit/ToolFlow.h"

namespace engine {
class Node;
class ParticleNode;
class Scene;
class Sprite;
}  // namespace engine

class Hand_Indication;
class NA_Setting_Panal;

class View_2_FishSpa : public ToolFlow {
 public:
  static constexpr int kTools = 6;
  static constexpr int kHands = 2;
  static constexpr int kCracks = 6;
  static constexpr int kRedMarks = 6;
  static constexpr int kFingers = 10;
  static constexpr int kDrops = 10;
  static constexpr int kFish = 3;
  /// The layer's tag.
  static constexpr int kTag = 400;

  /// A scene holding a new fish spa.
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the whole screen: adverts, hints, control panel, client, panel, tools; input off
  /// for the first second.
  View_2_FishSpa();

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
  void Char_Animation(int mode) override;

  // ---- The cream (View_2_FishSpa_Flow.cpp) ----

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

  // ---- The spa's own state and pieces (indexed from 1; entry 0 stays empty) ----

  /// True while the cream-making overlay is open; the spa ignores touches meanwhile.
  bool Popup_Open = false;
  std::array<engine::Sprite*, kFish + 1> Fish{};
  engine::Sprite* Bowl_Back = nullptr;  // its tag is -1 while the bowl is up
  engine::Sprite* Bowl_Up = nullptr;
  engine::ParticleNode* Bowl_Bubble = nullptr;
  std::array<engine::ParticleNode*, kFish + 1> Fish_Bubble{};
  std::array<int, kFish + 1> Fish_Angle{};
  std::array<engine::Vec2, kFish + 1> Fish_Home{};
  std::array<engine::Vec2, kFish + 1> Fish_Target{};
  std::array<engine::Vec2, kFish + 1> Fish_Exit{};
  engine::Sprite* White_Part = nullptr;
  engine::Sprite* Eye_Right = nullptr;
  engine::Sprite* Eye_Left = nullptr;
  engine::Sprite* Table_Shadow = nullptr;
  engine::Sprite* Eye_Close = nullptr;
  /// Hands and their dry skin and injury; a hand's tag is 1 once the towel has dried it.
  std::array<engine::Sprite*, kHands + 1> Hand{};
  std::array<engine::Sprite*, kHands + 1> Dry_Skin{};
  std::array<engine::Sprite*, kHands + 1> Injury{};
  /// The troubles; the tag of the first of each counts the ones treated.
  std::array<engine::Sprite*, kCracks + 1> Crack{};
  std::array<engine::Sprite*, kRedMarks + 1> Red_Injury{};
  std::array<engine::Sprite*, kFingers + 1> Swelling{};
  /// The water drops on each hand; the tag of the first counts the ones wiped.
  std::array<engine::Sprite*, kDrops + 1> Drop_A{};
  std::array<engine::Sprite*, kDrops + 1> Drop_B{};
  std::array<engine::Vec2, kHands + 1> Hand_Pos{};
  std::array<engine::Vec2, kCracks + 1> Crack_Pos{};
  std::array<engine::Vec2, kRedMarks + 1> Red_Injury_Pos{};
  std::array<engine::Vec2, kFingers + 1> Swelling_Pos{};
  std::array<engine::Vec2, kDrops + 1> Drop_A_Pos{};
  std::array<engine::Vec2, kDrops + 1> Drop_B_Pos{};
  engine::ParticleNode* Smoke_Bottle = nullptr;
  engine::ParticleNode* Smoke_Up = nullptr;
  /// The injection spots: 255 until injected, then 254 with the red dot; the tag of the
  /// first counts injections given.
  std::array<engine::Sprite*, kHands + 1> Yellow_Hint{};
  std::array<engine::Vec2, kFingers + 1> Ball_Start{};
  std::array<engine::Vec2, kFingers + 1> Ball_End{};

  // ---- What tests may look at ----

  /// Hint hand `n` (1 to 10).
  Hand_Indication* hint(int n) const { return hints_.at(static_cast<std::size_t>(n)).get(); }
  NA_Setting_Panal* controlPanel() const { return controlPanel_.get(); }

 protected:
  Hand_Indication* hintHand(int k) const override { return hint(k); }
  void toolStep(int tool) override;
  bool pickHints(int step) override;
  void activityFinished() override;
  bool touchesIgnored() const override { return Popup_Open; }
  bool beganOffPanel() override;
  void toolPicked(int tool) override;
  void toolPutDown() override;

 private:
  void buildFace();
  void buildHands();
  void buildDrops();
  void buildTools();
  void tapHint(int n, engine::Vec2 target, float scale = 1.2f);

  // Our children, published as hnd_View_2_FishSpa[1..10] and stn_View_2_FishSpa.
  std::array<ScreenHandle<Hand_Indication>, kHintHands + 1> hints_;
  ScreenHandle<NA_Setting_Panal> controlPanel_;
};
