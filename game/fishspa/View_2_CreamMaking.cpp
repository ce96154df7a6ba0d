/*
 * Runs the overlay as a small state machine whose state lives mostly in the sprites: Bowl_Back's
 * tag counts the ingredients put in, a Recipe_Item's tag is the ingredient still wanted or 0, and
 * the spoon's opacity tells whether stirring has begun. Touches swap a shelf picture for the one
 * Drag_Item and test it against the bowl on each move; a match goes to putIn, anything else to
 * EndTool. After the third match the shelf stops answering, and a touch on the spoon starts a
 * chain of timed actions that leads through BottleCap_Out and Popup_Close to the owner's callback.
 */
#include "game/fishspa/View_2_CreamMaking.h"

#include <cstdint>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "engine/services/random.h"
#include "game/fishspa/fishspa_layout.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using parts::addSprite;
using parts::numberedName;
using namespace fishspa_layout;

namespace {

// Measured down from the middle of the recipe picture, as y grows upwards.
constexpr float kCheckBelow = 25;

// Where a dropped ingredient is let go of, and where its pieces land.
constexpr Vec2 kOverBowl{487, 274};
constexpr Vec2 kInBowl{481, 176};
constexpr Vec2 kRise{0, 300};
constexpr int kPieces = 5;
constexpr float kPieceEvery = 0.1f;

constexpr int kHintZ = 10;
constexpr int kFrontZ = 2;
constexpr int kDragZ = 5;
constexpr int kPieceZ = 3;
// One short of 255: it looks the same but fails the test for 255 in onTouchBegan, so a second
// touch can't start the spoon again.
constexpr int kUsedSpoon = 254;

// The hint hand taps 30 above what it points at, pointing down.
constexpr Vec2 kAbove{0, 30};
constexpr float kHintScale = 1.2f;
constexpr int kPointDown = -90;

constexpr float kPopIn = 1.0f;
constexpr float kBackToShelf = 0.2f;
constexpr float kAfterRelease = 0.5f;
constexpr float kCloseAfterCap = 6.0f;
constexpr float kShrink = 0.5f;

// Where the dragged ingredient waits when none is dragged.
constexpr Vec2 kParked{100000000, 100000000};

Easing easeIn(float rate) { return Easing::in(rate); }

}  // namespace

std::unique_ptr<Scene> View_2_CreamMaking::createScene() {
  // No callback is passed, so This_RemoveFromParant just removes this overlay.
  return sceneWith(std::make_unique<View_2_CreamMaking>());
}

View_2_CreamMaking::View_2_CreamMaking(std::function<void()> onBottled)
    : onBottled_(std::move(onBottled)) {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();
  // onTouchMoved tests the bowl at this value; left at 0, no ingredient could go in.
  Stage = 1;

  hand_.publish(hnd_View_2_CreamMake, addChild(Hand_Indication::create(), kHintZ));
  Shade = addSprite(*this, "Common_Tranferent.png", kScreenCentre);
  Container = addChild(std::make_unique<Layer>());
  Shelf = addSprite(*Container, "V2_shelf.png", kShelf);
  Recipe_Panel = addSprite(*Container, "V2_CreamMake_Panel.png", kRecipePanel);
  // The draw comes before buildRecipe, which turns Recipe into pictures, and buildShelf before the
  // first hint, which looks up Shelf_Pos.
  Random_Value_Generate();
  buildRecipe();
  buildShelf();
  buildBowlAndBottle();

  // Has no picture until pickIngredient gives it one. Anchored at its bottom middle, it shows
  // above the finger.
  Drag_Item = Container->addChild(std::make_unique<Sprite>(), kDragZ);
  Drag_Item->setAnchor({0.5f, 0});
  pointAt(Shelf_Pos[Recipe[1]], 1.0f);

  Container->setScale(0);
  Container->runAction(ease(scaleTo(kPopIn, 1), easeIn(0.15f)));

  scheduleOnce("KeyBackON", 2.0f, [this](float) { KeyBackON(); });
  listenBackKeyForExitPopUp();
  TouchListener* listener =
      parts::listenForTouches(*this, Touch_Point,
                              {.began = [this] { onTouchBegan(); },
                               .moved = [this] { onTouchMoved(); },
                               .ended = [this] { onTouchEnded(); }});
  // The exit popup takes a held finger away: the ingredient goes back as on a lift, or it
  // would stay off its shelf for good.
  listener->onCancelled = listener->onEnded;
  holdInputFor(kPopIn);
  GameApp::watchBanner(this);
  setTag(kTag);
}

