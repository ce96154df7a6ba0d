// The studio's build: the hand, the five nails with their clipped
// decorations, the two panels and the reset popup.

#include "game/nailart/Nail_Art_View.h"

#include <cstdint>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/layer.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/ui/scroll_view.h"
#include "game/nailart/Nail_Pictures.h"
#include "game/shell/GameApp.h"
#include "game/shell/Game_Services.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/Quorvix.h"
#include "game/shell/Scene_With.h"
#include "game/shell/Sound_Cues.h"

using namespace engine;

namespace {

struct Finger_Place {
  Vec2 at;
  float scaleX, scaleY, rotation;
};

// Where each finger's nail lies on the hand picture.
constexpr std::array<Finger_Place, 6> kFingerPlaces{{{},
                                                    {{397, 430}, 0.18f, 0.18f, -20},
                                                    {{493, 569}, 0.24f, 0.28f, -15},
                                                    {{646, 643}, 0.26f, 0.35f, -5},
                                                    {{815, 570}, 0.24f, 0.27f, 10},
                                                    {{975, 249}, 0.29f, 0.31f, 33}}};

constexpr int kHintZ = 2;
constexpr int kShadeZ = 5;
constexpr int kResetPopupZ = 5;
constexpr int kMainPanelZ = 3;
constexpr float kClipThreshold = 0.2f;
constexpr Vec2 kScreenCentre{512, 384};
constexpr Vec2 kHandAt{685, 309};
constexpr Vec2 kRingAt{666, 332};
constexpr float kPanelWaits = 0.5f;
constexpr float kPanelSlides = 0.5f;
constexpr float kKeyBackAfter = 0.1f;
constexpr Size kSideView{165, 520};
constexpr Vec2 kSideViewAt{190, 125};
constexpr Size kMainView{165, 588};
constexpr Vec2 kMainViewAt{25, 85};
constexpr Vec2 kLockInButton{45, 25};

Sprite* addSprite(Node& parent, const std::string& file, Vec2 position, int z = 0) {
  Sprite* sprite = parent.addChild(file.empty() ? std::make_unique<Sprite>() : Sprite::create(file),
                                   z);
  sprite->setPosition(position);
  return sprite;
}

void placeOnFinger(Node& node, int finger) {
  const Finger_Place& place = kFingerPlaces[finger];
  node.setPosition(place.at);
  node.setScale(place.scaleX, place.scaleY);
  node.setRotation(place.rotation);
}

ScrollView* addScroll(Node& parent, Size view, Vec2 at) {
  ScrollView* scroll = parent.addChild(ScrollView::create(view));
  scroll->setScrollBarEnabled(false);
  scroll->setBounceEnabled(true);
  scroll->setPosition(at);
  return scroll;
}

}  // namespace

std::unique_ptr<Scene> Nail_Art_View::createScene() {
  return sceneWith(std::make_unique<Nail_Art_View>());
}

Nail_Art_View::Nail_Art_View() : Watch_Popup_Host(Icon_Ad::Hide) {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();
  Touch_Enable();

  Reset_View();
  Side_Category = 0;
  Category_Item = {0, Nail_Bg_No, Hand_Color_Tone, Nail_Shape_No, 0, 0};

  hand_ = NAV_Hand = addChild(Hand_Indication::create(), kHintZ);
  Build_Hand();
  Build_Nails();
  Ring_Sprite = addSprite(*this, "", kRingAt, 1);
  Shade_Overlay = addSprite(*this, "Common_Tranferent.png", kScreenCentre, kShadeZ);
  Shade_Overlay->setScale(5);
  Shade_Overlay->setOpacity(0);
  Watch_Popup_Build(*this);
  Popup_Create();
  setScaleX(IPHONESCALE);

  TouchListener* touches = Engine::current().input().addTouchListener(*this);
  auto remember = [this](const Touch& t) { Touch_Pos = convertToNodeSpace(t.location); };
  touches->onBegan = [this, remember](const Touch& t) {
    remember(t);
    OnTouchBegan();
    return true;
  };
  touches->onMoved = remember;
  touches->onEnded = [this, remember](const Touch& t) {
    remember(t);
    OnTouchEnd();
  };
  Listen_Back_Key([this] { Open_Exit_PopUp(); });

  GameApp::Watch_Banner(this);
  setTag(kTag);
  scheduleOnce("KeyBackON", kKeyBackAfter, [this](float) { KeyBackON(); });
  Side_Panel_Create();
  Main_Panel_Create();
}

