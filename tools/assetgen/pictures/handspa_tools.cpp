// The hand spa's eight dragged tools, their panel thumbnails, the panel and
// its page arrows. A dragged tool is placed by an anchor and works through a
// probe at an offset from the finger, so each picture puts its working tip
// exactly there; the comment on each drawing gives the numbers.

#include <cmath>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/handspa_draw.h"

namespace assetgen {
namespace {

using spa::Drawing;

// An outlined thick line: the house style for handles and bars.
void bar(cairo_t* cr, Point a, Point b, Colour c, double width) {
  line(cr, a, b, darker(c, 0.45), width + 6);
  line(cr, a, b, c, width);
}

// 1, water bowl, 170 x 120, anchor (0.5, 0): the whole bowl is its hit area
// against the table target, so it is compact and carried from below.
void waterBowl(cairo_t* cr) {
  cairo_move_to(cr, 8, 40);
  cairo_curve_to(cr, 12, 100, 40, 114, 85, 114);
  cairo_curve_to(cr, 130, 114, 158, 100, 162, 40);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0x90caf9), 4));
  ellipse(cr, 85, 40, 77, 20);
  paintShape(cr, flat(rgb(0x4fc3f7), darker(rgb(0x90caf9), 0.45), 4));
  ellipse(cr, 85, 42, 62, 12);
  fill(cr, rgb(0xb3e5fc));
  for (Point p : {Point{62, 40}, Point{104, 44}}) {
    heart(cr, p.x, p.y, 20);
    paintShape(cr, soft(rgb(0xf06292), 2));
  }
  gloss(cr, 40, 78, 12, 20);
}

// 2, dryer, 260 x 200, anchor (0.2, 0): the grip ends at the finger (52, 0);
// the nozzle's mouth is 200 right and 70 up from it at (252, 70); the air
// effect sits on the barrel at (182, 97).
void dryer(cairo_t* cr) {
  const Colour pink = rgb(0xf48fb1), white = rgb(0xfafafa);
  bar(cr, {86, 120}, {56, 186}, pink, 34);
  // Barrel from the motor housing to the nozzle (cairo y = 200 - design y).
  polygon(cr, {{100, 44}, {236, 104}, {236, 152}, {92, 118}});
  paintShape(cr, soft(pink, 4));
  polygon(cr, {{232, 100}, {254, 108}, {254, 152}, {232, 156}});
  paintShape(cr, soft(rgb(0xce93d8), 4));
  ellipse(cr, 92, 80, 56, 56);
  paintShape(cr, soft(pink, 4));
  ellipse(cr, 92, 80, 34, 34);
  paintShape(cr, flat(white, darker(pink, 0.45), 3));
  for (int i = -1; i <= 1; ++i) line(cr, {76, 80.0 + 11 * i}, {108, 80.0 + 11 * i}, pink, 4);
  gloss(cr, 70, 52, 16, 10);
  roundedRect(cr, 66, 146, 22, 14, 4);
  paintShape(cr, soft(white, 2));
}

// 3, wrinkle cream, 110 x 180, anchor (0.5, 0): the tube's nozzle, with a dab
// of cream, is the working point at the finger.
void creamTube(cairo_t* cr) {
  const Colour mint = rgb(0x80cbc4);
  cairo_move_to(cr, 18, 14);
  cairo_line_to(cr, 92, 14);
  cairo_line_to(cr, 96, 120);
  cairo_curve_to(cr, 96, 140, 70, 142, 66, 150);
  cairo_line_to(cr, 44, 150);
  cairo_curve_to(cr, 40, 142, 14, 140, 14, 120);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0xe0f2f1), 4));
  roundedRect(cr, 12, 6, 86, 16, 4);
  paintShape(cr, soft(mint, 3));
  roundedRect(cr, 24, 46, 62, 52, 10);
  paintShape(cr, soft(mint, 3));
  star(cr, 55, 72, 16, 7, 5);
  paintShape(cr, soft(rgb(0xfff59d), 2));
  roundedRect(cr, 44, 148, 22, 18, 4);
  paintShape(cr, soft(mint, 3));
  ellipse(cr, 55, 170, 12, 8);
  paintShape(cr, flat(kWhite, rgb(0xb0bec5), 2));
}

