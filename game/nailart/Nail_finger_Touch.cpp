// What the painting scene does with the player's taps and drags: tools,
// items, the sticker's slide, rubbing, and the two apply buttons.

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "engine/services/log.h"
#include "engine/ui/scroll_view.h"
#include "game/nailart/Nail_finger.h"
#include "game/nailart/nail_parts.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/game_services.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;

namespace {

// Turns taps and drags into changes of the design globals and of the nail on screen. A main panel
// tap picks the tool and brings in the side panel, whose taps choose a colour or decoration.
// Between them, Can_Paint and Sticker_Drag decide whether a drag rubs polish or slides the
// sticker. The apply buttons set the Apply_All flags, then View_PopScene saves and closes. A
// running action on Side_Panel_Layer doubles as a busy flag: until it ends, no tool or item is
// chosen.
constexpr float kToolPulseDelay = 0.2f;
constexpr float kToolPulseEachWay = 0.3f;
constexpr float kItemPulseEachWay = 0.15f;
constexpr float kApplyPressEachWay = 0.1f;
constexpr float kStickerPopEachWay = 0.2f;
constexpr float kToolTapPause = 0.2f;
constexpr float kRefreshAfter = 0.01f;
constexpr float kSaveTapPause = 0.3f;
constexpr float kEntryPause = 0.12f;
constexpr float kPanelSlides = 0.5f;
// Longer than kPanelSlides (0.62 against 0.5), so the slide out has ended before the panel is
// refilled and slides back in.
constexpr float kPanelComesBack = 0.62f;
constexpr float kScrollSeconds = 2.0f;
constexpr float kRubSoundEvery = 1.56f;
constexpr float kNarrowBrush = 0.7f;

struct ItemLayout {
  // The scrolled area is count plus extra button heights tall; top is where the first button sits.
  float top, gap, extra;
  int count;
};

// How the side panel lays out each tool's items.
constexpr std::array<ItemLayout, 6> kLayouts{
    {{}, {5450, 7, 3, 48}, {5450, 7, 3, 48}, {1180, 0, 1, 10}, {1080, 0, 0, 10}, {1300, 3, 1, 10}}};

constexpr std::array<const char*, 6> kThumbnails{{"", "", "", "Nail_Full_Pattern_Thumb_%d.png",
                                                  "Nail_Half_Pattern_Thumb_%d.png",
                                                  "Nail_Stiker_Thumb_%d.png"}};

bool isPolish(int tool) { return tool == 1 || tool == 2; }

// The finger's entry for a decoration tool (3 full pattern, 4 half pattern, 5 sticker).
int& decorationShown(int tool) {
  // Tools other than 3 and 4 fall through to the sticker's entry, so callers rule out the polish
  // tools first.
  const int finger = std::clamp(Selected_Finger, 1, 5);
  if (tool == 3) return Nail_Full_Pattern_Show[finger];
  if (tool == 4) return Nail_Half_Pattern_Show[finger];
  return Nail_Sticker_Show[finger];
}

}  // namespace

void Nail_finger::OnTouchBegan() {
  previousTouch_ = Touch_Pos;
  if (parts::touched(*Apply_Single_Btn, Touch_Pos)) {
    Scale_Action(0, 1, Apply_Single_Btn, kApplyPressEachWay);
    // Cleared before View_PopScene, whose save picks the file name by Apply_All[0]: false means
    // this finger's own numbered file.
    Apply_All[0] = Apply_All[Selected_Finger] = false;
    View_PopScene();
  } else if (parts::touched(*Apply_All_Btn, Touch_Pos)) {
    applyToAll();
  }
  // The layer also runs the banner check for ever; only the closing refuses touches.
  if (isClosing() || !Sticker->isVisible()) return;
  // Touch_Pos is in this layer's space and the sticker lies in its holder's, so the point goes
  // through world space. takeOffDecoration removes a sticker by opacity 0, hence the test for a
  // fully opaque one.
  if (Sticker->opacity() == 255 && parts::touched(*Sticker, Sticker_Holder->convertToNodeSpace(
                                                                convertToWorldSpace(Touch_Pos)))) {
    playEffectOnce("button_press.mp3");
    Sticker_Drag = true;
    Can_Paint = false;
  }
}

