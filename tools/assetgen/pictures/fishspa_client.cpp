// The fish spa client's sore hands, palms up on the table, and every overlay
// the tools treat: dry skin and an injury per hand, six cracks, six red marks,
// ten swollen fingers, the injection spots. The client herself is the hand
// spa's ("CM_character.png" and her face layers, 10 points lower). Overlays
// are drawn where they show on the design screen and cut around the
// positions the game gives them.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/fishspa_layout.h"
#include "tools/assetgen/pictures/handspa_draw.h"

namespace assetgen {
namespace {

using namespace fishspa;
using spa::D;
using spa::Finger;
using spa::Hand;
using spa::numbered;

// Fingers run along the stress ball's roll, from its start towards its end;
// the swollen-finger place is a little past the middle of the finger.
constexpr double kLength[5] = {80, 105, 115, 105, 85};  // thumb .. little finger
constexpr double kWidth[5] = {44, 38, 40, 38, 34};

// How far each finger's drawn root reaches under the palm, so that its square end and
// the palm's outline stay hidden where the two meet.
constexpr double kRootUnderPalm = 30;

Finger finger(int i) {
  const Point d = spa::unit(kBallStart[i], kBallEnd[i]);
  const double len = kLength[i % 5];
  return {spa::along(kSwellingPos[i], d, -0.45 * len), spa::along(kSwellingPos[i], d, 0.55 * len),
          kWidth[i % 5]};
}

Hand makeHand(int h) {
  Hand out;
  if (h == 0) {
    out.palm = {{392, 298}, {440, 276}, {500, 274}, {548, 288}, {568, 340}, {562, 410},
                {530, 462}, {470, 478}, {410, 458}, {385, 405}, {378, 345}};
    out.shoulder = {spa::kShoulderLeft.x, spa::kShoulderLeft.y - spa::kFishSpaDrop};
    out.elbow = {385, 540};
    out.cuff = {430, 512};
  } else {
    out.palm = {{730, 300}, {770, 275}, {850, 280}, {900, 318}, {912, 380}, {895, 440},
                {855, 478}, {795, 482}, {748, 455}, {725, 395}, {722, 335}};
    out.shoulder = {spa::kShoulderRight.x, spa::kShoulderRight.y - spa::kFishSpaDrop};
    out.elbow = {695, 538};
    out.cuff = {780, 525};
  }
  out.sleeveWidth = 78;
  for (int f = 0; f < 5; ++f) {
    Finger drawn = finger(h * 5 + f);
    drawn.root = spa::along(drawn.root, spa::unit(drawn.tip, drawn.root), kRootUnderPalm);
    out.fingers[f] = drawn;
  }
  return out;
}

const Hand& hand(int h) {
  static const Hand hands[2] = {makeHand(0), makeHand(1)};
  return hands[h];
}

// Palm lines, thumb side first: life line, head line, heart line.
const std::vector<Point> kPalmLines[2][3] = {
    {{{400, 335}, {405, 390}, {430, 440}, {460, 465}},
     {{402, 340}, {470, 355}, {548, 380}},
     {{555, 318}, {500, 320}, {440, 306}}},
    {{{892, 345}, {888, 400}, {860, 450}, {830, 470}},
     {{888, 350}, {820, 362}, {740, 388}},
     {{735, 318}, {790, 322}, {850, 308}}},
};

void designCurve(cairo_t* cr, const std::vector<Point>& design) {
  std::vector<Point> pts;
  for (Point p : design) pts.push_back(D(p));
  curve(cr, pts);
}

void paintPalm(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  spa::paintHand(cr, hand(h));
  for (const auto& line : kPalmLines[h]) {
    designCurve(cr, line);
    stroke(cr, spa::kSkinCrease, 3);
  }
  for (int i = h * 5; i < h * 5 + 5; ++i) {
    const Finger f = finger(i);
    const Point d = spa::unit(f.root, f.tip), n{-d.y, d.x};
    for (double t : {0.4, 0.68}) {
      const Point m = spa::along(f.root, d, spa::distance(f.root, f.tip) * t);
      designCurve(cr, {spa::along(m, n, f.width * 0.3), spa::along(m, d, -3),
                       spa::along(m, n, -f.width * 0.3)});
      stroke(cr, spa::kSkinCrease, 2.5);
    }
  }
}

void paintTableShadow(Sheet& s) {
  cairo_t* cr = s.cr();
  const Point a = D(300, spa::kTableEdge);
  cairo_rectangle(cr, a.x, a.y, 360, 26);
  fillLinear(cr, a, rgb(0x5a3a30, 0.22), {a.x, a.y + 26}, rgb(0x5a3a30, 0));
  spa::tableShadow(cr, {&hand(0), &hand(1)}, {10, -12});
}

// Dry skin: dull, ashy patches with a fine scaly grain, their edges lifting
// in small curled flakes. Soft colours and no hard outlines, so it reads as
// skin that needs cream rather than as something broken.
void paintDrySkin(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  spa::onSkin(cr, hand(h), [&] {
    spa::Scatter r(71 + h);
    const Point c = kHandPos[h];
    for (int i = 0; i < 9; ++i) {
      const Point p = D(c.x + r.next(-100, 100), c.y + r.next(-110, 130));
      const double rx = r.next(26, 42), ry = r.next(20, 34);
      ellipse(cr, p.x, p.y, rx, ry);
      fillRadial(cr, p, rx, rgb(0xf7e6dc, 0.85), rgb(0xf3ddd0, 0));
      cairo_save(cr);
      ellipse(cr, p.x, p.y, rx * 0.8, ry * 0.8);
      cairo_clip(cr);
      for (double k = -rx; k <= rx; k += 7) {
        line(cr, {p.x + k - ry, p.y - ry}, {p.x + k + ry, p.y + ry}, rgb(0xc98f76, 0.3), 1);
        line(cr, {p.x + k + ry, p.y - ry}, {p.x + k - ry, p.y + ry}, rgb(0xc98f76, 0.3), 1);
      }
      cairo_restore(cr);
      for (int k = 0; k < 3; ++k) {
        const double a = r.next(0, 2 * std::numbers::pi);
        const Point f{p.x + rx * 0.8 * std::cos(a), p.y + ry * 0.8 * std::sin(a)};
        const double size = r.next(5, 8);
        ellipse(cr, f.x + 1.5, f.y + 2, size, size * 0.55);
        fill(cr, rgb(0xb9755a, 0.18));
        cairo_new_path(cr);
        cairo_arc(cr, f.x, f.y, size, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
        cairo_arc_negative(cr, f.x, f.y + size * 0.5, size * 0.8, std::numbers::pi * 1.85,
                           std::numbers::pi * 1.15);
        cairo_close_path(cr);
        fill(cr, rgb(0xfffaf6, 0.95));
      }
    }
    for (int i = 0; i < 30; ++i) {
      const Point p = D(c.x + r.next(-120, 120), c.y + r.next(-140, 150));
      ellipse(cr, p.x, p.y, r.next(1, 2), r.next(1, 2));
      fill(cr, rgb(0xffffff, 0.7));
    }
  });
}

// A bruise round the injection spot with a small graze.
void paintInjury(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  spa::onSkin(cr, hand(h), [&] {
    const Point c = D(kInjectionSpot[h]);
    ellipse(cr, c.x, c.y, 52, 44);
    fillRadial(cr, c, 52, rgb(0x9c2f5a, 0.75), rgb(0xc2185b, 0));
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, c.x - 22, c.y + 26 + i * 6);
      cairo_line_to(cr, c.x + 18, c.y + 18 + i * 6);
      stroke(cr, rgb(0xd32f2f, 0.8), 2.5);
    }
  });
}

// A crack in dry skin: a zigzag with a branch, reddened round its edges.
void paintCrack(Sheet& s, int c) {
  cairo_t* cr = s.cr();
  spa::onSkin(cr, hand(c / 3), [&] {
    spa::Scatter r(83 + c);
    const double a = r.next(-0.5, 0.5);
    const Point d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    std::vector<Point> pts;
    for (int k = 0; k <= 5; ++k) {
      const Point on = spa::along(kCrackPos[c], d, -28 + k * 11.2);
      pts.push_back(D(spa::along(on, n, (k % 2 ? 5 : -5))));
    }
    for (auto [colour, width] : {std::pair{rgb(0xff8a80, 0.7), 9.0}, {rgb(0x9b2c2c), 3.5}}) {
      cairo_move_to(cr, pts[0].x, pts[0].y);
      for (Point p : pts) cairo_line_to(cr, p.x, p.y);
      const Point branch = D(spa::along(spa::along(kCrackPos[c], d, 6), n, 14));
      cairo_move_to(cr, pts[3].x, pts[3].y);
      cairo_line_to(cr, branch.x, branch.y);
      stroke(cr, colour, width);
    }
  });
}

// A sore red mark, the same picture on all six places: 56 x 56, met by the
// wind cup's probe (40 x 40, 20 above the finger).
void redMark(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point m = c.centre();
  ellipse(cr, m.x, m.y, 26, 26);
  fillRadial(cr, m, 26, rgb(0xe53935, 0.85), rgb(0xef5350, 0));
  ellipse(cr, m.x, m.y, 13, 13);
  fill(cr, rgb(0xd32f2f, 0.6));
  spa::Scatter r(3);
  for (int i = 0; i < 6; ++i) {
    ellipse(cr, m.x + r.next(-14, 14), m.y + r.next(-14, 14), 2, 2);
    fill(cr, rgb(0xb71c1c, 0.8));
  }
}

// A swollen finger drawn over the finger: it grows out of the palm (cut off at
// the palm's edge, where a soft flush takes over) and bulges towards its middle,
// flushed redder there, its creases pulled tight, throbbing marks on both sides.
void swollenTube(cairo_t* cr, const Finger& f, double grow, Colour c) {
  const Point d = spa::unit(f.root, f.tip);
  const double length = spa::distance(f.root, f.tip) + 3;
  for (int k = 0; k <= 40; ++k) {
    const double t = k / 40.0;
    const Point m = D(spa::along(f.root, d, t * length));
    const double bulge = 3 + 6 * std::sin(std::numbers::pi * std::min(1.0, t * 1.15));
    ellipse(cr, m.x, m.y, f.width / 2 + bulge + grow, f.width / 2 + bulge + grow);
    fill(cr, c);
  }
}

void paintSwelling(Sheet& s, int i) {
  cairo_t* cr = s.cr();
  const Finger f = finger(i);
  const spa::Hand& palm = hand(i / 5);
  const Point d = spa::unit(f.root, f.tip), n{-d.y, d.x};
  const double length = spa::distance(f.root, f.tip);
  const Point middle = spa::along(f.root, d, 0.62 * length);
  const Colour flush = mix(spa::kSkin, rgb(0xf28b82), 0.45);
  cairo_push_group(cr);
  swollenTube(cr, f, 3, spa::kSkinLine);
  swollenTube(cr, f, 0, flush);
  spa::limb(cr, spa::along(middle, d, -0.14 * length), spa::along(middle, d, 0.14 * length),
            f.width * 0.7, mix(spa::kSkin, rgb(0xe57373), 0.6));
  for (double t : {0.5, 0.76}) {
    const Point m = spa::along(f.root, d, t * length);
    designCurve(cr, {spa::along(m, n, f.width * 0.35), spa::along(m, d, -2),
                     spa::along(m, n, -f.width * 0.35)});
    stroke(cr, darker(spa::kSkinCrease, 0.15), 2.5);
  }
  const Point shine = D(spa::along(spa::along(f.tip, d, -0.16 * length), n, f.width * 0.22));
  gloss(cr, shine.x, shine.y, 5, 5, 0.7);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  spa::palmPath(cr, palm);
  fill(cr, kWhite);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);

