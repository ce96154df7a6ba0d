// The painting scene's build: the finger, the nail with its clipped polish
// and decorations, the apply buttons and the two panels.

#include "game/nailart/Nail_finger.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/layer.h"
#include "engine/core/scene_manager.h"
#include "engine/render/canvas.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/nailart/nail_parts.h"
#include "game/nailart/nailart_layout.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Quorvix.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace nailart_layout;

namespace {

constexpr int kHintZ = 5;
constexpr int kPanelZ = 2;
constexpr int kClipZ = 2;
constexpr int kOutlineZ = 3;
constexpr float kClipThreshold = 0.99f;
constexpr float kFirstRefresh = 0.01f;
constexpr float kKeyBackAfter = 2.0f;
constexpr float kDeafAtStart = 1.2f;
constexpr float kPanelWaits = 0.5f;
constexpr float kPanelSlides = 0.5f;
constexpr float kScrollSeconds = 2.0f;
constexpr Size kSideView{165, 520};
constexpr Vec2 kSideViewAt{190, 125};
constexpr Size kMainView{165, 600};
constexpr Vec2 kMainViewAt{25, 85};
constexpr Vec2 kBottleInButton{30, 55};
constexpr Vec2 kLockInButton{55, 25};

// The 24 polish colours; colour n of the 48 is entry (n - 1) / 2.
constexpr std::array<Color3, 24> kPolishColours{
    {{255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {166, 166, 166}, {255, 127, 0},
     {163, 215, 137}, {255, 0, 255},   {95, 15, 64},    {114, 9, 183},   {85, 180, 176},
     {195, 68, 122},  {91, 94, 166},   {130, 56, 30},   {22, 105, 122},  {67, 35, 113},
     {159, 105, 118}, {156, 137, 184}, {202, 210, 197}, {82, 121, 111},  {74, 48, 42},
     {218, 19, 69},   {100, 49, 88},   {83, 87, 100},   {172, 72, 92}}};

}  // namespace

// build() is a separate step on the finished object; a layer made without this function stays
// empty until it is called.
std::unique_ptr<Scene> Nail_finger::createScene() {
  auto layer = std::make_unique<Nail_finger>();
  layer->build();
  return sceneWith(std::move(layer));
}

Nail_finger::Nail_finger() : WatchPopupHost(IconAd::Hide) { Polish_Color.fill(Color3::black()); }

Nail_finger::~Nail_finger() = default;

// The order matters: Color_Store_Action runs before the side panel tints its bottles, and cached
// pictures are forgotten before the nail is loaded, since a saved nail can be rewritten under the
// same file name.
void Nail_finger::build() {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();

  Can_Paint = true;
  Tool_Category = 1;
  Side_Item = 1;
  // Indexed by tool, 1 to 5: both brushes start on colour 1, while 0 means no pattern or sticker
  // has been picked in this scene.
  Tool_Item = {0, 1, 1, 0, 0, 0};
  Nail_Center = kNailCentre;
  Color_Store_Action();
  Paint_Mode = 1;
  forgetCachedPictures(*this);

  hand_.publish(NF_Hand, addChild(Hand_Indication::create(), kHintZ));
  setting_.publish(NF_Setting, NA_Setting_Panal::attachTo(*this, kPanelZ));
  Bg_Sprite =
      parts::addSprite(*this, parts::numberedName("Nail_Bg_%d.png", Nail_Bg_No), kScreenCentre);
  // These buttons shift right by the same IPHONEHEIGHT that the panels on the left shift by the
  // other way.
  Apply_Single_Btn = parts::addSprite(*this, "Nail_Apply_Single.png",
                                      {kApplySingleAt.x + IPHONEHEIGHT, kApplySingleAt.y});
  Apply_All_Btn =
      parts::addSprite(*this, "Nail_Apply_All.png", {kApplyAllAt.x + IPHONEHEIGHT, kApplyAllAt.y});
  Finger_Sprite =
      parts::addSprite(*this, parts::numberedName("Nail_Finger_Color_%d.png", Hand_Color_Tone),
                       kFingerAt, kFingerScale);
  buildNail();
  watchPopupBuild(*this);
  Side_Panel_Create();
  Main_Panel_Create();

  setScaleX(IPHONESCALE);
  // Saves the look the nail opens with, so that Visit_Sprite has one to put on the canvas 0.01 s
  // later.
  Nail_Picture();
  scheduleOnce("Visit_Sprite", kFirstRefresh, [this](float) { Visit_Sprite(); });
  Saved_Nail->setTag(1);
  scheduleOnce("KeyBackON", kKeyBackAfter, [this](float) { KeyBackON(); });
  buildTouches();
  // The tool panel waits 0.5 s and slides for 0.5 s, so input comes back 0.2 s after it has
  // arrived.
  holdInputFor(kDeafAtStart);

  scheduleEveryFrame("View_Scale", [this](float) { View_Scale(); });
  GameApp::watchBanner(this);
  setTag(kTag);
}

// Nail_Sprite is both the bare nail on screen and the stencil that cuts everything under
// Nail_Clip. Inside the clip the canvas is added after the polish and covers it, the patterns and
// sticker lie above at z 1, and Nail_Outline is drawn over the whole clip.
void Nail_finger::buildNail() {
  const int finger = Selected_Finger;
  Nail_Sprite =
      parts::addSprite(*this, parts::numberedName("Nail_Shape_%d.png", Nail_Shape_No), Nail_Center);
  Saved_Nail = parts::addSprite(*this, "", Nail_Center);
  // The result can be ignored: without a saved picture the bare Nail_Sprite shows. Apply_All picks
  // the shared picture or the finger's own.
  showSavedNail(*Saved_Nail, savedNailPath(Apply_All[finger], finger), Nail_Sprite->contentSize());

  auto clip = std::make_unique<ClippingNode>();
  clip->setSharedStencil(Nail_Sprite);
  clip->setAlphaThreshold(kClipThreshold);
  Nail_Clip = addChild(std::move(clip), kClipZ);
  Polish_Fill = parts::addSprite(*Nail_Clip, "", Nail_Center + kPolishOffset);
  Polish_Fill->setScale(kPolishScale);
  Full_Pattern = parts::addSprite(*Nail_Clip, "", Nail_Center, 1.0f, 1);
  if (const int k = Nail_Full_Pattern_Show[finger]; k != 0)
    Full_Pattern->setPictureFile(parts::numberedName("Nail_Full_Pattern_%d.png", k));
  Half_Pattern = parts::addSprite(*Nail_Clip, "", Nail_Center, 1.0f, 1);
  if (const int k = Nail_Half_Pattern_Show[finger]; k != 0)
    Half_Pattern->setPictureFile(parts::numberedName("Nail_Half_Pattern_%d.png", k));
  const std::string outline = parts::numberedName("Nail_Shape_Upper_%d.png", Nail_Shape_No);
  // The holder supplies the space in which sticker positions are measured; its own outline picture
  // is made transparent, as Nail_Outline already draws that line.
  Sticker_Holder = parts::addSprite(*Nail_Clip, outline, Nail_Center, 1.0f, 1);
  Sticker_Holder->setOpacity(0);
  Sticker = parts::addSprite(*Sticker_Holder, "", kNailParked, 1.0f, 1);
  if (const int k = Nail_Sticker_Show[finger]; k != 0) {
    Sticker->setPictureFile(parts::numberedName("Nail_Stiker_Use_%d.png", k));
    Sticker->setPosition(Nail_Sticker_Position[finger]);
  }
  auto canvas = Canvas::create(static_cast<int>(SceneManager::kWindowSize.width),
                               static_cast<int>(SceneManager::kWindowSize.height));
  canvas->setPosition(kScreenCentre);
  Paint_Canvas = Nail_Clip->addChild(std::move(canvas));
  brush_ = Sprite::create("Nail_Draw_Dummy.png");
  Nail_Outline = parts::addSprite(*this, outline, Nail_Center, 1.0f, kOutlineZ);
}

void Nail_finger::buildTouches() {
  parts::listenForTouches(*this, Touch_Pos,
                          {.began = [this] { OnTouchBegan(); },
                           .moved = [this] { OnTouchMove(); },
                           .ended = [this] { OnTouchEnd(); }});
  listenBackKeyForExitPopUp();
}

// The 48 buttons are made once, without pictures, and carry their item number as tag. Polish_Color
// must be filled by now, as the bottles take their tint here: odd numbers get the glitter bottle
// and even ones the simple bottle, so 1 and 2 are two finishes of one colour.
void Nail_finger::Side_Panel_Create() {
  Side_Panel_Layer = addChild(std::make_unique<Layer>());
  Side_Panel_Layer->setPositionX(-1000 - IPHONEHEIGHT);
  Side_Panel_Bg = parts::addSprite(*Side_Panel_Layer, "Nail_Side_Panel.png", kPaintingSidePanelAt);
  Side_Scroll = addPanelScroll(*Side_Panel_Layer, kSideView, kSideViewAt);
  Side_Scroll->jumpToBottom();
  for (int n = 1; n <= kSideItems; ++n) {
    auto button = std::make_unique<Button>();
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Side_Panel_Event(sender, event); });
    Side_Btn[n] = Side_Scroll->addChild(std::move(button), 0, n);
    const char* bottleFile =
        n % 2 == 1 ? "Nail_Bottle_Glitter_Color.png" : "Nail_Bottle_Simple_Color.png";
    auto bottle = Button::create(bottleFile, bottleFile);
    bottle->setVisible(false);
    bottle->setPosition(kBottleInButton);
    bottle->setTint(Polish_Color[n]);
    Side_Btn[n]->addChild(std::move(bottle), -1, 1);
    Lock_Icon[n] = parts::addSprite(*Side_Btn[n], "BA_watch_lock_smfp.png", kLockInButton);
  }
  // Items 1 and 2 start without a lock; at scale 0 the marker would not show even if made visible.
  for (int n = 1; n <= 2; ++n) {
    Lock_Icon[n]->setVisible(false);
    Lock_Icon[n]->setScale(0);
  }
}

