/*
 * Runs a screen's tools strictly in order: a touch picks the thumbnail of step Tool_No, moves feed
 * that step's own code, and a lift sends the tool home with its work kept. When a step is done,
 * Tool_Complete unlocks the next one, changes the panel group if needed and raises Tool_No. The
 * screen fills in the particulars through hooks such as toolPicked, toolStep and pickHints.
 * Tool_In_Hand tells whether moves and lifts count, and an action running on Tool_Sprite locks out
 * new touches, so many chains here serve as timers as well as movements.
 */
#include "game/kit/ToolFlow.h"

#include "engine/core/actions.h"
#include "engine/core/input_dispatcher.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/game_services.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::numberedName;

namespace {

constexpr Vec2 kPanelPlace{133, 358};
constexpr float kBarX = 453;
constexpr float kBarInY = 38;
constexpr float kBarOutY = -500;
constexpr int kToolZ = 5;
constexpr int kProbeZ = -10;
constexpr float kPanelSlide = 500;
constexpr Color3 kUsedGrey{200, 200, 200};
// This hint shows the unlock sparkle; Tool_Indication hides it before giving the next hint.
constexpr int kUnlockHand = 5;
constexpr int kFirstHintZ = 5;

constexpr float kPanelWaits = 0.5f;
constexpr float kFirstHintAfter = 1.0f;
constexpr float kPanelReady = 1.5f;
constexpr float kThumbShrinks = 0.2f;
constexpr float kThumbPopsEvery = 0.24f;
constexpr float kThumbGrows = 0.2f;
constexpr float kToolFlies = 0.2f;
constexpr float kHintsAfterLift = 0.3f;
constexpr float kNextHintAfter = 0.5f;
constexpr float kGroupChangesAfter = 1.5f;
constexpr float kBarMoves = 0.2f;
constexpr float kBarLeavesAfter = 1.0f;
constexpr float kStepAfterReturn = 0.5f;

// The bar only ever moves up and down, so its two places differ in y alone.
Vec2 barPlace(float y) { return {kBarX - IPHONEHEIGHT, y}; }

}  // namespace

// Only the first tool starts open; Tool_Complete opens each later one.
ToolFlow::ToolFlow(const ToolPanel& panel) : panel_(panel) { Tool_Open[1] = true; }

// ---- Building ----

void ToolFlow::MainPanalCreate() {
  Main_Panel =
      parts::addSprite(*this, "CM_panel.png", {kPanelPlace.x - IPHONEHEIGHT, kPanelPlace.y});
  for (int k = 1; k <= panel_.thumbs(); ++k) {
    // Places are looked up by the thumbnail's own number, so thumbnail 1 is at index 1, unlike the
    // groups, which are stored from 0.
    const Vec2 place = panel_.thumbPlaces[static_cast<std::size_t>(k)];
    Thumb_Pos[k] = {place.x - IPHONEHEIGHT, place.y};
    // Thumbnails start hidden at scale 0, ready for Main_Panel_Effect to pop them up.
    Thumb[k] = parts::addSprite(*this, numberedName(panel_.thumbPicture, k), Thumb_Pos[k], 0);
    Thumb[k]->setVisible(false);
    // A tool may use its thumbnail's tag to count finished work, so it has to start at 0.
    Thumb[k]->setTag(0);
    keepLoaded(numberedName(panel_.toolPicture, k));
  }
  // The first group starts at 0.5 seconds and the first hint comes at 1.5, just as the input hold
  // ends.
  runAction(chain(delay(kPanelWaits), call([this] { Main_Panel_Effect(1); }),
                  delay(kFirstHintAfter), call([this] { Tool_Indication(Tool_No); })));
  holdInputFor(kPanelReady);
}

void ToolFlow::addToolSprite() {
  Tool_Sprite = addChild(std::make_unique<Sprite>(), kToolZ);
  Tool_Sprite->setAnchor({0.5f, 0});
}

void ToolFlow::addProbe() {
  Probe = parts::addSprite(*this, "CloseNormal.png", kParked, 1.0f, kProbeZ);
}

void ToolFlow::addProgressBar() {
  Progress_Back = parts::addSprite(*this, "V1_Progress_Back.png", barPlace(kBarOutY));
  // The node's name is the bar's state: Progres_BarCome acts only on "OUT" and Progres_BarOut only
  // on "IN".
  Progress_Back->setName("OUT");
  const Size frame = Progress_Back->contentSize();
  Progress_Bar = parts::addProgressBar(*Progress_Back, "V1_Progress_Front.png",
                                       {frame.width / 2, frame.height / 2 + 5}, {0, 1});
}

void ToolFlow::listenForToolTouches() {
  TouchListener* listener =
      parts::listenForTouches(*this, Touch_Point,
                              {.began = [this] { touchBegan(); },
                               .moved = [this] { touchMoved(); },
                               .ended = [this] { touchEnded(); }});
  // A finger taken away (the exit popup opening over a drag) puts the tool back as a lift
  // does, so after "no" it is home with its work kept, ready to be picked again.
  listener->onCancelled = listener->onEnded;
  listenBackKeyForExitPopUp();
}

