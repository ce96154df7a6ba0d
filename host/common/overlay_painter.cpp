#include <algorithm>
#include <cmath>

#include "engine/render/pixel.h"
#include "host/common/game_session.h"

namespace salon::host {

namespace {

// Plain, clearly not-the-game colours: a host's advert must never pass for art.
engine::Pixel fillOf(Overlay::Kind kind) {
  switch (kind) {
    case Overlay::Kind::TopBanner: return engine::packPixel(40, 90, 170, 255);
    case Overlay::Kind::RectangleBanner: return engine::packPixel(40, 140, 90, 255);
    case Overlay::Kind::IconAd: return engine::packPixel(230, 160, 20, 255);
    case Overlay::Kind::Interstitial: return engine::packPixel(70, 40, 110, 255);
    case Overlay::Kind::AppOpen: return engine::packPixel(20, 100, 120, 255);
    case Overlay::Kind::RewardedVideo: return engine::packPixel(150, 30, 60, 255);
    case Overlay::Kind::RatingPrompt: return engine::packPixel(240, 240, 240, 255);
    case Overlay::Kind::MoreGames: return engine::packPixel(60, 60, 60, 255);
  }
  return 0xff000000u;
}

constexpr engine::Pixel kBorder = engine::packPixel(255, 255, 255, 255);
constexpr int kBorderPixels = 3;

}  // namespace

void paintOverlays(engine::BitmapMutView target, engine::Size frame,
                   const std::vector<Overlay>& overlays) {
  if (frame.width <= 0 || frame.height <= 0) return;
  const float sx = static_cast<float>(target.width()) / frame.width;
  const float sy = static_cast<float>(target.height()) / frame.height;
  for (const Overlay& o : overlays) {
    const int x0 = std::clamp(static_cast<int>(std::lround(o.left * sx)), 0, target.width());
    const int y0 = std::clamp(static_cast<int>(std::lround(o.top * sy)), 0, target.height());
    const int x1 =
        std::clamp(static_cast<int>(std::lround((o.left + o.width) * sx)), 0, target.width());
    const int y1 =
        std::clamp(static_cast<int>(std::lround((o.top + o.height) * sy)), 0, target.height());
    const engine::Pixel fill = fillOf(o.kind);
    for (int y = y0; y < y1; ++y) {
      engine::Pixel* row = target.row(y);
      for (int x = x0; x < x1; ++x) {
        const bool edge = x - x0 < kBorderPixels || x1 - 1 - x < kBorderPixels ||
                          y - y0 < kBorderPixels || y1 - 1 - y < kBorderPixels;
        row[x] = edge ? kBorder : fill;
      }
    }
  }
}

}  // namespace salon::host