void Nail_finger::applyToAll() {
  Apply_All[0] = true;
  Scale_Action(0, 1, Apply_All_Btn, kApplyPressEachWay);
  const int from = Selected_Finger;
  for (int n = 1; n <= 5; ++n) {
    Apply_All[n] = true;
    Nail_Full_Pattern_Show[n] = Nail_Full_Pattern_Show[from];
    Nail_Half_Pattern_Show[n] = Nail_Half_Pattern_Show[from];
    Nail_Sticker_Show[n] = Nail_Sticker_Show[from];
    Nail_Sticker_Position[n] = Nail_Sticker_Position[from];
  }
  View_PopScene();
}

void Nail_finger::OnTouchMove() {
  const Vec2 now = Touch_Pos;
  const Vec2 before = previousTouch_;
  previousTouch_ = now;
  if (Sticker_Drag && Sticker->isVisible() && Sticker->opacity() == 255) {
    const float y = Sticker->position().y + (now.y - before.y);
    // Only the height follows the finger, by its change since the last event: a sticker at 410
    // dragged up by 20 stops at 415.
    Sticker->setPositionY(std::clamp(y, kStickerLowest, kStickerHighest));
  }
  if (!Can_Paint) return;
  // The outline's delay is the rub sound's timer: while it runs, no new sound starts, so a long
  // rub replays it at most every 1.56 seconds.
  if (parts::touched(*Nail_Outline, now) && !parts::runsAction(*Nail_Outline)) {
    Rub_Sound_Id = static_cast<int>(playEffectOnce("Nail_Polish_RUB.mp3"));
    Nail_Outline->runAction(delay(kRubSoundEvery));
  }
  // Stamps run from the new point back towards the old one, which strokeStamps leaves out: a move
  // of 5 units puts stamps 0 to 4 units from now.
  Smooth_Move(now, before);
}

void Nail_finger::OnTouchEnd() {
  Nail_Sticker_Position[Selected_Finger] = Sticker->position();
  if (!Sticker_Drag) return;
  Sticker_Drag = false;
  if (isPolish(Tool_Category)) {
    Can_Paint = true;
    Nail_Outline->stopAllActions();
    gameAudio().stopEffect(static_cast<EffectId>(Rub_Sound_Id));
  }
}

bool Nail_finger::isClosing() const { return getActionByTag(kClosingTag) != nullptr; }

void Nail_finger::Main_Panel_Event(Button* sender, TouchEventType event) {
  if (event != TouchEventType::Ended || sender == nullptr) return;
  Main_Category = sender->tag();
  if (parts::runsAction(*Side_Panel_Layer) || parts::runsAction(*sender)) return;
  if (Main_Category < 1 || Main_Category > kTools) return;
  playEffectOnce("button_press.mp3");
  Tool_Category = Main_Category;
  restButtons(Main_Btn);
  Scale_Action(kToolPulseDelay, -1, sender, kToolPulseEachWay);
  Can_Paint = isPolish(Tool_Category);
  if (Can_Paint) Photo_Apply();
  // Tag -1 means no tool has been opened yet, so the panel only slides in. Later choices slide it
  // out first, and Side_Panel_Exit brings it back refilled.
  if (Bg_Sprite->tag() == -1) {
    Bg_Sprite->setTag(0);
    Side_Panel_Entry();
  } else {
    Side_Panel_Exit();
  }
  holdInputFor(kToolTapPause);
}

// Saves the nail as it looks, then has Visit_Sprite draw that picture on the canvas over a fill of
// the current colour, so earlier rubbing survives a colour change. The short delay matters:
// Side_Panel_Event stores the new Tool_Item only after chooseColour has called this, and an
// immediate Visit_Sprite would read the old colour.
void Nail_finger::Photo_Apply() {
  Nail_Picture();
  holdInputFor(kSaveTapPause);
  scheduleOnce("Visit_Sprite", kRefreshAfter, [this](float) { Visit_Sprite(); });
}

