// Pictures of the front end: the splash, the title screen with its salon
// scene, the activity carousel and the loading bar between activities.
// Sizes follow the screens' layouts; each is noted beside its picture.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/ui_palette.h"
#include "tools/assetgen/pictures/girl.h"

namespace assetgen {
namespace {

using namespace ui;
const Colour kYellow = rgb(0xffd23f);

// ---- Shared pieces.

void sparkles(cairo_t* cr, const std::vector<Point>& at, double size, Colour c) {
  for (Point p : at) sparkle(cr, p.x, p.y, size, c);
}

// Draws `paint` (in the design sheet's frame) scaled by `scale`, with the design point
// `design` landing on `at`.
void drawAt(cairo_t* cr, Point at, double scale, Point design, const std::function<void()>& paint) {
  // Cairo applies the newest transform first, so the calls read backwards: `design` moves to the
  // origin, is scaled there, then moves to `at`. Swapping them would scale the offsets too.
  // `design` goes through Sheet::at because `paint` draws in the sheet's canvas coordinates, not
  // in raw design ones.
  const Point from = Sheet::at(design);
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -from.x, -from.y);
  paint();
  cairo_restore(cr);
}

// A hand seen from the palm side, fingers up, wrist at (x, y); nails coloured.
void hand(cairo_t* cr, double x, double y, double s, const std::vector<Colour>& nails) {
  const Style skin = flat(kSkin, kSkinLine, 3);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Each row is the finger's centre x, its tip y and its length, with y growing downwards from the
  // wrist. The 10 added to the length pushes the round lower end under the palm: the first finger
  // ends at -118 + 66 = -52, well below the palm's top at -72.
  const double fingers[4][3] = {{-33, -118, 56}, {-11, -132, 64}, {11, -128, 62}, {32, -112, 52}};
  for (int i = 0; i < 4; ++i) {
    roundedRect(cr, fingers[i][0] - 10, fingers[i][1], 20, fingers[i][2] + 10, 10);
    paintShape(cr, skin);
    roundedRect(cr, fingers[i][0] - 7, fingers[i][1] + 3, 14, 17, 7);
    // The modulo lets a short list serve the whole hand: with one colour, as in the two spa
    // scenes, each index comes to 0; with five, the thumb takes the fifth. The list must not be
    // empty, since a modulo by zero is undefined.
    paintShape(cr, soft(nails[i % nails.size()], 1.5));
  }
  // Painted after the fingers so that it hides their lower ends and outlines.
  roundedRect(cr, -44, -72, 88, 76, 26);
  paintShape(cr, skin);
  // Thumb out to the left.
  cairo_save(cr);
  // The origin moves to the thumb's root before the turn, so the thumb pivots there. With y
  // pointing down a negative angle turns anticlockwise, which tips it about 40 degrees to the
  // left.
  cairo_translate(cr, -46, -50);
  cairo_rotate(cr, -0.7);
  roundedRect(cr, -10, -42, 20, 50, 10);
  paintShape(cr, skin);
  roundedRect(cr, -7, -39, 14, 16, 7);
  paintShape(cr, soft(nails[4 % nails.size()], 1.5));
  cairo_restore(cr);
  roundedRect(cr, -30, -4, 60, 40, 10);  // wrist
  paintShape(cr, skin);
  cairo_restore(cr);
}

// (x, y) is the middle of the body, and the fish spans 46 behind it to 32 in front before scaling.
// It is drawn facing right; a negative x scale mirrors it about that middle, so `left` turns the
// fish without moving it. The tail comes first because its point at -26 must vanish under the
// body, which reaches -32. The fish spa tools have a different fish() in their own unnamed
// namespace, so the two do not clash.
void fish(cairo_t* cr, double x, double y, double s, Colour c, bool left) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, left ? -s : s, s);
  polygon(cr, {{-26, 0}, {-46, -16}, {-46, 16}});
  paintShape(cr, soft(darker(c, 0.1), 3));
  ellipse(cr, 0, 0, 32, 20);
  paintShape(cr, soft(c, 3));
  ellipse(cr, 16, -4, 5, 5);
  fill(cr, kWhite);
  ellipse(cr, 17, -4, 2.5, 2.5);
  fill(cr, rgb(0x2a1a3a));
  cairo_restore(cr);
}

void bubble(cairo_t* cr, double x, double y, double r) {
  ellipse(cr, x, y, r, r);
  fill(cr, rgb(0xffffff, 0.35));
  ellipse(cr, x, y, r, r);
  // The rim grows with the bubble but never gets thinner than 1.5, which holds up to a radius of
  // 12.5. A radius of 8 gives 1.5, and 18 gives 2.16.
  stroke(cr, rgb(0xffffff, 0.9), std::max(1.5, r * 0.12));
  ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.2);
  fill(cr, kWhite);
}

