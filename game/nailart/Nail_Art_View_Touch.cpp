// What the studio does with the player's taps: the buttons on the right, the
// reset popup, the nails, the two panels; and the way back from painting.

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "engine/services/log.h"
#include "engine/ui/scroll_view.h"
#include "game/nailart/Nail_Art_View.h"
#include "game/nailart/Nail_finger.h"
#include "game/nailart/nail_parts.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_routes.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;

namespace {

constexpr float kItemPulseDelay = 0.2f;
constexpr float kItemPulseEachWay = 0.3f;
constexpr float kCategoryPulseEachWay = 0.5f;
constexpr float kPressEachWay = 0.1f;
constexpr float kPopupSeconds = 0.5f;
constexpr float kPanelSlides = 0.5f;
constexpr float kPaintPanelAway = 0.3f;
constexpr float kItemTapPause = 0.2f;
// Lets the return run on the studio's first update after painting closes, as Tap_On_Finger starts
// this timer while covering the studio.
constexpr float kAfterPop = 0.0001f;
constexpr float kNailBurst = 0.4f;
constexpr float kBackdropBurst = 1.0f;
constexpr Vec2 kToneSparkleOffset{-50, -100};

// Arguments for Set_ContentSize_For_All_Tool; `extra` is counted in item heights. With the
// backgrounds' {930, 5, 1.2, 10} and thumbnails 100 high, item 3 sits at 930 - 105 * 2 = 720 in a
// container 11.2 * 100 = 1120 high.
struct ItemLayout {
  float top, gap, extra;
  int count;
};

// How the side panel lays out each category's items (category 4 has none).
constexpr std::array<ItemLayout, 6> kLayouts{
    {{}, {930, 5, 1.2f, 10}, {600, 0, 1.0f, 5}, {1070, 3, 1.0f, 10}, {}, {1300, 10, 1.2f, 10}}};

constexpr std::array<const char*, 6> kThumbnails{
    {"", "Nail_Bg_Thumb_%d.png", "Nail_Hand_Color_Thumb_%d.png", "Nail_Shape_Thumb_%d.png", "",
     "Nail_Ring_Thumb_%d.png"}};

}  // namespace

// The order of the tests decides who gets the touch. Menu and Next come before the reset popup and
// answer even while it is open; the reset button and the nails come after it and stay deaf until
// it has closed.
void Nail_Art_View::OnTouchBegan() {
  if (parts::touched(*Menu_Btn, Touch_Pos)) {
    openExitPopUp();
    TAP_SOUND();
  }
  if (parts::touched(*Next_Btn, Touch_Pos)) {
    gameAudio().stopAllEffects();
    TAP_SOUND();
    isSelectedLevel = 4;
    if (auto loading = frontScene(FrontScreen::Loading))
      Engine::current().scenes().replaceScene(std::move(loading));
    return;
  }
  if (resetPopupTouch()) return;
  if (parts::touched(*Reset_Btn, Touch_Pos) && !parts::runsAction(*Reset_Btn)) {
    playEffectOnce("button_press.mp3");
    Scale_Action(0, 1, Reset_Btn, kPressEachWay);
    Popup_Entry_Exit(1);
  }
  fingerTouch();
}

// The reset popup's answers; true while the popup (open or moving) takes the touch.
bool Nail_Art_View::resetPopupTouch() {
  // The shade reaches 255 only when its fade-in ends, so the popup layer's running action covers
  // the 0.5 s of opening and of closing. A moving popup answers no button but still swallows the
  // touch.
  const bool open = Shade_Overlay->opacity() == 255;
  if (open && !parts::runsAction(*Reset_Popup_Layer)) {
    if (parts::touched(*Reset_Yes_Btn,
                       Reset_Popup_Layer->convertToNodeSpace(convertToWorldSpace(Touch_Pos))) &&
        !parts::runsAction(*Reset_Yes_Btn)) {
      playEffectOnce("button_press.mp3");
      Scale_Action(0, 1, Reset_Yes_Btn, kPressEachWay);
      Reset_Nail();
      Popup_Entry_Exit(2);
      Appriciation();
      showPlainNails();
    } else if (parts::touched(*Reset_No_Btn, Reset_Popup_Layer->convertToNodeSpace(
                                                 convertToWorldSpace(Touch_Pos))) &&
               !parts::runsAction(*Reset_No_Btn)) {
      playEffectOnce("button_press.mp3");
      Scale_Action(0, 1, Reset_No_Btn, kPressEachWay);
      Popup_Entry_Exit(2);
    }
  }
  return open || parts::runsAction(*Reset_Popup_Layer);
}