void Nail_finger::Side_Panel_Entry() {
  Side_Scroll->jumpToBottom();
  const ItemLayout& layout = kLayouts[std::clamp(Tool_Category, 1, kTools)];
  Set_ContentSize_For_All_Tool(layout.top, layout.gap, layout.extra, layout.count);
  auto slideIn = ease(moveTo(kPanelSlides, {0 - IPHONEHEIGHT, 0}), Easing::in(1.0f));
  Side_Panel_Layer->runAction(chain(together(std::move(slideIn), call([] { PanalCome_SOUND(); })),
                                    delay(kEntryPause), call([this] {
                                      Side_Scroll->scrollToTop(kScrollSeconds, true);
                                      // A decoration tool's item is refreshed from the selected
                                      // finger's entry, so tapping the one it wears takes it off.
                                      // An entry of 0 means none, and no button pulses.
                                      if (!isPolish(Tool_Category))
                                        Tool_Item[Tool_Category] = decorationShown(Tool_Category);
                                      const int item = Tool_Item[Tool_Category];
                                      if (item >= 1 && item <= kSideItems)
                                        Scale_Action(kToolPulseDelay, -1, Side_Btn[item],
                                                     kToolPulseEachWay);
                                    })));
}

void Nail_finger::Side_Panel_Exit() {
  Side_Panel_Layer->runAction(
      together(ease(moveTo(kPanelSlides, {-1000 - IPHONEHEIGHT, 0}), Easing::in(1.0f)),
               call([] { playEffectOnce("Popup_close.mp3"); })));
  // Drops an entry still waiting, so a second tool choice leaves one pending, not two.
  unschedule("Side_Panel_Entry");
  scheduleOnce("Side_Panel_Entry", kPanelComesBack, [this](float) { Side_Panel_Entry(); });
}

void Nail_finger::Set_ContentSize_For_All_Tool(float top, float gap, float extra, int count) {
  // All buttons are parked first, so those past count stay out of sight when a list of 48 polishes
  // gives way to 10 decorations.
  for (Button* button : Side_Btn) {
    if (button == nullptr) continue;
    button->stopAllActions();
    button->setPosition(kNailParked);
    button->setScaleX(1.0f);
    button->getChildByTag(1)->setVisible(false);
  }
  const std::string key = nailFingerUnlockKey(Main_Category);
  // The icon's visibility is the lock state itself, as isLocked reads it, so it is set again
  // whenever the panel is refilled.
  for (int n = 3; n <= kSideItems; ++n) Lock_Icon[n]->setVisible(showsLock(n, key));
  count = std::clamp(count, 0, kSideItems);
  float height = 0;
  for (int n = 1; n <= count; ++n) {
    Button& button = *Side_Btn[n];
    if (isPolish(Tool_Category)) {
      if (Tool_Category == 2) button.setScaleX(kNarrowBrush);
      button.getChildByTag(1)->setVisible(true);
      button.loadTextures("Nail_Polish_Thumb_Tool.png", "Nail_Polish_Thumb_Tool.png");
    } else {
      const std::string thumb = parts::numberedName(kThumbnails[Tool_Category], n);
      button.loadTextures(thumb, thumb);
    }
    // Measured once the tool's picture is loaded, then used for the whole list. With tool 4 (top
    // 1080, gap 0) and a button 110 high, item 1 sits at 1080, item 2 at 970 and item 10 at 90.
    if (n == 1) height = button.contentSize().height;
    button.setPosition(80, top - (height + gap) * static_cast<float>(n - 1));
  }
  Side_Scroll->setInnerContainerSize({165, (static_cast<float>(count) + extra) * height});
}

bool Nail_finger::isLocked(int item) const {
  return item >= 1 && item <= kSideItems && Lock_Icon[item]->isVisible();
}

// Tool 2 lays its buttons out at 0.7 width, so they rest at that width and not at 1.
void Nail_finger::stopSideButtons() {
  restButtons(Side_Btn, Tool_Category == 2 ? kNarrowBrush : 1.0f, 1.0f);
}

