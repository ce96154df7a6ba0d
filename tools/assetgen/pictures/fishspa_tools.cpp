// The fish spa's six dragged tools, the syringe's four injection frames, the
// panel thumbnails, the three nibbling fish (three frames each) and the big
// fish tank that rises round both hands. Each tool puts its working point
// where the game's probe lies; the comment on each drawing gives the numbers.

#include <cmath>
#include <numbers>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/fishspa_layout.h"
#include "tools/assetgen/pictures/handspa_draw.h"

namespace assetgen {
namespace {

using spa::D;
using spa::Drawing;
using spa::numbered;

// ---- Fish, 100 x 70. Fish 1 and 2 face right and are held at (1, 0.2), fish
// 3 faces left and is held at (0, 0.2): that point is the mouth, low at the
// front like a doctor fish's, so the fish nibbles where it is sent.

constexpr int kFishW = 100, kFishH = 70;
const Colour kFishColour[3] = {rgb(0xffa94d), rgb(0x74c0fc), rgb(0xf783ac)};

void fish(cairo_t* cr, int n, int frame) {
  const Colour body = kFishColour[n];
  cairo_save(cr);
  if (n == 2) {
    cairo_translate(cr, kFishW, 0);
    cairo_scale(cr, -1, 1);
  }
  const double wag = (frame - 1) * 9.0;
  polygon(cr, {{22, 32}, {3, 12 + wag}, {8, 32}, {3, 52 + wag}});
  paintShape(cr, soft(darker(body, 0.1), 3));
  polygon(cr, {{44, 12}, {58, 1}, {70, 12}});
  paintShape(cr, soft(darker(body, 0.1), 3));
  blob(cr, {{18, 32}, {34, 13}, {62, 9}, {84, 18}, {95, 36}, {93, 50}, {80, 57}, {50, 56}, {28, 48}});
  paintShape(cr, soft(body, 3));
  for (double x : {46.0, 58.0}) line(cr, {x, 14}, {x - 3, 52}, withAlpha(kWhite, 0.55), 5);
  const double flap = (frame - 1) * 0.35;
  cairo_save(cr);
  cairo_translate(cr, 62, 40);
  cairo_rotate(cr, flap);
  ellipse(cr, -8, 0, 11, 6);
  paintShape(cr, soft(lighter(body, 0.3), 2));
  cairo_restore(cr);
  ellipse(cr, 78, 27, 7, 7);
  paintShape(cr, flat(kWhite, rgb(0x333333), 2));
  ellipse(cr, 80, 27, 3.5, 3.5);
  fill(cr, rgb(0x222222));
  ellipse(cr, 94, 55, 5, 4);
  paintShape(cr, soft(rgb(0xf06292), 2));
  cairo_restore(cr);
}

// ---- The tools.

// 1, fish bowl, 150 x 140, anchor (0.5, 0): the bowl's foot, at the finger, is
// the probe that finds a crack.
void fishBowl(cairo_t* cr) {
  ellipse(cr, 75, 80, 62, 56);
  paintShape(cr, flat(rgb(0xe1f5fe, 0.9), rgb(0x4f9cc7), 4));
  cairo_save(cr);
  ellipse(cr, 75, 80, 60, 54);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 58, 150, 90);
  fillLinear(cr, {0, 58}, rgb(0x81d4fa), {0, 140}, rgb(0x29b6f6));
  for (int i = 0; i < 6; ++i) {
    ellipse(cr, 36 + i * 16, 130, 9, 6);
    fill(cr, i % 2 ? rgb(0xffcc80) : rgb(0xce93d8));
  }
  cairo_restore(cr);
  ellipse(cr, 75, 28, 42, 9);
  paintShape(cr, flat(rgb(0xb3e5fc), rgb(0x4f9cc7), 4));
  cairo_save(cr);
  cairo_translate(cr, 42, 72);
  cairo_scale(cr, 0.62, 0.62);
  fish(cr, 0, 1);
  cairo_restore(cr);
  gloss(cr, 44, 60, 10, 18);
}

// 2, towel, 160 x 180, anchor (0.5, 0): it wipes 100 above the finger, so the
// towel hangs centred there, folded over at the top, striped and fringed at
// the bottom like a bath towel, its fringe just above the finger.
void towel(cairo_t* cr) {
  const Colour blue = rgb(0x81d4fa);
  roundedRect(cr, 22, 14, 116, 140, 14);
  paintShape(cr, soft(blue, 4));
  for (double y = 58; y <= 102; y += 11) {
    curve(cr, {{30, y}, {55, y - 3}, {80, y + 2}, {105, y - 2}, {130, y}});
    stroke(cr, withAlpha(kWhite, 0.45), 2);
  }
  for (double y : {118.0, 132.0}) line(cr, {26, y}, {134, y}, kWhite, 6);
  for (double x = 32; x <= 128; x += 8) line(cr, {x, 154}, {x, 166}, darker(blue, 0.3), 3);
  roundedRect(cr, 18, 10, 124, 36, 14);
  paintShape(cr, soft(lighter(blue, 0.25), 4));
  sparkle(cr, 132, 22, 16, kWhite);
}

// 3, cream jar, 120 x 150, anchor (0.5, 0): rubbed on where the finger is,
// with sparkles following it.
void creamJar(cairo_t* cr, bool sparkles) {
  blob(cr, {{22, 62}, {38, 34}, {60, 22}, {84, 34}, {98, 62}});
  paintShape(cr, soft(rgb(0xf8bbd0), 3));
  roundedRect(cr, 14, 58, 92, 84, 16);
  paintShape(cr, soft(rgb(0xce93d8), 4));
  roundedRect(cr, 24, 82, 72, 38, 10);
  paintShape(cr, flat(rgb(0xfff3f8), rgb(0x8e24aa), 2));
  heart(cr, 60, 101, 22);
  paintShape(cr, soft(rgb(0xf06292), 2));
  if (sparkles) {
    sparkle(cr, 20, 26, 22, rgb(0xffd54f));
    sparkle(cr, 104, 40, 18, rgb(0xffd54f));
  }
}

// 4, syringe, 120 x 344, drawn upright with the needle's tip at the bottom
// centre, 170 below the centre it is held at and turned by 30 degrees about.
// Turned, the tip lies 85 left of and 147 below the centre: where the game
// holds it to inject, (581, 539) and (902, 540), that is on the spots at
// (492, 392) and (814, 394) within 4 points; while dragging, 27 below the
// needle's probe (85 left of and 120 below the finger). `pushed` (0 to 1) is
// how far the plunger has gone in.
constexpr int kSyringeW = 120, kSyringeH = 344;

void syringe(cairo_t* cr, double pushed) {
  const Point tip{kSyringeW / 2.0, kSyringeH - 2.0};
  cairo_save(cr);
  cairo_translate(cr, tip.x, tip.y);
  // Local frame: the tip at the origin, the syringe rising along -y.
  line(cr, {0, -2}, {0, -72}, rgb(0x78909c), 5);
  line(cr, {0, -2}, {0, -72}, rgb(0xeceff1), 2.5);
  roundedRect(cr, -8, -86, 16, 16, 3);
  paintShape(cr, soft(rgb(0x4dd0e1), 3));
  const double head = -224 + 120 * pushed;
  roundedRect(cr, -22, -230, 44, 148, 8);
  paintShape(cr, flat(rgb(0xf5fbff, 0.95), rgb(0x5c7c99), 4));
  cairo_rectangle(cr, -18, head + 8, 36, -86 - head - 8);
  fill(cr, rgb(0x80deea, 0.9));
  for (int i = 0; i < 6; ++i) line(cr, {-18, -100.0 - i * 20}, {-6, -100.0 - i * 20}, rgb(0x5c7c99), 2);
  roundedRect(cr, -40, -238, 80, 12, 5);
  paintShape(cr, soft(rgb(0xb0bec5), 3));
  line(cr, {0, head}, {0, head - 62}, rgb(0x90a4ae), 10);
  roundedRect(cr, -20, head - 2, 40, 10, 3);
  paintShape(cr, soft(rgb(0x546e7a), 2));
  roundedRect(cr, -26, head - 70, 52, 12, 5);
  paintShape(cr, soft(rgb(0xf06292), 3));
  cairo_restore(cr);
}

// 5, wind cup, 140 x 160, anchor (0.5, 0): a glass cup set mouth down over a
// red mark; the mark lies 30 above the cup's foot, in the middle of its rim.
// Its smoke rises inside at (70, 56) and out of the bulb's side at (39, 140).
void windCup(cairo_t* cr) {
  cairo_move_to(cr, 12, 138);
  cairo_curve_to(cr, 8, 70, 34, 44, 70, 44);
  cairo_curve_to(cr, 106, 44, 132, 70, 128, 138);
  cairo_close_path(cr);
  paintShape(cr, flat(rgb(0xe1f5fe, 0.75), rgb(0x4f9cc7), 4));
  ellipse(cr, 70, 138, 58, 16);
  paintShape(cr, flat(rgb(0xb3e5fc, 0.6), rgb(0x4f9cc7), 4));
  gloss(cr, 42, 80, 10, 22);
  ellipse(cr, 70, 28, 24, 22);
  paintShape(cr, soft(rgb(0xe53935), 4));
  roundedRect(cr, 56, 40, 28, 12, 4);
  paintShape(cr, soft(rgb(0xb71c1c), 3));
}

// 6, stress ball, 96 x 96, held at its centre: the ball's own box finds the
// swollen fingers, and it spins as it rolls off each one.
void stressBall(cairo_t* cr) {
  ellipse(cr, 48, 48, 44, 44);
  paintShape(cr, soft(rgb(0xffd54f), 4));
  for (double x : {34.0, 62.0}) {
    ellipse(cr, x, 40, 5, 7);
    fill(cr, rgb(0x5d4037));
  }
  cairo_new_path(cr);
  cairo_arc(cr, 48, 54, 18, 0.2, std::numbers::pi - 0.2);
  stroke(cr, rgb(0x5d4037), 4);
  for (double x : {24.0, 72.0}) {
    ellipse(cr, x, 56, 7, 4);
    fill(cr, rgb(0xff8a65, 0.6));
  }
  gloss(cr, 32, 22, 14, 8);
}

const Drawing kTools[6] = {
    {150, 140, fishBowl},
    {160, 180, towel},
    {120, 150, [](cairo_t* cr) { creamJar(cr, true); }},
    {kSyringeW, kSyringeH, [](cairo_t* cr) { syringe(cr, 0); }},
    {140, 160, windCup},
    {96, 96, stressBall},
};
const char* const kToolNames[6] = {"fish bowl", "blue towel", "jar of healing cream",
                                   "syringe",   "wind cup",   "smiling stress ball"};

// The cream thumbnail before the cream is made: ingredients dropping into a
// mixing bowl with a spoon in it, "make me first".
void creamToMake(cairo_t* cr) {
  line(cr, {112, 20}, {92, 96}, rgb(0x8d6e63), 9);
  ellipse(cr, 114, 16, 9, 12);
  paintShape(cr, soft(rgb(0xa1887f), 3));
  cairo_move_to(cr, 14, 84);
  cairo_curve_to(cr, 18, 136, 56, 146, 80, 146);
  cairo_curve_to(cr, 104, 146, 142, 136, 146, 84);
  cairo_close_path(cr);
  paintShape(cr, soft(kWhite, 4));
  ellipse(cr, 80, 84, 66, 12);
  paintShape(cr, flat(rgb(0xfce4ec), rgb(0xb0a0b0), 3));
  for (double x : {52.0, 80.0, 108.0}) {
    heart(cr, x, 118, 14);
    fill(cr, rgb(0xf48fb1));
  }
  // A strawberry and a lemon slice on their way in.
  cairo_move_to(cr, 40, 64);
  cairo_curve_to(cr, 22, 52, 22, 28, 40, 28);
  cairo_curve_to(cr, 58, 28, 58, 52, 40, 64);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0xef5350), 3));
  star(cr, 40, 28, 11, 5, 5);
  paintShape(cr, soft(rgb(0x66bb6a), 2));
  ellipse(cr, 72, 40, 16, 16);
  paintShape(cr, soft(rgb(0xffee58), 3));
  for (int k = 0; k < 6; ++k) {
    const double a = k * std::numbers::pi / 3;
    line(cr, {72, 40}, {72 + 12 * std::cos(a), 40 + 12 * std::sin(a)}, rgb(0xfbc02d), 2);
  }
  for (double x : {40.0, 72.0}) line(cr, {x, 4}, {x, 12}, rgb(0x90a4ae), 3);
}

