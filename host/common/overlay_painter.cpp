/*
 * Draws each overlay straight into the target's pixels: its rectangle is scaled from frame to
 * target, filled with a bordered box, and a caption is blended over the middle. Overlays are
 * painted in the order given, so a later one covers an earlier one. Rendered captions are kept in
 * texts_ by kind and text size, so repeated frames don't render them again.
 */
#include "host/common/overlay_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel.h"

namespace salon::host {

namespace {

// The fill is a packed pixel, ready to be stored in a row; the ink is a plain colour because the
// text renderer takes it in that form.
struct Look {
  engine::Pixel fill;
  engine::Color3 ink;
};

Look lookOf(Overlay::Kind kind) {
  using engine::packPixel;
  const engine::Color3 white{255, 255, 255};
  switch (kind) {
    case Overlay::Kind::TopBanner: return {packPixel(40, 90, 170, 255), white};
    case Overlay::Kind::RectangleBanner: return {packPixel(40, 140, 90, 255), white};
    case Overlay::Kind::IconAd: return {packPixel(230, 160, 20, 255), white};
    case Overlay::Kind::Interstitial: return {packPixel(70, 40, 110, 255), white};
    case Overlay::Kind::AppOpen: return {packPixel(20, 100, 120, 255), white};
    case Overlay::Kind::RewardedVideo: return {packPixel(150, 30, 60, 255), white};
    case Overlay::Kind::RatingPrompt: return {packPixel(240, 240, 240, 255), {40, 40, 40}};
    case Overlay::Kind::MoreGames: return {packPixel(60, 60, 60, 255), white};
    case Overlay::Kind::ParentalGate: return {packPixel(250, 244, 225, 255), {40, 40, 40}};
    case Overlay::Kind::GateButton: return {packPixel(40, 150, 70, 255), white};
  }
  // Used for a kind that has no case above. The switch has no default label, so a compiler can
  // warn when a new kind is left out.
  return {0xff000000u, white};
}

constexpr engine::Pixel kBorder = engine::packPixel(255, 255, 255, 255);
constexpr int kBorderPixels = 3;

// Rounds to the nearest pixel and clamps to the target, which clips a box that hangs over the edge
// and keeps the paint loops inside the bitmap. With s = 0.5 and a limit of 512, 101 gives 51, -20
// gives 0 and 2000 gives 512.
int scaled(float v, float s, int limit) {
  return std::clamp(static_cast<int>(std::lround(v * s)), 0, limit);
}

// Premultiplied source over destination.
engine::Pixel over(engine::Pixel src, engine::Pixel dst) {
  // The source's colours are already multiplied by its alpha, so only the destination is scaled.
  // With alpha 128, a source channel of 128 and a destination of 200, the result is 128 + 200 *
  // 127 / 255, about 228. A premultiplied channel is at most its alpha, so the sum stays within 8
  // bits and does not spill into the next channel.
  const std::uint32_t keep = 255 - engine::alphaOf(src);
  auto ch = [&](int shift) {
    return ((src >> shift) & 0xff) + engine::mulDiv255((dst >> shift) & 0xff, keep);
  };
  return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

const char* OverlayPainter::caption(Overlay::Kind kind) {
  switch (kind) {
    case Overlay::Kind::TopBanner: return "Banner advert";
    case Overlay::Kind::RectangleBanner: return "Rectangle advert";
    case Overlay::Kind::IconAd: return "Icon ad";
    case Overlay::Kind::Interstitial: return "Interstitial advert";
    case Overlay::Kind::AppOpen: return "App-open advert";
    case Overlay::Kind::RewardedVideo: return "Rewarded video";
    case Overlay::Kind::RatingPrompt: return "Rate this game?\n(click to close)";
    case Overlay::Kind::MoreGames: return "More games\n(click to close)";
    case Overlay::Kind::ParentalGate:
      return "For a grown-up:\npress and hold the green button\nfor 3 seconds\n(a tap elsewhere goes back)";
    case Overlay::Kind::GateButton: return "Hold";
  }
  return "";
}

// A std::map keeps its entries in place when others are added, so the reference stays good while
// the painter lives. With no font path an empty picture is stored, and paint() then leaves the box
// without a caption.
const engine::TextPicture& OverlayPainter::text(Overlay::Kind kind, int pixels) {
  auto [it, added] = texts_.try_emplace({kind, pixels});
  if (added && !fontPath_.empty())
    it->second = engine::renderText(fontPath_, static_cast<float>(pixels), lookOf(kind).ink,
                                    caption(kind), engine::TextAlign::Center);
  return it->second;
}

void OverlayPainter::paint(engine::BitmapMutView target, engine::Size frame,
                           const std::vector<Overlay>& overlays) {
  // Guards the divisions below.
  if (frame.width <= 0 || frame.height <= 0) return;
  const float sx = static_cast<float>(target.width()) / frame.width;
  const float sy = static_cast<float>(target.height()) / frame.height;
  for (const Overlay& o : overlays) {
    // Both edges are scaled, rather than one edge and the width, so boxes that touch in the frame
    // also touch in the target after rounding.
    const int x0 = scaled(o.left, sx, target.width()), x1 = scaled(o.left + o.width, sx, target.width());
    const int y0 = scaled(o.top, sy, target.height()), y1 = scaled(o.top + o.height, sy, target.height());
    const engine::Pixel fill = lookOf(o.kind).fill;
    for (int y = y0; y < y1; ++y) {
      engine::Pixel* row = target.row(y);
      for (int x = x0; x < x1; ++x) {
        // The border is measured in target pixels and does not scale. A box up to 6 pixels wide or
        // high is all border.
        const bool edge = x - x0 < kBorderPixels || x1 - 1 - x < kBorderPixels ||
                          y - y0 < kBorderPixels || y1 - 1 - y < kBorderPixels;
        row[x] = edge ? kBorder : fill;
      }
    }
    // A quarter of the box's height, kept between 8 and 40: a box 100 high gets 25, one 20 high
    // gets 8 and one 400 high gets 40.
    const int pixels = std::clamp((y1 - y0) / 4, 8, 40);
    const engine::BitmapView t = text(o.kind, pixels).bitmap.view();
    if (t.empty() || t.width() > x1 - x0 || t.height() > y1 - y0) continue;  // no room: a box
    const int tx = (x0 + x1 - t.width()) / 2, ty = (y0 + y1 - t.height()) / 2;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        target.row(ty + y)[tx + x] = over(t.row(y)[x], target.row(ty + y)[tx + x]);
  }
}

}  // namespace salon::host
