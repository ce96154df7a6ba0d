/*
 * Plays a title animation, then fills a bar from a repeating tick and hands over to NA_Main_Screen
 * at 100. The title's action chain calls startLoading, which schedules two timers: progress_done
 * counts count_ up, and AdLoad polls for an interstitial and, once one is loaded, swaps the slow
 * tick for the fast one. The last tick stops both timers, calls AppOpenMethod, settles the rating
 * flag and replaces the scene.
 */
#include "game/frontend/Loding_Screen_Zembrix.h"

#include <cstdio>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/key_value_store.h"
#include "game/frontend/NA_Main_Screen.h"
#include "game/frontend/frontend_parts.h"
#include "game/shell/AdSponsor.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"

using namespace engine;
using namespace frontend;
using namespace parts;

namespace {
// With no interstitial the fill takes 100 x 0.6 = 60 s; entirely at the fast pace it would take 5
// s.
constexpr float kSlowTick = 0.6f;
constexpr float kFastTick = 0.05f;
constexpr float kAdCheck = 1.0f;
}  // namespace

std::unique_ptr<Scene> Loding_Screen_Zembrix::createScene() {
  return sceneWith(std::make_unique<Loding_Screen_Zembrix>());
}

Loding_Screen_Zembrix::Loding_Screen_Zembrix() {
  Quorvix::hideRectangleBanner();
  windowSize_ = Engine::current().scenes().windowSize();
  scale_ = {windowSize_.width / 1024, windowSize_.height / 768};

  background_ = addSprite(*this, "load_bg_2.png", {512, 384});
  title_ = addSprite(*this, "load_tittle.png", {510, 480});
  // The title turns edge-on and back like a card, then the bar starts filling.
  title_->runAction(chain(delay(1.0f), scaleTo(0.5f, 1, 1), scaleTo(0.5f, 0, 1),
                          scaleTo(0.5f, 1, 1), call([this] { startLoading(); })));

  barBack_ = addSprite(*this, "load_progress_back.png", {-512, 236});
  // The bar is in place after 0.5 s, well before the title's 2.5 s chain ends and the fill begins.
  barBack_->runAction(ease(moveTo(0.5f, {512, 236}), Easing::backInOut()));

  progressBar_ = addProgressBar(*this, "load_Progress_Bar_Up.png", {512, 236}, {0, 0.5f});

  percentage_ = addChild(Label::create("0", "arial.ttf", 40, Color3::white(), TextAlign::Center));
  percentage_->setPosition(512, 295);
  // Kept at scale 0 until the first tick sets it to 1, so no number shows during the title
  // animation.
  percentage_->setScale(0);

  loadingPicture_ = addSprite(*this, "load_loading_ani_1.png", {545, 155});

  InputDispatcher& input = Engine::current().input();
  // The key code is ignored, so the release of any key reported here calls end().
  input.addKeyListener(*this)->onReleased = [](int) { Engine::current().scenes().end(); };
  input.addTouchListener(*this)->onBegan = [](const Touch&) { return true; };
}

void Loding_Screen_Zembrix::startLoading() {
  schedule("progress_done", kSlowTick, kRepeatForever, 0, [this](float dt) { progress_done(dt); });
  schedule("AdLoad", kAdCheck, kRepeatForever, 0, [this](float dt) { AdLoad(dt); });
}

void Loding_Screen_Zembrix::progress_done(float) {
  percentage_->setScale(1);
  ++count_;
  progressBar_->setPercentage(static_cast<float>(count_));
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", count_);
  percentage_->setText(text);
  if (count_ < 100) return;

  // AdLoad has to stop too, since a later find would schedule progress_done again.
  unschedule("AdLoad");
  unschedule("progress_done");
  percentage_->runAction(scaleTo(0.5f, 0));
  percentage_->setVisible(false);
  AdSponsor::AppOpenMethod();
  settleRatingFlag();
  Engine::current().scenes().replaceScene(NA_Main_Screen::createScene());
}

// The rating prompt is offered only from the second completed splash on.
void Loding_Screen_Zembrix::settleRatingFlag() {
  KeyValueStore* store = gameStore();
  if (!store) return;
  // On the first completed run the key is missing, reads false and is stored as true, with
  // RateUsManage left alone. The next run reads true and sets the flag, which Loading_AD checks
  // before it asks for a rating.
  if (store->getBool("FirstTimeRateUs", false)) {
    RateUsManage = true;
  } else {
    store->setBool("FirstTimeRateUs", true);
  }
}

void Loding_Screen_Zembrix::AdLoad(float) {
  if (!Quorvix::isInterstitalADLoaded()) return;
  interstitialReady_ = true;
  unschedule("AdLoad");
  // The slow tick comes off before the fast one goes on under the same name. count_ is kept, so
  // the bar carries on from where it was: with an advert found at the first check, 1 s in, count_
  // is 1 and the other 99 ticks take 4.95 s.
  unschedule("progress_done");
  schedule("progress_done", kFastTick, kRepeatForever, 0, [this](float dt) { progress_done(dt); });
}