// The syringe's thumbnail shows it aslant, as big as the tile allows.
void syringeIcon(cairo_t* cr) {
  cairo_translate(cr, 150, 150);
  cairo_rotate(cr, std::numbers::pi / 4);
  cairo_translate(cr, -kSyringeW / 2.0, -kSyringeH / 2.0);
  syringe(cr, 0);
}

// ---- The fish tank, on the design sheet round both hands: the back with
// its water and pebbles under the hands, the glass and rim over them.

const Placement kTankBox{fishspa::kBowl.x, fishspa::kBowl.y, 780, 470};
constexpr double kTankLeft = 278, kTankRight = 1028, kTankBottom = 35, kTankTop = 468;

void tankShape(cairo_t* cr) {
  const Point a = D(kTankLeft, kTankTop);
  roundedRect(cr, a.x, a.y, kTankRight - kTankLeft, kTankTop - kTankBottom, 40);
}

void rimArc(cairo_t* cr, bool front) {
  halfRim(cr, D((kTankLeft + kTankRight) / 2, kTankTop), (kTankRight - kTankLeft) / 2, 22, front);
  stroke(cr, rgb(0x4f9cc7), 10);
}

void paintTankBack(Sheet& s) {
  cairo_t* cr = s.cr();
  tankShape(cr);
  fillLinear(cr, D(0, kTankTop), rgb(0xb2ebf2), D(0, kTankBottom), rgb(0x4dc3d9));
  spa::Scatter r(9);
  for (double x : {305.0, 1000.0})
    for (int k = 0; k < 3; ++k) {
      const double x0 = x + k * 9;
      std::vector<Point> weed;
      for (int j = 0; j <= 5; ++j) weed.push_back(D(x0 + (j % 2 ? 10 : -6), 40 + j * 45));
      curve(cr, weed);
      stroke(cr, rgb(0x66bb6a), 8);
    }
  for (int i = 0; i < 34; ++i) {
    const Point p = D(kTankLeft + 30 + i * 21 + r.next(-6, 6), kTankBottom + r.next(10, 34));
    ellipse(cr, p.x, p.y, r.next(8, 13), r.next(5, 8));
    const Colour pebble[4] = {rgb(0xffcc80), rgb(0xce93d8), rgb(0xfff59d), rgb(0xa5d6a7)};
    paintShape(cr, soft(pebble[i % 4], 2));
  }
  rimArc(cr, false);
}