// Tests Nail_Base, which keeps the bare shape while Nail_Img takes the painted picture, and stops
// at the first hit, so one call opens at most one painting scene.
void Nail_Art_View::fingerTouch() {
  for (int n = 1; n <= kFingers; ++n) {
    if (!parts::touched(*Nail_Base[n], Touch_Pos)) continue;
    playEffectOnce("button_press.mp3");
    openPainting(n);
    return;
  }
}

// Selected_Finger has to be set first, because the painting scene reads it while it is being
// built.
void Nail_Art_View::openPainting(int finger) {
  Selected_Finger = finger;
  Tap_On_Finger();
}

// Input goes off here and comes back in PopScene_Action, so the two must stay paired. Clearing the
// timer first leaves a single return pending.
void Nail_Art_View::Tap_On_Finger() {
  Disable_touch();
  Engine::current().scenes().pushScene(Nail_finger::createScene());
  unschedule("PopScene_Action");
  scheduleOnce("PopScene_Action", kAfterPop, [this](float) { PopScene_Action(); });
}

void Nail_Art_View::OnTouchEnd() { logf("X=%0.2f,Y=%0.2f", Touch_Pos.x, Touch_Pos.y); }

void Nail_Art_View::openExitPopUp() { Exit_PopUp_Ad_View::openOn(*this); }

// A closed popup rests at kNailParked with scale 0. Opening therefore places it at the origin
// before growing it, and closing ends by shrinking and parking it, which gives the next opening
// the same start.
void Nail_Art_View::Popup_Entry_Exit(int mode) {
  const bool open = mode == 1;
  Main_Scroll->setEnabled(!open);
  Side_Scroll->setEnabled(!open);
  if (open) {
    Reset_Popup_Layer->runAction(
        chain(place({0, 0}), ease(scaleTo(kPopupSeconds, 1.0f), Easing::backOut())));
    Shade_Overlay->runAction(fadeIn(kPopupSeconds));
  } else {
    Reset_Popup_Layer->runAction(chain(ease(moveBy(kPopupSeconds, {0, -600}), Easing::backIn()),
                                       scaleTo(0, 0), place(kNailParked)));
    Shade_Overlay->runAction(fadeOut(kPopupSeconds));
  }
}

// Side_Category, from which the side panel is filled, changes only once the tap is accepted. The
// current button pulses for ever and so fails the runsAction test.
void Nail_Art_View::Main_Panel_Event(Button* sender, TouchEventType event) {
  if (event != TouchEventType::Ended || sender == nullptr) return;
  Main_Category = sender->tag();
  if (Shade_Overlay->opacity() == 255 || parts::runsAction(*Reset_Popup_Layer) ||
      parts::runsAction(*sender))
    return;
  Side_Category = sender->tag();
  playEffectOnce("button_press.mp3");
  restButtons(Main_Btn);
  Scale_Action(0, -1, sender, kCategoryPulseEachWay);
  if (Side_Category == kPaintCategory) {
    Side_Panel_Layer->runAction(
        together(ease(moveTo(kPaintPanelAway, {-1000, 0}), Easing::in(1.0f)),
                 call([] { playEffectOnce("Popup_close.mp3"); })));
    openPainting(3);
    return;
  }
  // The backdrop's tag serves as a flag: -1 until the side panel first comes in, 0 afterwards.
  // From then on the panel goes out before it returns, so its items change off screen.
  if (Bg_Sprite->tag() == -1) {
    Bg_Sprite->setTag(0);
    Side_Panel_Entry();
  } else {
    Side_Panel_Exit();
  }
}

// The items are laid out as the slide starts, so the panel comes in already filled. The pulse has
// to follow the layout, which rests every item button.
void Nail_Art_View::Side_Panel_Entry() {
  auto slideIn = ease(moveTo(kPanelSlides, {0 - IPHONEHEIGHT, 0}), Easing::in(1.0f));
  Side_Panel_Layer->runAction(chain(together(std::move(slideIn), call([] { PanalCome_SOUND(); })),
                                    call([this] { pulseCurrentItem(); })));
  if (Side_Category < 1 || Side_Category > kCategories || Side_Category == kPaintCategory) return;
  const ItemLayout& layout = kLayouts[Side_Category];
  Set_ContentSize_For_All_Tool(layout.top, layout.gap, layout.extra, layout.count);
}

