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
#include "game/nailart/nail_parts.h"
#include "game/nailart/nailart_layout.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace nailart_layout;

namespace {

constexpr int kHintZ = 2;
constexpr int kClipZ = 2;
constexpr int kShadeZ = 5;
constexpr int kResetPopupZ = 5;
constexpr int kMainPanelZ = 3;
constexpr float kClipThreshold = 0.2f;
constexpr float kPanelWaits = 0.5f;
constexpr float kPanelSlides = 0.5f;
constexpr float kKeyBackAfter = 0.1f;
constexpr Size kSideView{165, 520};
constexpr Vec2 kSideViewAt{190, 125};
constexpr Size kMainView{165, 588};
constexpr Vec2 kMainViewAt{25, 85};
constexpr Vec2 kLockInButton{45, 25};

// Fingers count from 1 and the table from 0, so finger 1 reads kStudioNails[0] and a finger of 0
// would read before the table. Every layer of a nail goes through here, which keeps base,
// patterns, sticker holder and outline exactly on top of each other.
void placeOnFinger(Node& node, int finger) {
  const nailart_layout::NailPlace& place = nailart_layout::kStudioNails[finger - 1];
  node.setPosition(place.at);
  node.setScale(place.scaleX, place.scaleY);
  node.setRotation(place.rotation);
}

}  // namespace

std::unique_ptr<Scene> Nail_Art_View::createScene() {
  return sceneWith(std::make_unique<Nail_Art_View>());
}

Nail_Art_View::Nail_Art_View() : WatchPopupHost(IconAd::Hide) {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();
  Touch_Enable();

  // Must come before the build: the background, hand and nail pictures are named by the numbers it
  // sets to 1. It also runs before any nail sprite exists, which Reset_Nail allows for.
  Reset_View();
  Side_Category = 0;
  // Taken after Reset_View, so both records start as {0, 1, 1, 1, 0, 0}, matching the pictures
  // built below.
  Category_Item = {0, Nail_Bg_No, Hand_Color_Tone, Nail_Shape_No, 0, 0};
  appliedItem_ = Category_Item;

  hand_.publish(NAV_Hand, addChild(Hand_Indication::create(), kHintZ));
  buildHand();
  buildNails();
  Ring_Sprite = parts::addSprite(*this, "", kRingAt, 1.0f, 1);
  // Stretched five times and fully transparent, it changes nothing on screen until its opacity is
  // raised. Its z of 5 puts it above the main panel at 3.
  Shade_Overlay = parts::addSprite(*this, "Common_Tranferent.png", kScreenCentre, 5.0f, kShadeZ);
  Shade_Overlay->setOpacity(0);
  watchPopupBuild(*this);
  Popup_Create();
  setScaleX(IPHONESCALE);

  parts::listenForTouches(*this, Touch_Pos,
                          {.began = [this] { OnTouchBegan(); }, .ended = [this] { OnTouchEnd(); }});
  listenBackKeyForExitPopUp();

  GameApp::watchBanner(this);
  setTag(kTag);
  scheduleOnce("KeyBackON", kKeyBackAfter, [this](float) { KeyBackON(); });
  Side_Panel_Create();
  Main_Panel_Create();
}

void Nail_Art_View::buildHand() {
  Bg_Sprite =
      parts::addSprite(*this, parts::numberedName("Nail_Bg_%d.png", Nail_Bg_No), kScreenCentre);
  // The three buttons are shifted by the device offset IPHONEHEIGHT, while the background and the
  // hand keep their design places.
  Menu_Btn = parts::addSprite(*this, "NA_btn_menu.png", {kMenuAt.x + IPHONEHEIGHT, kMenuAt.y});
  Reset_Btn = parts::addSprite(*this, "NA_Reset_Nail.png", {kResetAt.x + IPHONEHEIGHT, kResetAt.y});
  Next_Btn = parts::addSprite(*this, "NA_btn_Next.png", {kNextAt.x + IPHONEHEIGHT, kNextAt.y});
  Hand_Sprite = parts::addSprite(
      *this, parts::numberedName("Nail_Hand_Color_%d.png", Hand_Color_Tone), kHandAt);
}

