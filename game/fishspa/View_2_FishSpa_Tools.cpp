// The six tools' drag steps. Each is called on every move of its tool, after
// the tool has been moved under the finger. The towel and the cream rub
// overlays away (one RubTool row each); the others are odd tools: one that
// reaches a target clears Tool_In_Hand and plays its work, during which the
// busy tool sprite takes no touch, so one drag treats one target.

#include <cstdint>

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture_menu.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/fishspa/fishspa_layout.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::numberedName;
using parts::overlaps;

namespace {

constexpr float kBelow = 1000;
constexpr Vec2 kUp{0, kBelow};
constexpr Vec2 kMoreGamesAway{20000, 20000};

// The fish's treatment: the tool is busy for 8 s, its thumbnail back at 6 s.
constexpr float kBowlBusy = 8.0f;
constexpr float kThumbBack = 6.0f;
constexpr float kHandsWetAfter = 5.0f;

// Each wiped drop vanishes at once and fills a twentieth of the bar; the rub sound starts
// at most once per 0.79 s, touching or not.
constexpr RubTool kTowel{.probeOffset = {0, 100},
                         .workedAbove = 254,
                         .opacityStep = 255,
                         .progressStep = 5,
                         .soundEvery = 0.79f,
                         .sound = "MP_towel rub.mp3",
                         .soundWhen = RubSound::EveryStep,
                         .burst = RubBurst::EachGroup,
                         .finishedCount = View_2_FishSpa::kDrops};
// 35 rubs take a hand's dry skin away (255, 249, ... 51, then 45 is cut to 0).
constexpr RubTool kCream{.opacityStep = 6,
                         .progressStep = 1.5f,
                         .soundEvery = 1.59f,
                         .sound = "cream apply.mp3",
                         .sparkleFollows = true};

// The needle works 85 left of and 120 below the finger, the wind cup 20 above it.
constexpr Vec2 kNeedleReach{-85, -120};
constexpr Vec2 kCupReach{0, 20};
constexpr int kUsedSpot = 254;

}  // namespace

// ---- Tool 1: the fish bowl ----

void View_2_FishSpa::Tool_1() {
  Probe->setPosition(Touch_Point);
  for (int c = 1; c <= kCracks; ++c) {
    if (!overlaps(*Crack[c], *Probe) || Crack[c]->opacity() != 255) continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kCracks; ++n) hint(n)->HideRound1();
    Fish_Bowl_Entry_Exit(1, c);
    Tool_Sprite->runAction(chain(place(kParked), delay(kBowlBusy)));
    Thumb[Tool_No]->runAction(chain(delay(kThumbBack), show()));
    hint(1)->Particle(Crack_Pos[c], kThumbBack, false);
    Crack[1]->setTag(Crack[1]->tag() + 1);
    break;
  }
  if (Crack[1]->tag() < kCracks) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(kThumbBack), call([this] { Tool_Complete(); })));
  hint(1)->Tool_Done(panel().doneMark, kThumbBack, false);
  // The hands come out of the bowl wet; their drops have been falling unseen all along.
  for (int d = 1; d <= kDrops; ++d) {
    Drop_A[d]->runAction(chain(delay(kHandsWetAfter), fadeTo(0, 255)));
    Drop_B[d]->runAction(chain(delay(kHandsWetAfter), fadeTo(0, 255)));
  }
}