// (x, y) is the point on the shelf or table under the bottle's middle, so callers pass the y of
// that surface's top edge. The body runs from 38 above it to 2 below, before scaling, so no gap
// shows at the foot. The cap is painted first and its lowest 2 are covered by the body.
void polishBottle(cairo_t* cr, double x, double y, double s, Colour c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  roundedRect(cr, -10, -72, 20, 36, 5);
  paintShape(cr, soft(rgb(0x4a4a5a), 2.5));
  roundedRect(cr, -22, -38, 44, 40, 10);
  paintShape(cr, soft(c, 3));
  gloss(cr, -8, -26, 6, 10, 0.6);
  cairo_restore(cr);
}

// A big word with a thick outline and a soft drop, the title style.
void titleWord(cairo_t* cr, const std::string& s, double cx, double cy, double width, double size,
               Colour fillColour, Colour outline) {
  // The outlines are fractions of the fitted size, so a word that had to shrink keeps its look: at
  // 60 the thick outline is 12 and the thin one 3.6. The order matters: the drop lies lowest, the
  // thick outline covers it, and the last pass lays a thin white line inside the coloured one. The
  // drop's offset of 3 and 5 does not scale.
  const double fitted = fitText(cr, s, width, size);
  text(cr, s, cx + 3, cy + 5, {fitted, rgb(0x5a2050, 0.35), rgb(0x5a2050, 0.35), fitted * 0.2});
  text(cr, s, cx, cy, {fitted, fillColour, outline, fitted * 0.2});
  text(cr, s, cx, cy, {fitted, fillColour, kWhite, fitted * 0.06});
}

// ---- Splash.

// The white percentage (arial 40 at (512, 295)) needs a dark ground to be read
// on the pink: a plum tab that tucks under the bar's top edge at 272, wide
// enough for "100%". White on its lightest plum is about 7 : 1.
void percentTab(cairo_t* cr) {
  // Sheet::at can be used on this canvas because the background fills the whole 1024 x 768 screen.
  // The tab reaches 34 below its centre, to 295 - 34 = 261, which is 11 under the bar's top edge.
  // Moving the percentage or the bar means moving the tab here, as it is part of the background
  // picture.
  const Point centre = Sheet::at(512, 295);
  shadow(cr, centre.x, centre.y + 6, 100, 34, 0.25);
  roundedRect(cr, centre.x - 92, centre.y - 30, 184, 64, 24);
  paintShape(cr, flat(kWhite, rgb(0xc0508a), 4));
  roundedRect(cr, centre.x - 84, centre.y - 23, 168, 50, 18);
  fillLinear(cr, {0, centre.y - 23}, rgb(0x9a2a72), {0, centre.y + 27}, rgb(0x761a58));
}

void splashBackground(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 1024, 768);
  // The radius must reach the farthest corner from the centre: the bottom ones are about 674 away,
  // so 700 keeps the blend going right across the picture.
  fillRadial(cr, {512, 330}, 700, rgb(0xffeaf4), rgb(0xff9fcb));
  for (int k = 0; k < 14; ++k) {
    // Fixed steps and a modulo scatter the hearts the same way on every run, so the picture is
    // repeatable. For k = 7, x is 60 + 959 % 920 = 99 and y is 60 + 1757 % 660 = 497. The results
    // stay within 60 to 979 across and 60 to 719 down.
    const double x = 60 + (k * 137) % 920, y = 60 + (k * 251) % 660;
    heart(cr, x, y, 30 + (k % 3) * 14);
    fill(cr, rgb(0xffffff, 0.35));
  }
  sparkles(cr, {{150, 620}, {880, 140}, {860, 600}, {120, 160}, {512, 60}}, 34, kWhite);
  // Last, so that no heart or sparkle lies over the dark ground of the percentage.
  percentTab(cr);
}

void splashTitle(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  shadow(cr, w / 2, h * 0.6, w * 0.48, h * 0.45, 0.3);
  // The panel stops 40 short of the bottom to leave room for the purple plate, which straddles its
  // edge. At a height of 260 the panel ends at 220 and the plate runs from 168 to 232.
  roundedRect(cr, 10, 20, w - 20, h - 60, 60);
  paintShape(cr, flat(kWhite, rgb(0xff8fc0), 8));
  roundedRect(cr, 28, 38, w - 56, h - 96, 46);
  paintShape(cr, soft(rgb(0xffd6ea), 0));
  titleWord(cr, "Fancy Nail Art", w / 2, 100, w - 90, 76, kPink, rgb(0x8a2060));
  roundedRect(cr, w / 2 - 170, h - 92, 340, 64, 32);
  paintShape(cr, soft(kPurple, 4));
  text(cr, "Beauty Salon", w / 2, h - 60, {36, kWhite, darker(kPurple, 0.5), 4});
  sparkles(cr, {{40, 40}, {w - 44, 56}, {w - 30, h - 80}}, 40, kYellow);
}

