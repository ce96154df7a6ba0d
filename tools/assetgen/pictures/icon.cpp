// The program's icon for the window and the desktop's menus: a polish bottle
// and a painted nail on the game's pink, readable from 16 to 256 pixels.

#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/ui_palette.h"

namespace assetgen {
namespace {

using namespace ui;

void icon(Canvas& c) {
  cairo_t* cr = c.cr();
  const double s = c.width();
  roundedRect(cr, 8, 8, s - 16, s - 16, s * 0.2);
  fillRadial(cr, {s * 0.4, s * 0.35}, s * 0.8, rgb(0xffd6ea), kPink);
  roundedRect(cr, 8, 8, s - 16, s - 16, s * 0.2);
  stroke(cr, rgb(0xc0407a), 6);
  // The bottle: a cap above a round body of purple polish.
  roundedRect(cr, s * 0.3, s * 0.16, s * 0.16, s * 0.2, 8);
  paintShape(cr, flat(rgb(0x4a3040), darker(rgb(0x4a3040), 0.4), 4));
  roundedRect(cr, s * 0.2, s * 0.34, s * 0.36, s * 0.44, s * 0.1);
  paintShape(cr, flat(kPurple, darker(kPurple, 0.45), 5));
  gloss(cr, s * 0.3, s * 0.46, s * 0.05, s * 0.1, 0.6);
  // A nail painted from it, with a heart.
  roundedRect(cr, s * 0.6, s * 0.42, s * 0.22, s * 0.34, s * 0.11);
  paintShape(cr, flat(rgb(0xff3d7f), darker(rgb(0xff3d7f), 0.4), 5));
  heart(cr, s * 0.71, s * 0.57, s * 0.1);
  fill(cr, kWhite);
  sparkle(cr, s * 0.76, s * 0.22, s * 0.12, kWhite);
  sparkle(cr, s * 0.14, s * 0.84, s * 0.08, kWhite);
}

AssetList iconAssets() {
  return {picture("salon_icon.png", "the program's icon: polish bottle and painted nail", 256, 256,
                  icon)};
}

const bool registered = registerFamily("pictures/icon", &iconAssets);

}  // namespace
}  // namespace assetgen
