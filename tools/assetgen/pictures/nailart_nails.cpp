// The nail itself and the polish: the ten nail shapes (stencil, outline and
// thumbnail), the brush stamp, the two polish fills and the bottles that the
// painting scene tints with its 48 colours.

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {

const Colour kPolishPink = rgb(0xff6fa8);

void polishedNail(cairo_t* cr, int shape, double x, double y, double w, double h, Colour c) {
  nailPath(cr, shape, x, y, w, h);
  paintShape(cr, soft(c, 0));
  paintNailOutline(cr, shape, x, y, w, h, 2.5);
}

void shapeThumb(Canvas& c, int shape) {
  cairo_t* cr = c.cr();
  card(cr, c.width(), c.height(), rgb(0xe6dcff));
  cairo_save(cr);
  roundedRect(cr, 6, 6, c.width() - 12, c.height() - 13, 14);
  cairo_clip(cr);
  const double mid = c.width() / 2.0;
  cairo_move_to(cr, mid, c.height() + 30);
  cairo_line_to(cr, mid, 44);
  stroke(cr, skinLine(1), 64);
  cairo_move_to(cr, mid, c.height() + 30);
  cairo_line_to(cr, mid, 44);
  stroke(cr, skinTone(1), 58);
  cairo_restore(cr);
  polishedNail(cr, shape, mid - 21, 10, 42, 80, kPolishPink);
}

// The stamp only lends its alpha: a round brush, solid in the middle with a
// soft rim, so strokes have smooth edges.
void brushStamp(Canvas& c) {
  ellipse(c.cr(), 24, 24, 24, 24);
  cairo_pattern_t* g = cairo_pattern_create_radial(24, 24, 0, 24, 24, 24);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.72, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(c.cr(), g);
  cairo_pattern_destroy(g);
  cairo_fill(c.cr());
}

// White, so that the tint is the polish colour; a soft edge shade gives it body.
void simpleFill(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  fillLinear(cr, {0, 0}, rgb(0xdedede), {c.width() * 0.5, 0}, kWhite);
  cairo_rectangle(cr, c.width() * 0.5, 0, c.width() * 0.5, c.height());
  fillLinear(cr, {c.width() * 0.5, 0}, kWhite, {double(c.width()), 0}, rgb(0xcfcfcf));
}

void glitterFill(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  fill(cr, rgb(0xe2e2e2));
  Scatter s(20240611);
  for (int i = 0; i < 1400; ++i) {
    const double x = s.next() * c.width(), y = s.next() * c.height();
    const double v = s.next();
    ellipse(cr, x, y, 2 + 3 * s.next(), 2 + 3 * s.next());
    fill(cr, v < 0.6 ? kWhite : rgb(v < 0.8 ? 0xb0b0b0 : 0xf2f2f2));
  }
  for (int i = 0; i < 40; ++i) sparkle(cr, s.next() * c.width(), s.next() * c.height(), 14 + 10 * s.next(), kWhite);
}

// A polish bottle in light greys, for the game to tint: the tint is its colour.
void bottle(Canvas& c, bool glitter) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  roundedRect(cr, w / 2 - 8, 2, 16, 30, 5);
  paintShape(cr, flat(rgb(0x8a8a8a), rgb(0x404040), 2.5));
  roundedRect(cr, w / 2 - 11, 28, 22, 10, 3);
  paintShape(cr, flat(rgb(0xb4b4b4), rgb(0x404040), 2.5));
  roundedRect(cr, 3, 36, w - 6, c.height() - 39, 12);
  paintShape(cr, flat(kWhite, rgb(0x404040), 2.5));
  if (glitter) {
    Scatter s(77);
    // Dark flecks on the white glass, so the glitter still shows once tinted.
    for (int i = 0; i < 30; ++i) {
      ellipse(cr, 8 + s.next() * (w - 16), 42 + s.next() * (c.height() - 52), 2.6, 2.6);
      fill(cr, rgb(i % 2 ? 0x707070 : 0xa8a8a8));
    }
    sparkle(cr, w * 0.65, 58, 12, kWhite);
    sparkle(cr, w * 0.35, 74, 9, kWhite);
  }
  roundedRect(cr, 9, 42, 6, c.height() - 56, 3);
  fill(cr, withAlpha(kWhite, 0.8));
}

// The button behind which the tinted bottle stands (the bottle is drawn
// under it): a frame open in the middle, on a little shelf.
void polishThumb(Canvas& c) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 3, 3, c.width() - 6, c.height() - 8, 14);
  stroke(cr, rgb(0xd36f9c), 6);
  roundedRect(cr, 3, 3, c.width() - 6, c.height() - 8, 14);
  stroke(cr, kWhite, 3);
  roundedRect(cr, 2, c.height() - 13, c.width() - 4, 11, 5);
  paintShape(cr, soft(rgb(0xf59ac2), 2));
}

AssetList nailAssets() {
  AssetList list;
  for (int n = 1; n <= kShapes; ++n) {
    list.push_back(picture(numbered("Nail_Shape_%d.png", n),
                           "nail shape stencil and mask: opaque nail, transparent around", kNailW,
                           kNailH, [n](Canvas& c) { paintBareNail(c.cr(), n, 0, 0, kNailW, kNailH); }));
    list.push_back(picture(numbered("Nail_Shape_Upper_%d.png", n), "nail outline and shine", kNailW,
                           kNailH,
                           [n](Canvas& c) { paintNailOutline(c.cr(), n, 0, 0, kNailW, kNailH, 7); }));
    // Shapes panel row (top 1070, gap 3, extra 1, 10 rows): the first row's
    // top touches the content's top, 1070 + h / 2 = 11 h - h / 2, for h near 102.
    list.push_back(picture(numbered("Nail_Shape_Thumb_%d.png", n), "nail shape choice", 100, 102,
                           [n](Canvas& c) { shapeThumb(c, n); }));
  }
  // Stamped one unit apart along a stroke, at scale 1.5 (wide brush) or 1.0
  // (narrow): strokes 72 and 48 wide on a 250 wide nail.
  list.push_back(picture("Nail_Draw_Dummy.png", "brush stamp (only its alpha counts)", 48, 48,
                         &brushStamp));
  // Shown at scale 0.88, 18 above the nail's centre: 300 x 620 covers the
  // whole 250 x 490 nail with room to spare.
  list.push_back(picture("Nail_Simple_Color.png", "plain polish fill, white for tinting", 300, 620,
                         &simpleFill));
  list.push_back(picture("Nail_Glitter_Color.png", "glitter polish fill, greys for tinting", 300,
                         620, &glitterFill));
  // Stands at (30, 55) in its 60 x 108 button, inside the frame.
  list.push_back(picture("Nail_Bottle_Simple_Color.png", "polish bottle, white for tinting", 46, 88,
                         [](Canvas& c) { bottle(c, false); }));
  list.push_back(picture("Nail_Bottle_Glitter_Color.png", "glitter polish bottle, for tinting", 46,
                         88, [](Canvas& c) { bottle(c, true); }));
  // Colour rows (top 5450, gap 7, extra 3, 48 rows): the first row fits the
  // content's top and the 48th its bottom for h near 108; 60 wide centres the
  // bottle that stands at (30, 55) in it.
  list.push_back(picture("Nail_Polish_Thumb_Tool.png", "frame of a polish colour button", 60, 108,
                         &polishThumb));
  return list;
}

const bool registered = registerFamily("pictures/nailart_nails", &nailAssets);

}  // namespace
}  // namespace assetgen::nailart