// The bar's frame: a rounded trough; its fill fits inside with 14 to spare.
void barBack(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // A radius of half the height makes the ends semicircles, and the inset of 2 keeps the whole of
  // the 4 wide outline on the canvas.
  roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  paintShape(cr, flat(kWhite, rgb(0xc0508a), 4));
  // The trough starts 10 in from the frame's edge and the fill 14 in, so 4 of the trough shows
  // round a fill set on the same centre. Both bar pairs in the list are 28 larger in frame than in
  // fill each way; keep that difference when resizing one.
  roundedRect(cr, 10, 10, w - 20, h - 20, (h - 20) / 2);
  fill(cr, rgb(0x7a3a6a, 0.35));
}

void barFill(Canvas& c, Colour colour) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRect(cr, 0, 0, w, h, h / 2);
  paintShape(cr, soft(colour, 0));
  // Candy stripes.
  cairo_save(cr);
  // The pill is traced again to serve as the clip: stripes have square ends and the last can run
  // past the right edge, so without it they would show outside the round ends. The clip is dropped
  // before the gloss is drawn.
  roundedRect(cr, 0, 0, w, h, h / 2);
  cairo_clip(cr);
  // The stripes repeat once per bar height, are 0.45 of it wide and lean right by half of it. On
  // the splash bar, 44 high, that is a stripe 19.8 wide every 44, leaning by 22.
  for (double x = -h; x < w; x += h) {
    polygon(cr, {{x, h}, {x + h * 0.45, h}, {x + h * 0.95, 0}, {x + h * 0.5, 0}});
    fill(cr, rgb(0xffffff, 0.25));
  }
  cairo_restore(cr);
  gloss(cr, w / 2, h * 0.28, w * 0.45, h * 0.14, 0.5);
}

void loadingWord(Canvas& c) {
  cairo_t* cr = c.cr();
  // The word is set 30 left of the middle to make room for the three dots. On the 320 wide canvas
  // it is allowed 210 round x = 130, so up to 235, while the dots sit at 250, 272 and 294. They
  // are 14 below the middle, so that they read as full stops.
  titleWord(cr, "Loading", c.width() / 2.0 - 30, c.height() / 2.0, c.width() - 110, 54, kYellow,
            rgb(0x8a2060));
  for (int k = 0; k < 3; ++k) {
    ellipse(cr, c.width() - 70 + k * 22, c.height() / 2.0 + 14, 7, 7);
    paintShape(cr, soft(kPink, 2.5));
  }
}

// ---- Title screen.

void salonBackground(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 1024, 600);
  fillLinear(cr, {0, 0}, rgb(0xf3e2ff), {0, 600}, rgb(0xffd6ec));
  // The integer division gives the row number: y = 30, 110 and 190 give 0, 1 and 2. Odd rows move
  // right by 40, half the spacing, so the dots are staggered. Both counters must stay integers for
  // this to work.
  for (int x = 0; x < 1024; x += 80) {  // wallpaper dots
    for (int y = 30; y < 560; y += 80) {
      ellipse(cr, x + (y / 80 % 2) * 40, y, 6, 6);
      fill(cr, rgb(0xffffff, 0.5));
    }
  }
  cairo_rectangle(cr, 0, 560, 1024, 40);
  paintShape(cr, soft(rgb(0xffb6d9), 0));
  // Checkered floor.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 17; ++col) {
      // Four rows of 42 from 600 down end exactly at 768, the bottom of the picture.
      cairo_rectangle(cr, col * 64, 600 + row * 42, 64, 42);
      fill(cr, (row + col) % 2 ? rgb(0xffe8f2) : rgb(0xf7b8d6));
    }
  // Mirror behind the chair, shelves with bottles top-left.
  ellipse(cr, 300, 300, 150, 190);
  paintShape(cr, flat(rgb(0xd8f0ff), rgb(0xffc94f), 16));
  gloss(cr, 250, 220, 50, 90, 0.5);
  roundedRect(cr, 40, 120, 90, 14, 6);
  paintShape(cr, soft(rgb(0xd8a070), 3));
  // At 0.55 a bottle is about 24 wide, so a step of 28 leaves a narrow gap, and the last one ends
  // at about 128, just inside the shelf's right end at 130.
  for (int k = 0; k < 3; ++k)
    polishBottle(cr, 60 + k * 28, 120, 0.55, rgb(k == 0 ? 0xff4f8b : k == 1 ? 0x6bc1ff : 0xb070ff));
  sparkles(cr, {{470, 90}, {980, 330}, {200, 500}}, 28, kWhite);
}

void playBase(Canvas& c) {
  const Point o = c.centre();
  roundButton(c.cr(), o.x, o.y, c.width() / 2.0 - 3, kGreen);
}

