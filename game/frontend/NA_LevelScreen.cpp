/*
 * Runs a carousel of four activity pictures in which the shared isSelectedLevel names the one in
 * the centre. Touches arrive at onTouchBegan, which offers them to the home button, the arrows and
 * the picture in turn. An arrow calls slide, which moves two pictures and steps isSelectedLevel; a
 * tap on the centre picture leads through a short pulse to Replace_PlayArea, which opens that
 * activity. Opacity doubles as the on or off state of home and the arrows, and a delay run on
 * background_ serves as a lock while things move.
 */
#include "game/frontend/NA_LevelScreen.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/frontend/frontend_parts.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/scene_routes.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace frontend;
using namespace parts;

namespace {
// Home and the arrows answer only at exactly 255, so 150 and 250 both switch a button off; 250
// does so with hardly a visible change.
constexpr int kEnabled = 255;
constexpr int kDimmed = 150;
constexpr int kPressedHome = 250;
constexpr Vec2 kCentre{512, 413};
constexpr Vec2 kOffRight{2048, 413};
constexpr Vec2 kOffLeft{-500, 413};
constexpr int kFirstActivity = 1;
constexpr int kLastActivity = 4;

std::unique_ptr<Action> pulse() { return chain(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f)); }
std::unique_ptr<Action> slideIn(Vec2 to) {
  return chain(delay(0.2f), ease(moveTo(0.5f, to), Easing::backOut()));
}
}  // namespace

std::unique_ptr<Scene> NA_LevelScreen::createScene() {
  return sceneWith(std::make_unique<NA_LevelScreen>());
}

NA_LevelScreen::NA_LevelScreen() {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideBannerAds();
  Quorvix::hideRectangleBanner();

  background_ = addSprite(*this, "NA_LS_BG.png", {512, 384});
  moreGames_ = addSprite(*this, "NA_btn_MoreGame.png", {100 + IPHONEHEIGHT, 100});
  home_ = addSprite(*this, "NA_btn_home.png", {-500, 691});
  home_->runAction(slideIn({61 - IPHONEHEIGHT, 641}));
  buildPictures();
  buildIconFrame();
  buildArrows();
  burst_ = addParkedBurst(*this);
  setScaleX(IPHONESCALE);

  scheduleOnce("KeyBackON", 2.0f, [this](float) { KeyBackON(); });
  listenBackKey([this] { Replace_MainScreen(); });
  listenForTouches(*this, touchPoint_, {.began = [this] { onTouchBegan(); }});
  // The buttons slide in within 0.2 + 0.5 = 0.7 s, so a one-second hold outlasts them.
  holdInputFor(1.0f);
}

void NA_LevelScreen::buildPictures() {
  for (int n = kFirstActivity; n <= kLastActivity; ++n) {
    pictures_[n] = addSprite(*this, numberedName("NA_LS_Level_%d.png", n), kOffRight);
  }
  // pictures_ is indexed by activity number, from 1. A level outside 1 to 4 gives null here and
  // leaves the centre empty.
  if (Sprite* current = pictureOf(isSelectedLevel)) current->setPosition(kCentre);
}

void NA_LevelScreen::buildIconFrame() {
  iconFrame_ = addIconFrame(*this);
  offerIconAd(*iconFrame_, {938, 660}, {938, 660});
}

void NA_LevelScreen::buildArrows() {
  next_ = addSprite(*this, "NA_LS_next.png", {1500, 398});
  next_->runAction(slideIn({853 + IPHONEHEIGHT, 398}));
  previous_ = addSprite(*this, "NA_LS_previous.png", {-500, 398});
  previous_->runAction(slideIn({173 - IPHONEHEIGHT, 398}));
  // The comparisons take in levels out of range as well: at 0 the previous arrow is dimmed, while
  // next can still step to 1.
  if (isSelectedLevel <= kFirstActivity) previous_->setOpacity(kDimmed);
  if (isSelectedLevel >= kLastActivity) next_->setOpacity(kDimmed);
}

void NA_LevelScreen::Replace_MainScreen() {
  Engine::current().scenes().replaceSceneWithFade(1.0f, NA_Main_Screen::createScene());
}