void View_2_CreamMaking::buildRecipe() {
  for (int j = 1; j <= kRecipeSize; ++j) {
    const int n = Recipe[j];
    Recipe_Item[j] =
        addSprite(*Container, numberedName("V2_CreamMake_Item_%d.png", n), kRecipeItem[j - 1]);
    // Item_PutBowl compares this tag with Drag_Item's; putIn clears it to 0, which no ingredient
    // has as its number.
    Recipe_Item[j]->setTag(n);
    const Size size = Recipe_Item[j]->contentSize();
    // Starts at scale 0, unseen until putIn grows it. In a picture 120 high it sits at 60 - 25 =
    // 35 from the bottom.
    Right_Mark[j] = addSprite(*Recipe_Item[j], "V2_Right.png",
                                  {size.width / 2, size.height / 2 - kCheckBelow}, 0);
  }
}

void View_2_CreamMaking::buildShelf() {
  for (int i = 1; i <= kIngredients; ++i) {
    Shelf_Pos[i] = kShelfPos[i - 1];
    Shelf_Item[i] =
        addSprite(*Container, numberedName("V2_CreamMake_Item_%d.png", i), Shelf_Pos[i]);
    const Size size = Shelf_Item[i]->contentSize();
    Item_Shadow[i] = addSprite(*Shelf_Item[i], numberedName("V2_CreamMake_ItemShadow_%d.png", i),
                               {size.width / 2, size.height / 2}, 1, -1);
  }
}

// The spoon dips between the back pictures (z 0) and the fronts (z 2), so it looks inside.
void View_2_CreamMaking::buildBowlAndBottle() {
  Bowl_Back = addSprite(*Container, "V2_Bowl_back.png", kMixBowl);
  Bowl_Back->setTag(0);
  Bowl_White = addSprite(*Container, "V2_Bowl_white.png", kMixBowl, 1, kFrontZ);
  Bowl_Mixture = addSprite(*Container, "V2_Bowl_mixture.png", kMixBowl, 1, kFrontZ);
  // The bowl's, jar's and spoon's mixtures are in place from the start at opacity 0;
  // Spoon_PutIn_Bowl makes them appear in turn.
  Bowl_Mixture->setOpacity(0);
  Bowl_Upper = addSprite(*Container, "V2_Bowl_upper.png", kMixBowl, 1, kFrontZ);

  Bottle_Back = addSprite(*Container, "V2_Bottle_back.png", kBottle);
  Bottle_Mixture = addSprite(*Container, "V2_Bottle_mixture.png", kBottle);
  Bottle_Mixture->setOpacity(0);
  Bottle_Upper = addSprite(*Container, "V2_Bottle_bottle_upper.png", kBottle, 1, kFrontZ);
  Bottle_Cap = addSprite(*Container, "V2_Bottle_cap.png", kBottle, 1, kFrontZ);

  Spoon = addSprite(*Container, "V2_spoon.png", kSpoonHome);
  const Size size = Spoon->contentSize();
  const Vec2 middle{size.width / 2, size.height / 2};
  Spoon_Mixture = addSprite(*Spoon, "V2_Spoon_mixture.png", middle);
  Spoon_Mixture->setOpacity(0);
  Spoon_Shadow = addSprite(*Spoon, "V2_Spoon_shadow.png", middle, 1, -1);
}

// Drawn until the three differ: a recipe with a repeated ingredient could never be finished.
void View_2_CreamMaking::Random_Value_Generate() {
  RandomGenerator& random = gameRandom();
  // One clash throws away the whole draw: 4, 7, 4 fails on the first and third, and all three are
  // drawn again. 504 of the 729 possible draws pass, so few rounds are needed.
  do {
    for (int j = 1; j <= kRecipeSize; ++j) Recipe[j] = random.uniformInt(1, kIngredients);
  } while (Recipe[1] == Recipe[2] || Recipe[1] == Recipe[3] || Recipe[2] == Recipe[3]);
}

void View_2_CreamMaking::onTouchBegan() {
  // While Drag_Item flies back or drops, a new pick would fight the running action. The wait also
  // keeps Item_No unchanged for the falling pieces, which read it: the drop lasts 0.7 s and the
  // last piece is due at about 0.5 s.
  if (Drag_Item->numberOfRunningActions() > 0) return;
  if (Bowl_Back->tag() > 2) {
    if (parts::touched(*Spoon, Touch_Point) && Spoon->opacity() == 255) {
      Spoon->setOpacity(kUsedSpoon);
      TAP_SOUND();
      hand_->HideHand();
      Spoon_Shadow->setVisible(false);
      Spoon_PutIn_Bowl();
    }
    return;
  }
  for (int i = 1; i <= kIngredients; ++i) {
    // A hidden ingredient is in hand, on its way back or used up, so its empty place is passed
    // over.
    if (Shelf_Item[i]->isVisible() && parts::touched(*Shelf_Item[i], Touch_Point)) {
      pickIngredient(i);
      return;
    }
  }
}