// ---- Touches ----

void ToolFlow::touchBegan() {
  if (Tool_Sprite->numberOfRunningActions() > 0 || touchesIgnored()) return;
  // The screen's own targets go first. After that only the current step's thumbnail is tested, so
  // finished or later tools cannot be picked.
  if (beganOffPanel() || !hasThumb(Tool_No)) return;
  const Sprite& thumb = *Thumb[Tool_No];
  if (parts::touched(thumb, Touch_Point) && thumb.isVisible() && Tool_Open[Tool_No]) pickTool();
}

void ToolFlow::pickTool() {
  PICK_SOUND();
  Tool_Pick_Indication(Tool_No);
  Tool_In_Hand = true;
  Lips->stopAllActions();
  Lips->setVisible(false);
  Eyebrow->setVisible(false);
  Thumb[Tool_No]->setVisible(false);

  // These resets clear what the last tool left behind and must stay ahead of toolPicked, which
  // sets the new tool's own anchor or scale.
  Tool_Sprite->stopAllActions();
  Probe->setScale(1);
  Tool_Sprite->setScale(1);
  Tool_Sprite->setAnchor({0.5f, 0});
  Tool_Sprite->setRotation(0);
  Tool_Sprite->setPosition(Touch_Point);
  Tool_Sprite->setVisible(true);
  Tool_Sprite->setPictureFile(numberedName(panel_.toolPicture, Tool_No));
  toolPicked(Tool_No);
}

void ToolFlow::touchMoved() {
  if (Tool_Sprite->numberOfRunningActions() > 0 || touchesIgnored() || !Tool_In_Hand) return;
  // Moved before the step runs, because some steps test the overlap of Tool_Sprite itself.
  Tool_Sprite->setPosition(Touch_Point);
  toolStep(Tool_No);
}

void ToolFlow::touchEnded() {
  // A step that finishes during the drag clears the flag and arranges the return itself, so the
  // lift that follows must do nothing.
  if (!Tool_In_Hand) return;
  EndTool();
  // The 0.3 seconds must stay longer than the 0.2 of the flight home: the hint may reach
  // Tool_Indication, which stops all thumbnail actions and would cancel the show() that brings
  // this thumbnail back.
  runAction(
      chain(delay(kHintsAfterLift), call([this] { Tool_Pick_Indication(hintStepAfterLift()); })));
  if (panel_.liftHold > 0) holdInputFor(panel_.liftHold);
}

// ---- The panel ----

void ToolFlow::Main_Panel_Effect(int group) {
  for (int k = 1; k <= panel_.thumbs(); ++k)
    Thumb[k]->runAction(chain(scaleTo(kThumbShrinks, 0), hide()));
  // A group outside the list just empties the panel.
  if (group < 1 || group > static_cast<int>(panel_.groups.size())) return;
  const PanelGroup& shown = panel_.groups[static_cast<std::size_t>(group - 1)];
  // Counting from 1 puts the first pop at 0.24 seconds, after the shrink and hide have ended at
  // 0.2. The third is full size at 0.92, before Tool_Indication stops the thumbnails 1 second
  // after the call; a fifth, due at 1.2, would be stopped while still hidden.
  for (int k = shown.first, i = 1; k <= shown.last && hasThumb(k); ++k, ++i) {
    Thumb[k]->runAction(chain(delay(kThumbPopsEvery * static_cast<float>(i)), show(),
                              call([] { playEffectOnce("Button_Scale.mp3"); }),
                              scaleTo(kThumbGrows, 1.0f)));
  }
}

void ToolFlow::Panal_Out() {
  PanalOut_SOUND();
  Main_Panel->runAction(moveBy(0.5f, {-kPanelSlide, 0}));
  for (int k = 1; k <= panel_.thumbs(); ++k) Thumb[k]->runAction(moveBy(0.5f, {-kPanelSlide, 0}));
}

void ToolFlow::Tool_Indication(int step) {
  hintHand(kUnlockHand)->HideHand();
  hintHand(1)->setLocalZOrder(kFirstHintZ);
  for (int k = 1; k <= panel_.thumbs(); ++k) {
    // A thumbnail stopped in mid-pulse would keep an odd size, so the scale is put back as well.
    Thumb[k]->stopAllActions();
    Thumb[k]->setScale(1);
  }
  if (hasThumb(step)) {
    Scale_In_Out(Thumb[step], 1.0f);
  } else {
    panelHint(step);
  }
}

void ToolFlow::Tool_Pick_Indication(int step) {
  hideAllHints();
  // `step` chooses the hints on the hand, but the fallback points at Tool_No, the step actually
  // under way.
  if (!pickHints(step)) Tool_Indication(Tool_No);
}

void ToolFlow::hideAllHints() {
  for (int k = 1; k <= kHintHands; ++k) {
    Hand_Indication* hint = hintHand(k);
    hint->HideHand();
    hint->HideArrow1();
    hint->HideRound1();
  }
}

// ---- Putting back and finishing ----