// A picture of its own because it spins while the button under it stays still. The triangle's
// centre of mass is at 0.487 of the width and half the height, close to the picture's middle, so
// it turns nearly in place; centring its outer box instead would make it wobble. The width serves
// for both directions, so the picture must be square.
void playSign(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  polygon(cr, {{w * 0.3, w * 0.18}, {w * 0.3, w * 0.82}, {w * 0.86, w * 0.5}});
  paintShape(cr, flat(kWhite, rgb(0x2a7a3a), 5));
}

void moreGames(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point o = c.centre();
  roundButton(cr, o.x, o.y, c.width() / 2.0 - 3, kPurple);
  for (int k = 0; k < 4; ++k) {  // four little game tiles
    // k % 2 picks the column and k / 2 the row. Tiles of 28 at a step of 32 leave gaps of 4 and
    // centre the block across the button; it sits 10 above the middle to leave room for the word
    // below.
    roundedRect(cr, o.x - 30 + (k % 2) * 32, o.y - 40 + (k / 2) * 32, 28, 28, 7);
    paintShape(cr, soft(rgb(k == 0 ? 0xff6b8a : k == 1 ? 0xffd23f : k == 2 ? 0x6bc1ff : 0x7be0a0), 2));
  }
  text(cr, "MORE", o.x, o.y + 36, {20, kWhite, darker(kPurple, 0.5), 3});
}

void titleBack(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  shadow(cr, w / 2, h * 0.56, w * 0.5, h * 0.45, 0.3);
  blob(cr, {{20, h * 0.5}, {w * 0.12, 18}, {w * 0.5, 8}, {w * 0.88, 18}, {w - 20, h * 0.5},
            {w * 0.88, h - 16}, {w * 0.5, h - 8}, {w * 0.12, h - 16}});
  paintShape(cr, flat(kWhite, rgb(0xff8fc0), 8));
  // The same outline drawn in by 20 at the sides and by 16 to 18 at the top and bottom, which
  // leaves the white plate showing as a border. Change the two sets of points together.
  blob(cr, {{40, h * 0.5}, {w * 0.14, 34}, {w * 0.5, 26}, {w * 0.86, 34}, {w - 40, h * 0.5},
            {w * 0.86, h - 32}, {w * 0.5, h - 26}, {w * 0.14, h - 32}});
  paintShape(cr, soft(rgb(0xffd6ea), 0));
  sparkles(cr, {{50, 60}, {w - 40, 70}, {w - 70, h - 40}}, 36, kYellow);
}

void titleLine(Canvas& c, const std::string& s, Colour fillColour) {
  titleWord(c.cr(), s, c.width() / 2.0, c.height() / 2.0, c.width() - 16, c.height() * 0.8,
            fillColour, rgb(0x8a2060));
}

// Painted from back to front: the cushion covers the top of the pedestal, and the arms cover the
// cushion's ends. Widths follow the canvas but heights are fixed for a picture 330 high, so a new
// height in the list would not stretch the chair.
void chair(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  // Pedestal and base.
  ellipse(cr, w / 2, 310, 110, 16);
  paintShape(cr, soft(rgb(0xb0b8c8), 3));
  roundedRect(cr, w / 2 - 14, 220, 28, 92, 6);
  paintShape(cr, soft(rgb(0xc8d0e0), 3));
  // Seat, back and arms.
  roundedRect(cr, 40, 20, w - 80, 170, 50);
  paintShape(cr, soft(kPink, 5));
  roundedRect(cr, 66, 44, w - 132, 130, 36);
  stroke(cr, rgb(0xffffff, 0.5), 4);
  roundedRect(cr, 20, 170, w - 40, 62, 28);
  paintShape(cr, soft(darker(kPink, 0.08), 5));
  for (double x : {8.0, w - 58}) {
    roundedRect(cr, x, 120, 50, 80, 22);
    paintShape(cr, soft(rgb(0xffa3c8), 4));
  }
  gloss(cr, w / 2 - 40, 60, 60, 16, 0.45);
}

// The dress-up girl in a party outfit, scaled into the title screen's frame.
void titleGirl(Canvas& c) {
  cairo_t* cr = c.cr();
  // The scale makes 680 design units fill the height, starting with design 770 at the top edge. At
  // 560 high it is about 0.82, which puts the heels, at design 114, about 540 down and so inside
  // the picture.
  drawAt(cr, {c.width() / 2.0, 0}, c.height() / 680.0, {610, 770},
         [cr] { girl::dressed(cr, {0, 3, 2, 0, 2, 2, 1, 2}); });
}

void frontTable(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The legs start at 100, inside the table top's 84 to 114, and are painted first so that the top
  // hides where they begin. The space above 84 is for the bottles: the tallest, at scale 1, rises
  // 72 and ends at 12.
  for (double x : {30.0, w - 50}) {
    roundedRect(cr, x, 100, 20, h - 104, 6);
    paintShape(cr, soft(rgb(0xd09060), 3));
  }
  roundedRect(cr, 6, 84, w - 12, 30, 10);
  paintShape(cr, soft(rgb(0xffe0b0), 4));
  polishBottle(cr, 60, 84, 0.9, rgb(0xff4f8b));
  polishBottle(cr, 110, 84, 1.0, rgb(0x6bc1ff));
  polishBottle(cr, 160, 84, 0.85, rgb(0xb070ff));
}