void View_2_CreamMaking::pickIngredient(int i) {
  hand_->HideHand();
  Item_In_Hand = true;
  TAP_SOUND();
  Item_No = i;
  Shelf_Item[i]->setVisible(false);
  // The last ingredient put in left Drag_Item faded to 0.
  Drag_Item->setOpacity(255);
  Drag_Item->setPictureFile(numberedName("V2_CreamMake_Item_%d.png", i));
  Drag_Item->setTag(i);
  Drag_Item->setPosition(Touch_Point);
  pointAt(Bowl_Back->position(), 0);
}

void View_2_CreamMaking::onTouchMoved() {
  if (Drag_Item->numberOfRunningActions() > 0 || !Item_In_Hand) return;
  Drag_Item->setPosition(Touch_Point);
  // This may end the drag with the finger still down; later moves then stop at the Item_In_Hand
  // test above.
  if (Stage == 1) Item_PutBowl();
}

void View_2_CreamMaking::onTouchEnded() {
  // Nothing is left to do if the bowl has already taken or refused the ingredient during a move.
  if (!Item_In_Hand) return;
  EndTool();
  holdInputFor(kAfterRelease);
}

void View_2_CreamMaking::EndTool() {
  Item_In_Hand = false;
  Sprite* home = Shelf_Item[Item_No];
  // The flight and the shelf picture's delay are both 0.2 s, so the shelf picture comes back just
  // as Drag_Item jumps out of sight. Change them together, or the ingredient shows twice or blinks
  // out.
  Drag_Item->runAction(
      chain(ease(moveTo(kBackToShelf, home->position()), easeIn(0.5f)), place(kParked)));
  home->runAction(chain(delay(kBackToShelf), show()));
  // The hint returns only while the bowl is empty. Later the first recipe ingredient may be used
  // up, and the hand would point at a bare place.
  if (Bowl_Back->tag() == 0) pointAt(Shelf_Pos[Recipe[1]], 1.0f);
}

void View_2_CreamMaking::Item_PutBowl() {
  if (!parts::overlaps(*Drag_Item, *Bowl_Back)) return;
  hand_->HideHand();
  // Cleared before the search, so the drag is over whichever way it ends and the coming lift
  // doesn't call EndTool again.
  Item_In_Hand = false;
  for (int slot = 1; slot <= kRecipeSize; ++slot) {
    // With recipe 4, 7, 2 and the 7 already in, the tags read 4, 0, 2: a dragged 2 goes in at slot
    // 3, while a 5 matches nothing and flies back.
    if (Recipe_Item[slot]->tag() == Drag_Item->tag()) {
      putIn(slot);
      return;
    }
  }
  EndTool();  // not in the recipe, or in the bowl already
}

void View_2_CreamMaking::putIn(int slot) {
  Drag_Item->runAction(
      chain(moveTo(0.2f, kOverBowl), together(moveBy(0.5f, kRise), fadeTo(0.5f, 0))));
  Right_Mark[slot]->runAction(
      chain(ease(scaleTo(0.2f, 1.2f), easeIn(0.15f)), ease(scaleTo(0.2f, 1.0f), easeIn(0.15f))));
  Sprite* item = Recipe_Item[slot];
  hand_->Particle(item->position(), 0.2f, false);
  // Uses up the slot. The shelf picture, hidden since the pick, is not shown again, as EndTool is
  // not called on this path.
  item->setTag(0);
  Bowl_Back->setTag(Bowl_Back->tag() + 1);
  // The count passed is of repeats after the first call, so 4 gives five pieces.
  schedule("Druge_Piece_In_Bowl", kPieceEvery, kPieces - 1, kPieceEvery,
           [this](float) { Druge_Piece_In_Bowl(); });
  // The same limit as in onTouchBegan: from a count of 3 on, touches go to the spoon and not to
  // the shelf.
  if (Bowl_Back->tag() >= kRecipeSize) pointAt(Spoon->position(), 0);
}

void View_2_CreamMaking::Druge_Piece_In_Bowl() {
  // Each piece starts where Drag_Item is at that moment, so the pieces leave from a moving source:
  // the first when it is about halfway to the bowl, the last when it has risen some 180 of its
  // 300.
  Sprite* piece = addSprite(*this, numberedName("V2_CreamMake_ItemPiece_%d.png", Item_No),
                            Drag_Item->position(), 1, kPieceZ);
  piece->runAction(
      chain(moveTo(0.2f, kInBowl), call([] { playEffectOnce("Bowldrop2.mp3"); }), removeSelf()));
}

