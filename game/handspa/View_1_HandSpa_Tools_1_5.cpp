// The first five tools: the soaking bowl, the dryer, the wrinkle cream, the
// polish remover and the clipper, and the pieces the rubbing tools share.

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/frontend/screen_parts.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/Sound_Cues.h"

using namespace engine;
using frontend::meets;

namespace {

constexpr float kStepSeconds = 0.05f;
constexpr int kWorkedAbove = 40;
constexpr int kFinishedAt = 50;
constexpr int kCutTip = 252;

}  // namespace

// ---- Shared by the rubbing tools ----

bool View_1_HandSpa::stepBusy() const { return Progress_Bar->numberOfRunningActions() > 0; }

void View_1_HandSpa::addProgress(float amount, float seconds) {
  if (amount <= 0) return;
  const float now = Progress_Bar->percentage();
  Progress_Bar->runAction(progressFromTo(seconds, now, now + amount));
}

void View_1_HandSpa::rubSound(float seconds, const char* file) {
  if (BG->numberOfRunningActions() > 0) return;
  BG->runAction(delay(seconds));
  Play_Effect_Once(file);
}

void View_1_HandSpa::toolDone() {
  Tool_In_Hand = false;
  Tool_Sprite->runAction(
      chain(call([this] { EndTool(); }), delay(0.5f), call([this] { Tool_Complete(); })));
  Progres_BarOut();
  hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
}

// Every nail under the probe loses 10 of its overlay's opacity; a nail whose overlay
// is nearly gone is finished and counted in the tag of thumbnail `thumb`.
void View_1_HandSpa::rubOff(From1<Sprite*, kFingers>& overlays, int thumb, const char* sound,
                            float soundSeconds) {
  if (stepBusy()) return;
  float gain = 0;
  for (int k = 1; k <= kFingers; ++k) {
    Sprite& nail = *overlays[k];
    if (!meets(*Probe, nail) || nail.opacity() <= kWorkedAbove) continue;
    rubSound(soundSeconds, sound);
    hint(k).HideHand();
    hint(k).HideRound1();
    nail.setOpacity(nail.opacity() - 10);
    gain += 0.5f;
    if (nail.opacity() <= kFinishedAt) {
      hint(1).Particle(nail.position(), 0.1f, false);
      nail.setOpacity(0);
      Thumb[thumb]->setTag(Thumb[thumb]->tag() + 1);
    }
  }
  addProgress(gain, kStepSeconds);
  if (Thumb[thumb]->tag() >= kFingers) toolDone();
}

// ---- Tool 1: the soaking bowl, dropped on the table ----

void View_1_HandSpa::Tool_1() {
  if (!meets(*Tool_Sprite, *Bowl_Target)) return;
  Tool_In_Hand = false;
  hint(1).HideHand();
  Tool_Sprite->runAction(chain(moveTo(0.2f, Bowl_Target->position()), hide(),
                               moveTo(0, Thumb[1]->position()), call([this] { Bowl_Come(); }),
                               delay(5.9f), call([this] { Bowl_Out(); }), delay(0.5f),
                               call([this] { Tool_Complete(); })));
  hint(1).Tool_Done(Bowl_Target->position(), 5.9f, false);
}

// ---- Tool 2: the dryer, one hand at a time, hand 1 first ----

void View_1_HandSpa::Tool_2() {
  Probe->setPosition(Touch_Point + Vec2{200, 70});
  if (stepBusy()) return;
  for (int h = 1; h <= kHands; ++h) {
    if (meets(*Probe, *Wrinkle[h]) && Wrinkle[h]->tag() == 0) {
      dryHand(h);
      break;
    }
  }
  if (Wrinkle[1]->tag() == 1 && Wrinkle[2]->tag() == 1) toolDone();
}

void View_1_HandSpa::dryHand(int hand) {
  From1<Sprite*, kDrops>& drops = hand == 1 ? Drop_A : Drop_B;
  hint(hand).HideHand();
  if (drops[1]->opacity() <= kWorkedAbove) return;
  for (int k = 1; k <= kDrops; ++k) drops[k]->setOpacity(drops[k]->opacity() - 4);
  addProgress(1, kStepSeconds);
  if (drops[1]->opacity() > kFinishedAt) return;
  Wrinkle[hand]->setTag(1);
  hint(1).Particle(Wrinkle[hand]->position(), 0.1f, false);
  for (int k = 1; k <= kDrops; ++k) drops[k]->setOpacity(0);
}

// ---- Tool 3: the wrinkle cream, rubbed on with a sparkle ----

void View_1_HandSpa::Tool_3() {
  Probe->setPosition(Touch_Point);
  Wand_Particle->setPosition(Touch_Point);
  if (stepBusy()) return;
  float gain = 0;
  for (int h = 1; h <= kHands; ++h) {
    Sprite& wrinkle = *Wrinkle[h];
    if (!meets(*Probe, wrinkle) || wrinkle.opacity() <= kWorkedAbove) continue;
    rubSound(3.24f, "creamrubbing.mp3");
    hint(h).HideHand();
    wrinkle.setOpacity(wrinkle.opacity() - 6);
    gain += 1.5f;
    if (wrinkle.opacity() <= kFinishedAt) {
      hint(1).Particle(wrinkle.position(), 0.1f, false);
      wrinkle.setOpacity(0);
    }
  }
  addProgress(gain, kStepSeconds);
  if (Wrinkle[1]->opacity() == 0 && Wrinkle[2]->opacity() == 0) toolDone();
}

// ---- Tool 4: the polish remover ----

void View_1_HandSpa::Tool_4() {
  Probe->setPosition(Touch_Point + Vec2{0, 50});
  rubOff(Polish, 4, "Nailpolish_remover.mp3", 0.84f);
}

// ---- Tool 5: the clipper, one tip per snip ----

void View_1_HandSpa::Tool_5() {
  Probe->setPosition(Touch_Point + Vec2{0, 50});
  for (int k = 1; k <= kFingers; ++k) {
    Sprite& tip = *Nail_Cut[k];
    if (!meets(*Probe, tip) || Tool_Sprite->numberOfRunningActions() > 0 || tip.opacity() != 255)
      continue;
    hint(k).HideHand();
    hint(k).HideRound1();
    Play_Effect_Once("nail_clipper.mp3");
    tip.setOpacity(kCutTip);
    tip.setLocalZOrder(10);  // the falling tip is drawn over the clipper
    Tool_Sprite->runAction(chain(call([this] { Tool_Sprite->setPictureFile("V1_HS_UseTool_5_1.png"); }),
                                 delay(0.2f),
                                 call([this] { Tool_Sprite->setPictureFile("V1_HS_UseTool_5.png"); })));
    tip.runAction(jumpBy(1.0f, {0, -400}, 200, 1));
    Thumb[5]->setTag(Thumb[5]->tag() + 1);
  }
  if (Thumb[5]->tag() < kFingers) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(0.2f), call([this] { EndTool(); }), delay(0.5f),
                               call([this] { Tool_Complete(); })));
  hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
}
