#pragma once
// The base of every screen class and overlay panel: a layer with the input
// switches each one offers. The back-key listener belongs to the layer; the
// event dispatch is one switch for the whole game, so Touch_Disable on any
// screen silences every listener of every screen until Touch_Enable.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/layer.h"
#include "engine/render/picture.h"

namespace engine {
class KeyListener;
}

class ScreenLayer : public engine::Layer {
 public:
  /// Turns this layer's back-key listener on.
  void KeyBackON();
  /// Turns this layer's back-key listener on and the game's event dispatch on.
  void Touch_Enable();
  /// Turns this layer's back-key listener off and the game's event dispatch off.
  void Touch_Disable();

  /// Touch_Disable now and Touch_Enable `seconds` later: a screen ignores input while it is
  /// built and for a moment after some moves. The game's input comes back on the engine's
  /// own frames, so it comes back on time even when the exit popup pauses the screen
  /// meanwhile or the screen goes; a new hold replaces a pending one.
  void holdInputFor(float seconds);

  /// Decodes now, while the screen is built, a picture it swaps in during play, so that
  /// the swap costs no frame of decoding in the middle of its animation; the picture stays
  /// loaded while the screen lives.
  void keepLoaded(const std::string& file);
  /// After the texture cache was emptied, hands it back the pictures kept loaded (game
  /// files, which never change), so that they are not decoded again.
  void recacheKept();

  /// This layer's back-key listener, null until listenBackKey.
  engine::KeyListener* backKeyListener() const { return backKey_; }

 protected:
  /// Registers this layer's back-key listener: `onBack` runs on any key release.
  /// A second call replaces the handler.
  void listenBackKey(std::function<void()> onBack);
  /// Registers the back-key listener of an activity's screen: the key opens the exit popup
  /// over it, whose pictures are decoded now, so that its opening frame decodes nothing.
  void listenBackKeyForExitPopUp();

 private:
  engine::KeyListener* backKey_ = nullptr;  // owned by the input dispatcher, dies with us
  std::vector<std::pair<std::string, engine::PictureRef>> kept_;
};