  cairo_save(cr);
  spa::palmPath(cr, palm);
  cairo_clip(cr);
  const Point base = D(f.root);
  ellipse(cr, base.x, base.y, f.width * 0.9, f.width * 0.9);
  fillRadial(cr, base, f.width * 0.9, withAlpha(flush, 0.8), withAlpha(flush, 0));
  cairo_restore(cr);

  for (double side : {-1.0, 1.0})
    for (double gap : {12.0, 22.0}) {
      const Point c = spa::along(middle, n, side * (f.width / 2 + 9 + gap));
      designCurve(cr, {spa::along(c, d, -8), spa::along(c, n, side * 3), spa::along(c, d, 8)});
      stroke(cr, rgb(0xe53935), gap < 20 ? 3 : 2.5);
    }
}

// The injection spot, 56 x 56: a glowing target on the bruise.
void yellowHint(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point m = c.centre();
  ellipse(cr, m.x, m.y, 27, 27);
  fillRadial(cr, m, 27, rgb(0xfff59d, 0.9), rgb(0xffeb3b, 0));
  ellipse(cr, m.x, m.y, 15, 15);
  stroke(cr, rgb(0xffb300), 4);
  ellipse(cr, m.x, m.y, 5, 5);
  fill(cr, rgb(0xff8f00));
}