void View_2_FishSpa::Fish_Bowl_Entry_Exit(int mode, int crack) {
  if (mode == 1) {
    if (crack < 1 || crack > kCracks) return;
    Bowl_Back->setTag(-1);
    const Vec2 mid = Crack[crack]->boundingBox().center();
    Fish_Target[1] = {mid.x, mid.y + 7};
    Fish_Target[2] = {mid.x - 15, mid.y - 7};
    Fish_Target[3] = {mid.x + 15, mid.y - 7};
    playEffectOnce("Popup_close.mp3");
    Bowl_Back->runAction(ease(moveBy(0.3f, kUp), Easing::in(1)));
    Bowl_Up->runAction(chain(ease(moveBy(0.3f, kUp), Easing::in(1)), call([this] {
                               playEffectOnce("bubbling sound.mp3");
                               Bowl_Bubble->reset();
                             })));
    for (int n = 1; n <= kFish; ++n) Fish_Frame_Animation(Fish[n], n);
    Crack[crack]->runAction(chain(delay(2), fadeTo(2, 0)));
    return;
  }
  // Every fish asks for this when it is done; the first one takes the bowl down.
  if (Bowl_Back->tag() != -1) return;
  Bowl_Back->setTag(1);
  playEffectOnce("Popup_close.mp3");
  Bowl_Back->runAction(ease(moveBy(1, -kUp), Easing::in(1)));
  Bowl_Up->runAction(ease(moveBy(1, -kUp), Easing::in(1)));
  for (int n = 1; n <= kFish; ++n) {
    Fish[n]->setRotation(0);
    Fish[n]->stopAllActions();
    Fish[n]->runAction(moveBy(1, -kUp));
  }
}

void View_2_FishSpa::Fish_Frame_Animation(Sprite* fish, int n) {
  if (fish == nullptr || n < 1 || n > kFish) return;
  auto swim =
      flipBook({numberedName("V2_Fish_%d_%d.png", n, 1), numberedName("V2_Fish_%d_%d.png", n, 2),
                numberedName("V2_Fish_%d_%d.png", n, 3)},
               0.1f);
  auto feed =
      chain(delay(0.3f),
            together(moveTo(1, Fish_Target[n]), rotateTo(1, static_cast<float>(Fish_Angle[n]))),
            call([this, fish] {
              playEffectOnce("Fish_eat_carrot.mp3");
              Scale_Action(0, 5, fish, 0.15f);
            }),
            delay(3), together(rotateTo(1, 0), moveTo(1, Fish_Exit[n])), delay(1.2f),
            call([this] { Fish_Bowl_Entry_Exit(2, 1); }));
  // The swim is all but endless: it stops when the bowl goes down.
  fish->runAction(together(place({Fish_Home[n].x, Fish_Home[n].y - kBelow}),
                           repeat(std::move(swim), 4294967295u),
                           ease(moveBy(0.3f, kUp), Easing::in(1)), std::move(feed)));
}

void View_2_FishSpa::Scale_Action(float delaySeconds, int times, Node* node, float duration) {
  if (node == nullptr || times <= 0) return;
  const float sx = node->scaleX();
  const float sy = node->scaleY();
  auto squash = chain(ease(scaleTo(duration, sx - 0.15f, sy + 0.15f), Easing::in(1)),
                      ease(scaleTo(duration, sx, sy), Easing::in(1)));
  node->runAction(
      chain(delay(delaySeconds), repeat(std::move(squash), static_cast<std::uint32_t>(times))));
}

// ---- Tools 2 and 3: the towel and the cream ----

// A hand is dry once its ten drops are wiped; its hint hand hides as it is wiped.
void View_2_FishSpa::Tool_2() {
  rubOff(kTowel, {{.targets = Drop_A, .counter = Drop_A[1], .hint = 1, .doneMark = Hand[1]},
                  {.targets = Drop_B, .counter = Drop_B[1], .hint = 2, .doneMark = Hand[2]}});
}

void View_2_FishSpa::Tool_3() { rubOff(kCream, {{.targets = Dry_Skin}}); }

// ---- Tool 4: the injection ----

void View_2_FishSpa::Tool_4() {
  controlPanel_->moreHolder()->setPosition(kMoreGamesAway);
  Probe->setPosition(Touch_Point + kNeedleReach);
  int h = 1;
  while (h <= kHands && !(Yellow_Hint[h]->isVisible() && overlaps(*Probe, *Yellow_Hint[h]))) ++h;
  if (h > kHands) return;
  hint(h)->HideHand();
  Probe->setPosition(kParked);
  Tool_In_Hand = false;
  controlPanel_->moreHolder()->setPosition(kMoreGamesAway);
  Tool_Sprite->runAction(
      chain(moveTo(0.2f, fishspa_layout::kInjectionAt[h - 1]), call([this, h] { Injection_Animation(h); })));
  Yellow_Hint[1]->setTag(Yellow_Hint[1]->tag() + 1);
}

