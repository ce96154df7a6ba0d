/*
 * Switches input at two levels, the layer's own back-key listener and the game-wide dispatch, and
 * holds references to pictures for the layer's lifetime. A timed hold ends in two parts: the
 * dispatcher is given the time for the game's input, while a timer on this layer restores the back
 * key. The back-key switches do nothing until listenBackKey has registered a listener.
 */
#include "game/shell/ScreenLayer.h"

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/render/texture_cache.h"
#include "game/shell/Exit_PopUp_Ad_View.h"

namespace {

void setDispatch(bool on) { engine::Engine::current().input().setDispatchEnabled(on); }

}  // namespace

void ScreenLayer::KeyBackON() {
  if (backKey_ != nullptr) backKey_->setEnabled(true);
}

void ScreenLayer::Touch_Enable() {
  KeyBackON();
  setDispatch(true);
}

void ScreenLayer::Touch_Disable() {
  if (backKey_ != nullptr) backKey_->setEnabled(false);
  setDispatch(false);
}

void ScreenLayer::holdInputFor(float seconds) {
  Touch_Disable();
  engine::Engine::current().input().holdFor(seconds);
  // The back key only matters while this screen runs, so its part may wait with the screen.
  scheduleOnce("holdInputEnds", seconds, [this](float) { KeyBackON(); });
}

void ScreenLayer::listenBackKey(std::function<void()> onBack) {
  // The listener is created once and reused, so a later call swaps the handler and leaves the
  // enabled state alone.
  if (backKey_ == nullptr) backKey_ = engine::Engine::current().input().addKeyListener(*this);
  backKey_->onReleased = [onBack = std::move(onBack)](int) { onBack(); };
}

void ScreenLayer::listenBackKeyForExitPopUp() {
  listenBackKey([this] { Exit_PopUp_Ad_View::openOn(*this); });
  Exit_PopUp_Ad_View::keepLoadedFor(*this);
}

void ScreenLayer::keepLoaded(const std::string& file) {
  // The file name is stored beside the picture because recacheKept needs both to refill the cache.
  kept_.emplace_back(file, engine::sharedTextureCache().load(file));
}

void ScreenLayer::recacheKept() {
  for (const auto& [file, picture] : kept_) engine::sharedTextureCache().holdAgain(file, picture);
}
