// The six tools' drag steps. Each is called on every move of its tool, after
// the tool has been moved under the finger; a tool that reaches a target
// clears Tool_In_Hand and plays its work, during which the busy tool sprite
// takes no touch. One drag treats one target (the rubbing tools excepted).

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture_menu.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/frontend/screen_parts.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Sound_Cues.h"

using namespace engine;
using frontend::kParkedBurst;

namespace {

constexpr float kBelow = 1000;
constexpr Vec2 kUp{0, kBelow};
constexpr Vec2 kMoreGamesAway{20000, 20000};

// The fish's treatment: the tool is busy for 8 s, its thumbnail back at 6 s.
constexpr float kBowlBusy = 8.0f;
constexpr float kThumbBack = 6.0f;
constexpr float kHandsWetAfter = 5.0f;

// The towel works 100 above the finger, the wind cup 20 above, the needle 85 left and 120
// below; each wipe animates the bar for 0.05 s, which paces the rubbing.
constexpr Vec2 kTowelReach{0, 100};
constexpr Vec2 kCupReach{0, 20};
constexpr Vec2 kNeedleReach{-85, -120};
constexpr float kWipe = 0.05f;
constexpr float kTowelSoundEvery = 0.79f;
constexpr float kCreamSoundEvery = 1.59f;
constexpr float kPerDrop = 5;
constexpr float kPerRub = 1.5f;
constexpr int kRubFade = 6;
constexpr int kRubbable = 41;
constexpr int kRubbedOff = 50;

constexpr Vec2 kInjectAt[2] = {{581, 539}, {902, 540}};
constexpr int kUsedSpot = 254;

bool hits(const Node& a, const Node& b) { return a.boundingBox().intersects(b.boundingBox()); }

std::string fishPicture(int n, int frame) {
  char file[32];
  std::snprintf(file, sizeof file, "V2_Fish_%d_%d.png", n, frame);
  return file;
}

}  // namespace

// ---- Tool 1: the fish bowl ----

void View_2_FishSpa::Tool_1() {
  Probe->setPosition(Touch_Point);
  for (int c = 0; c < kCracks; ++c) {
    if (!hits(*Crack[c], *Probe) || Crack[c]->opacity() != 255) continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kCracks; ++n) hands_[n]->HideRound1();
    Fish_Bowl_Entry_Exit(1, c + 1);
    Tool_Sprite->runAction(chain(place(kParkedBurst), delay(kBowlBusy)));
    Thumb[Tool_No]->runAction(chain(delay(kThumbBack), show()));
    hands_[1]->Particle(Crack_Pos[c], kThumbBack, false);
    Crack[0]->setTag(Crack[0]->tag() + 1);
    break;
  }
  if (Crack[0]->tag() < kCracks) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(kThumbBack), call([this] { Tool_Complete(); })));
  hands_[1]->Tool_Done(Done_Mark->position(), kThumbBack, false);
  // The hands come out of the bowl wet; their drops have been falling unseen all along.
  for (int d = 0; d < kDrops; ++d) {
    Drop_A[d]->runAction(chain(delay(kHandsWetAfter), fadeTo(0, 255)));
    Drop_B[d]->runAction(chain(delay(kHandsWetAfter), fadeTo(0, 255)));
  }
}