Nail_Art_View::~Nail_Art_View() {
  if (NAV_Hand == hand_) NAV_Hand = nullptr;
}

void Nail_Art_View::Build_Hand() {
  Bg_Sprite = addSprite(*this, Nail_File("Nail_Bg_%d.png", Nail_Bg_No), kScreenCentre);
  Menu_Btn = addSprite(*this, "NA_btn_menu.png", {964 + IPHONEHEIGHT, 672});
  Reset_Btn = addSprite(*this, "NA_Reset_Nail.png", {964 + IPHONEHEIGHT, 545});
  Next_Btn = addSprite(*this, "NA_btn_Next.png", {964 + IPHONEHEIGHT, 416});
  Hand_Sprite = addSprite(*this, Nail_File("Nail_Hand_Color_%d.png", Hand_Color_Tone), kHandAt);
}

void Nail_Art_View::Build_Nails() {
  const std::string shape = Nail_File("Nail_Shape_%d.png", Nail_Shape_No);
  const std::string outline = Nail_File("Nail_Shape_Upper_%d.png", Nail_Shape_No);
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Base[n] = addSprite(*this, shape, {});
    placeOnFinger(*Nail_Base[n], n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Img[n] = addSprite(*this, shape, {}, 1);
    placeOnFinger(*Nail_Img[n], n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    auto clip = std::make_unique<ClippingNode>();
    clip->setSharedStencil(Nail_Base[n]);
    clip->setAlphaThreshold(kClipThreshold);
    Nail_Clip[n] = addChild(std::move(clip), 2);
    Full_Pattern[n] = addSprite(*Nail_Clip[n], "", {}, 1);
    Half_Pattern[n] = addSprite(*Nail_Clip[n], "", {}, 1);
    Sticker_Holder[n] = addSprite(*Nail_Clip[n], outline, {}, 1);
    Sticker_Holder[n]->setOpacity(0);
    Sticker[n] = addSprite(*Sticker_Holder[n], "", kNailParked, 1);
    for (Node* piece : {static_cast<Node*>(Full_Pattern[n]), static_cast<Node*>(Half_Pattern[n]),
                        static_cast<Node*>(Sticker_Holder[n])})
      placeOnFinger(*piece, n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Upper[n] = addSprite(*this, outline, {}, 1);
    placeOnFinger(*Nail_Upper[n], n);
  }
}

void Nail_Art_View::Side_Panel_Create() {
  Side_Panel_Layer = addChild(std::make_unique<Layer>());
  Side_Panel_Layer->setPositionX(-1000 - IPHONEHEIGHT);
  Side_Panel_Bg = addSprite(*Side_Panel_Layer, "Nail_Side_Panel.png", {275, 382});
  Side_Scroll = addScroll(*Side_Panel_Layer, kSideView, kSideViewAt);
  for (int n = 1; n <= kSideItems; ++n) {
    auto button = std::make_unique<Button>();
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Side_Panel_Click_Action(sender, event); });
    Side_Btn[n] = Side_Scroll->addChild(std::move(button), 0, n);
    Lock_Icon[n] = addSprite(*Side_Btn[n], "BA_watch_lock_smfp.png", kLockInButton);
  }
  for (int n = 1; n <= 2; ++n) {
    Lock_Icon[n]->setVisible(false);
    Lock_Icon[n]->setScale(0);
  }
}