// The first tool's height spaces them all. At 140 high, tool 3 sits at 800 - 280 = 520 and the
// container is 5.5 * 140 = 770 high, half an item more than five tools need.
void Nail_finger::Main_Panel_Create() {
  Main_Panel_Layer = addChild(std::make_unique<Layer>());
  Main_Panel_Layer->setPositionX(-500 - IPHONEHEIGHT);
  Main_Panel_Bg = parts::addSprite(*Main_Panel_Layer, "Nail_Main_Panel.png", kMainPanelAt);
  Main_Scroll = addPanelScroll(*Main_Panel_Layer, kMainView, kMainViewAt);
  Main_Scroll->jumpToTop();
  float height = 0;
  for (int n = 1; n <= kTools; ++n) {
    auto button = Button::create(parts::numberedName("Nail_Thumb_Tool_%d.png", n));
    if (n == 1) height = button->contentSize().height;
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Main_Panel_Event(sender, event); });
    button->setPosition(80, 800 - height * static_cast<float>(n - 1));
    button->setZoomScale(0);
    Main_Btn[n] = Main_Scroll->addChild(std::move(button), 0, n);
  }
  Main_Scroll->setInnerContainerSize({kMainView.width, 5.5f * height});
  auto slideIn = ease(moveTo(kPanelSlides, {0 - IPHONEHEIGHT, 0}), Easing::in(1.0f));
  Main_Panel_Layer->runAction(
      chain(delay(kPanelWaits), together(std::move(slideIn), call([] { PanalCome_SOUND(); })),
            call([this] { Main_Scroll->scrollToTop(kScrollSeconds, true); })));
}

