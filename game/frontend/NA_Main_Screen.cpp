/*
 * Builds the title screen from sprites that start at scale 0 or outside the visible area, then
 * brings them in with timed actions. The builders must create their sprites before they start
 * Title_Effect or Tables_Come, since both use the stored pointers unchecked. A touch reaches
 * onTouchBegan with its place already in touchPoint_. A tap on the play button goes through
 * startPlay, which locks input and lets a short hop finish before ReplaceScene fades to the
 * activity select screen.
 */
#include "game/frontend/NA_Main_Screen.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/frontend_parts.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace frontend;
using namespace parts;

std::unique_ptr<Scene> NA_Main_Screen::createScene() {
  return sceneWith(std::make_unique<NA_Main_Screen>());
}

NA_Main_Screen::NA_Main_Screen() {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideBannerAds();
  Quorvix::hideRectangleBanner();

  background_ = addSprite(*this, "NA_MS_bg.png", {512, 384});
  buildTitle();
  buildFurniture();
  buildPlayButton();
  buildIconFrame();
  buildMoreGames();
  burst_ = addParkedBurst(*this);
  setScaleX(IPHONESCALE);

  scheduleOnce("KeyBackON", 2.0f, [this](float) { KeyBackON(); });
  listenBackKey([] { Engine::current().scenes().end(); });
  listenForTouches(*this, touchPoint_, {.began = [this] { onTouchBegan(); }});
  // The hold lasts as long as the slowest entry: the title lines wait 0.4 s and then move for 0.6
  // s, which makes 1.0 s.
  holdInputFor(1.0f);
}

void NA_Main_Screen::buildTitle() {
  // The title, play and more-games pictures add IPHONEHEIGHT to x, while the furniture subtracts
  // it, so a positive value spreads the two groups apart.
  titleBack_ = addSprite(*this, "NA_MS_title_back.png", {727 + IPHONEHEIGHT, 617}, 0);
  titleLine1_ = addSprite(*this, "NA_MS_fancy.png", {685 + IPHONEHEIGHT, 679}, 0);
  titleLine2_ = addSprite(*this, "NA_MS_nail_art.png", {709 + IPHONEHEIGHT, 586}, 0);
  Title_Effect();
}

void NA_Main_Screen::buildFurniture() {
  chair_ = addSprite(*this, "NA_MS_chair.png", {-500, 168});
  girl_ = addSprite(*this, "NA_MS_character.png", {452, 1500});
  frontTable_ = addSprite(*this, "NA_MS_table2.png", {108, -500});
  upperTable_ = addSprite(*this, "NA_MS_upper_table.png", {671, -500});
  Tables_Come();
}

void NA_Main_Screen::buildPlayButton() {
  playBase_ = addSprite(*this, "NA_MS_playback.png", {902 + IPHONEHEIGHT, 292}, 0);
  playBase_->runAction(ease(scaleTo(0.2f, 1.0f), Easing::backOut()));
  Size base = playBase_->contentSize();
  // The sign is a child of the base, so its position is the middle of the base's own picture, and
  // it grows and hops with the base.
  playSign_ = addSprite(*playBase_, "NA_MS_play.png", {base.width / 2, base.height / 2});
  playSign_->runAction(
      forever(chain(delay(2.0f), rotateBy(0.5f, 720), scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f))));
}

void NA_Main_Screen::buildIconFrame() {
  iconFrame_ = addIconFrame(*this);
  offerIconAd(*iconFrame_, {77, 656}, {77, 667});
}

void NA_Main_Screen::buildMoreGames() {
  moreGames_ = addSprite(*this, "NA_MS_more_games.png", {921 + IPHONEHEIGHT, 457}, 0);
  moreGames_->runAction(chain(delay(0.4f), together(ease(scaleTo(0.2f, 1.0f), Easing::backInOut()),
                                                    call([this] { Entry_Sound(); }))));
  // This loop runs beside the pop-in. Its first hop comes after 2.0 s, well after the pop-in ends
  // at 0.6 s, and a jump by {0, 0} lands where it began.
  moreGames_->runAction(forever(chain(delay(2.0f), jumpBy(1.0f, {0, 0}, 20, 3), delay(2.0f))));
}

void NA_Main_Screen::Title_Effect() {
  // The closing delay moves nothing. It keeps titleBack_ busy until 1.0 s, when the two lines
  // finish, so the running-actions test in onTouchBegan refuses a replay while any part still
  // moves.
  titleBack_->runAction(chain(scaleTo(0.2f, 0.9f, 1.0f), scaleTo(0.2f, 1.1f, 0.9f),
                              scaleTo(0.2f, 1.0f, 1.0f), delay(0.4f)));
  for (Sprite* line : {titleLine1_, titleLine2_}) {
    line->runAction(chain(delay(0.4f), scaleTo(0.2f, 0.9f, 1.0f), scaleTo(0.2f, 1.1f, 0.9f),
                          scaleTo(0.2f, 1.0f, 1.0f)));
  }
}

void NA_Main_Screen::Tables_Come() {
  chair_->runAction(ease(moveTo(0.5f, {295 - IPHONEHEIGHT, 168}), Easing::backOut()));
  girl_->runAction(ease(moveTo(0.5f, {452 - IPHONEHEIGHT, 377}), Easing::backOut()));
  frontTable_->runAction(moveTo(0.5f, {108 - IPHONEHEIGHT, 100}));
  upperTable_->runAction(moveTo(0.5f, {671 - IPHONEHEIGHT, 108}));
}

void NA_Main_Screen::Entry_Sound() { playEffectOnce("Button_Scale.mp3"); }

void NA_Main_Screen::ReplaceScene() {
  Engine::current().scenes().replaceSceneWithFade(1.0f, NA_LevelScreen::createScene());
}

void NA_Main_Screen::onTouchBegan() {
  if (touched(*moreGames_, touchPoint_)) {
    BUTTON_TAPSOUND();
    Quorvix::showMoreApps();
  }
  if (touched(*playBase_, touchPoint_)) {
    startPlay();
    return;
  }
  if (touched(*titleBack_, touchPoint_) && titleBack_->numberOfRunningActions() == 0) {
    Title_Effect();
  }
}

void NA_Main_Screen::startPlay() {
  BUTTON_TAPSOUND();
  // Input goes off before the one-second hop, because a second tap in that time would queue a
  // second scene change.
  Touch_Disable();
  playEffectOnce("tap_item.mp3");
  // The burst and the button share this layer as parent, so the button's position can be used
  // unchanged.
  burst_->setPosition(playBase_->position());
  burst_->reset();
  Quorvix::hideIconAd();
  playBase_->runAction(chain(jumpBy(1.0f, {0, 0}, 10, 2), call([this] { ReplaceScene(); })));
}