void Nail_Art_View::pulseCurrentItem() {
  if (Side_Category == kPaintCategory || Side_Category < 1) return;
  const int item = Category_Item[Side_Category];
  if (item >= 1 && item <= kSideItems)
    Scale_Action(kItemPulseDelay, -1, Side_Btn[item], kItemPulseEachWay);
}

// Side_Panel_Entry reads Side_Category when it fires, and a new call replaces the pending one, so
// after quick changes the panel returns once, with the latest category.
void Nail_Art_View::Side_Panel_Exit() {
  Side_Panel_Layer->runAction(
      together(ease(moveTo(kPanelSlides, {-1000 - IPHONEHEIGHT, 0}), Easing::in(1.0f)),
               call([] { playEffectOnce("Popup_close.mp3"); })));
  unschedule("Side_Panel_Entry");
  scheduleOnce("Side_Panel_Entry", kPanelSlides, [this](float) { Side_Panel_Entry(); });
}

// All ten buttons are rested and parked before the first `count` are placed. Skin tones use 5, so
// buttons 6 to 10 stay parked instead of showing the former category's thumbnails.
void Nail_Art_View::Set_ContentSize_For_All_Tool(float top, float gap, float extra, int count) {
  restButtons(Side_Btn);
  for (int n = 1; n <= kSideItems; ++n) Side_Btn[n]->setPosition(kNailParked);
  const std::string key = nailArtUnlockKey(Main_Category);
  for (int n = 3; n <= kSideItems; ++n) {
    Lock_Icon[n]->setScale(1.0f);
    Lock_Icon[n]->setVisible(showsLock(n, key));
  }
  count = std::clamp(count, 0, kSideItems);
  float height = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string thumb = parts::numberedName(kThumbnails[Side_Category], n);
    Side_Btn[n]->loadTextures(thumb, thumb);
    // Measured only after the thumbnail is loaded, since the size comes from the picture; the
    // first item's height spaces all the others.
    if (n == 1) height = Side_Btn[1]->contentSize().height;
    Side_Btn[n]->setPosition(80, top - (height + gap) * static_cast<float>(n - 1));
  }
  Side_Scroll->setInnerContainerSize({165, (static_cast<float>(count) + extra) * height});
}

// The marker's visibility is the lock state itself, so hiding the markers is what frees the items
// on show.
bool Nail_Art_View::isLocked(int item) const {
  return item >= 1 && item <= kSideItems && Lock_Icon[item]->isVisible();
}

void Nail_Art_View::Side_Panel_Click_Action(Button* sender, TouchEventType event) {
  if (event != TouchEventType::Ended || sender == nullptr) return;
  Side_Item = sender->tag();
  logf("Side_Panel_Click %d", Side_Item);
  if (Shade_Overlay->opacity() == 255 || parts::runsAction(*Reset_Popup_Layer) ||
      parts::runsAction(*Side_Panel_Layer))
    return;
  // A pulsing item is already the current one; only rings accept a second tap, which takes the
  // ring off.
  if (Side_Category != kRingCategory && parts::runsAction(*sender)) return;
  if (Side_Category < 1 || Side_Category > kCategories || Side_Category == kPaintCategory) return;

  restButtons(Side_Btn);
  // With ring 2 on, a tap on 2 makes Side_Item 0: the ring is hidden, 0 is recorded as applied and
  // current, and no button pulses.
  if (Side_Category == kRingCategory && Category_Item[kRingCategory] == Side_Item) {
    Side_Item = 0;
    playEffectOnce("button_press.mp3");
    Ring_Sprite->setVisible(false);
  }
  // A locked item becomes current and pulses but leaves appliedItem_ alone, so onUserEarnedReward
  // has a choice to go back to.
  if (Side_Item >= 1 && isLocked(Side_Item)) {
    watchPopupOpen();
  } else {
    appliedItem_[Side_Category] = Side_Item;
    if (Side_Item >= 1) applyItem();
  }
  if (Side_Item != 0) Scale_Action(kItemPulseDelay, -1, Side_Btn[Side_Item], kItemPulseEachWay);
  Category_Item[Side_Category] = Side_Item;
  holdInputFor(kItemTapPause);
}

