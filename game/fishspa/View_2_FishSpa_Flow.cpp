// The fish spa's conductor: which tool may be picked, a touch on its thumbnail
// that picks it, every move handed to the tool's step, the tool put back when
// the finger lifts, a finished step celebrated and the next one opened, the
// cream-making overlay opened once, and after the sixth tool the control panel.

#include <cstdio>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "engine/ui/picture_menu.h"
#include "game/fishspa/View_2_CreamMaking.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/frontend/screen_parts.h"
#include "game/shell/Game_Services.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Sound_Cues.h"

using namespace engine;
using frontend::addSprite;
using frontend::kParkedBurst;

namespace {

constexpr Vec2 kPanelAt{133, 358};
constexpr Vec2 kThumbAt[View_2_FishSpa::kTools] = {{128, 553}, {133, 388}, {136, 178},
                                                   {135, 564}, {127, 350}, {128, 145}};
constexpr int kCream = 3;
constexpr int kInjection = 4;
constexpr int kBall = 6;
constexpr int kOverlayZ = 20;
constexpr int kGroupSize = 3;
// What Tool_Pick_Indication is given to re-pulse the panel instead.
constexpr int kPanelHint = 15;

// The control panel's more-games button is never shown in this activity.
constexpr Vec2 kMoreGamesAway{20000, 20000};
constexpr Vec2 kAbove{0, 30};
constexpr Color3 kUsedGrey{200, 200, 200};

constexpr float kToolHome = 0.2f;
constexpr float kAfterRelease = 0.5f;
constexpr float kRepulseAfter = 0.3f;

std::string toolPicture(const char* pattern, int k) {
  char file[48];
  std::snprintf(file, sizeof file, pattern, k);
  return file;
}

}  // namespace

void View_2_FishSpa::MainPanalCreate() {
  Main_Panel = addSprite(*this, "CM_panel.png", {kPanelAt.x - IPHONEHEIGHT, kPanelAt.y});
  for (int k = 1; k <= kTools; ++k) {
    Thumb_Pos[k] = {kThumbAt[k - 1].x - IPHONEHEIGHT, kThumbAt[k - 1].y};
    Thumb[k] = addSprite(*this, toolPicture("V2_PanalThumb_%d.png", k), Thumb_Pos[k], 0);
    Thumb[k]->setVisible(false);
    Thumb[k]->setTag(0);
  }
  runAction(chain(delay(0.5f), call([this] { Main_Panel_Effect(1); }), delay(1.0f),
                  call([this] { Tool_Indication(Tool_No); })));
  scheduleOnce("MainPanalCreate.Touch_Enable", 1.5f, [this](float) { Touch_Enable(); });
}

void View_2_FishSpa::Main_Panel_Effect(int group) {
  for (int k = 1; k <= kTools; ++k) Thumb[k]->runAction(chain(scaleTo(0.2f, 0), hide()));
  if (group != 1 && group != 2) return;
  for (int i = 1; i <= kGroupSize; ++i) {
    Sprite* thumb = Thumb[(group - 1) * kGroupSize + i];
    thumb->runAction(chain(delay(0.24f * static_cast<float>(i)), show(),
                           call([] { Play_Effect_Once("Button_Scale.mp3"); }), scaleTo(0.2f, 1)));
  }
}

void View_2_FishSpa::Panal_Out() {
  PanalOut_SOUND();
  const Vec2 away{-500, 0};
  Main_Panel->runAction(moveBy(0.5f, away));
  for (int k = 1; k <= kTools; ++k) Thumb[k]->runAction(moveBy(0.5f, away));
}

void View_2_FishSpa::Tool_Indication(int step) {
  hands_[5]->HideHand();
  hands_[1]->setLocalZOrder(5);
  for (int k = 1; k <= kTools; ++k) {
    Thumb[k]->stopAllActions();
    Thumb[k]->setScale(1);
  }
  if (step >= 1 && step <= kTools) Scale_In_Out(Thumb[step], 1.0f);
}

