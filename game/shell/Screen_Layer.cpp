/*
 * Switches a layer's back-key listener and the game-wide event dispatch together, with a timed
 * hold built from the same two switches.
 */
#include "game/shell/Screen_Layer.h"

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"

namespace {

void setDispatch(bool on) { engine::Engine::current().input().setDispatchEnabled(on); }

}  // namespace

void Screen_Layer::KeyBackON() {
  if (backKey_ != nullptr) backKey_->setEnabled(true);
}

void Screen_Layer::Touch_Enable() {
  KeyBackON();
  setDispatch(true);
}

void Screen_Layer::Touch_Disable() {
  if (backKey_ != nullptr) backKey_->setEnabled(false);
  setDispatch(false);
}

void Screen_Layer::Hold_Input_For(float seconds) {
  Touch_Disable();
  // Back key and dispatch both wait for this layer's timer, so the layer must still be running
  // when it fires for input to return.
  scheduleOnce("Touch_Enable", seconds, [this](float) { Touch_Enable(); });
}

void Screen_Layer::Listen_Back_Key(std::function<void()> onBack) {
  // A repeated call reuses the listener and replaces just its handler.
  if (backKey_ == nullptr) backKey_ = engine::Engine::current().input().addKeyListener(*this);
  backKey_->onReleased = [onBack = std::move(onBack)](int) { onBack(); };
}