void Nail_Art_View::applyItem() {
  switch (Side_Category) {
    case 1:
      Nail_Bg_No = Side_Item;
      Bg_Sprite->setPictureFile(parts::numberedName("Nail_Bg_%d.png", Side_Item));
      Appriciation();
      for (Vec2 corner : {Vec2{100, 700}, Vec2{924, 700}, Vec2{100, 100}, Vec2{924, 100}})
        hand_->Particle_WithOut_SFX(corner, 0, kBackdropBurst);
      break;
    case 2:
      Hand_Color_Tone = Side_Item;
      Hand_Sprite->setPictureFile(parts::numberedName("Nail_Hand_Color_%d.png", Side_Item));
      hand_->Particle(Hand_Sprite->position() + kToneSparkleOffset, 0, false);
      break;
    case 3:
      // Saved nails were cut out by the old shape, so they go before the new one is set;
      // showPlainNails reads Nail_Shape_No and must come last.
      Reset_Nail();
      Nail_Shape_No = Side_Item;
      Appriciation();
      showPlainNails();
      break;
    default:
      Ring_Sprite->setVisible(true);
      Ring_Sprite->setPictureFile(parts::numberedName("Nail_Ring_Use_%d.png", Side_Item));
      hand_->Particle(Ring_Sprite->position(), 0, false);
      break;
  }
}

void Nail_Art_View::showPlainNails() {
  const std::string shape = parts::numberedName("Nail_Shape_%d.png", Nail_Shape_No);
  const std::string outline = parts::numberedName("Nail_Shape_Upper_%d.png", Nail_Shape_No);
  for (int n = 1; n <= kFingers; ++n) {
    Nail_Img[n]->setPictureFile(shape);
    Nail_Base[n]->setPictureFile(shape);
    Nail_Upper[n]->setPictureFile(outline);
    hand_->Particle_WithOut_SFX(Nail_Base[n]->position(), 0, kNailBurst);
  }
}

// A shared picture is loaded on all five nails, a single one once. With finger 2 painted alone,
// round 1 loads Nail_Img[2] and rounds 2 to 5 only repeat its burst, while each round refreshes
// finger n's decorations.
void Nail_Art_View::PopScene_Action() {
  Enable_touch();
  restButtons(Main_Btn);
  const std::string path = savedNailPath(Apply_All[0], Selected_Finger);
  const int chosen = std::clamp(Selected_Finger, 1, kFingers);
  for (int n = 1; n <= kFingers; ++n) {
    Sprite* nail = Nail_Img[Apply_All[0] ? n : chosen];
    if ((Apply_All[0] || n == 1) && !showSavedNail(*nail, path, nailSize()))
      nail->setPictureFile(parts::numberedName("Nail_Shape_%d.png", Nail_Shape_No));
    hand_->Particle_WithOut_SFX(nail->position(), 0, kNailBurst);
    showDecorations(n);
  }
}

// Hides all three first, because a decoration taken off in painting leaves 0 here and its old
// sprite would otherwise stay on show.
void Nail_Art_View::showDecorations(int n) {
  Half_Pattern[n]->setVisible(false);
  Full_Pattern[n]->setVisible(false);
  Sticker_Holder[n]->setVisible(false);
  if (const int k = Nail_Half_Pattern_Show[n]; k != 0) {
    Half_Pattern[n]->setPictureFile(parts::numberedName("Nail_Half_Pattern_%d.png", k));
    Half_Pattern[n]->setVisible(true);
  }
  if (const int k = Nail_Full_Pattern_Show[n]; k != 0) {
    Full_Pattern[n]->setPictureFile(parts::numberedName("Nail_Full_Pattern_%d.png", k));
    Full_Pattern[n]->setVisible(true);
  }
  if (const int k = Nail_Sticker_Show[n]; k != 0) {
    Sticker[n]->setPictureFile(parts::numberedName("Nail_Stiker_Use_%d.png", k));
    Sticker[n]->setPosition(Nail_Sticker_Position[n]);
    Sticker_Holder[n]->setVisible(true);
  }
}

// The key is built as for the lock markers in Set_ContentSize_For_All_Tool, per category and not
// per item.
std::string Nail_Art_View::watchUnlockKey() const { return nailArtUnlockKey(Main_Category); }

void Nail_Art_View::hideLockMarkers() {
  for (Sprite* lock : Lock_Icon)
    if (lock != nullptr) lock->setVisible(false);
}

// Say item 2 is applied and locked item 5 was tapped, so 5 pulses. After the unlock Category_Item
// goes back to 2 and the pulse with it, which lets the next tap on 5 past the pulse test. If the
// panel shows another category, only the record changes.
void Nail_Art_View::onUserEarnedReward() {
  const int unlocked = Main_Category;
  WatchPopupHost::onUserEarnedReward();
  if (unlocked < 1 || unlocked > kCategories) return;
  Category_Item[unlocked] = appliedItem_[unlocked];
  if (unlocked != Side_Category) return;
  restButtons(Side_Btn);
  pulseCurrentItem();
}