void upperTable(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  for (double x : {40.0, w - 64}) {
    roundedRect(cr, x, 110, 24, h - 114, 6);
    paintShape(cr, soft(rgb(0xd8d8ee), 3));
  }
  roundedRect(cr, 8, 92, w - 16, 34, 12);
  paintShape(cr, soft(rgb(0xfff4fa), 4));
  // A bowl of foam, a folded towel and a bottle.
  blob(cr, {{60, 60}, {150, 60}, {140, 94}, {70, 94}});
  paintShape(cr, soft(rgb(0x8fd8ff), 3));
  // Drawn after the bowl, so the foam overlaps its rim. Alternate bubbles are 8 higher to make the
  // top uneven.
  for (int k = 0; k < 4; ++k) bubble(cr, 76 + k * 20, 56 - (k % 2) * 8, 10);
  roundedRect(cr, 190, 66, 90, 28, 8);
  paintShape(cr, soft(rgb(0x7be0a0), 3));
  roundedRect(cr, 196, 52, 78, 18, 6);
  paintShape(cr, soft(rgb(0xffd23f), 3));
  polishBottle(cr, 318, 92, 0.9, rgb(0xff6b6b));
}

// A frame around the 100 x 100 icon advert, open in the middle.
void adFrame(Canvas& c) {
  cairo_t* cr = c.cr();
  // Both rectangles go into one path, and the even-odd rule leaves the inner one unpainted, so the
  // advert shows through. The opening is 96 wide, so the frame laps 2 over each side of a 100 wide
  // icon on the same centre.
  roundedRect(cr, 3, 3, 114, 114, 22);
  roundedRect(cr, 12, 12, 96, 96, 14);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  paintShape(cr, soft(kYellow, 3));
  // The fill rule belongs to the cairo context and nothing here saves it, so it is set back by
  // hand before the label is drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  roundedRect(cr, 78, 0, 40, 24, 10);
  paintShape(cr, soft(kPink, 2));
  text(cr, "AD", 98, 12, {15, kWhite});
}

// ---- Activity select.

void carouselBackground(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 1024, 768);
  fillLinear(cr, {0, 0}, rgb(0xaee4ff), {0, 768}, rgb(0xffd6ec));
  for (Point p : {Point{180, 240}, Point{820, 180}, Point{520, 700}, Point{120, 620}, Point{900, 620}}) {
    // The three puffs form one path and are filled once. Filling them separately would show the
    // overlaps as brighter patches, since the white is only 0.7 opaque. The middle puff is raised
    // by 18.
    for (int k = 0; k < 3; ++k) ellipse(cr, p.x - 40 + k * 40, p.y - (k == 1) * 18, 46, 34);
    fill(cr, rgb(0xffffff, 0.7));
  }
  sparkles(cr, {{330, 120}, {700, 110}, {60, 420}, {960, 420}, {300, 700}, {760, 690}}, 30, kWhite);
  const std::string header = "Choose a game!";
  titleWord(cr, header, 512, 68, 520, 60, kYellow, rgb(0x8a2060));
}

// A carousel card: a picture of the activity over its name.
void card(Canvas& c, Colour colour, const std::string& name, void (*scene)(cairo_t*, double, double)) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  shadow(cr, w / 2, h * 0.56, w * 0.5, h * 0.47, 0.35);
  roundedRect(cr, 8, 8, w - 16, h - 16, 48);
  paintShape(cr, flat(kWhite, darker(colour, 0.3), 6));
  // The scene's window. On a 480 x 440 card it runs from 26 to 454 across and 26 to 336 down,
  // which leaves the name plate, starting at 344, clear below it.
  roundedRect(cr, 26, 26, w - 52, h - 130, 34);
  paintShape(cr, soft(lighter(colour, 0.45), 0));
  cairo_save(cr);
  roundedRect(cr, 26, 26, w - 52, h - 130, 34);
  cairo_clip(cr);
  // The scene gets the centre of that window, (h - 104) / 2 + 13, which is 181 at a height of 440.
  // It can draw 214 to either side and 155 up or down before the clip cuts it. Scenes may rely on
  // the cut: the nail art hand's wrist reaches about 199 below the centre.
  scene(cr, w / 2, (h - 104) / 2 + 13);
  cairo_restore(cr);
  roundedRect(cr, 40, h - 96, w - 80, 70, 35);
  paintShape(cr, soft(colour, 4));
  text(cr, name, w / 2, h - 61, {fitText(cr, name, w - 140, 46), kWhite, darker(colour, 0.5), 5});
}