void Nail_finger::Side_Panel_Event(Button* sender, TouchEventType event) {
  if (event != TouchEventType::Ended || sender == nullptr) return;
  if (parts::runsAction(*Side_Panel_Layer) ||
      (isPolish(Tool_Category) && parts::runsAction(*sender)))
    return;
  Side_Item = sender->tag();
  logf("Side_Panel_Click %d", Side_Item);
  // Has to come before the choice, which starts the tapped button's new pulse; afterwards it would
  // stop that one too.
  stopSideButtons();
  if (isPolish(Tool_Category)) {
    chooseColour(*sender);
  } else if (Tool_Item[Tool_Category] == Side_Item) {
    takeOffDecoration();
  } else {
    chooseDecoration(*sender);
  }
  // A locked colour is not taken up: the brush keeps the polish it has.
  if (!(isPolish(Tool_Category) && isLocked(Side_Item))) Tool_Item[Tool_Category] = Side_Item;
}

void Nail_finger::chooseColour(Button& button) {
  playEffectOnce("button_press.mp3");
  if (isLocked(Side_Item)) {
    watchPopupOpen();
    return;
  }
  Scale_Action(0, -1, &button, kItemPulseEachWay);
  Photo_Apply();
  Can_Paint = true;
}

void Nail_finger::takeOffDecoration() {
  // Side_Panel_Event then stores this 0 in Tool_Item, so the next tap on the same button puts the
  // decoration back on.
  Side_Item = 0;
  playEffectOnce("button_press.mp3");
  decorationShown(Tool_Category) = 0;
  decorationSprite(Tool_Category)->setOpacity(0);
}

void Nail_finger::chooseDecoration(Button& button) {
  if (isLocked(Side_Item)) {
    watchPopupOpen();
  } else {
    decorationShown(Tool_Category) = Side_Item;
    Sprite* sprite = decorationSprite(Tool_Category);
    sprite->setOpacity(255);
    if (Tool_Category == 3) {
      sprite->setPictureFile(parts::numberedName("Nail_Full_Pattern_%d.png", Side_Item));
    } else if (Tool_Category == 4) {
      sprite->setPictureFile(parts::numberedName("Nail_Half_Pattern_%d.png", Side_Item));
    } else {
      Scale_Action(0, 1, sprite, kStickerPopEachWay);
      sprite->setPosition(kStickerStart);
      sprite->setPictureFile(parts::numberedName("Nail_Stiker_Use_%d.png", Side_Item));
      Nail_Sticker_Position[Selected_Finger] = kStickerStart;
    }
  }
  hand_->Particle(Nail_Center, 0, false);
  Scale_Action(0, -1, &button, kItemPulseEachWay);
}

Sprite* Nail_finger::decorationSprite(int tool) const {
  if (tool == 3) return Full_Pattern;
  if (tool == 4) return Half_Pattern;
  return Sticker;
}

std::string Nail_finger::watchUnlockKey() const { return nailFingerUnlockKey(Main_Category); }

// Because isLocked reads visibility, this also unlocks the items until
// Set_ContentSize_For_All_Tool asks showsLock again.
void Nail_finger::hideLockMarkers() {
  for (Sprite* lock : Lock_Icon)
    if (lock != nullptr) lock->setVisible(false);
}

void Nail_finger::onUserEarnedReward() {
  WatchPopupHost::onUserEarnedReward();
  // The tapped locked pattern or sticker pulses as if chosen; it is not, so the next tap
  // on it must apply it rather than take it off.
  if (isPolish(Tool_Category)) return;
  // With pattern 3 on the finger, a tap on locked pattern 7 left Tool_Item at 7. Back at 3, the
  // next tap on 7 differs from it and goes to chooseDecoration.
  Tool_Item[Tool_Category] = decorationShown(Tool_Category);
  stopSideButtons();
  const int item = Tool_Item[Tool_Category];
  if (item >= 1 && item <= kSideItems)
    Scale_Action(kToolPulseDelay, -1, Side_Btn[item], kToolPulseEachWay);
}
