// The hand spa's conductor: the tool panel, which tool may be picked, the
// drag that feeds the current tool, the tool going home, the step finished
// and the next one opened, the shared progress bar, the wax clock, the
// soaking bowl and the back key.

#include <cstdio>

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/frontend/screen_parts.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Game_Services.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Sound_Cues.h"

using namespace engine;
using frontend::addSprite;

namespace {

constexpr float kDesignScale = 1.0f;
constexpr Vec2 kThumbPos[] = {{128, 553}, {133, 328}, {136, 178}, {135, 564},
                              {127, 336}, {128, 145}, {134, 556}, {133, 350}};
constexpr float kPanelSlide = 500;
constexpr float kSlideSeconds = 0.5f;
constexpr Vec2 kBarIn{453, 38};
constexpr Vec2 kBarOut{453, -500};
constexpr Vec2 kBowlRise{0, 1000};
constexpr Vec2 kTimerIn{938, 143};
constexpr Vec2 kTimerOut{1500, 143};
constexpr Vec2 kPlateIn{873, 54};
constexpr Color3 kUsedGrey{200, 200, 200};
constexpr int kHintsOnTop = 5;
constexpr float kHintsBack = 0.3f;
constexpr int kPanelHint = 15;  // any step with no target of its own points at the panel
constexpr float kTapAbove = 30;

std::string toolPicture(int tool) {
  char file[32];
  std::snprintf(file, sizeof file, "V1_HS_UseTool_%d.png", tool);
  return file;
}

std::string thumbPicture(int tool) {
  char file[32];
  std::snprintf(file, sizeof file, "V1_PanalThumb_%d.png", tool);
  return file;
}

void slide(Node& node, Vec2 by) { node.runAction(moveBy(kSlideSeconds, by)); }

}  // namespace

// ---- The tool panel ----

void View_1_HandSpa::MainPanalCreate() {
  Main_Panel = addSprite(*this, "CM_panel.png", {133 - IPHONEHEIGHT, 358}, kDesignScale);
  for (int k = 1; k <= kThumbs; ++k) {
    Thumb_Pos[k] = kThumbPos[k - 1] - Vec2{IPHONEHEIGHT, 0};
    Thumb[k] = addSprite(*this, thumbPicture(k), Thumb_Pos[k], 0);
    Thumb[k]->setVisible(false);
    Thumb[k]->setTag(0);
  }
  runAction(chain(delay(0.5f), call([this] { Main_Panel_Effect(1); }), delay(1.0f),
                  call([this] { Tool_Indication(Tool_No); })));
  Hold_Input_For(1.5f);
}

void View_1_HandSpa::Main_Panel_Effect(int group) {
  for (int k = 1; k <= kThumbs; ++k) Thumb[k]->runAction(chain(scaleTo(0.2f, 0), hide()));
  const int first = group == 1 ? 1 : group == 2 ? 4 : group == 3 ? 7 : 0;
  const int last = group == 1 ? 3 : group == 2 ? 6 : group == 3 ? 8 : -1;
  for (int k = first, i = 1; k <= last && k >= 1; ++k, ++i)
    Thumb[k]->runAction(chain(delay(0.24f * static_cast<float>(i)), show(),
                              call([] { Play_Effect_Once("Button_Scale.mp3"); }),
                              scaleTo(0.2f, kDesignScale)));
}

void View_1_HandSpa::Panal_Come() {
  PanalCome_SOUND();
  slide(*Main_Panel, {kPanelSlide, 0});
  for (int k = 1; k <= kThumbs; ++k) slide(*Thumb[k], {kPanelSlide, 0});
}

void View_1_HandSpa::Panal_Out() {
  PanalOut_SOUND();
  slide(*Main_Panel, {-kPanelSlide, 0});
  for (int k = 1; k <= kThumbs; ++k) slide(*Thumb[k], {-kPanelSlide, 0});
}

// ---- Hints ----

void View_1_HandSpa::Tool_Indication(int step) {
  hint(5).HideHand();
  hint(1).setLocalZOrder(kHintsOnTop);
  for (int k = 1; k <= kThumbs; ++k) {
    Thumb[k]->stopAllActions();
    Thumb[k]->setScale(kDesignScale);
  }
  if (step >= 1 && step <= kThumbs) Scale_In_Out(Thumb[step], 1.0f);
  if (step == 10)
    hint(5).TapEffect(Plate->position() + Vec2{300, -50}, 0.2f, 1.2f, -1, -90);
}