void handSpaScene(cairo_t* cr, double cx, double cy) {
  ellipse(cr, cx, cy + 90, 170, 46);  // bowl of warm water
  paintShape(cr, soft(rgb(0xffffff), 4));
  ellipse(cr, cx, cy + 80, 150, 30);
  fill(cr, rgb(0x8fd8ff));
  hand(cr, cx - 10, cy + 100, 1.1, {rgb(0xffc0d0)});
  // Painted over the hand, so that the palm seems to sink into the foam.
  for (int k = 0; k < 9; ++k) bubble(cr, cx - 140 + k * 34, cy + 70 - (k % 3) * 14, 12 + (k % 2) * 6);
  for (int k = 0; k < 5; ++k) bubble(cr, cx + 80 + (k % 2) * 30, cy - 60 - k * 26, 8 + k % 3 * 4);
  sparkles(cr, {{cx - 150, cy - 80}, {cx + 160, cy - 110}}, 30, kWhite);
}

void fishSpaScene(cairo_t* cr, double cx, double cy) {
  ellipse(cr, cx, cy + 20, 165, 120);  // round glass bowl
  fillLinear(cr, {0, cy - 40}, rgb(0x8fe0ff, 0.9), {0, cy + 140}, rgb(0x3ab0f0, 0.9));
  ellipse(cr, cx, cy + 20, 165, 120);
  stroke(cr, rgb(0xffffff, 0.9), 6);
  hand(cr, cx + 10, cy + 60, 0.95, {rgb(0xffc0d0)});
  // The `left` flags turn the fish towards the hand: those on its left face right, the one on its
  // right faces left.
  fish(cr, cx - 90, cy + 60, 0.9, rgb(0xff9f3f), false);
  fish(cr, cx + 100, cy + 20, 0.8, rgb(0xffd23f), true);
  fish(cr, cx - 60, cy - 10, 0.7, rgb(0xff6b8a), false);
  for (int k = 0; k < 4; ++k) bubble(cr, cx - 120 + k * 70, cy - 70 + (k % 2) * 20, 8);
}

void nailArtScene(cairo_t* cr, double cx, double cy) {
  // Five colours, so that no nail repeats: four for the fingers from left to right, then the
  // thumb's.
  hand(cr, cx - 30, cy + 150, 1.35,
       {rgb(0xff4f8b), rgb(0xffd23f), rgb(0x6bc1ff), rgb(0x7be0a0), rgb(0xb070ff)});
  polishBottle(cr, cx + 130, cy + 110, 1.3, rgb(0xff4f8b));
  sparkles(cr, {{cx - 150, cy - 90}, {cx + 150, cy - 60}, {cx + 100, cy - 130}}, 32, kYellow);
}

// A wooden hanger on the rail at (x, railY) with a dress of the dress-up on it.
void hangingDress(cairo_t* cr, double x, double railY, int dress) {
  const Colour wood = rgb(0xa8744c);
  // cairo_arc joins itself to any current point with a straight line, so the path is emptied
  // first. The arc passes over the top, where it meets the rail's upper edge at railY - 5, and the
  // line then brings the hook down to the hanger's peak.
  cairo_new_path(cr);
  cairo_arc(cr, x, railY + 2, 7, std::numbers::pi * 0.9, std::numbers::pi * 2.1);
  cairo_line_to(cr, x, railY + 14);
  stroke(cr, rgb(0x8a8a9a), 3);
  // The dress's shoulders (design 546 to 646 at 534) sit on the hanger's arms.
  drawAt(cr, {x, railY + 30}, 0.36, {596, 534}, [cr, dress] { girl::item(cr, 1, dress); });
  // Painted over the dress. The arms reach 34 to either side, while the dress's shoulders, 50 from
  // its middle at scale 0.36, reach 18.
  polygon(cr, {{x, railY + 13}, {x + 34, railY + 30}, {x - 34, railY + 30}});
  stroke(cr, wood, 5);
}