// Each nail is a stack: the base, Nail_Img at z 1, the clipped decorations at z 2 and the outline
// at z 1. The bases are made first because each clip borrows its nail's base as the stencil.
void Nail_Art_View::buildNails() {
  const std::string shape = parts::numberedName("Nail_Shape_%d.png", Nail_Shape_No);
  const std::string outline = parts::numberedName("Nail_Shape_Upper_%d.png", Nail_Shape_No);
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Base[n] = parts::addSprite(*this, shape, {});
    placeOnFinger(*Nail_Base[n], n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Img[n] = parts::addSprite(*this, shape, {}, 1.0f, 1);
    placeOnFinger(*Nail_Img[n], n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    auto clip = std::make_unique<ClippingNode>();
    // The stencil is the base sprite already placed on this screen, not a copy, so the cut lies
    // exactly where the nail does. The clip itself is left unplaced, which lets its children use
    // the same finger places as the base.
    clip->setSharedStencil(Nail_Base[n]);
    clip->setAlphaThreshold(kClipThreshold);
    Nail_Clip[n] = addChild(std::move(clip), kClipZ);
    Full_Pattern[n] = parts::addSprite(*Nail_Clip[n], "", {}, 1.0f, 1);
    Half_Pattern[n] = parts::addSprite(*Nail_Clip[n], "", {}, 1.0f, 1);
    Sticker_Holder[n] = parts::addSprite(*Nail_Clip[n], outline, {}, 1.0f, 1);
    // The holder's own outline stays invisible; it is there to carry the sticker, whose position
    // is therefore relative to the holder and turns and scales with the nail.
    Sticker_Holder[n]->setOpacity(0);
    Sticker[n] = parts::addSprite(*Sticker_Holder[n], "", kNailParked, 1.0f, 1);
    for (Node* piece : {static_cast<Node*>(Full_Pattern[n]), static_cast<Node*>(Half_Pattern[n]),
                        static_cast<Node*>(Sticker_Holder[n])})
      placeOnFinger(*piece, n);
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Upper[n] = parts::addSprite(*this, outline, {}, 1.0f, 1);
    placeOnFinger(*Nail_Upper[n], n);
  }
}

void Nail_Art_View::Side_Panel_Create() {
  Side_Panel_Layer = addChild(std::make_unique<Layer>());
  // Starts far off to the left and, unlike the main panel, gets no slide-in action here.
  Side_Panel_Layer->setPositionX(-1000 - IPHONEHEIGHT);
  Side_Panel_Bg = parts::addSprite(*Side_Panel_Layer, "Nail_Side_Panel.png", kStudioSidePanelAt);
  Side_Scroll = addPanelScroll(*Side_Panel_Layer, kSideView, kSideViewAt);
  for (int n = 1; n <= kSideItems; ++n) {
    auto button = std::make_unique<Button>();
    // One handler serves all the side buttons, so each is added to the scroll with its number n to
    // tell them apart.
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Side_Panel_Click_Action(sender, event); });
    Side_Btn[n] = Side_Scroll->addChild(std::move(button), 0, n);
    Lock_Icon[n] = parts::addSprite(*Side_Btn[n], "BA_watch_lock_smfp.png", kLockInButton);
  }
  // The first two items start without a visible lock; the icons still exist, so Lock_Icon has an
  // entry for every item.
  for (int n = 1; n <= 2; ++n) {
    Lock_Icon[n]->setVisible(false);
    Lock_Icon[n]->setScale(0);
  }
}

void Nail_Art_View::Main_Panel_Create() {
  Main_Panel_Layer = addChild(std::make_unique<Layer>(), kMainPanelZ);
  Main_Panel_Layer->setPositionX(-500 - IPHONEHEIGHT);
  Main_Panel_Bg = parts::addSprite(*Main_Panel_Layer, "Nail_Main_Panel.png", kMainPanelAt);
  Main_Scroll = addPanelScroll(*Main_Panel_Layer, kMainView, kMainViewAt);
  float height = 0;
  for (int n = 1; n <= kCategories; ++n) {
    auto button = Button::create(parts::numberedName("Nail_Art_Panel_Thumb_%d.png", n));
    // The first button's height sets the spacing for the whole column. At a height of 100, button
    // 1 stands at y 820, button 2 at 720, and the inner container below becomes 550 high.
    if (n == 1) height = button->contentSize().height;
    button->addTouchEventListener(
        [this](Button* sender, TouchEventType event) { Main_Panel_Event(sender, event); });
    button->setPosition(80, 820 - height * static_cast<float>(n - 1));
    button->setZoomScale(0);
    Main_Btn[n] = Main_Scroll->addChild(std::move(button), 0, n);
  }
  Main_Scroll->setInnerContainerSize({kMainView.width, 5.5f * height});
  auto slideIn = ease(moveTo(kPanelSlides, {0 - IPHONEHEIGHT, 0}), Easing::in(1.0f));
  // The panel waits 0.5 s and slides for 0.5 s, so it is in place 1 s after the action starts. The
  // sound is grouped with the slide so that it plays as the movement begins, not after it.
  Main_Panel_Layer->runAction(
      chain(delay(kPanelWaits), together(std::move(slideIn), call([] { PanalCome_SOUND(); }))));
}