void View_1_HandSpa::Tool_Pick_Indication(int step) {
  for (int k = 1; k <= kFingers; ++k) {
    hint(k).HideHand();
    hint(k).HideArrow1();
    hint(k).HideRound1();
  }
  auto tapOn = [this](int k, const Node& target, float scale) {
    hint(k).TapEffect(target.position() + Vec2{0, kTapAbove}, 0.2f, scale, -1, -90);
  };
  auto ringOnNails = [this](const From1<Sprite*, kFingers>& overlays, int showing) {
    for (int k = 1; k <= kFingers; ++k)
      if (showing < 0 ? overlays[k]->opacity() != 0 : overlays[k]->opacity() == showing)
        hint(k).Round1Indi1(overlays[k]->position(), 0.2f, -1);
  };
  switch (step) {
    case 1:
      tapOn(1, *Bowl_Target, 1.2f);
      break;
    case 2:
      for (int h = 1; h <= kHands; ++h)
        if (Wrinkle[h]->tag() == 0) tapOn(h, *Wrinkle[h], 1.2f);
      break;
    case 3:
      if (Wrinkle[1]->opacity() != 0) hint(1).OneWayMove({401, 360}, {537, 368}, 0, 0.1f, 1.0f, -1);
      if (Wrinkle[2]->opacity() != 0) hint(2).OneWayMove({722, 383}, {873, 406}, 0, 0.1f, 1.0f, -1);
      break;
    case 4:
      ringOnNails(Polish, -1);
      break;
    case 5:
      ringOnNails(Nail_Cut, 255);
      break;
    case 6:
      ringOnNails(Yellow, -1);
      break;
    case 7:
      ringOnNails(White, -1);
      break;
    case 8:
      for (int h = 1; h <= kHands; ++h)
        if (Wax_Cream[h]->opacity() == 255) tapOn(h, *Wax_Cream[h], 1.0f);
      break;
    case 9:
    case 10:
      for (int h = 1; h <= kHands; ++h)
        if (Wex_Strip[h]->opacity() == (step == 9 ? 0 : 255)) tapOn(h, *Wex_Strip[h], 1.0f);
      break;
    default:
      Tool_Indication(Tool_No);
      break;
  }
}

// ---- Touches ----

void View_1_HandSpa::touchBegan() {
  if (Tool_Sprite->numberOfRunningActions() > 0) return;  // a tool is flying home or finishing
  if (Dim_Layer->isVisible()) return;                     // the wax clock runs
  if (turnPage()) return;
  if (Tool_No == 9) {
    pickStrip();
  } else if (Tool_No == 10) {
    pickStripToPull();
  } else if (Tool_No >= 1 && Tool_No <= kThumbs) {
    pickFromPanel();
  }
}

void View_1_HandSpa::pickFromPanel() {
  const int n = Tool_No;
  Sprite& thumb = *Thumb[n];
  if (!frontend::touched(thumb, Touch_Point) || !thumb.isVisible() || !Tool_Open[n]) return;

  PICK_SOUND();
  Tool_Pick_Indication(n);
  Tool_In_Hand = true;
  Char_Animation(3);  // she smiles while she is treated
  thumb.setVisible(false);

  Probe->setScale(kDesignScale);
  Tool_Sprite->setAnchor({0.5f, 0});
  Tool_Sprite->setPosition(Touch_Point);
  Tool_Sprite->setVisible(true);
  Tool_Sprite->setPictureFile(toolPicture(n));

  switch (n) {
    case 1:
      return;
    case 2:
      Dryer_Sound_Id = Game_Audio().playEffect("dryer.mp3", true, 1.0f, 0.0f, 1.0f);
      Tool_Sprite->setAnchor({0.2f, 0});
      Dryer_Particle->reset();
      break;
    case 3:
      Wand_Particle->reset();
      thumb.setVisible(true);
      thumb.setPictureFile("V1_PanalThumb_3_1.png");
      break;
    case 5:
      Probe->setScale(kDesignScale * 0.5f);
      Tool_Sprite->setAnchor({0.5f, 0.5f});
      return;
    case 6:
      Tool_Sprite->setAnchor({0.5f, 0.5f});
      break;
    case 7:
      Tool_Sprite->setAnchor({0.2f, 0.6f});
      break;
    case 8:
      Tool_Sprite->setAnchor({0.7f, 0.7f});
      break;
    default:
      break;
  }
  Progres_BarCome();
}