void View_2_FishSpa::Injection_Animation(int hand) {
  if (hand < 1 || hand > kHands) return;
  Sprite* spot = Yellow_Hint[hand];
  spot->setPictureFile("V2_RedDot.png");
  spot->setVisible(true);
  spot->setOpacity(kUsedSpot);
  spot->runAction(chain(delay(1.2f), hide()));
  hint(1)->Particle(spot->position(), 1.2f, false);
  Char_Animation(1);  // she feels the sting
  playEffectOnce("injection.mp3");
  playEffectOnce("ouch.mp3");
  Injury[hand]->runAction(fadeTo(0.8f, 0));

  ActionList steps;
  steps.push_back(flipBook(
      {"V2_Injection_1.png", "V2_Injection_2.png", "V2_Injection_3.png", "V2_Injection_4.png"},
      0.2f));
  steps.push_back(delay(1.2f));
  steps.push_back(call([this] { Char_Animation(2); }));
  steps.push_back(call([this] { EndTool(); }));
  if (Yellow_Hint[1]->tag() >= kHands) {
    steps.push_back(delay(0.5f));
    steps.push_back(call([this] { Tool_Complete(); }));
    hint(1)->Tool_Done(panel().doneMark, 2.0f, false);
  }
  Tool_Sprite->runAction(chain(std::move(steps)));
}

// ---- Tool 5: the wind cup ----

void View_2_FishSpa::Tool_5() {
  Probe->setPosition(Touch_Point + kCupReach);
  for (int i = 1; i <= kRedMarks; ++i) {
    if (!overlaps(*Red_Injury[i], *Probe) || Red_Injury[i]->opacity() != 255) continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kRedMarks; ++n) hint(n)->HideHand();
    const Vec2 mark = Red_Injury_Pos[i];
    Tool_Sprite->runAction(chain(moveTo(0.2f, {mark.x, mark.y - 30}), call([this] {
                                   Smoke_Up->reset();
                                   Smoke_Bottle->reset();
                                   playEffectOnce("na_windcup.mp3");
                                 }),
                                 scaleTo(2, 1.2f), call([this] { EndTool(); })));
    Red_Injury[i]->runAction(chain(delay(0.2f), fadeTo(2, 0)));
    hint(1)->Particle(mark, 2.2f, false);
    Red_Injury[1]->setTag(Red_Injury[1]->tag() + 1);
    break;
  }
  if (Red_Injury[1]->tag() < kRedMarks) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(2.7f), call([this] { Tool_Complete(); })));
  hint(1)->Tool_Done(panel().doneMark, 3.0f, false);
}

// ---- Tool 6: the stress ball; the ball's own box is its hit area ----

void View_2_FishSpa::Tool_6() {
  for (int f = 1; f <= kFingers; ++f) {
    if (!parts::touched(*Tool_Sprite, Swelling_Pos[f]) || Swelling[f]->opacity() != 255) continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kFingers; ++n) hint(n)->HideHand();
    Tool_Sprite->runAction(chain(delay(0.2f), repeat(rotateBy(1, 360), 2)));
    Tool_Sprite->runAction(chain(moveTo(0.2f, Ball_Start[f]),
                                 call([] { playEffectOnce("na_stress_ball.mp3"); }),
                                 moveTo(2, Ball_End[f]), call([this] { EndTool(); })));
    Swelling[f]->runAction(chain(delay(0.2f), fadeTo(2, 0)));
    hint(1)->Particle(Swelling_Pos[f], 2.2f, false);
    Swelling[1]->setTag(Swelling[1]->tag() + 1);
    break;
  }
  if (Swelling[1]->tag() < kFingers) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(2.7f), call([this] { Tool_Complete(); }), delay(1),
                               call([this] { Panal_Out(); })));
  hint(1)->Tool_Done(panel().doneMark, 3.0f, false);
}