void View_2_FishSpa::Fish_Bowl_Entry_Exit(int mode, int crack) {
  if (mode == 1) {
    if (crack < 1 || crack > kCracks) return;
    Bowl_Back->setTag(-1);
    const Vec2 mid = Crack[crack - 1]->boundingBox().center();
    Fish_Target[1] = {mid.x, mid.y + 7};
    Fish_Target[2] = {mid.x - 15, mid.y - 7};
    Fish_Target[3] = {mid.x + 15, mid.y - 7};
    Play_Effect_Once("Popup_close.mp3");
    Bowl_Back->runAction(ease(moveBy(0.3f, kUp), Easing::in(1)));
    Bowl_Up->runAction(chain(ease(moveBy(0.3f, kUp), Easing::in(1)), call([this] {
                               Play_Effect_Once("bubbling sound.mp3");
                               Bowl_Bubble->reset();
                             })));
    for (int n = 1; n <= kFish; ++n) Fish_Frame_Animation(Fish[n], n);
    Crack[crack - 1]->runAction(chain(delay(2), fadeTo(2, 0)));
    return;
  }
  // Every fish asks for this when it is done; the first one takes the bowl down.
  if (Bowl_Back->tag() != -1) return;
  Bowl_Back->setTag(1);
  Play_Effect_Once("Popup_close.mp3");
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
  auto swim = flipBook({fishPicture(n, 1), fishPicture(n, 2), fishPicture(n, 3)}, 0.1f);
  auto feed = chain(
      delay(0.3f), together(moveTo(1, Fish_Target[n]), rotateTo(1, static_cast<float>(Fish_Angle[n]))),
      call([this, fish] {
        Play_Effect_Once("Fish_eat_carrot.mp3");
        Scale_Action(0, 5, fish, 0.15f);
      }),
      delay(3), together(rotateTo(1, 0), moveTo(1, Fish_Exit[n])), delay(1.2f),
      call([this] { Fish_Bowl_Entry_Exit(2, 1); }));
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

// ---- Tool 2: the towel ----

void View_2_FishSpa::Tool_2() {
  Probe->setPosition(Touch_Point + kTowelReach);
  if (Progress_Bar->numberOfRunningActions() > 0) return;
  if (BG->numberOfRunningActions() == 0) {
    BG->runAction(delay(kTowelSoundEvery));
    Play_Effect_Once("MP_towel rub.mp3");
  }
  auto wipe = [this](std::array<Sprite*, kDrops>& drops, int h, int d) {
    if (!hits(*drops[d], *Probe) || drops[d]->opacity() != 255) return false;
    hands_[h + 1]->HideHand();
    drops[d]->setOpacity(0);
    const float p = Progress_Bar->percentage();
    Progress_Bar->runAction(progressFromTo(kWipe, p, p + kPerDrop));
    drops[0]->setTag(drops[0]->tag() + 1);
    if (drops[0]->tag() >= kDrops) {
      Hand[h]->setTag(1);
      hands_[1]->Particle(Hand[h]->position(), 0.1f, false);
    }
    return true;
  };
  for (int d = 0; d < kDrops; ++d)
    if (!wipe(Drop_A, 0, d)) wipe(Drop_B, 1, d);
  if (Hand[0]->tag() != 1 || Hand[1]->tag() != 1) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(
      chain(call([this] { EndTool(); }), delay(0.5f), call([this] { Tool_Complete(); })));
  Progres_BarOut();
  hands_[1]->Tool_Done(Done_Mark->position(), 0.2f, false);
}

// ---- Tool 3: the cream ----

void View_2_FishSpa::Tool_3() {
  Probe->setPosition(Touch_Point);
  Wand_Particle->setPosition(Touch_Point);
  if (Progress_Bar->numberOfRunningActions() > 0) return;
  for (int h = 0; h < 2; ++h) {
    Sprite* skin = Dry_Skin[h];
    if (!hits(*skin, *Probe) || skin->opacity() < kRubbable) continue;
    if (BG->numberOfRunningActions() == 0) {
      BG->runAction(delay(kCreamSoundEvery));
      Play_Effect_Once("cream apply.mp3");
    }
    hands_[h + 1]->HideHand();
    skin->setOpacity(skin->opacity() - kRubFade);
    const float p = Progress_Bar->percentage();
    Progress_Bar->runAction(progressFromTo(kWipe, p, p + kPerRub));
    if (skin->opacity() <= kRubbedOff) {
      hands_[1]->Particle(skin->position(), 0.1f, false);
      skin->setOpacity(0);
    }
  }
  if (Dry_Skin[0]->opacity() != 0 || Dry_Skin[1]->opacity() != 0) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(
      chain(call([this] { EndTool(); }), delay(0.5f), call([this] { Tool_Complete(); })));
  Progres_BarOut();
  hands_[1]->Tool_Done(Done_Mark->position(), 0.2f, false);
}

// ---- Tool 4: the injection ----

void View_2_FishSpa::Tool_4() {
  setting_->moreHolder()->setPosition(kMoreGamesAway);
  Probe->setPosition(Touch_Point + kNeedleReach);
  int h = 0;
  if (hits(*Probe, *Yellow_Hint[0]) && Yellow_Hint[0]->isVisible())
    h = 1;
  else if (hits(*Probe, *Yellow_Hint[1]) && Yellow_Hint[1]->isVisible())
    h = 2;
  else
    return;
  hands_[h]->HideHand();
  Probe->setPosition(kParkedBurst);
  Tool_In_Hand = false;
  setting_->moreHolder()->setPosition(kMoreGamesAway);
  Tool_Sprite->runAction(
      chain(moveTo(0.2f, kInjectAt[h - 1]), call([this, h] { Injection_Animation(h); })));
  Yellow_Hint[0]->setTag(Yellow_Hint[0]->tag() + 1);
}

void View_2_FishSpa::Injection_Animation(int hand) {
  if (hand < 1 || hand > 2) return;
  Sprite* spot = Yellow_Hint[hand - 1];
  spot->setPictureFile("V2_RedDot.png");
  spot->setVisible(true);
  spot->setOpacity(kUsedSpot);
  spot->runAction(chain(delay(1.2f), hide()));
  hands_[1]->Particle(spot->position(), 1.2f, false);
  Char_Animation(1);
  Play_Effect_Once("injection.mp3");
  Play_Effect_Once("ouch.mp3");
  auto sting = flipBook({"V2_Injection_1.png", "V2_Injection_2.png", "V2_Injection_3.png",
                         "V2_Injection_4.png"},
                        0.2f);
  Injury[hand - 1]->runAction(fadeTo(0.8f, 0));
  ActionList steps;
  steps.push_back(std::move(sting));
  steps.push_back(delay(1.2f));
  steps.push_back(call([this] { Char_Animation(2); }));
  steps.push_back(call([this] { EndTool(); }));
  if (Yellow_Hint[0]->tag() >= 2) {
    steps.push_back(delay(0.5f));
    steps.push_back(call([this] { Tool_Complete(); }));
    hands_[1]->Tool_Done(Done_Mark->position(), 2.0f, false);
  }
  Tool_Sprite->runAction(chain(std::move(steps)));
}

// ---- Tool 5: the wind cup ----

void View_2_FishSpa::Tool_5() {
  Probe->setPosition(Touch_Point + kCupReach);
  for (int i = 0; i < kRedMarks; ++i) {
    if (!hits(*Red_Injury[i], *Probe) || Red_Injury[i]->opacity() != 255) continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kRedMarks; ++n) hands_[n]->HideHand();
    const Vec2 mark = Red_Injury_Pos[i];
    Tool_Sprite->runAction(chain(moveTo(0.2f, {mark.x, mark.y - 30}), call([this] {
                                   Smoke_Up->reset();
                                   Smoke_Bottle->reset();
                                   Play_Effect_Once("na_windcup.mp3");
                                 }),
                                 scaleTo(2, 1.2f), call([this] { EndTool(); })));
    Red_Injury[i]->runAction(chain(delay(0.2f), fadeTo(2, 0)));
    hands_[1]->Particle(mark, 2.2f, false);
    Red_Injury[0]->setTag(Red_Injury[0]->tag() + 1);
    break;
  }
  if (Red_Injury[0]->tag() < kRedMarks) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(2.7f), call([this] { Tool_Complete(); })));
  hands_[1]->Tool_Done(Done_Mark->position(), 3.0f, false);
}