// 4, polish remover, 130 x 200, anchor (0.5, 0): the cotton pad's centre is
// 50 above the finger at (65, 50), on a short holder; the bottle rides above.
void polishRemover(cairo_t* cr) {
  const Colour liquid = rgb(0xf8bbd0);
  roundedRect(cr, 40, 4, 50, 20, 6);
  paintShape(cr, soft(rgb(0xab47bc), 3));
  cairo_move_to(cr, 30, 30);
  cairo_line_to(cr, 100, 30);
  cairo_line_to(cr, 110, 112);
  cairo_line_to(cr, 20, 112);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0xfce4ec), 4));
  cairo_rectangle(cr, 24, 62, 82, 48);
  fill(cr, withAlpha(liquid, 0.9));
  ellipse(cr, 65, 84, 14, 14);
  paintShape(cr, flat(kWhite, rgb(0xad1457), 2));
  line(cr, {58, 77}, {72, 91}, rgb(0xad1457), 3);
  line(cr, {72, 77}, {58, 91}, rgb(0xad1457), 3);
  bar(cr, {65, 170}, {65, 196}, rgb(0xce93d8), 12);
  ellipse(cr, 65, 150, 34, 26);
  paintShape(cr, flat(kWhite, rgb(0xc7a3b5), 4));
  ellipse(cr, 65, 152, 24, 17);
  fill(cr, withAlpha(liquid, 0.8));
}

// 5, nail clipper, 110 x 180, anchor (0.5, 0.5) at (55, 90): the jaws meet 50
// above it at (55, 40), where the clipper's probe lies. `closed` squeezes them.
void clipper(cairo_t* cr, bool closed) {
  const Colour steel = rgb(0xcfd8dc), pink = rgb(0xf06292);
  const double gap = closed ? 0 : 9;
  // Two arms joined by a rivet at the bottom, their jaws at the top.
  polygon(cr, {{55 - gap, 34}, {24 - gap, 56}, {40, 168}, {55, 168}});
  paintShape(cr, soft(steel, 4));
  polygon(cr, {{55 + gap, 34}, {86 + gap, 56}, {70, 168}, {55, 168}});
  paintShape(cr, soft(steel, 4));
  line(cr, {55 - gap, 36}, {55 - gap - 6, 44}, rgb(0x546e7a), 3);
  line(cr, {55 + gap, 36}, {55 + gap + 6, 44}, rgb(0x546e7a), 3);
  ellipse(cr, 55, 158, 9, 9);
  paintShape(cr, soft(rgb(0x90a4ae), 3));
  // The pink lever pressed against the arms.
  const double lift = closed ? 0 : 16;
  polygon(cr, {{46, 70}, {64, 70}, {96 + lift, 150}, {82 + lift, 158}});
  paintShape(cr, soft(pink, 4));
  ellipse(cr, 55, 70, 8, 8);
  paintShape(cr, soft(rgb(0x90a4ae), 3));
}

// 6, yellow brush, 160 x 220, anchor (0.5, 0.5) at (80, 110): the bristles'
// middle is 30 right and 70 up from it at (110, 40); the handle runs down-left.
void yellowBrush(cairo_t* cr) {
  bar(cr, {100, 66}, {36, 204}, rgb(0xffb74d), 24);
  cairo_save(cr);
  cairo_translate(cr, 110, 40);
  cairo_rotate(cr, std::atan2(66.0 - 40, 100.0 - 110) - 3.14159265 / 2);
  roundedRect(cr, -34, -8, 68, 30, 8);
  paintShape(cr, soft(rgb(0x4db6ac), 4));
  for (int i = 0; i < 7; ++i) {
    const double x = -28 + i * 9.3;
    line(cr, {x, -10}, {x, -34}, rgb(0xfff59d), 6);
  }
  cairo_restore(cr);
  sparkle(cr, 140, 18, 18, rgb(0xfff176));
}

// 7, white-spot remover, 200 x 150, anchor (0.2, 0.6) at (40, 60): a buffer
// board whose tip is 130 right and 30 down from the finger at (170, 90).
void buffer(cairo_t* cr) {
  const double angle = std::atan2(90.0 - 60, 170.0 - 40);
  cairo_save(cr);
  cairo_translate(cr, 40, 60);
  cairo_rotate(cr, angle);
  roundedRect(cr, -32, -15, 110, 30, 14);
  paintShape(cr, soft(rgb(0xba68c8), 4));
  roundedRect(cr, 70, -17, 70, 34, 16);
  paintShape(cr, soft(rgb(0xe3f2fd), 4));
  for (int i = 0; i < 4; ++i) line(cr, {84.0 + i * 12, -9}, {84.0 + i * 12, 9}, rgb(0x90caf9), 3);
  cairo_restore(cr);
  sparkle(cr, 186, 70, 20, rgb(0x81d4fa));
  sparkle(cr, 176, 120, 14, rgb(0xb3e5fc));
}

// 8, wax cream spatula, 200 x 200, anchor (0.7, 0.7) at (140, 60): the blade,
// loaded with warm wax, is 90 left and 60 down from the finger at (50, 120).
void waxSpatula(cairo_t* cr) {
  bar(cr, {188, 14}, {84, 96}, rgb(0xd7a86e), 22);
  cairo_save(cr);
  cairo_translate(cr, 50, 120);
  cairo_rotate(cr, std::atan2(96.0 - 120, 84.0 - 50));
  roundedRect(cr, -34, -24, 78, 48, 22);
  paintShape(cr, soft(rgb(0xd7a86e), 4));
  cairo_restore(cr);
  ellipse(cr, 48, 124, 30, 20);
  paintShape(cr, soft(rgb(0xffb300), 3));
  gloss(cr, 40, 116, 12, 6);
}