// The girl in a party outfit beside a clothes rail of spare dresses, shoes under it.
void dressUpScene(cairo_t* cr, double cx, double cy) {
  // The girl and the rail share this floor, 17 above the window's lower edge. Her middle, design
  // 442, is halfway between tiara and heels, and 328 x 0.42 is about 138, so she spans from cy -
  // 140 to cy + 136. A larger scale would soon lose her tiara or feet to the clip.
  const double floorY = cy + 138;
  ellipse(cr, cx - 88, floorY - 6, 112, 18);  // her rug
  paintShape(cr, soft(rgb(0xffb0d8), 3));
  // Whole from her tiara (design 770) to her heels (114).
  drawAt(cr, {cx - 92, cy - 2}, 0.42, {600, 442},
         [cr] { girl::dressed(cr, {0, 7, 2, 0, 2, 2, 2, 2}); });
  // The right post's foot reaches 18 further, to cx + 214, exactly the window's edge, so the rail
  // cannot move right or widen on that side without being cut.
  const double left = cx + 34, right = cx + 196, railY = cy - 112;
  for (double x : {left, right}) {
    roundedRect(cr, x - 4, railY, 8, floorY - railY, 3);
    paintShape(cr, soft(rgb(0xd0d6e6), 2));
    roundedRect(cr, x - 18, floorY - 4, 36, 8, 4);
    paintShape(cr, soft(rgb(0xb0b8cc), 2));
  }
  roundedRect(cr, left - 8, railY - 5, right - left + 16, 10, 5);
  paintShape(cr, soft(rgb(0xc0c8dc), 2.5));
  // The hangers come after the rail so that their hooks pass over it. They hang 80 apart, and with
  // arms of 34 that leaves 12 between them.
  hangingDress(cr, left + 42, railY, 2);
  hangingDress(cr, right - 40, railY, 4);
  drawAt(cr, {(left + right) / 2, floorY - 14}, 0.55, {595, 128},
         [cr] { girl::item(cr, 7, 3); });
  sparkles(cr, {{cx - 180, cy - 120}, {cx + 10, cy - 130}, {cx + 196, cy + 40}}, 26, kYellow);
}

// Chunky arrows; the carousel dims one to 150 opacity at either end.
void carouselArrow(Canvas& c, bool right) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_save(cr);
  // Mirroring turns x into w - x, so the previous arrow is the next arrow reversed, shadow and
  // gloss included, and an edit to the shape below changes both.
  if (!right) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  shadow(cr, w / 2, h * 0.58, w * 0.46, h * 0.4, 0.3);
  polygon(cr, {{10, h * 0.3}, {w * 0.5, h * 0.3}, {w * 0.5, 8}, {w - 8, h / 2}, {w * 0.5, h - 8},
               {w * 0.5, h * 0.7}, {10, h * 0.7}});
  paintShape(cr, soft(kYellow, 6));
  gloss(cr, w * 0.4, h * 0.38, w * 0.25, h * 0.06, 0.6);
  cairo_restore(cr);
}

void homeButton(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point o = c.centre();
  roundButton(cr, o.x, o.y, c.width() / 2.0 - 3, rgb(0x4fb0ff));
  polygon(cr, {{o.x - 28, o.y - 2}, {o.x, o.y - 26}, {o.x + 28, o.y - 2}});
  paintShape(cr, flat(kWhite, rgb(0x2a5a9a), 2.5));
  // The walls overlap the roof's lower edge by 2 and are painted over it, which hides the seam.
  // The door is filled with the button's own blue so that it looks cut through; keep the two
  // colours equal.
  roundedRect(cr, o.x - 19, o.y - 4, 38, 28, 3);
  paintShape(cr, flat(kWhite, rgb(0x2a5a9a), 2.5));
  roundedRect(cr, o.x - 6, o.y + 8, 12, 16, 3);
  fill(cr, rgb(0x4fb0ff));
}

