// The last five tools: the yellow brush, the white-spot remover, the wax
// cream, the wax strips laid on the cream and the pull that tears them off
// onto the plate.

#include "engine/core/actions.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::overlaps;

namespace {

constexpr float kDesignScale = 1.0f;
constexpr float kCreamStep = 0.1f;
// Marks a hand as done while looking the same as 255; Tool_8 and the tap hints compare against
// these exact values.
constexpr int kCreamFinished = 254;
// Ten steps of kCreamStep add 1.0 to the scale the cream started with.
constexpr int kCreamDoneAt = 10;
constexpr Vec2 kPlateLanding{828, 122};
// Shared by the cream, the strip and the plate, so they leave as one.
constexpr Vec2 kCarriedOff{500, 0};
constexpr int kLiftedZ = 4;

constexpr RubTool kYellowBrush{.probeOffset = {30, 70},
                               .soundEvery = 0.65f,
                               .sound = "nail_Yellowbrush.mp3",
                               .hides = RubHints::HandAndRing,
                               .finishedCount = View_1_HandSpa::kFingers};
constexpr RubTool kWhiteSpotRemover{.probeOffset = {130, -30},
                                    .soundEvery = 0.84f,
                                    .sound = "Nailpolish_remover.mp3",
                                    .hides = RubHints::HandAndRing,
                                    .finishedCount = View_1_HandSpa::kFingers};

}  // namespace

// ---- Tools 6 and 7: the yellow brush and the white-spot remover ----

void View_1_HandSpa::Tool_6() { rubOff(kYellowBrush, {{.targets = Yellow, .counter = Thumb[6]}}); }

void View_1_HandSpa::Tool_7() {
  rubOff(kWhiteSpotRemover, {{.targets = White, .counter = Thumb[7]}});
}

// ---- Tool 8: the wax cream grows on each hand ----

void View_1_HandSpa::Tool_8() {
  // Both hands may grow in the same move if the probe overlaps both. `applied` counts them, so a
  // single bar action moves by 6.25 for one hand or 12.5 for two.
  Probe->setPosition(Touch_Point + Vec2{-90, -60});
  if (Progress_Bar->numberOfRunningActions() > 0) return;
  int applied = 0;
  for (int h = 1; h <= kHands; ++h) {
    Sprite& cream = *Wax_Cream[h];
    // A cream still scaling is skipped, because growCream works out its next size from the current
    // scale and would otherwise start from a half-finished step.
    if (!overlaps(*Probe, cream) || cream.numberOfRunningActions() > 0 || cream.opacity() != 255)
      continue;
    growCream(h);
    ++applied;
  }
  if (applied > 0) {
    const float now = Progress_Bar->percentage();
    Progress_Bar->runAction(progressFromTo(0.1f, now, now + 6.25f * static_cast<float>(applied)));
  }
  if (Wax_Cream[1]->opacity() != kCreamFinished || Wax_Cream[2]->opacity() != kCreamFinished)
    return;
  // The chooser uses the same place as the tool panel, so the panel has to leave first: EndTool at
  // once, Panal_Out at 1.5 seconds, then WexPanal_Come and Tool_Complete at 2.5. Touches wait
  // meanwhile, as the chain keeps Tool_Sprite busy.
  Tool_In_Hand = false;
  Tool_Sprite->runAction(
      chain(call([this] { EndTool(); }), delay(0.5f), delay(1.0f), call([this] { Panal_Out(); }),
            delay(1.0f), call([this] { WexPanal_Come(); }), call([this] { Tool_Complete(); })));
  Progres_BarOut();
  hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
}

void View_1_HandSpa::growCream(int hand) {
  Sprite& cream = *Wax_Cream[hand];
  // The empty delay on BG serves as a timer that keeps the sound from restarting within 1.6
  // seconds. EndTool stops BG's actions together with the sounds, so the next pick is heard at
  // once.
  if (BG->numberOfRunningActions() == 0) {
    BG->runAction(delay(1.6f));
    playEffectOnce("cream apply.mp3");
  }
  hint(hand).HideHand();
  cream.setVisible(true);
  cream.runAction(scaleTo(0.1f, cream.scaleX() + kCreamStep));
  // The tag counts growth steps and is kept across lifts; the tenth finishes the hand.
  cream.setTag(cream.tag() + 1);
  if (cream.tag() < kCreamDoneAt) return;
  cream.setOpacity(kCreamFinished);
  hint(1).Particle(cream.position(), 0.1f, false);
}

// ---- Tool 9: a wax strip laid on a hand's cream ----

void View_1_HandSpa::Tool_9() {
  // The dragged strip itself is tested here, not Probe. The break lays one strip even if it
  // touches both hands.
  for (int h = 1; h <= kHands; ++h) {
    if (overlaps(*Tool_Sprite, *Wex_Strip[h]) && Wex_Strip[h]->opacity() == 0) {
      layStrip(h);
      break;
    }
  }
  // Strip 1's tag counts strips laid on either hand, so this passes only after the second.
  if (Wex_Strip[1]->tag() < 2) return;
  WexPanal_Out();
  // The step moves on here without Tool_Complete, so there is no star sound or unlock sparkle
  // between laying and pulling. Touches now reach pickStripToPull, which refuses them until the
  // plate has come in.
  Tool_No = 10;
  scheduleOnce("Clock_Entry_Exit", 1.0f, [this](float) { Clock_Entry_Exit(); });
  for (int h = 1; h <= kHands; ++h) Hair[h]->setVisible(false);  // under the strips now
}

