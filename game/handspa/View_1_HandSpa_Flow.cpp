// The hand spa's part of the tool flow: what its picks and returns add, its
// target hints, the steps past the panel (the strip chooser, the pull), the
// wax clock and the soaking bowl. The flow itself is the kit's.

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/handspa/handspa_layout.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/game_services.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace handspa_layout;

namespace {

constexpr float kDesignScale = 1.0f;
// Bowl_Come adds this and Bowl_Out takes it away again, so the bowl and leaves end where they
// started only while both use the same value.
constexpr Vec2 kBowlRise{0, 1000};
constexpr Vec2 kTimerOut{1500, 143};
constexpr float kTapAbove = 30;
constexpr int kPullStep = 10;

}  // namespace

// ---- Picks, returns and the end ----

void View_1_HandSpa::toolStep(int tool) {
  // touchMoved calls this with Tool_No after it has moved Tool_Sprite to the finger, so every step
  // runs once per move. Numbers without a step fall through to default and do nothing.
  switch (tool) {
    case 1: return Tool_1();
    case 2: return Tool_2();
    case 3: return Tool_3();
    case 4: return Tool_4();
    case 5: return Tool_5();
    case 6: return Tool_6();
    case 7: return Tool_7();
    case 8: return Tool_8();
    case 9: return Tool_9();
    case kPullStep: return Tool_10();
    default: return;
  }
}

