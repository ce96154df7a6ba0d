#include "game/shell/GameApp.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/services/audio_engine.h"
#include "engine/services/key_value_store.h"
#include "engine/services/log.h"
#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/quorvix_natives.h"
#include "game/shell/scene_routes.h"

namespace {

// The engine's window is always the design size, stretched onto the frame in both
// directions (exact fit), and it runs at 60 frames a second with no statistics overlay and
// an orthographic view; launch only has to read the frame it was given.
void recordFrame() {
  const engine::Size frame = engine::Engine::current().scenes().frameSize();
  ResolutionSize = frame;
  Device_Resosultion_Height = frame.height;
  engine::logf("Framesize.width=%f ,Framesize.height=%f", frame.width, frame.height);
}

void recordFirstLaunch() {
  engine::KeyValueStore* store = gameStore();
  if (store == nullptr || store->getBool(kFirstTimeKey, false)) return;
  store->setBool(kFirstTimeKey, true);
  store->flush();
}

}  // namespace

GameApp::~GameApp() { gameAudio().end(); }

bool GameApp::onLaunched() {
  recordFrame();
  playBackgroundMusic();
  gameAudio().setMusicVolume(kMusicVolume);
  recordFirstLaunch();
  IPHONESCALE = 1.0f;
  IPHONEHEIGHT = 0;
  ISIPHONE = false;
  if (auto splash = frontScene(FrontScreen::Splash))
    engine::Engine::current().scenes().runWithScene(std::move(splash));
  return true;
}

void GameApp::onEnterBackground() {
  gameAudio().pauseMusic();
  gameAudio().pauseAllEffects();
}

void GameApp::onEnterForeground() {
  gameAudio().resumeMusic();
  gameAudio().resumeAllEffects();
}

void GameApp::onFrameStart() { runQueuedRewards(); }

void GameApp::GetBannerHeight(engine::Layer* layer) {
  if (!gameAudio().isMusicPlaying()) playBackgroundMusic();
  if (layer == nullptr || layer->scaleY() != 1.0f) return;
  layer->setAnchor({0.5f, 0});
  const float banner = static_cast<float>(Quorvix::getBannerHeight());
  // A height the frame cannot hold would fold the screen away; wait for a sane one.
  if (Device_Resosultion_Height <= 0 || banner >= Device_Resosultion_Height) return;
  layer->setScaleY(1.0f - banner / Device_Resosultion_Height);
}

engine::Action* GameApp::watchBanner(engine::Layer* layer) {
  GetBannerHeight(layer);
  if (layer == nullptr) return nullptr;
  return layer->runAction(engine::forever(
      engine::chain(engine::delay(1.0f), engine::call([layer] { GetBannerHeight(layer); }))));
}

engine::Vec2 designPoint(float x, float y) {
  const engine::Size window = engine::Engine::current().scenes().windowSize();
  const float across = window.width < window.height ? 768 : 1024;
  const float up = window.width > window.height ? 768 : 1024;
  return {window.width / across * x, window.height / up * y};
}

void playBackgroundMusic() { gameAudio().playMusic(kBackgroundMusic, true); }
