#pragma once
// Paints the stand-in's adverts over the game's frame: plain boxes in colours
// no game art uses, each with a caption saying what it stands for, so nobody
// takes one for the game.

#include <map>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/text.h"
#include "host/common/stand_in_host.h"

namespace salon::host {

class OverlayPainter {
 public:
  /// Captions in the TrueType font at `fontPath` (none if it is empty or missing).
  explicit OverlayPainter(std::string fontPath = {}) : fontPath_(std::move(fontPath)) {}
  /// Paints `overlays` onto `target`, which shows a device frame of `frame` pixels.
  void paint(engine::BitmapMutView target, engine::Size frame,
             const std::vector<Overlay>& overlays);

  /// What an overlay's caption says.
  static const char* caption(Overlay::Kind kind);

 private:
  const engine::TextPicture& text(Overlay::Kind kind, int pixels);

  std::string fontPath_;
  std::map<std::pair<Overlay::Kind, int>, engine::TextPicture> texts_;
};

}  // namespace salon::host
