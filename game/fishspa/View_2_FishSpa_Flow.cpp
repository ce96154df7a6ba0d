// What the fish spa adds to the kit's tool flow: its target hints, what a pick
// and a put-back do for its tools, the cream-making overlay opened by the
// cream's first touch and what it hands back, and the celebration at the end.

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture_menu.h"
#include "game/fishspa/View_2_CreamMaking.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"

using namespace engine;

namespace {

constexpr int kCream = 3;
constexpr int kInjection = 4;
constexpr int kBall = 6;
constexpr int kOverlayZ = 20;
constexpr int kUnlockHand = 5;

// The control panel's more-games button is never shown in this activity.
constexpr Vec2 kMoreGamesAway{20000, 20000};
// A tapping hint stands 30 above what it points at.
constexpr Vec2 kAbove{0, 30};

}  // namespace

void View_2_FishSpa::toolStep(int tool) {
  switch (tool) {
    case 1:
      Tool_1();
      break;
    case 2:
      Tool_2();
      break;
    case 3:
      Tool_3();
      break;
    case 4:
      Tool_4();
      break;
    case 5:
      Tool_5();
      break;
    case 6:
      Tool_6();
      break;
    default:
      break;
  }
}

void View_2_FishSpa::tapHint(int n, Vec2 target, float scale) {
  hint(n)->TapEffect(target, 0.2f, scale, -1, -90);
}

bool View_2_FishSpa::pickHints(int step) {
  switch (step) {
    case 1:
      for (int c = 1; c <= kCracks; ++c)
        if (Crack[c]->opacity() == 255) hint(c)->Round1Indi1(Crack[c]->position(), 0.1f, -1);
      return true;
    case 2:
      for (int h = 1; h <= kHands; ++h)
        if (Hand[h]->tag() == 0) tapHint(h, Hand[h]->position() + kAbove);
      return true;
    case kCream:
      if (Thumb[kCream]->tag() != 1) return true;  // no cream yet: the overlay comes instead
      for (int h = 1; h <= kHands; ++h)
        if (Dry_Skin[h]->opacity() != 0) tapHint(h, Dry_Skin[h]->position() + kAbove);
      return true;
    case kInjection:
      for (int h = 1; h <= kHands; ++h) {
        if (Yellow_Hint[h]->opacity() != 255) continue;
        tapHint(h, Yellow_Hint[h]->position() + kAbove);
        Yellow_Hint[h]->setVisible(true);
      }
      return true;
    case 5:
      for (int i = 1; i <= kRedMarks; ++i)
        if (Red_Injury[i]->opacity() == 255) tapHint(i, Red_Injury[i]->position() + kAbove);
      return true;
    case kBall:
      for (int f = 1; f <= kFingers; ++f)
        if (Swelling[f]->opacity() == 255) tapHint(f, Swelling[f]->position(), 0.8f);
      return true;
    default:
      return false;
  }
}

// A tool put back before its work was done stays in hand, and a drag that starts anywhere
// carries on with it. As with a pick, its thumbnail hides (else the tool shows twice), and
// the injection's spots, hidden as it went back, show again, or that drag could inject
// nothing.
bool View_2_FishSpa::beganOffPanel() {
  if (!Tool_In_Hand || Tool_No > kTools) return false;
  Thumb[Tool_No]->setVisible(false);
  if (Tool_No == kInjection) {
    for (int h = 1; h <= kHands; ++h)
      if (Yellow_Hint[h]->opacity() == 255) Yellow_Hint[h]->setVisible(true);
  }
  return false;
}

void View_2_FishSpa::toolPicked(int tool) {
  switch (tool) {
    case 2:
      Progres_BarCome();
      break;
    case kCream:
      Thumb[kCream]->setVisible(true);
      if (Thumb[kCream]->tag() == 0) {
        Tool_In_Hand = false;
        Thumb[kCream]->setTag(1);
        Popup_Open = true;
        addChild(std::make_unique<View_2_CreamMaking>([this] { Bottle_Fill(); }), kOverlayZ);
      } else {
        Wand_Particle->setPosition(Touch_Point);
        Wand_Particle->reset();
        Progres_BarCome();
      }
      break;
    case kInjection:
      Tool_Sprite->setAnchor({0.5f, 0.5f});
      Tool_Sprite->setRotation(30);
      break;
    case kBall:
      Tool_Sprite->setAnchor({0.5f, 0.5f});
      break;
    default:
      break;
  }
}

void View_2_FishSpa::toolPutDown() {
  controlPanel_->moreHolder()->setPosition(kMoreGamesAway);
  for (int h = 1; h <= kHands; ++h) Yellow_Hint[h]->setVisible(false);
  Smoke_Up->stop();
  Smoke_Bottle->stop();
}

void View_2_FishSpa::activityFinished() {
  hint(kUnlockHand)->Particle({512, 384}, 2.0f, true);
  controlPanel_->Level_Complatestn();
}

void View_2_FishSpa::Bottle_Fill() {
  Popup_Open = false;
  hint(kUnlockHand)->UnlockParticle(Thumb[kCream]->position(), 0.1f, false);
  Thumb[kCream]->setPictureFile("V2_PanalThumb_3_1.png");
}
