#pragma once
// A tiny activity on the tool flow, made for the tests: two tools on one panel
// group. Tool 1 is a cream rubbed off three spots (one RubTool row); tool 2 is
// an odd tool that is done as soon as its probe reaches a box. Finishing tool
// 2 finishes the activity.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/kit/ToolFlow.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/screen_parts.h"

namespace kit_test {

inline constexpr engine::Vec2 kThumbPlaces[] = {{}, {128, 553}, {133, 328}};
inline constexpr PanelGroup kGroups[] = {{1, 2, 2.2f}};
inline constexpr ToolPanel kPanel{.thumbPicture = "V1_PanalThumb_%d.png",
                                  .toolPicture = "V1_HS_UseTool_%d.png",
                                  .thumbPlaces = kThumbPlaces,
                                  .groups = kGroups,
                                  .lastStep = 2,
                                  .doneMark = {634, 308}};
/// The same panel with the other flow's ways: the bar leaves full, a lifted finger keeps
/// the tool in hand and deafens the game for 0.5 s.
inline constexpr ToolPanel kKeepingPanel{.thumbPicture = "V1_PanalThumb_%d.png",
                                         .toolPicture = "V1_HS_UseTool_%d.png",
                                         .thumbPlaces = kThumbPlaces,
                                         .groups = kGroups,
                                         .lastStep = 2,
                                         .doneMark = {634, 308},
                                         .barFullAsItLeaves = true,
                                         .liftKeepsTool = true,
                                         .liftHold = 0.5f};

/// The same tools offered one per group: tool 2 pops in once tool 1 is done.
inline constexpr PanelGroup kOneByOne[] = {{1, 1, 2.2f}, {2, 2, 2.5f}};
inline constexpr ToolPanel kGroupedPanel{.thumbPicture = "V1_PanalThumb_%d.png",
                                         .toolPicture = "V1_HS_UseTool_%d.png",
                                         .thumbPlaces = kThumbPlaces,
                                         .groups = kOneByOne,
                                         .lastStep = 2,
                                         .doneMark = {634, 308}};

inline constexpr RubTool kCream{.probeOffset = {0, 50},
                                .opacityStep = 15,
                                .progressStep = 4,
                                .soundEvery = 0.5f,
                                .sound = "creamrubbing.mp3",
                                .hides = RubHints::HandAndRing};

inline constexpr engine::Vec2 kSpotPlaces[] = {{}, {400, 300}, {520, 300}, {640, 300}};
inline constexpr engine::Vec2 kFinishPlace{800, 600};

class TinySpa : public ToolFlow {
 public:
  static constexpr int kSpots = 3;

  explicit TinySpa(const ToolPanel& panel = kPanel) : ToolFlow(panel) {
    using parts::addSprite;
    for (int k = 1; k <= kHintHands; ++k) hints[k] = addChild(Hand_Indication::create(), 10);
    BG = addSprite(*this, "V2_BG.png", {512, 384});
    Character = addSprite(*this, "CM_character.png", {523, 556});
    Eyebrow = addSprite(*this, "CM_eyebro_sad.png", {523, 556});
    Lips = addSprite(*this, "CM_sad_lips.png", {523, 556});
    for (int k = 1; k <= kSpots; ++k) Spot[k] = addSprite(*this, "V1_polish_1.png", kSpotPlaces[k]);
    Finish_Box = addSprite(*this, "CloseNormal.png", kFinishPlace);
    MainPanalCreate();
    addProgressBar();
    addToolSprite();
    Wand_Particle = addChild(engine::ParticleNode::create("wandFollowerRed.plist"));
    Wand_Particle->setPosition(kParked);
    Wand_Particle->stop();
    addProbe();
    listenForToolTouches();
  }

  void Char_Animation(int type) override { faces.push_back(type); }

  std::array<engine::Sprite*, kSpots + 1> Spot{};
  engine::Sprite* Finish_Box = nullptr;
  std::array<Hand_Indication*, kHintHands + 1> hints{};
  std::vector<int> faces;
  std::vector<int> steps;
  int finished = 0;

 protected:
  Hand_Indication* hintHand(int k) const override { return hints.at(static_cast<std::size_t>(k)); }

  void toolStep(int tool) override {
    steps.push_back(tool);
    if (tool == 1) {
      rubOff(kCream, {{.targets = Spot}});
    } else if (tool == 2) {
      Probe->setPosition(Touch_Point);
      if (parts::overlaps(*Probe, *Finish_Box)) finishTool();
    }
  }

  void toolPicked(int) override { Progres_BarCome(); }

  bool pickHints(int step) override {
    if (step != 1) return false;
    for (int k = 1; k <= kSpots; ++k)
      if (Spot[k]->opacity() != 0) hintHand(k)->Round1Indi1(Spot[k]->position(), 0.2f, -1);
    return true;
  }

  void activityFinished() override { ++finished; }
};

}  // namespace kit_test