// pickTool calls this last, after resetting scale, rotation and anchor, so only departures from
// those defaults are set here and they are not overwritten. Cases that return early keep the
// progress bar away; those that break bring it in.
void View_1_HandSpa::toolPicked(int tool) {
  switch (tool) {
    case 1:
      return;
    case 2:
      // The id is kept so that toolPutDown can stop this sound.
      Dryer_Sound_Id = gameAudio().playEffect("dryer.mp3", true, 1.0f, 0.0f, 1.0f);
      Tool_Sprite->setAnchor({0.2f, 0});
      Dryer_Particle->reset();
      break;
    case 3:
      Wand_Particle->reset();
      // pickTool has just hidden this thumbnail; it is shown again with a second picture until
      // toolPutDown puts the first one back.
      Thumb[3]->setVisible(true);
      Thumb[3]->setPictureFile("V1_PanalThumb_3_1.png");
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

// EndTool runs this for every tool, not just the one that started an effect, so each line here has
// to make sense when its tool was not in use.
void View_1_HandSpa::toolPutDown() {
  gameAudio().stopEffect(Dryer_Sound_Id);
  Dryer_Particle->stop();
  Bubble_Particle->stop();
  Thumb[3]->setPictureFile("V1_PanalThumb_3.png");
}

// EndTool comes here for steps without a thumbnail. A chooser strip flies to the thumbnail of the
// design held in Tool_Sprite's tag, or to kParked if the tag is no design. A strip being pulled
// goes back to its hand with its cream, and both grow again from the 0.8 scale that
// pickStripToPull gave them.
void View_1_HandSpa::returnOffPanel(int tool) {
  auto flyTo = [](Vec2 to) { return ease(moveTo(0.2f, to), Easing::in(0.5f)); };
  if (tool == 9) {
    const int d = Tool_Sprite->tag();
    const Vec2 home = d >= 1 && d <= kStrips ? Wex_Thumb[d]->position() : kParked;
    Tool_Sprite->runAction(chain(flyTo(home), place(kParked)));
  } else if (tool == 10) {
    const int t = Plate->tag();
    if (t < 1 || t > kHands) return;
    Wax_Cream[t]->runAction(together(moveTo(0.2f, Cream_Home[t]), scaleTo(0.2f, kDesignScale)));
    Wex_Strip[t]->runAction(together(moveTo(0.2f, Strip_Home[t]), scaleTo(0.2f, kDesignScale)));
  }
}

// On the pull step a dropped strip brings back the taps on the laid strips.
int View_1_HandSpa::hintStepAfterLift() const {
  return Tool_No == kPullStep ? kPullStep : kPanelHintStep;
}

// Tool_Complete calls this while Tool_No still holds the last step, and moves it on afterwards.
void View_1_HandSpa::activityFinished() {
  hint(1).Particle(kScreenCentre, 0.2f, true);
  controlPanel_->Level_Complatestn();
}

// ---- Touches past the panel ----

bool View_1_HandSpa::touchesIgnored() const { return Dim_Layer->isVisible(); }

// True tells touchBegan to stop looking. From step 9 on it is returned even when nothing was hit,
// because those steps have no thumbnail to test.
bool View_1_HandSpa::beganOffPanel() {
  if (turnPage()) return true;
  if (Tool_No == 9) {
    pickStrip();
  } else if (Tool_No == kPullStep) {
    pickStripToPull();
  }
  return Tool_No > kThumbs;
}

// ---- Hints ----

void View_1_HandSpa::panelHint(int step) {
  if (step == kPullStep) hint(5).TapEffect(Plate->position() + Vec2{300, -50}, 0.2f, 1.2f, -1, -90);
}

// Tool_Pick_Indication hides every hint before calling this, so only the work still to be done
// needs marking. False makes it fall back on Tool_Indication.
bool View_1_HandSpa::pickHints(int step) {
  auto tapOn = [this](int k, const Node& target, float scale) {
    hint(k).TapEffect(target.position() + Vec2{0, kTapAbove}, 0.2f, scale, -1, -90);
  };
  // A ring on every nail whose overlay still shows (`showing` < 0) or has that opacity.
  auto ringOnNails = [this](const From1<Sprite*, kFingers>& overlays, int showing) {
    // Hint k belongs to finger k, so a tool can hide the hint of the nail it has just treated. For
    // the clipper `showing` is 255: a cut tip has opacity 252 and gets no ring, though it is still
    // drawn.
    for (int k = 1; k <= kFingers; ++k)
      if (showing < 0 ? overlays[k]->opacity() != 0 : overlays[k]->opacity() == showing)
        hint(k).Round1Indi1(overlays[k]->position(), 0.2f, -1);
  };
  switch (step) {
    case 1:
      tapOn(1, *Bowl_Target, 1.2f);
      return true;
    case 2:
      // dryHand sets the tag to 1 once a hand is dry, so after a lift only the wet hand is pointed
      // out.
      for (int h = 1; h <= kHands; ++h)
        if (Wrinkle[h]->tag() == 0) tapOn(h, *Wrinkle[h], 1.2f);
      return true;
    case 3:
      if (Wrinkle[1]->opacity() != 0) hint(1).OneWayMove({401, 360}, {537, 368}, 0, 0.1f, 1.0f, -1);
      if (Wrinkle[2]->opacity() != 0) hint(2).OneWayMove({722, 383}, {873, 406}, 0, 0.1f, 1.0f, -1);
      return true;
    case 4:
      ringOnNails(Polish, -1);
      return true;
    case 5:
      ringOnNails(Nail_Cut, 255);
      return true;
    case 6:
      ringOnNails(Yellow, -1);
      return true;
    case 7:
      ringOnNails(White, -1);
      return true;
    case 8:
      // Opacity 255 marks cream still to be grown; growCream drops it to 254 when that hand is
      // done.
      for (int h = 1; h <= kHands; ++h)
        if (Wax_Cream[h]->opacity() == 255) tapOn(h, *Wax_Cream[h], 1.0f);
      return true;
    case 9:
    case kPullStep:
      // A strip's opacity doubles as its state: 0 is not laid yet and invites step 9, 255 is laid
      // and invites the pull.
      for (int h = 1; h <= kHands; ++h)
        if (Wex_Strip[h]->opacity() == (step == 9 ? 0 : 255)) tapOn(h, *Wex_Strip[h], 1.0f);
      return true;
    default:
      return false;
  }
}

// ---- The wax clock ----

void View_1_HandSpa::Clock_Entry_Exit() {
  // Three chains run side by side. The layer stays visible for 1 + 3.2 + 1 + 1 = 6.2 seconds, and
  // touchesIgnored blocks touches for as long as it does. Changing any one delay shifts that chain
  // against the other two.
  Dim_Layer->runAction(
      chain(show(), fadeIn(1.0f), delay(3.2f), fadeOut(1.0f), delay(1.0f), hide()));
  Timer->runAction(chain(ease(moveTo(1.0f, kTimerIn), Easing::backOut()), delay(5.0f),
                         ease(moveTo(1.0f, kTimerOut), Easing::backIn())));
  // The hand turns from 1.0 to 4.5 seconds. Then the plate slides in, arriving at 5.0, and the
  // laid strips get their hints, while touches stay blocked until the layer hides at 6.2.
  Timer_Hand->runAction(
      chain(delay(1.0f), call([this] { Clock_Sound_Id = playEffectOnce("clock_ticking.mp3"); }),
            rotateBy(3.5f, 360), call([this] {
              hint(1).Tool_Done(Bowl_Target->position(), 0.2f, false);
              Plate->runAction(moveTo(0.5f, kPlateIn + Vec2{IPHONEHEIGHT, 0}));
              gameAudio().stopEffect(Clock_Sound_Id);
              Tool_Pick_Indication(kPullStep);
            })));
}

// ---- The soaking bowl ----

void View_1_HandSpa::Bowl_Come() {
  playEffectOnce("Tool_Exit.mp3");
  // The picture change, bubbles and water sound wait in the front's chain until it has finished
  // rising. The back and leaves take the same 0.5 seconds, so the whole bowl moves as one.
  Bowl_Front->runAction(chain(moveBy(0.5f, kBowlRise), call([this] {
                                Bowl_Front->setPictureFile("V1_Bowl_Front.png");
                                Bubble_Particle->reset();
                                playEffectOnce("water_bowl.mp3");
                              })));
  Bowl_Back->runAction(moveBy(0.5f, kBowlRise));
  for (int i = 1; i <= kLeaves; ++i) Rose_Leaf[i]->runAction(moveBy(0.5f, kBowlRise));
}

// Tool_1 calls this 5.9 seconds after Bowl_Come, when the rise has long ended; these are relative
// moves, so overlapping the two would leave the pieces off their places.
void View_1_HandSpa::Bowl_Out() {
  Bubble_Particle->setVisible(false);
  Bubble_Particle->stop();
  playEffectOnce("Tool_Exit.mp3");
  Bowl_Front->setPictureFile("V1_Bowl_normal.png");
  Bowl_Front->runAction(moveBy(0.5f, -kBowlRise));
  Bowl_Back->runAction(moveBy(0.5f, -kBowlRise));
  // The leaves drop at once, while the front and back slide for half a second.
  for (int i = 1; i <= kLeaves; ++i)
    Rose_Leaf[i]->setPosition(Rose_Leaf[i]->position() - kBowlRise);
  // The soak has cleaned the hands; now they drip.
  for (int h = 1; h <= kHands; ++h) Dirt[h]->setVisible(false);
  // Full opacity is the starting point of the dryer's work: dryHand fades the drops from 255 and
  // tells a dry hand by what is left.
  for (int k = 1; k <= kDrops; ++k) {
    Drop_A[k]->setOpacity(255);
    Drop_B[k]->setOpacity(255);
  }
}