// Integer division pairs the numbers: 1 and 2 give entry 0, 47 and 48 give entry 23. Slots 0 and
// 49 stay black from the constructor.
void Nail_finger::Color_Store_Action() {
  for (int n = 1; n <= kColours; ++n) Polish_Color[n] = kPolishColours[(n - 1) / 2];
}

// While this is scheduled, a different x scale put on the layer lasts only until the next frame.
void Nail_finger::View_Scale() {
  setScaleX(IPHONESCALE);
  GameApp::GetBannerHeight(this);
}

// Reads the scales when called and returns to them, so a node caught in mid-press would keep its
// shrunken size as its resting size: rest it first. The 0.1 is subtracted, not a share: 1.0 goes
// to 0.9, 0.5 to 0.4. A null node is ignored.
void Nail_finger::Scale_Action(float delaySeconds, int times, Node* node, float duration) {
  if (node == nullptr) return;
  const float sx = node->scaleX();
  const float sy = node->scaleY();
  auto press = chain(ease(scaleTo(duration, sx - 0.1f, sy - 0.1f), Easing::in(1.0f)),
                     ease(scaleTo(duration, sx, sy), Easing::in(1.0f)));
  auto presses = times < 0 ? forever(std::move(press))
                           : repeat(std::move(press), static_cast<std::uint32_t>(times));
  node->runAction(chain(delay(delaySeconds), std::move(presses)));
}

void Nail_finger::Tap_Sound() { TAP_SOUND(); }