void NA_LevelScreen::Replace_PlayArea() {
  Quorvix::showInterstitialAds();
  auto scene = activityScene(isSelectedLevel);
  if (!scene) {
    // An activity that is not there: keep the carousel answering instead of frozen.
    Touch_Enable();
    return;
  }
  Engine::current().scenes().replaceScene(std::move(scene));
}

void NA_LevelScreen::onTouchBegan() {
  // background_ itself never moves; its delays count as running actions, so touches are dropped
  // for 1 s after a slide and 0.5 s after a home tap.
  if (background_->numberOfRunningActions() > 0) return;
  if (touched(*moreGames_, touchPoint_)) {
    BUTTON_TAPSOUND();
    Quorvix::showMoreApps();
  }
  // The first handler to return true ends the search, so one touch cannot both move the carousel
  // and open a picture.
  if (tapHome() || tapNext() || tapPrevious()) return;
  tapPicture();
}

bool NA_LevelScreen::tapHome() {
  if (!touched(*home_, touchPoint_) || home_->opacity() != kEnabled) return false;
  Touch_Disable();
  BUTTON_TAPSOUND();
  // 250 fails the test above, so a second tap cannot start a second exit. The zero-length fade at
  // the end of the chain restores 255.
  home_->setOpacity(kPressedHome);
  background_->runAction(delay(0.5f));
  home_->runAction(chain(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f),
                         call([this] { Replace_MainScreen(); }), fadeTo(0, kEnabled)));
  return true;
}

bool NA_LevelScreen::tapNext() {
  if (!touched(*next_, touchPoint_) || next_->opacity() != kEnabled) return false;
  slide(*next_, *previous_, kOffLeft, +1);
  // slide has already stepped isSelectedLevel, so this tests the new level: a tap at 3 arrives at
  // 4 and dims the arrow, and the next tap on it is refused.
  if (isSelectedLevel >= kLastActivity) next_->setOpacity(kDimmed);
  return true;
}

bool NA_LevelScreen::tapPrevious() {
  if (!touched(*previous_, touchPoint_) || previous_->opacity() != kEnabled) {
    return false;
  }
  slide(*previous_, *next_, kOffRight, -1);
  if (isSelectedLevel <= kFirstActivity) previous_->setOpacity(kDimmed);
  return true;
}

// The current picture leaves towards `leaveTo` and its neighbour comes in from
// wherever it was last sent, so pictures travel the way the player sent them.
void NA_LevelScreen::slide(Sprite& arrow, Sprite& otherArrow, Vec2 leaveTo, int step) {
  BUTTON_TAPSOUND();
  // Stepping away from an end leaves a picture to go back to, so the arrow that was dimmed there
  // has to answer again.
  otherArrow.setOpacity(kEnabled);
  // This lock outlasts both 0.5 s moves, so a second tap cannot send off a picture that is still
  // arriving.
  background_->runAction(delay(1.0f));
  arrow.runAction(pulse());
  if (Sprite* leaving = pictureOf(isSelectedLevel)) {
    leaving->runAction(ease(moveTo(0.5f, leaveTo), Easing::backIn()));
  }
  // The leaving picture is looked up before this step and the coming one after it: from 2 with
  // step +1, picture 2 leaves and picture 3 comes in.
  isSelectedLevel += step;
  if (Sprite* coming = pictureOf(isSelectedLevel)) {
    coming->runAction(ease(moveTo(0.5f, kCentre), Easing::backOut()));
  }
}

Sprite* NA_LevelScreen::pictureOf(int level) const {
  return level >= kFirstActivity && level <= kLastActivity ? pictures_[level] : nullptr;
}

void NA_LevelScreen::tapPicture() {
  Sprite* picture = pictureOf(isSelectedLevel);
  // A picture that is still sliding or pulsing has a running action and is refused, so an activity
  // opens only from a picture at rest.
  if (!picture || !touched(*picture, touchPoint_) || picture->numberOfRunningActions() > 0) return;
  // Touch stays off through the 0.4 s pulse; Replace_PlayArea turns it on again only when there is
  // no scene to open.
  Touch_Disable();
  burst_->setPosition(picture->position());
  burst_->reset();
  playEffectOnce("Sparkle_SFx.mp3");
  picture->runAction(chain(pulse(), call([this] { Replace_PlayArea(); })));
}