void ToolFlow::EndTool() {
  // Shared by a lift and a finished tool. Tool_No must still be the tool being put back, as it
  // decides where the sprite flies.
  Char_Animation(2);
  hideAllHints();
  BG->stopAllActions();
  // Has to come before the exit sound below, which it would otherwise cut off.
  gameAudio().stopAllEffects();
  Probe->setPosition(kParked);
  if (Wand_Particle != nullptr) Wand_Particle->stop();
  toolPutDown();
  playEffectOnce("Tool_Exit.mp3");

  if (hasThumb(Tool_No)) {
    Sprite* thumb = Thumb[Tool_No];
    Tool_Sprite->runAction(
        chain(ease(moveTo(kToolFlies, thumb->position()), Easing::in(0.5f)), place(kParked)));
    // The thumbnail reappears just as the flying tool reaches it.
    thumb->runAction(chain(delay(kToolFlies), show()));
  } else {
    returnOffPanel(Tool_No);
  }
  if (!panel_.liftKeepsTool) Tool_In_Hand = false;
}

// Returns the group's number counted from 1, or 0 if the tool starts none. The search skips the
// first group, which MainPanalCreate already shows: if the second group began with tool 4, asking
// for 4 would give 2.
int ToolFlow::groupStartingAt(int tool) const {
  for (std::size_t g = 1; g < panel_.groups.size(); ++g)
    if (panel_.groups[g].first == tool) return static_cast<int>(g) + 1;
  return 0;
}

void ToolFlow::Tool_Complete() {
  // Kept as a copy because Tool_No moves on below, before the delayed calls run.
  const int n = Tool_No;
  Tool_In_Hand = false;
  playEffectOnce("character give star.mp3");
  if (n + 1 <= kMaxTools) Tool_Open[n + 1] = true;

  if (const int group = hasThumb(n + 1) ? groupStartingAt(n + 1) : 0; group > 0) {
    // The new group appears after 1.5 seconds and its hint a second later, giving the pops time to
    // end.
    Character->runAction(
        chain(delay(kGroupChangesAfter), call([this, group] { Main_Panel_Effect(group); }),
              delay(kFirstHintAfter), call([this, n] { Tool_Indication(n + 1); })));
    const float unlockDelay = panel_.groups[static_cast<std::size_t>(group - 1)].unlockDelay;
    hintHand(kUnlockHand)->UnlockParticle(Thumb[n + 1]->position(), unlockDelay, false);
  } else {
    // The call reads Tool_No half a second later, when it is already the next step. Until then the
    // action also holds off new touches.
    Tool_Sprite->runAction(
        chain(delay(kNextHintAfter), call([this] { Tool_Indication(Tool_No); })));
    if (n == panel_.lastStep) {
      activityFinished();
      Tool_No = n + 1;
      return;
    }
    if (hasThumb(n + 1))
      hintHand(kUnlockHand)->UnlockParticle(Thumb[n + 1]->position(), 0.5f, false);
  }
  // A used thumbnail returns greyed only when another thumbnail follows; the last one on the panel
  // stays as EndTool left it.
  if (hasThumb(n) && hasThumb(n + 1)) {
    Thumb[n]->setVisible(true);
    Thumb[n]->setTint(kUsedGrey);
  }
  Tool_No = n + 1;
}

// For tools that use the bar. EndTool runs first, while Tool_No is still this tool, and
// Tool_Complete follows after 0.5 seconds, once the 0.2-second flight is over.
void ToolFlow::finishTool() {
  Tool_In_Hand = false;
  Tool_Sprite->runAction(chain(call([this] { EndTool(); }), delay(kStepAfterReturn),
                               call([this] { Tool_Complete(); })));
  Progres_BarOut();
  hintHand(1)->Tool_Done(panel_.doneMark, 0.2f, false);
}

// ---- The progress bar ----

void ToolFlow::Progres_BarCome() {
  // A lift leaves the bar "IN", so picking the same tool again returns here and keeps the progress
  // made.
  if (Progress_Back->name() != "OUT") return;
  Progress_Back->stopAllActions();
  // A tool picked before the last one's bar had emptied itself still starts from nothing.
  Progress_Bar->stopAllActions();
  Progress_Bar->setPercentage(0);
  Progress_Back->setName("IN");
  Progress_Back->runAction(ease(moveTo(kBarMoves, barPlace(kBarInY)), Easing::backOut()));
}

void ToolFlow::Progres_BarOut() {
  if (Progress_Back->name() != "IN") return;
  if (panel_.barFullAsItLeaves) {
    Progress_Bar->stopAllActions();  // a step still filling would pull it back down
    Progress_Bar->setPercentage(100);
  }
  Progress_Back->stopAllActions();
  // Marked out before the one-second wait, so a tool picked meanwhile can call the bar back;
  // Progres_BarCome then stops this chain before it leaves or empties.
  Progress_Back->setName("OUT");
  Progress_Back->runAction(chain(delay(kBarLeavesAfter),
                                 ease(moveTo(kBarMoves, barPlace(kBarOutY)), Easing::backIn()),
                                 call([this] { Progress_Bar->setPercentage(0); })));
}