// ---- Tool 6: the stress ball; the ball's own box is its hit area ----

void View_2_FishSpa::Tool_6() {
  for (int f = 0; f < kFingers; ++f) {
    if (!Tool_Sprite->boundingBox().contains(Swelling_Pos[f]) || Swelling[f]->opacity() != 255)
      continue;
    Tool_In_Hand = false;
    for (int n = 1; n <= kFingers; ++n) hands_[n]->HideHand();
    Tool_Sprite->runAction(chain(delay(0.2f), repeat(rotateBy(1, 360), 2)));
    Tool_Sprite->runAction(chain(moveTo(0.2f, Ball_Start[f]),
                                 call([] { Play_Effect_Once("na_stress_ball.mp3"); }),
                                 moveTo(2, Ball_End[f]), call([this] { EndTool(); })));
    Swelling[f]->runAction(chain(delay(0.2f), fadeTo(2, 0)));
    hands_[1]->Particle(Swelling_Pos[f], 2.2f, false);
    Swelling[0]->setTag(Swelling[0]->tag() + 1);
    break;
  }
  if (Swelling[0]->tag() < kFingers) return;
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(delay(2.7f), call([this] { Tool_Complete(); }), delay(1),
                               call([this] { Panal_Out(); })));
  hands_[1]->Tool_Done(Done_Mark->position(), 3.0f, false);
}
