// Pictures of the shell: hint hand, rings, arrow, control panel buttons, the
// exit popup and the rewarded unlock popup, and the hit probe the tools use.

#include "tools/assetgen/draw.h"

namespace assetgen {
namespace {

// The probe that most tools are hit-tested with: its size is the hit area,
// about a fingertip. Drawn as a soft red close button so it reads as one.
Asset closeNormal() {
  return picture("CloseNormal.png", "probe / close button, 40 x 40 hit area", 40, 40, [](Canvas& c) {
    ellipse(c.cr(), 20, 20, 18, 18);
    paintShape(c.cr(), soft(rgb(0xf06277), 3));
    cairo_move_to(c.cr(), 13, 13);
    cairo_line_to(c.cr(), 27, 27);
    cairo_move_to(c.cr(), 27, 13);
    cairo_line_to(c.cr(), 13, 27);
    stroke(c.cr(), kWhite, 4);
  });
}

AssetList shellAssets() { return {closeNormal()}; }

const bool registered = registerFamily("pictures/shell", &shellAssets);

}  // namespace
}  // namespace assetgen