// The dragged picture flies to the hand and is parked; at the same 0.2 seconds the hand's own
// strip appears in its place with the same design. The extra 0.5 seconds keep Tool_Sprite busy, so
// no new strip is picked before this one shows as laid.
void View_1_HandSpa::layStrip(int hand) {
  Sprite& strip = *Wex_Strip[hand];
  Tool_In_Hand = false;
  hint(hand).HideHand();
  strip.setPictureFile(parts::numberedName("V1_WexUse_%d.png", Tool_Sprite->tag()));
  Tool_Sprite->runAction(chain(moveTo(0.2f, strip.position()), place(kParked), delay(0.5f)));
  // The fade takes no time: it switches opacity to 255, the value the pull and its hints look for.
  strip.runAction(
      chain(delay(0.2f), call([] { playEffectOnce("Sticker_Puct.mp3"); }), fadeTo(0, 255)));
  hint(1).Particle(strip.position(), 0.2f, false);
  Wex_Strip[1]->setTag(Wex_Strip[1]->tag() + 1);  // strips laid, whichever hand
}

// ---- Tool 10: a laid strip pulled off onto the plate ----

void View_1_HandSpa::pickStripToPull() {
  // The strips hold until the clock has brought the plate in, and while it carries one away.
  if (Plate->position().x >= kDesignWidth || Plate->numberOfRunningActions() > 0) return;
  int t = 0;
  for (int h = 1; h <= kHands && t == 0; ++h) {
    const Sprite& strip = *Wex_Strip[h];
    // A strip still flying back to its hand has a running action and cannot be caught on the way.
    if (parts::touched(strip, Touch_Point) && strip.opacity() == 255 &&
        strip.numberOfRunningActions() == 0)
      t = h;
  }
  if (t == 0) return;
  Char_Animation(3);
  Tool_In_Hand = true;
  // Step 10 has no thumbnail, so this ends in panelHint, which points at the plate.
  Tool_Indication(10);
  hint(t).HideHand();
  playEffectOnce("Sticker_Pick.mp3");
  // The cream is lifted with its strip, and both are drawn above the hand.
  for (Sprite* piece : {Wax_Cream[t], Wex_Strip[t]}) {
    piece->setLocalZOrder(kLiftedZ);
    piece->setScale(kDesignScale * 0.8f);
  }
  // The plate's tag remembers which hand's strip is held. Tool_10 drags by it and returnOffPanel
  // sends that strip home.
  Plate->setTag(t);
  Tool_Sprite->setVisible(false);  // the strip itself is dragged
}

void View_1_HandSpa::Tool_10() {
  const int t = Plate->tag();
  if (t < 1 || t > kHands) return;
  Wax_Cream[t]->setPosition(Touch_Point);
  Wex_Strip[t]->setPosition(Touch_Point);
  if (!overlaps(*Wex_Strip[t], *Plate)) return;
  pullStrip(t);
}

// Clearing Tool_In_Hand first keeps the coming lift from calling EndTool, which would send the
// strip back to the hand.
void View_1_HandSpa::pullStrip(int strip) {
  Tool_In_Hand = false;
  hint(5).HideHand();
  Tool_Sprite->runAction(delay(1.5f));  // no touch meanwhile
  auto flyOff = [](float jumpHeight) {
    return chain(moveTo(0.2f, kPlateLanding + Vec2{IPHONEHEIGHT, 0}),
                 jumpBy(0.2f, {0, 0}, jumpHeight, 1), moveBy(1.0f, kCarriedOff));
  };
  Wax_Cream[strip]->runAction(flyOff(20));
  Wex_Strip[strip]->runAction(flyOff(50));
  // The cream and strip take 0.2 + 0.2 seconds to land and bounce, so the plate waits 0.4 and all
  // three leave together until 1.4. The plate is back at 2.9 seconds, and only then can the other
  // strip be picked.
  Plate->runAction(
      chain(delay(0.4f), moveBy(1.0f, kCarriedOff), delay(0.5f), moveBy(1.0f, -kCarriedOff)));
  hint(1).Particle(kPlateLanding, 0.2f, false);
  Dirt[1]->setTag(Dirt[1]->tag() + 1);  // strips pulled, whichever hand
  if (Dirt[1]->tag() <= 1) return;
  // Only the second pull gets here. Tool_Complete reads Tool_No when it runs, so it completes step
  // 11 and compares that with the last step.
  Tool_No = 11;
  // Added beside the plate's trip above: at 1.4 seconds it has just gone out, so it is hidden
  // before it would come back.
  Plate->runAction(chain(delay(1.4f), hide(), call([this] { Tool_Complete(); })));
}