void Nail_Art_View::Popup_Create() {
  Reset_Popup_Layer = addChild(std::make_unique<Layer>(), kResetPopupZ);
  // The popup is hidden twice over, by a scale of 0 and a parked position, so showing it means
  // restoring both.
  Reset_Popup_Layer->setScale(0);
  Reset_Popup_Layer->setPosition(kNailParked);
  Reset_Popup_Panel = parts::addSprite(*Reset_Popup_Layer, "NA_btn_popupp.png", kResetQuestionAt);
  Reset_Yes_Btn = parts::addSprite(*Reset_Popup_Layer, "NA_btn_yes.png", kResetYesAt);
  Reset_No_Btn = parts::addSprite(*Reset_Popup_Layer, "NA_btn_no.png", kResetNoAt);
}

void Nail_Art_View::Reset_View() {
  for (bool& shared : Apply_All) shared = false;
  Nail_Shape_No = Nail_Bg_No = Selected_Finger = Hand_Color_Tone = 1;
  Reset_Nail();
}

// Forgets all nail work, on disk and on screen. A file that cannot be deleted is only logged, and
// the rest of the reset goes on.
void Nail_Art_View::Reset_Nail() {
  // Starts at 0, unlike the loop below: index 0 asks for the path with the flag set, and 1 to
  // kFingers ask for one path per nail.
  for (int i = 0; i <= kFingers; ++i) {
    const std::string path = savedNailPath(i == 0, i);
    if (!path.empty() && gameFiles().exists(path) && !gameFiles().remove(path))
      logf("could not delete the nail picture %s", path.c_str());
  }
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Full_Pattern_Show[n] = Nail_Half_Pattern_Show[n] = Nail_Sticker_Show[n] = 0;
    Nail_Sticker_Position[n] = kNailParked;
    // The pieces are still null when the constructor's Reset_View gets here, before buildNails.
    for (Sprite* piece : {Full_Pattern[n], Half_Pattern[n], Sticker_Holder[n]})
      if (piece != nullptr) piece->setVisible(false);
  }
  forgetCachedPictures(*this);
}

// Presses the node to 0.9 and back to 1.0, so one press takes twice the duration. A delay of 1 s
// with 3 presses of 0.2 s ends after 1 + 3 x 0.4 = 2.2 s. The scales are absolute: a node of
// another size ends at 1.0.
void Nail_Art_View::Scale_Action(float delaySeconds, int times, Node* node, float duration) {
  if (node == nullptr) return;
  auto press = chain(ease(scaleTo(duration, 0.9f), Easing::in(1.0f)),
                     ease(scaleTo(duration, 1.0f), Easing::in(1.0f)));
  // A negative count means without end and is sorted out before the cast, which would turn -1 into
  // 4294967295 presses.
  auto presses = times < 0 ? forever(std::move(press))
                           : repeat(std::move(press), static_cast<std::uint32_t>(times));
  node->runAction(chain(delay(delaySeconds), std::move(presses)));
}

void Nail_Art_View::Tap_Sound() { TAP_SOUND(); }

void Nail_Art_View::Enable_touch() { Touch_Enable(); }

void Nail_Art_View::Disable_touch() { Touch_Disable(); }

// The picture's size before the finger's scale is applied. Nail 1 can speak for all because
// buildNails gives every base the same shape; it must have run before this is called.
Size Nail_Art_View::nailSize() const { return Nail_Base[1]->contentSize(); }