void View_2_FishSpa::hideHints(int first, int last) {
  for (int n = first; n <= last; ++n) {
    hands_[n]->HideHand();
    hands_[n]->HideArrow1();
    hands_[n]->HideRound1();
  }
}

void View_2_FishSpa::tapHint(int n, Vec2 target, float scale) {
  hands_[n]->TapEffect(target, 0.2f, scale, -1, -90);
}

void View_2_FishSpa::Tool_Pick_Indication(int step) {
  hideHints(1, kHints);
  switch (step) {
    case 1:
      for (int c = 0; c < kCracks; ++c)
        if (Crack[c]->opacity() == 255) hands_[c + 1]->Round1Indi1(Crack[c]->position(), 0.1f, -1);
      break;
    case 2:
      for (int h = 0; h < 2; ++h)
        if (Hand[h]->tag() == 0) tapHint(h + 1, Hand[h]->position() + kAbove);
      break;
    case 3:
      if (Thumb[kCream]->tag() != 1) break;
      for (int h = 0; h < 2; ++h)
        if (Dry_Skin[h]->opacity() != 0) tapHint(h + 1, Dry_Skin[h]->position() + kAbove);
      break;
    case 4:
      for (int h = 0; h < 2; ++h) {
        if (Yellow_Hint[h]->opacity() != 255) continue;
        tapHint(h + 1, Yellow_Hint[h]->position() + kAbove);
        Yellow_Hint[h]->setVisible(true);
      }
      break;
    case 5:
      for (int i = 0; i < kRedMarks; ++i)
        if (Red_Injury[i]->opacity() == 255) tapHint(i + 1, Red_Injury[i]->position() + kAbove);
      break;
    case 6:
      for (int f = 0; f < kFingers; ++f)
        if (Swelling[f]->opacity() == 255) tapHint(f + 1, Swelling[f]->position(), 0.8f);
      break;
    default:
      Tool_Indication(Tool_No);
      break;
  }
}

void View_2_FishSpa::listen() {
  TouchListener* listener = Engine::current().input().addTouchListener(*this);
  auto remember = [this](const Touch& t) { Touch_Point = convertToNodeSpace(t.location); };
  listener->onBegan = [this, remember](const Touch& t) {
    remember(t);
    onTouchBegan();
    return true;
  };
  listener->onMoved = [this, remember](const Touch& t) {
    remember(t);
    onTouchMoved();
  };
  listener->onEnded = [this, remember](const Touch& t) {
    remember(t);
    onTouchEnded();
  };
}

void View_2_FishSpa::onTouchBegan() {
  if (Tool_Sprite->numberOfRunningActions() > 0 || Popup_Open) return;
  if (Tool_No > kTools) return;
  Sprite* thumb = Thumb[Tool_No];
  if (!frontend::touched(*thumb, Touch_Point) || !thumb->isVisible() || !Tool_Open[Tool_No]) {
    if (Tool_In_Hand) resumeDrag();
    return;
  }
  pickTool();
}

// A tool released before its work was done comes back under a drag that starts anywhere,
// without the pick's sound or hints; the injection's spots, hidden when it went back, show
// again, or that drag could inject nothing.
void View_2_FishSpa::resumeDrag() {
  if (Tool_No != kInjection) return;
  for (Sprite* spot : Yellow_Hint)
    if (spot->opacity() == 255) spot->setVisible(true);
}