void View_1_HandSpa::touchMoved() {
  if (Tool_Sprite->numberOfRunningActions() > 0 || Dim_Layer->isVisible() || !Tool_In_Hand)
    return;
  Tool_Sprite->setPosition(Touch_Point);
  switch (Tool_No) {
    case 1: Tool_1(); break;
    case 2: Tool_2(); break;
    case 3: Tool_3(); break;
    case 4: Tool_4(); break;
    case 5: Tool_5(); break;
    case 6: Tool_6(); break;
    case 7: Tool_7(); break;
    case 8: Tool_8(); break;
    case 9: Tool_9(); break;
    case 10: Tool_10(); break;
    default: break;
  }
}

void View_1_HandSpa::touchEnded() {
  if (Tool_In_Hand) sendToolHome();
}

// A tool let go before its work was done goes home; its hints come back.
void View_1_HandSpa::sendToolHome() {
  EndTool();
  runAction(chain(delay(kHintsBack),
                  call([this] { Tool_Pick_Indication(Tool_No == 10 ? 10 : kPanelHint); })));
}

void View_1_HandSpa::backKey() {
  if (open_check != 0) return;
  // The finger cannot lift while the popup is up, so the tool goes home first.
  if (Tool_In_Hand) sendToolHome();
  Exit_PopUp_Ad_View::Open_On(*this);
}

// ---- A tool goes home, a step ends ----

void View_1_HandSpa::EndTool() {
  Char_Animation(2);
  for (int k = 1; k <= kFingers; ++k) {
    hint(k).HideHand();
    hint(k).HideArrow1();
    hint(k).HideRound1();
  }
  BG->stopAllActions();
  AudioEngine& audio = Game_Audio();
  audio.stopEffect(Dryer_Sound_Id);
  audio.stopAllEffects();
  Probe->setPosition(kAway);
  Dryer_Particle->stop();
  Wand_Particle->stop();
  Bubble_Particle->stop();
  Play_Effect_Once("Tool_Exit.mp3");

  auto flyTo = [](Vec2 to) { return ease(moveTo(0.2f, to), Easing::in(0.5f)); };
  if (Tool_No >= 1 && Tool_No <= kThumbs) {
    Sprite& thumb = *Thumb[Tool_No];
    Tool_Sprite->runAction(chain(flyTo(thumb.position()), place(kAway)));
    thumb.runAction(chain(delay(0.2f), show()));
    Thumb[3]->setPictureFile(thumbPicture(3));
  } else if (Tool_No == 9) {
    const int d = Tool_Sprite->tag();
    const Vec2 home = d >= 1 && d <= kStrips ? Wex_Thumb[d]->position() : kAway;
    Tool_Sprite->runAction(chain(flyTo(home), place(kAway)));
  } else if (Tool_No == 10) {
    const int t = Plate->tag();
    if (t >= 1 && t <= kHands) {
      Wax_Cream[t]->runAction(together(moveTo(0.2f, Cream_Home[t]), scaleTo(0.2f, kDesignScale)));
      Wex_Strip[t]->runAction(together(moveTo(0.2f, Strip_Home[t]), scaleTo(0.2f, kDesignScale)));
    }
  }
  Tool_In_Hand = false;
}