const Drawing kTools[8] = {
    {170, 120, waterBowl},   {260, 200, dryer},      {110, 180, creamTube},
    {130, 200, polishRemover}, {110, 180, [](cairo_t* cr) { clipper(cr, false); }},
    {160, 220, yellowBrush}, {200, 150, buffer},     {200, 200, waxSpatula},
};
const char* const kToolNames[8] = {
    "water bowl with rose petals", "pink hair dryer",  "wrinkle cream tube",
    "polish remover and cotton pad", "nail clipper, open", "yellow stain brush",
    "white-spot buffer",           "wax spatula with warm wax",
};

Asset toolPicture(const std::string& file, const Drawing& d, const std::string& what) {
  return picture(file, what, d.width, d.height, [d](Canvas& c) { d.paint(c.cr()); });
}

// The tool in use: a faded tube with sparkles on its place.
void creamInUse(cairo_t* cr) {
  cairo_push_group(cr);
  creamTube(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35);
  sparkle(cr, 30, 40, 30, rgb(0xffd54f));
  sparkle(cr, 84, 110, 36, rgb(0xffd54f));
  sparkle(cr, 40, 150, 22, rgb(0xfff59d));
}

// The panel behind the thumbnails: it holds three thumbnails (130 high at
// y 553 / 328 / 178, later 564 / 336 / 145) and the wax chooser's four
// (586 ... 132), whose up arrow stands on its top at 667 and whose down arrow
// hangs from 54: 610 high centred on 358 spans 53 to 663; 240 wide centred on
// 133 holds the 130-wide thumbnails at x 127 to 136 with a margin.
void panel(Canvas& c) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 6, 8, c.width() - 10, c.height() - 12, 34);
  fill(cr, rgb(0x7b3f5e, 0.25));
  roundedRect(cr, 3, 3, c.width() - 12, c.height() - 12, 34);
  paintShape(cr, soft(rgb(0xf8bbd0), 5));
  roundedRect(cr, 16, 16, c.width() - 38, c.height() - 38, 24);
  paintShape(cr, flat(rgb(0xfff0f6), rgb(0xf48fb1), 3));
  for (double y : {20.0, c.height() - 24.0}) {
    sparkle(cr, c.width() / 2.0 - 40, y, 14, kWhite);
    sparkle(cr, c.width() / 2.0 + 40, y, 14, kWhite);
  }
}

// Page arrows, 90 x 60: a tab with a triangle, wide enough for a fingertip.
void arrow(Canvas& c, bool up) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 4, 4, c.width() - 8, c.height() - 8, 18);
  paintShape(cr, soft(rgb(0xba68c8), 4));
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, s = up ? -1 : 1;
  polygon(cr, {{cx, cy + s * 14}, {cx - 22, cy - s * 12}, {cx + 22, cy - s * 12}});
  paintShape(cr, flat(kWhite, rgb(0x6a1b9a), 3));
}

// Panel thumbnails are 130 x 130: the three places of a group lie 150 to 228
// apart, so a thumbnail leaves a gap and gives a finger a large target.
constexpr int kThumb = 130;

AssetList toolAssets() {
  AssetList list;
  for (int k = 0; k < 8; ++k) {
    list.push_back(toolPicture(spa::numbered("V1_HS_UseTool_%d.png", k + 1), kTools[k],
                               std::string(kToolNames[k]) + ", dragged"));
    list.push_back(picture(spa::numbered("V1_PanalThumb_%d.png", k + 1),
                           std::string("panel thumbnail: ") + kToolNames[k], kThumb, kThumb,
                           [k](Canvas& c) { spa::thumbnailTile(c, kTools[k]); }));
  }
  list.push_back(toolPicture("V1_HS_UseTool_5_1.png",
                             {110, 180, [](cairo_t* cr) { clipper(cr, true); }},
                             "nail clipper, squeezed shut"));
  list.push_back(picture("V1_PanalThumb_3_1.png", "thumbnail of the cream tube while in use",
                         kThumb, kThumb,
                         [](Canvas& c) { spa::thumbnailTile(c, {110, 180, creamInUse}); }));
  list.push_back(picture("CM_panel.png", "pink tool panel", 240, 610, panel));
  list.push_back(picture("CM_up.png", "page arrow pointing up", 90, 60,
                         [](Canvas& c) { arrow(c, true); }));
  list.push_back(picture("CM_down.png", "page arrow pointing down", 90, 60,
                         [](Canvas& c) { arrow(c, false); }));
  return list;
}

const bool registered = registerFamily("pictures/handspa_tools", &toolAssets);

}  // namespace
}  // namespace assetgen