// A painter receives just the canvas, so drawings that need a colour, a word or a direction are
// wrapped in lambdas. Painters that read the canvas size, such as the bars, serve several entries,
// but the salon room, the carousel background and the advert frame use fixed coordinates and must
// be redrawn if their size here changes.
AssetList frontendAssets() {
  return {
      // Splash.
      picture("load_bg_2.png", "splash background: pink with hearts", 1024, 768, splashBackground),
      // At (510, 480), above the bar at 236 and its percentage at 295.
      picture("load_tittle.png", "splash title: Fancy Nail Art, Beauty Salon", 600, 260, splashTitle),
      // Frame at (512, 236); the fill of the same centre fits 14 px inside it.
      picture("load_progress_back.png", "splash progress bar frame", 640, 72, barBack),
      picture("load_Progress_Bar_Up.png", "splash progress bar fill", 612, 44,
              [](Canvas& c) { barFill(c, kPink); }),
      // At (545, 155), just under the bar.
      picture("load_loading_ani_1.png", "splash word: Loading...", 320, 80, loadingWord),
      // Title screen and the loading screen between activities.
      picture("NA_MS_bg.png", "salon room: mirror, shelf, checkered floor", 1024, 768, salonBackground),
      // Play at (902, 292) and more games at (921, 457): 165 apart, so 170 + 120 do not touch.
      picture("NA_MS_playback.png", "title: round green play button", 170, 170, playBase),
      picture("NA_MS_play.png", "title: play triangle, spins on the button", 90, 90, playSign),
      picture("NA_MS_more_games.png", "title: more games button", 120, 120, moreGames),
      // Back at (727, 617); lines at (685, 679) and (709, 586) sit inside it.
      picture("NA_MS_title_back.png", "title: cloud-shaped plate behind the title", 520, 230, titleBack),
      picture("NA_MS_fancy.png", "title line: Fancy", 360, 96,
              [](Canvas& c) { titleLine(c, "Fancy", kPink); }),
      picture("NA_MS_nail_art.png", "title line: Nail Art", 420, 110,
              [](Canvas& c) { titleLine(c, "Nail Art", kPurple); }),
      // Chair to (295, 168), girl to (452, 377), tables to (108, 100) and (671, 108).
      picture("NA_MS_chair.png", "title: pink salon chair", 300, 330, chair),
      picture("NA_MS_character.png", "title: the girl in a party outfit", 300, 560, titleGirl),
      picture("NA_MS_table2.png", "title: little table with polish bottles", 220, 200, frontTable),
      picture("NA_MS_upper_table.png", "title: spa table with bowl, towel, polish", 360, 216, upperTable),
      // Around the 100 x 100 icon advert.
      picture("Ad_frame_New.png", "frame around the icon advert", 120, 120, adFrame),
      // Activity select: cards at (512, 413) between arrows at 173 and 853.
      picture("NA_LS_BG.png", "activity select background: sky and clouds", 1024, 768, carouselBackground),
      picture("NA_LS_Level_1.png", "activity card: hand spa", 480, 440,
              [](Canvas& c) { card(c, rgb(0x4fb0ff), "HAND SPA", handSpaScene); }),
      picture("NA_LS_Level_2.png", "activity card: fish spa", 480, 440,
              [](Canvas& c) { card(c, rgb(0x2ec4a0), "FISH SPA", fishSpaScene); }),
      picture("NA_LS_Level_3.png", "activity card: nail art", 480, 440,
              [](Canvas& c) { card(c, kPink, "NAIL ART", nailArtScene); }),
      picture("NA_LS_Level_4.png", "activity card: dress up, the girl beside a rail of dresses", 480, 440,
              [](Canvas& c) { card(c, kPurple, "DRESS UP", dressUpScene); }),
      picture("NA_LS_next.png", "carousel: next arrow", 130, 140,
              [](Canvas& c) { carouselArrow(c, true); }),
      picture("NA_LS_previous.png", "carousel: previous arrow", 130, 140,
              [](Canvas& c) { carouselArrow(c, false); }),
      picture("NA_btn_home.png", "home button: a house", 100, 100, homeButton),
      // Loading bar between activities and in the spas: the fill sits 5 above the frame's
      // centre in the spas and 1 above it here, so the trough leaves room for both.
      picture("V1_Progress_Back.png", "progress bar frame", 420, 64, barBack),
      picture("V1_Progress_Front.png", "progress bar fill", 392, 36,
              [](Canvas& c) { barFill(c, kGreen); }),
  };
}

// The screens as they settle, to check that the pieces fit together.
PreviewList frontendPreviews() {
  // Each entry names a picture and where its centre goes, with y measured up from the bottom: the
  // little table, 200 high at y = 100, stands on the lower edge. Later entries lie over earlier
  // ones, so backgrounds come first. The file names must match those in the asset list, odd
  // spellings included.
  return {
      {"splash",
       {{"load_bg_2.png", 512, 384}, {"load_tittle.png", 510, 480}, {"load_progress_back.png", 512, 236},
        {"load_Progress_Bar_Up.png", 512, 236}, {"load_loading_ani_1.png", 545, 155}}},
      {"title",
       {{"NA_MS_bg.png", 512, 384}, {"NA_MS_title_back.png", 727, 617}, {"NA_MS_fancy.png", 685, 679},
        {"NA_MS_nail_art.png", 709, 586}, {"NA_MS_chair.png", 295, 168}, {"NA_MS_character.png", 452, 377},
        {"NA_MS_table2.png", 108, 100}, {"NA_MS_upper_table.png", 671, 108}, {"NA_MS_playback.png", 902, 292},
        {"NA_MS_play.png", 902, 292}, {"NA_MS_more_games.png", 921, 457}, {"Ad_frame_New.png", 77, 656}}},
      {"select",
       {{"NA_LS_BG.png", 512, 384}, {"NA_btn_MoreGame.png", 100, 100}, {"NA_btn_home.png", 61, 641},
        {"NA_LS_Level_3.png", 512, 413}, {"Ad_frame_New.png", 938, 660}, {"NA_LS_next.png", 853, 398},
        {"NA_LS_previous.png", 173, 398}}},
      {"loading",
       {{"NA_MS_bg.png", 512, 384}, {"V1_Progress_Back.png", 512, 149}, {"V1_Progress_Front.png", 512, 150},
        {"Ad_frame_New.png", 896, 152}}},
  };
}

// These are initialised for the sake of the calls, which register the pictures and the previews as
// the program starts. Removing either variable removes its registration.
const bool registered = registerFamily("pictures/frontend", &frontendAssets);
const bool previewed = registerPreviews("frontend", &frontendPreviews);

}  // namespace
}  // namespace assetgen