void Nail_Art_View::Main_Panel_Create() {
  Main_Panel_Layer = addChild(std::make_unique<Layer>(), kMainPanelZ);
  Main_Panel_Layer->setPositionX(-500 - IPHONEHEIGHT);
  Main_Panel_Bg = addSprite(*Main_Panel_Layer, "Nail_Main_Panel.png", {107, 382});
  Main_Scroll = addScroll(*Main_Panel_Layer, kMainView, kMainViewAt);
  float height = 0;
  for (int n = 1; n <= kCategories; ++n) {
    auto button = Button::create(Nail_File("Nail_Art_Panel_Thumb_%d.png", n));
    if (n == 1) height = button->contentSize().height;
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Main_Panel_Event(sender, event); });
    button->setPosition(80, 820 - height * static_cast<float>(n - 1));
    button->setZoomScale(0);
    Main_Btn[n] = Main_Scroll->addChild(std::move(button), 0, n);
  }
  Main_Scroll->setInnerContainerSize({kMainView.width, 5.5f * height});
  auto slideIn = ease(moveTo(kPanelSlides, {0 - IPHONEHEIGHT, 0}), Easing::in(1.0f));
  Main_Panel_Layer->runAction(
      chain(delay(kPanelWaits), together(std::move(slideIn), call([] { PanalCome_SOUND(); })),
            call([] {})));
}

void Nail_Art_View::Popup_Create() {
  Reset_Popup_Layer = addChild(std::make_unique<Layer>(), kResetPopupZ);
  Reset_Popup_Layer->setScale(0);
  Reset_Popup_Layer->setPosition(kNailParked);
  Reset_Popup_Panel = addSprite(*Reset_Popup_Layer, "NA_btn_popupp.png", {512, 584});
  Reset_Yes_Btn = addSprite(*Reset_Popup_Layer, "NA_btn_yes.png", {412, 300});
  Reset_No_Btn = addSprite(*Reset_Popup_Layer, "NA_btn_no.png", {612, 300});
}

void Nail_Art_View::Reset_View() {
  for (bool& shared : Apply_All) shared = false;
  Nail_Shape_No = Nail_Bg_No = Selected_Finger = Hand_Color_Tone = 1;
  Reset_Nail();
}

void Nail_Art_View::Reset_Nail() {
  for (int i = 0; i <= kFingers; ++i) {
    const std::string path = Saved_Nail_Path(i == 0, i);
    if (!path.empty() && Game_Files().exists(path) && !Game_Files().remove(path))
      logf("could not delete the nail picture %s", path.c_str());
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Full_Pattern_Show[n] = Nail_Half_Pattern_Show[n] = Nail_Sticker_Show[n] = 0;
    Nail_Sticker_Position[n] = kNailParked;
    for (Sprite* piece : {Full_Pattern[n], Half_Pattern[n], Sticker_Holder[n]})
      if (piece != nullptr) piece->setVisible(false);
  }
  Forget_Cached_Pictures();
}

void Nail_Art_View::Scale_Action(float delaySeconds, int times, Node* node, float duration) {
  if (node == nullptr) return;
  auto press = chain(ease(scaleTo(duration, 0.9f), Easing::in(1.0f)),
                     ease(scaleTo(duration, 1.0f), Easing::in(1.0f)));
  auto presses = times < 0 ? forever(std::move(press))
                           : repeat(std::move(press), static_cast<std::uint32_t>(times));
  node->runAction(chain(delay(delaySeconds), std::move(presses)));
}

void Nail_Art_View::Tap_Sound() { TAP_SOUND(); }

void Nail_Art_View::Enable_touch() { Touch_Enable(); }

void Nail_Art_View::Disable_touch() { Touch_Disable(); }

Size Nail_Art_View::Nail_Size() const { return Nail_Base[1]->contentSize(); }
