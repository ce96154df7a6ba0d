/*
 * Builds the dress-up screen in the constructor and afterwards changes it only in answer to icon
 * taps. A category number from 1 to 7 ties everything together: it is the icon's tag and the index
 * into the icons, items, choices and changed flags, with slot 0 unused. A tap enters
 * Main_Panel_Event, which advances the choice, swaps the item's picture, calls Celebrate and then
 * lets View_Complete check whether every category has been changed. The hint layer and control
 * panel are created first because those last two steps call into them.
 */
#include "game/dressup/DressUp_View.h"

#include <cstdint>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Quorvix.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::addSprite;

namespace {

// The girl and every item share one place: each picture is full-size with its own margins.
constexpr Vec2 kGirl{615, 404};
constexpr int kItemZ = 2;
constexpr int kUnderItemZ = 1;  // items 4 and 7 go under the others
constexpr int kHiddenItem = 5;  // not worn until first chosen
constexpr int kHintZ = 5;
constexpr int kPanelZ = 2;

constexpr float kEyesOpen = 1.5f;
constexpr float kEyesShut = 0.1f;

constexpr Size kListView{165, 600};
constexpr Vec2 kListAt{25, 85};
constexpr float kIconX = 80;
constexpr float kFirstIconY = 1100;
constexpr float kPanelWaits = 0.5f;
constexpr float kPanelSlides = 0.5f;

constexpr float kFirstSecond = 1.0f;
constexpr float kTapPause = 0.3f;
constexpr float kPulseEachWay = 0.15f;

// The category comes first and the picture second: (3, 2) gives "DV_Ch_3_2.png".
std::string itemPicture(int n, int picture) {
  return parts::numberedName("DV_Ch_%d_%d.png", n, picture);
}

}  // namespace

std::unique_ptr<Scene> DressUp_View::createScene() {
  return sceneWith(std::make_unique<DressUp_View>());
}

DressUp_View::DressUp_View() {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();

  // Celebrate and View_Complete use these two directly, so both are published before any icon
  // exists to be tapped.
  hand_.publish(DV_Hand, addChild(Hand_Indication::create(), kHintZ));
  setting_.publish(DV_Setting, NA_Setting_Panal::attachTo(*this, kPanelZ));

  background_ = addSprite(*this, "DV_Bg.png", {512, 384});
  Character_Create();
  setScaleX(IPHONESCALE);
  Main_Panel_Create();

  scheduleOnce("KeyBackON", 0.1f, [this](float) { KeyBackON(); });
  listenBackKeyForExitPopUp();
  parts::listenForTouches(*this, touchPoint_);
  // One second covers the side panel's entrance, a 0.5 s wait plus a 0.5 s slide, so no icon can
  // be tapped while it is still moving.
  holdInputFor(kFirstSecond);

  GameApp::watchBanner(this);
  setTag(kTag);
}

void DressUp_View::Character_Create() {
  characterLayer_ = addChild(std::make_unique<Layer>());
  girl_ = addSprite(*characterLayer_, "DV_Character.png", kGirl);
  closedEyes_ = addSprite(*characterLayer_, "Dressup_Eye_Close.png", kGirl);
  // The shut-eyes picture lies over the girl's own face and is shown for 0.1 s in each 1.6 s
  // cycle, which makes the blink.
  closedEyes_->runAction(forever(chain(hide(), delay(kEyesOpen), show(), delay(kEyesShut))));

  for (int n = 1; n <= kCategories; ++n) {
    choice_[n] = 1;
    items_[n] = addSprite(*characterLayer_, itemPicture(n, choice_[n]), kGirl, 1.0f, kItemZ);
  }
  // Its choice is still 1 like the others, so the first tap moves it to picture 2 before Celebrate
  // makes it visible.
  items_[kHiddenItem]->setVisible(false);
  items_[4]->setLocalZOrder(kUnderItemZ);
  items_[7]->setLocalZOrder(kUnderItemZ);
}