void paintTankFront(Sheet& s) {
  cairo_t* cr = s.cr();
  tankShape(cr);
  fill(cr, rgb(0x4fc3f7, 0.12));
  spa::Scatter r(13);
  for (int i = 0; i < 7; ++i) {
    const Point p = D(r.next(kTankLeft + 60, kTankRight - 60), r.next(120, 440));
    curve(cr, {{p.x - 28, p.y}, {p.x - 10, p.y - 5}, {p.x + 10, p.y + 3}, {p.x + 28, p.y}});
    stroke(cr, rgb(0xffffff, 0.7), 3);
  }
  tankShape(cr);
  stroke(cr, rgb(0x4f9cc7), 8);
  rimArc(cr, true);
  for (double x : {320.0, 352.0}) {
    const Point a = D(x, 420), b = D(x + 60, 300);
    line(cr, a, b, rgb(0xffffff, 0.5), x < 330 ? 14 : 7);
  }
}

// ---- The list.

// Thumbnails as in the hand spa: 130 x 130 on the same panel places.
constexpr int kThumb = 130;

AssetList fishToolAssets() {
  AssetList list;
  for (int k = 0; k < 6; ++k) {
    const Drawing d = kTools[k];
    list.push_back(picture(numbered("V2_FV_UseTool_%d.png", k + 1),
                           std::string(kToolNames[k]) + ", dragged", d.width, d.height,
                           [d](Canvas& c) { d.paint(c.cr()); }));
    const Drawing icon = k == 2   ? Drawing{160, 150, creamToMake}
                         : k == 3 ? Drawing{300, 300, syringeIcon}
                                  : d;
    list.push_back(picture(numbered("V2_PanalThumb_%d.png", k + 1),
                           std::string("panel thumbnail: ") +
                               (k == 2 ? "cream still to be mixed" : kToolNames[k]),
                           kThumb, kThumb, [icon](Canvas& c) { spa::thumbnailTile(c, icon); }));
  }
  list.push_back(picture("V2_PanalThumb_3_1.png", "thumbnail of the filled cream jar", kThumb,
                         kThumb, [](Canvas& c) { spa::thumbnailTile(c, kTools[2]); }));
  for (int f = 0; f < 4; ++f)
    list.push_back(picture(numbered("V2_Injection_%d.png", f + 1),
                           "syringe injecting, plunger " + std::to_string(f + 1) + " of 4 in",
                           kSyringeW, kSyringeH,
                           [f](Canvas& c) { syringe(c.cr(), (f + 1) / 4.0); }));
  for (int n = 0; n < 3; ++n)
    for (int frame = 0; frame < 3; ++frame)
      list.push_back(picture("V2_Fish_" + std::to_string(n + 1) + "_" + std::to_string(frame + 1) +
                                 ".png",
                             "doctor fish " + std::to_string(n + 1) + ", swimming frame " +
                                 std::to_string(frame + 1),
                             kFishW, kFishH, [n, frame](Canvas& c) { fish(c.cr(), n, frame); }));
  list.push_back(sheetPicture("V2_Bowl_Back_Big.png", "back of the fish tank with pebbles",
                              kTankBox, paintTankBack));
  list.push_back(sheetPicture("V2_Bowl_Up.png", "glass front and rim of the fish tank", kTankBox,
                              paintTankFront));
  return list;
}

const bool registered = registerFamily("pictures/fishspa_tools", &fishToolAssets);

}  // namespace
}  // namespace assetgen
