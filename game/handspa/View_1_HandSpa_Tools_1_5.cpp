// The first five tools: the soaking bowl, the dryer, the wrinkle cream, the
// polish remover and the clipper.

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::overlaps;

namespace {

constexpr float kStepSeconds = 0.05f;
// dryHand does nothing once drop 1 is at or below this. It lies under kFinishedAt, so the step
// that finishes a hand is never refused.
constexpr int kWorkedAbove = 40;
constexpr int kFinishedAt = 50;
// Looks almost like 255 but marks a tip as cut. Tool_5 and the clipper's ring hints take exactly
// 255 to mean uncut.
constexpr int kCutTip = 252;

constexpr RubTool kWrinkleCream{.opacityStep = 6,
                                .progressStep = 1.5f,
                                .soundEvery = 3.24f,
                                .sound = "creamrubbing.mp3",
                                .sparkleFollows = true};
constexpr RubTool kPolishRemover{.probeOffset = {0, 50},
                                 .soundEvery = 0.84f,
                                 .sound = "Nailpolish_remover.mp3",
                                 .hides = RubHints::HandAndRing,
                                 .finishedCount = View_1_HandSpa::kFingers};

}  // namespace

// ---- Tool 1: the soaking bowl, dropped on the table ----

void View_1_HandSpa::Tool_1() {
  // The drop happens during the drag, as soon as the pictures overlap, not when the finger lifts.
  if (!overlaps(*Tool_Sprite, *Bowl_Target)) return;
  // With the flag down, lifting the finger no longer calls EndTool, which would send the bowl back
  // to the panel in the middle of the soak.
  Tool_In_Hand = false;
  hint(1).HideHand();
  // One chain carries the whole soak: Bowl_Come at 0.2 seconds, Bowl_Out at 6.1 and Tool_Complete
  // at 6.6. While it runs touchBegan refuses touches, so no other tool can be picked up.
  Tool_Sprite->runAction(chain(moveTo(0.2f, Bowl_Target->position()), hide(),
                               moveTo(0, Thumb[1]->position()), call([this] { Bowl_Come(); }),
                               delay(5.9f), call([this] { Bowl_Out(); }), delay(0.5f),
                               call([this] { Tool_Complete(); })));
  hint(1).Tool_Done(Bowl_Target->position(), 5.9f, false);
}

// ---- Tool 2: the dryer, one hand at a time, hand 1 first ----

void View_1_HandSpa::Tool_2() {
  Probe->setPosition(Touch_Point + Vec2{200, 70});
  // A step is taken only when the bar has finished the last one, so drying goes at most once per
  // 0.05 seconds however fast touch moves arrive.
  if (Progress_Bar->numberOfRunningActions() > 0) return;
  for (int h = 1; h <= kHands; ++h) {
    if (overlaps(*Probe, *Wrinkle[h]) && Wrinkle[h]->tag() == 0) {
      dryHand(h);
      // One hand per step, so a probe lying over both dries hand 1 first.
      break;
    }
  }
  if (Wrinkle[1]->tag() == 1 && Wrinkle[2]->tag() == 1) finishTool();
}

// Drop 1 stands for all the hand's drops, which fade together. From 255 in steps of 4 it is at 51
// after 51 steps, still above 50, and at 47 after the 52nd, which finishes the hand and clears the
// rest. Each step adds 1 to the bar, so a hand is worth 52 points.
void View_1_HandSpa::dryHand(int hand) {
  From1<Sprite*, kDrops>& drops = hand == 1 ? Drop_A : Drop_B;
  hint(hand).HideHand();
  if (drops[1]->opacity() <= kWorkedAbove) return;
  for (int k = 1; k <= kDrops; ++k) drops[k]->setOpacity(drops[k]->opacity() - 4);
  const float now = Progress_Bar->percentage();
  Progress_Bar->runAction(progressFromTo(kStepSeconds, now, now + 1));
  if (drops[1]->opacity() > kFinishedAt) return;
  Wrinkle[hand]->setTag(1);
  hint(1).Particle(Wrinkle[hand]->position(), 0.1f, false);
  for (int k = 1; k <= kDrops; ++k) drops[k]->setOpacity(0);
}

// ---- Tool 3: the wrinkle cream, rubbed on with a sparkle ----

void View_1_HandSpa::Tool_3() { rubOff(kWrinkleCream, {{.targets = Wrinkle}}); }

// ---- Tool 4: the polish remover ----

void View_1_HandSpa::Tool_4() {
  rubOff(kPolishRemover, {{.targets = Polish, .counter = Thumb[4]}});
}

// ---- Tool 5: the clipper, one tip per snip ----

void View_1_HandSpa::Tool_5() {
  Probe->setPosition(Touch_Point + Vec2{0, 50});
  for (int k = 1; k <= kFingers; ++k) {
    Sprite& tip = *Nail_Cut[k];
    // The snip started below keeps Tool_Sprite busy, so a probe over two tips cuts only the first,
    // and the next must wait 0.2 seconds.
    if (!overlaps(*Probe, tip) || Tool_Sprite->numberOfRunningActions() > 0 || tip.opacity() != 255)
      continue;
    hint(k).HideHand();
    hint(k).HideRound1();
    playEffectOnce("nail_clipper.mp3");
    tip.setOpacity(kCutTip);
    tip.setLocalZOrder(10);  // the falling tip is drawn over the clipper
    Tool_Sprite->runAction(
        chain(call([this] { Tool_Sprite->setPictureFile("V1_HS_UseTool_5_1.png"); }), delay(0.2f),
              call([this] { Tool_Sprite->setPictureFile("V1_HS_UseTool_5.png"); })));
    tip.runAction(jumpBy(1.0f, {0, -400}, 200, 1));
    // The tag counts tips cut and survives a lift, so a clipper picked up again carries on from
    // there.
    Thumb[5]->setTag(Thumb[5]->tag() + 1);
  }
  if (Thumb[5]->tag() < kFingers) return;
  // Much like finishTool, but without sending the bar away, as the clipper never brought it in.
  // The 0.2 seconds let the last snip close before EndTool flies the tool home.
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(0.2f), call([this] { EndTool(); }), delay(0.5f),
                               call([this] { Tool_Complete(); })));
  hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
}