// The spot once injected, 56 x 56 like the hint it replaces.
void redDot(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point m = c.centre();
  ellipse(cr, m.x, m.y, 18, 18);
  fill(cr, rgb(0xf8bbd0, 0.6));
  ellipse(cr, m.x, m.y, 8, 8);
  paintShape(cr, soft(rgb(0xe53935), 2));
  ellipse(cr, m.x - 2.5, m.y - 3, 2.5, 2.5);
  fill(cr, rgb(0xffffff, 0.8));
}

// Each hand's picture reaches from its fingertips to the shoulder where its
// sleeve starts; the dry skin's box (300 x 300) is the cream's hit area, so it
// keeps to the palm and fingers; cracks are nibbled at their box's middle.
constexpr int kHandW[2] = {300, 540};
constexpr int kHandH[2] = {600, 560};
constexpr int kPalmBox = 300;
constexpr int kCrackW = 90, kCrackH = 64;
constexpr int kSwellingBox = 190;  // the middle finger's swelling reaches 93 from its place

AssetList fishClientAssets() {
  AssetList list{
      sheetPicture("CM_tableShadow.png", "soft shadows of the client and her hands on the table",
                   {kScreenCentre.x, kScreenCentre.y, 1024, 768}, paintTableShadow),
      picture("V2_Char_red_injury.png", "sore red mark", 56, 56, redMark),
      picture("V2_Yellowhint.png", "glowing yellow injection spot", 56, 56, yellowHint),
      picture("V2_RedDot.png", "small red dot where the injection went in", 56, 56, redDot),
  };
  for (int h = 0; h < 2; ++h) {
    const Point at = kHandPos[h];
    list.push_back(sheetPicture(numbered("V2_Char_hand_%d.png", h + 1),
                                "client's hand palm up with its sleeve",
                                {at.x, at.y, kHandW[h], kHandH[h]},
                                [h](Sheet& s) { paintPalm(s, h); }));
    list.push_back(sheetPicture(numbered("V2_Char_DrySkin_%d.png", h + 1),
                                "pale flaking dry skin on the palm", {at.x, at.y, kPalmBox, kPalmBox},
                                [h](Sheet& s) { paintDrySkin(s, h); }));
    list.push_back(sheetPicture(numbered("V2_Char_Injury_%d.png", h + 1),
                                "bruise round the injection spot", {at.x, at.y, kPalmBox, kPalmBox},
                                [h](Sheet& s) { paintInjury(s, h); }));
  }
  for (int c = 0; c < 6; ++c)
    list.push_back(sheetPicture(numbered("V2_Char_hand_cracks_%d.png", c + 1),
                                "crack in the dry skin",
                                {kCrackPos[c].x, kCrackPos[c].y, kCrackW, kCrackH},
                                [c](Sheet& s) { paintCrack(s, c); }));
  for (int i = 0; i < 10; ++i)
    list.push_back(sheetPicture(numbered("V2_swealing_finger_%d.png", i + 1),
                                "swollen red finger",
                                {kSwellingPos[i].x, kSwellingPos[i].y, kSwellingBox, kSwellingBox},
                                [i](Sheet& s) { paintSwelling(s, i); }));
  return list;
}

const bool registered = registerFamily("pictures/fishspa_client", &fishClientAssets);

}  // namespace
}  // namespace assetgen
