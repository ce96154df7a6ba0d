/*
 * Runs a timed interval screen: the constructor asks for an interstitial, lays out the pictures
 * and schedules progressbar_fill_start for 2 s later, which starts the repeating progress_done
 * tick. The progress bar's own percentage is the only record of the fill; a tick reads it, and the
 * one that finds it full calls openActivity. isSelectedLevel then picks the scene that replaces
 * this one, so it has to be set before the bar is full. Places are given in 1024 by 768 design
 * points and multiplied by scale_.
 */
#include "game/frontend/Loading_AD.h"

#include <cstdio>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/audio_engine.h"
#include "game/frontend/frontend_parts.h"
#include "game/shell/AdSponsor.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_routes.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"

using namespace engine;
using namespace frontend;
using namespace parts;

namespace {
constexpr float kTick = 0.1f;
// Each tick adds 2, so the 50th tick fills the bar and the 51st leaves the screen.
constexpr float kStep = 2;
constexpr float kRatingAfter = 50;
constexpr float kFull = 100;
}  // namespace

std::unique_ptr<Scene> Loading_AD::createScene() { return sceneWith(create()); }

std::unique_ptr<Loading_AD> Loading_AD::create() { return std::make_unique<Loading_AD>(); }

Loading_AD::Loading_AD() {
  windowSize_ = Engine::current().scenes().windowSize();
  scale_ = {windowSize_.width / 1024, windowSize_.height / 768};

  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideBannerAds();
  Quorvix::showInterstitialAds();

  background_ = addSprite(*this, "NA_MS_bg.png", {512 * scale_.x, 384 * scale_.y});
  barBack_ = addSprite(*this, "V1_Progress_Back.png", {-512 * scale_.x, 149 * scale_.y});
  // The slide is over 1.5 s in, before the fill starts at 2 s.
  barBack_->runAction(chain(delay(1.0f), ease(moveTo(0.5f, {512 * scale_.x, 149 * scale_.y}),
                                              Easing::elasticInOut(0.3f))));

  progressBar_ =
      addProgressBar(*this, "V1_Progress_Front.png", {512 * scale_.x, 150 * scale_.y}, {0, 1});

  percentage_ = addLabel("0%", 40, {674.0f, 70.800163f});
  loading_ = addLabel("Loading....", 50, {504.535217f, 70.400169f});

  scheduleOnce("progressbar_fill_start", 2.0f, [this](float dt) { progressbar_fill_start(dt); });
  buildIconFrame();

  listenForTouches(*this, touchPoint_);
}

Label* Loading_AD::addLabel(const char* text, float size, Vec2 position) {
  Label* label =
      addChild(Label::create(text, "Marker Felt.ttf", size, Color3::white(), TextAlign::Left));
  label->setVerticalAlign(VerticalAlign::Top);
  label->setPosition(position.x * scale_.x, position.y * scale_.y);
  label->setVisible(false);
  return label;
}

void Loading_AD::buildIconFrame() {
  iconFrame_ = addIconFrame(*this);
  // The shared pair keeps the unscaled design point, and is written only when offerIconAd returns
  // true.
  if (offerIconAd(*iconFrame_, {896 * scale_.x, 152 * scale_.y}, {896, 163})) {
    StoreiconadX = 896;
    StoreiconadY = 163;
  }
}

void Loading_AD::progressbar_fill_start(float) {
  loading_->setVisible(true);
  schedule("progress_done", kTick, kRepeatForever, 0, [this](float dt) { progress_done(dt); });
}

void Loading_AD::progress_done(float) {
  const float p = progressBar_->percentage();
  // The bar moves in twos, so the first value past 50 is 52, on the 27th tick; rated_ keeps later
  // ticks from asking again.
  if (p > kRatingAfter && RateUsManage && !rated_) {
    rated_ = true;
    AdSponsor::RateGame();
  }
  if (p < kFull) {
    percentage_->setVisible(true);
    progressBar_->setPercentage(p + kStep);
    char text[16];
    // p was read before the step, so the text adds kStep to agree with the bar: at p = 48 both
    // show 50.
    std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(p + kStep));
    percentage_->setText(text);
    return;
  }
  openActivity();
}

void Loading_AD::openActivity() {
  percentage_->setVisible(false);
  loading_->setVisible(false);
  // A tick left running would find the bar full again and repeat all this for as long as the scene
  // stayed up, as it does when activityScene gives null.
  unschedule("progress_done");
  gameAudio().stopAllEffects();
  Quorvix::showBannerAdsTop();
  Quorvix::hideRectangleBanner();
  if (auto scene = activityScene(isSelectedLevel)) {
    Engine::current().scenes().replaceScene(std::move(scene));
  }
}