void DressUp_View::Main_Panel_Create() {
  sidePanel_ = addChild(std::make_unique<Layer>());
  // Starts 500 units left of its resting place at -IPHONEHEIGHT, the target of the slide below.
  sidePanel_->setPositionX(-500 - IPHONEHEIGHT);
  panelPicture_ = addSprite(*sidePanel_, "Nail_Main_Panel.png", {107, 382});

  iconList_ = sidePanel_->addChild(ScrollView::create(kListView));
  iconList_->setScrollBarEnabled(false);
  iconList_->setBounceEnabled(true);
  iconList_->setPosition(kListAt);

  float height = 0;
  for (int i = 0; i < kCategories; ++i) {
    const int n = i + 1;
    auto icon = Button::create(parts::numberedName("DV_Main_Icon_%d.png", n));
    // The first icon's height sets the spacing of the whole column and the container's height, so
    // the icon pictures are expected to be equally tall.
    if (i == 0) height = icon->contentSize().height;
    icon->setTag(n);
    icon->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Main_Panel_Event(sender, event); });
    icon->setPosition(kIconX, kFirstIconY - static_cast<float>(i) * height);
    icon->setZoomScale(0);
    icons_[n] = iconList_->addChild(std::move(icon));
  }
  // The view raises this to its own 600 if seven icons come out shorter. Setting the size also
  // shows the container's top, so the list opens at the end where icon 1 lies.
  iconList_->setInnerContainerSize({kListView.width, kCategories * height});

  auto slideIn = ease(moveTo(kPanelSlides, {-IPHONEHEIGHT, 0}), Easing::in(1.0f));
  // The sound is grouped with the slide, so it starts when the panel begins to move and not during
  // the wait.
  sidePanel_->runAction(
      chain(delay(kPanelWaits), together(std::move(slideIn), call([] { PanalCome_SOUND(); }))));
}

void DressUp_View::Main_Panel_Event(Button* sender, TouchEventType event) {
  if (event != TouchEventType::Ended || sender == nullptr) return;
  const int n = sender->tag();
  // A running action means the icon is still pulsing. A second pulse would take the half-shrunk
  // scale as the resting one, and the icon would end up smaller for good.
  if (n < 1 || n > kCategories || sender->numberOfRunningActions() > 0) return;

  // Going back to 1 before the increment makes 10 lead to 2, so the starting picture never
  // returns: 1, 2, ... 10, 2, 3.
  if (choice_[n] == kPictures) choice_[n] = 1;
  changed_[n] = true;
  ++choice_[n];
  Scale_Action(0, 1, sender, kPulseEachWay);
  items_[n]->setPictureFile(itemPicture(n, choice_[n]));
  Celebrate(n);

  // The pause of 0.3 s equals the pulse, 0.15 s down and 0.15 s back.
  holdInputFor(kTapPause);
  View_Complete();
}

// Each category sparkles where its item sits on the girl.
void DressUp_View::Celebrate(int n) {
  switch (n) {
    case 1:
      hand_->Particle({583, 440}, 0, false);
      break;
    case 2:
      hand_->Particle({595, 707}, 0, false);
      break;
    // This category bursts at two points, 60 units apart, and calls Appriciation once for both.
    case 3:
      Appriciation();
      hand_->Particle_WithOut_SFX({564, 630}, 0, 0.3f);
      hand_->Particle_WithOut_SFX({624, 634}, 0, 0.3f);
      break;
    case 4:
      hand_->Particle({598, 590}, 0, false);
      break;
    case 5:
      items_[kHiddenItem]->setVisible(true);
      hand_->Particle({597, 669}, 0, false);
      break;
    case 6:
      hand_->Particle({715, 547}, 0, false);
      break;
    case 7:
      hand_->Particle({610, 137}, 0, false);
      break;
    default:
      break;
  }
}

void DressUp_View::Scale_Action(float delaySeconds, int repeatCount, Node* node, float duration) {
  if (node == nullptr) return;
  // The scales are read at the call, not after the delay, so the node should be at rest now. From
  // 1.0 it goes to 0.9 and returns to exactly 1.0.
  const float sx = node->scaleX();
  const float sy = node->scaleY();
  auto beat = chain(ease(scaleTo(duration, sx - 0.1f, sy - 0.1f), Easing::in(1.0f)),
                    ease(scaleTo(duration, sx, sy), Easing::in(1.0f)));
  // As with the hints, -1 means all but forever.
  node->runAction(
      chain(delay(delaySeconds), repeat(std::move(beat), static_cast<std::uint32_t>(repeatCount))));
}

void DressUp_View::View_Complete() {
  // Starts at 1 because slot 0 is never marked and would keep the celebration from ever playing.
  for (int n = 1; n <= kCategories; ++n)
    if (!changed_[n]) return;
  // The changed flags are never cleared, so every later tap gets past the loop above; this flag
  // alone keeps the celebration to one showing.
  if (celebrated_) return;
  celebrated_ = true;
  hand_->Particle({512, 0}, 1.0f, true);
  setting_->Level_Complatestn();
}