void View_1_HandSpa::Tool_Complete() {
  const int n = Tool_No;
  Tool_In_Hand = false;
  Play_Effect_Once("character give star.mp3");
  if (n + 1 <= kLastStep) Tool_Open[n + 1] = true;

  if (n == 3 || n == 6) {
    const int group = n == 3 ? 2 : 3;
    Character->runAction(chain(delay(1.5f), call([this, group] { Main_Panel_Effect(group); }),
                               delay(1.0f), call([this, n] { Tool_Indication(n + 1); })));
    hint(5).UnlockParticle(Thumb[n + 1]->position(), n == 3 ? 2.2f : 2.5f, false);
  } else {
    Tool_Sprite->runAction(chain(delay(0.5f), call([this] { Tool_Indication(Tool_No); })));
    if (n <= 7) hint(5).UnlockParticle(Thumb[n + 1]->position(), 0.5f, false);
  }

  if (n <= 7) {
    Thumb[n]->setVisible(true);
    Thumb[n]->setTint(kUsedGrey);
    ++Tool_No;
    return;
  }
  if (n == 11) {
    hint(1).Particle({512, 384}, 0.2f, true);
    stn_View_1_HandSpa->Level_Complatestn();
  }
  ++Tool_No;
}

// ---- Progress bar ----

void View_1_HandSpa::Progres_BarCome() {
  if (Progress_Back->name() != "OUT") return;
  Progress_Back->stopAllActions();
  // A new tool starts empty, even if the last one's bar had no time to empty itself.
  Progress_Bar->stopAllActions();
  Progress_Bar->setPercentage(0);
  Progress_Back->setName("IN");
  Progress_Back->runAction(
      ease(moveTo(0.2f, kBarIn - Vec2{IPHONEHEIGHT, 0}), Easing::backOut()));
}

void View_1_HandSpa::Progres_BarOut() {
  if (Progress_Back->name() != "IN") return;
  Progress_Back->stopAllActions();
  Progress_Back->setName("OUT");
  Progress_Back->runAction(
      chain(delay(1.0f), ease(moveTo(0.2f, kBarOut - Vec2{IPHONEHEIGHT, 0}), Easing::backIn()),
            call([this] { Progress_Bar->setPercentage(0); })));
}

// ---- The wax clock ----

void View_1_HandSpa::Clock_Entry_Exit() {
  Dim_Layer->runAction(
      chain(show(), fadeIn(1.0f), delay(3.2f), fadeOut(1.0f), delay(1.0f), hide()));
  Timer->runAction(chain(ease(moveTo(1.0f, kTimerIn), Easing::backOut()), delay(5.0f),
                         ease(moveTo(1.0f, kTimerOut), Easing::backIn())));
  Timer_Hand->runAction(chain(
      delay(1.0f), call([this] { Clock_Sound_Id = Play_Effect_Once("clock_ticking.mp3"); }),
      rotateBy(3.5f, 360), call([this] {
        hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
        Plate->runAction(moveTo(0.5f, kPlateIn + Vec2{IPHONEHEIGHT, 0}));
        Game_Audio().stopEffect(Clock_Sound_Id);
        Tool_Pick_Indication(10);
      })));
}

// ---- The soaking bowl ----

void View_1_HandSpa::Bowl_Come() {
  Play_Effect_Once("Tool_Exit.mp3");
  Bowl_Front->runAction(chain(moveBy(0.5f, kBowlRise), call([this] {
                                Bowl_Front->setPictureFile("V1_Bowl_Front.png");
                                Bubble_Particle->reset();
                                Play_Effect_Once("water_bowl.mp3");
                              })));
  Bowl_Back->runAction(moveBy(0.5f, kBowlRise));
  for (int i = 1; i <= kLeaves; ++i) Rose_Leaf[i]->runAction(moveBy(0.5f, kBowlRise));
}

void View_1_HandSpa::Bowl_Out() {
  Bubble_Particle->setVisible(false);
  Bubble_Particle->stop();
  Play_Effect_Once("Tool_Exit.mp3");
  Bowl_Front->setPictureFile("V1_Bowl_normal.png");
  Bowl_Front->runAction(moveBy(0.5f, -kBowlRise));
  Bowl_Back->runAction(moveBy(0.5f, -kBowlRise));
  for (int i = 1; i <= kLeaves; ++i) Rose_Leaf[i]->setPosition(Rose_Leaf[i]->position() - kBowlRise);
  // The soak has cleaned the hands; now they drip.
  for (int h = 1; h <= kHands; ++h) Dirt[h]->setVisible(false);
  for (int k = 1; k <= kDrops; ++k) {
    Drop_A[k]->setOpacity(255);
    Drop_B[k]->setOpacity(255);
  }
}