void View_2_CreamMaking::Spoon_PutIn_Bowl() {
  ActionList steps;
  steps.push_back(together(moveTo(0.5f, {514, 318}), rotateTo(0.5f, -70)));
  steps.push_back(moveTo(0.2f, {510, 204}));
  steps.push_back(call([this] {
    // Lasts as long as the stirring: six rounds of two 0.4 s strokes make 4.8 s. Change one with
    // the other.
    Bowl_Mixture->runAction(fadeTo(4.8f, 255));
    gameAudio().playEffect("MIx_stir.mp3", true, 1.0f, 0.0f, 1.0f);
  }));
  steps.push_back(repeat(chain(moveTo(0.4f, {557, 212}), moveTo(0.4f, {468, 216})), 6));
  steps.push_back(call([this] {
    // Opens the jar while the spoon is still over the bowl. The spoon reaches the jar 2.1 s later
    // and is home after 4.0 s; the cap starts back at 4.4 s, so the two don't meet.
    BottleCap_Out();
    Spoon_Mixture->setOpacity(255);
    // Ends the stirring loop, and the cap's sound just started with it.
    gameAudio().stopAllEffects();
  }));
  steps.push_back(moveTo(0.2f, {514, 318}));
  steps.push_back(delay(1.0f));
  steps.push_back(moveTo(0.2f, {253, 320}));
  steps.push_back(delay(0.5f));
  steps.push_back(moveTo(0.2f, {243, 248}));
  steps.push_back(call([] { playEffectOnce("Fillt_jar.mp3"); }));
  steps.push_back(rotateTo(0.2f, -80));
  steps.push_back(call([this] {
    // These fades run beside the chain, which doesn't wait for them; the 1.0 s delay that follows
    // holds the spoon over the jar until both are done.
    Bottle_Mixture->runAction(fadeTo(1.0f, 255));
    Spoon_Mixture->runAction(fadeTo(1.0f, 0));
  }));
  steps.push_back(delay(1.0f));
  steps.push_back(moveTo(0.2f, {253, 320}));
  // Once out of the jar the spoon goes in front of the bowl and jar fronts, so it crosses over
  // them on its way home.
  steps.push_back(call([this] { Spoon->setLocalZOrder(kDragZ); }));
  steps.push_back(together(moveTo(0.5f, kSpoonHome), rotateTo(0.5f, 0)));
  Spoon->runAction(chain(std::move(steps)));
}

void View_2_CreamMaking::BottleCap_Out() {
  playEffectOnce("Panel_Entry.mp3");
  const Vec2 lifted{332, 157};
  // Passes through the lifted point both ways, so the cap rises off the jar before it moves down
  // and comes back from above.
  Bottle_Cap->runAction(chain(ease(moveTo(0.2f, lifted), easeIn(0.15f)),
                              ease(moveTo(0.2f, {332, 66}), easeIn(0.15f)), delay(4.0f),
                              call([] { playEffectOnce("Panel_Entry.mp3"); }),
                              ease(moveTo(0.2f, lifted), easeIn(0.15f)),
                              call([] { playEffectOnce("close_bottle_lid.mp3"); }),
                              ease(moveTo(0.2f, kBottle), easeIn(0.15f))));
  hand_->Particle(Bottle_Back->position(), 5.0f, false);
  // Counted from the start of the cap's moves, which take 0.4 + 4.0 + 0.4 = 4.8 s, so the closed
  // jar stays in view for 1.2 s.
  scheduleOnce("Popup_Close", kCloseAfterCap, [this](float) { Popup_Close(); });
}

void View_2_CreamMaking::Popup_Close() {
  runAction(
      chain(ease(scaleTo(kShrink, 0), easeIn(0.15f)), call([this] { This_RemoveFromParant(); })));
}

void View_2_CreamMaking::This_RemoveFromParant() {
  // The callback goes first: the parent owns this layer, and removal may destroy it together with
  // onBottled_. Touch no member after removeFromParent.
  if (onBottled_) onBottled_();
  removeFromParent();
}

void View_2_CreamMaking::pointAt(Vec2 target, float delay) {
  // The hand is a child of the overlay and takes Container's coordinates as they are, so hints
  // land right only while Container is unmoved and at full scale.
  hand_->TapEffect(target + kAbove, delay, kHintScale, -1, kPointDown);
}