void View_2_FishSpa::pickTool() {
  PICK_SOUND();
  Tool_Pick_Indication(Tool_No);
  Tool_In_Hand = true;
  Char_Animation(3);
  Thumb[Tool_No]->setVisible(false);
  Tool_Sprite->stopAllActions();
  Probe->setScale(1);
  Tool_Sprite->setScale(1);
  Tool_Sprite->setAnchor({0.5f, 0});
  Tool_Sprite->setRotation(0);
  Tool_Sprite->setPosition(Touch_Point);
  Tool_Sprite->setVisible(true);
  Tool_Sprite->setPictureFile(toolPicture("V2_FV_UseTool_%d.png", Tool_No));
  switch (Tool_No) {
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

void View_2_FishSpa::onTouchMoved() {
  if (Tool_Sprite->numberOfRunningActions() > 0 || Popup_Open || !Tool_In_Hand) return;
  Tool_Sprite->setPosition(Touch_Point);
  runToolStep();
}

void View_2_FishSpa::runToolStep() {
  switch (Tool_No) {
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

// Tool_In_Hand stays true: the next drag, wherever it starts, carries on with this step.
void View_2_FishSpa::onTouchEnded() {
  if (!Tool_In_Hand) return;
  EndTool();
  runAction(chain(delay(kRepulseAfter), call([this] { Tool_Pick_Indication(kPanelHint); })));
  Hold_Input_For(kAfterRelease);
}

void View_2_FishSpa::EndTool() {
  setting_->moreHolder()->setPosition(kMoreGamesAway);
  Char_Animation(2);
  hideHints(1, kHints);
  for (Sprite* spot : Yellow_Hint) spot->setVisible(false);
  BG->stopAllActions();
  Game_Audio().stopAllEffects();
  Probe->setPosition(kParkedBurst);
  Wand_Particle->stop();
  Smoke_Up->stop();
  Smoke_Bottle->stop();
  Play_Effect_Once("Tool_Exit.mp3");
  if (Tool_No > kTools) return;
  Sprite* thumb = Thumb[Tool_No];
  Tool_Sprite->runAction(
      chain(ease(moveTo(kToolHome, thumb->position()), Easing::in(0.5f)), place(kParkedBurst)));
  thumb->runAction(chain(delay(kToolHome), show()));
}

void View_2_FishSpa::Tool_Complete() {
  const int n = Tool_No;
  Tool_In_Hand = false;
  Play_Effect_Once("character give star.mp3");
  Tool_Open[n + 1] = true;
  if (n == kCream) {
    Character->runAction(chain(delay(1.5f), call([this] { Main_Panel_Effect(2); }), delay(1.0f),
                               call([this] { Tool_Indication(4); })));
    hands_[5]->UnlockParticle(Thumb[4]->position(), 2.2f, false);
  } else {
    Tool_Sprite->runAction(chain(delay(0.5f), call([this] { Tool_Indication(Tool_No); })));
    if (n >= kTools) {
      hands_[5]->Particle({512, 384}, 2.0f, true);
      setting_->Level_Complatestn();
      Tool_No = kTools + 1;
      return;
    }
    hands_[5]->UnlockParticle(Thumb[n + 1]->position(), 0.5f, false);
  }
  Thumb[n]->setVisible(true);
  Thumb[n]->runAction(tintTo(0, kUsedGrey));
  Tool_No = n + 1;
}

void View_2_FishSpa::Progres_BarCome() {
  if (Progress_Back->name() != kBarOutName) return;
  Progress_Back->stopAllActions();
  Progress_Back->setName(kBarInName);
  Progress_Back->runAction(
      ease(moveTo(0.2f, {kBarIn.x - IPHONEHEIGHT, kBarIn.y}), Easing::backOut()));
}

void View_2_FishSpa::Progres_BarOut() {
  if (Progress_Back->name() != kBarInName) return;
  Progress_Bar->setPercentage(100);
  Progress_Back->stopAllActions();
  Progress_Back->setName(kBarOutName);
  Progress_Back->runAction(
      chain(delay(1.0f), ease(moveTo(0.2f, {kBarOut.x - IPHONEHEIGHT, kBarOut.y}), Easing::backIn()),
            call([this] { Progress_Bar->setPercentage(0); })));
}

void View_2_FishSpa::Bottle_Fill() {
  Popup_Open = false;
  hands_[5]->UnlockParticle(Thumb[kCream]->position(), 0.1f, false);
  Thumb[kCream]->setPictureFile("V2_PanalThumb_3_1.png");
}
