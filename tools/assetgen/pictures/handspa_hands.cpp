// The hand spa client's hands, palms down on the table, and every overlay the
// tools remove: wrinkles, dirt and hair per hand; white spots, long tips,
// yellow stains and old polish per nail; the water drops. Each overlay is
// drawn where it shows on the design screen and cut around the position the
// game gives it, so it lands on the hand drawn in "CM_Char_hands.png".

#include <cmath>
#include <string>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/handspa_draw.h"
#include "tools/assetgen/pictures/handspa_layout.h"

namespace assetgen {
namespace {

using spa::D;
using spa::Finger;
using spa::Hand;
using spa::numbered;
using handspa::kNailPos;
using handspa::kNailCutPos;

// Where each finger leaves the back of the hand, and its width: the knuckles
// sit low on a broad hand, so the fingers are short and close together.
const Point kFingerRoot[10] = {{398, 242}, {435, 222}, {478, 212}, {522, 220}, {552, 330},
                               {752, 322}, {808, 238}, {858, 240}, {900, 266}, {916, 306}};
const double kFingerWidth[10] = {32, 35, 37, 36, 42, 42, 36, 37, 35, 32};
constexpr double kNailHalfWidth = 12, kNailHalfLength = 16;

// The dryer's hit area for a hand is the box of that hand's wrinkles, so the
// box spans the whole back of the hand and the knuckles: 250 x 250.
constexpr int kHandBox = 250;
// Hair covers the back of the hand below the wax strip (260 x 160 at 10 left,
// 6 below the hair's place), so the strip hides it once laid.
constexpr int kHairW = 200, kHairH = 130;
// A nail (24 x 32) with room for its outline; the clipper's probe (20 x 20)
// and the brushes' probe (40 x 40) meet it over the whole nail.
constexpr int kNailBox = 56;
// A long tip reaches 42 beyond the nail's centre, which lies up to 24 from
// the tip's place: 76 keeps every tip whole.
constexpr int kNailCutBox = 76;

Finger finger(int i) {
  const Point d = spa::unit(kFingerRoot[i], kNailPos[i]);
  return {kFingerRoot[i], spa::along(kNailPos[i], d, 10), kFingerWidth[i]};
}

Hand hand(int h) {
  Hand out;
  if (h == 0) {
    out.palm = {{380, 300}, {388, 252}, {410, 230}, {440, 214}, {480, 206}, {522, 212},
                {552, 230}, {570, 264}, {575, 312}, {565, 372}, {540, 420}, {500, 445},
                {455, 447}, {415, 430}, {390, 390}, {378, 345}};
    out.shoulder = spa::kShoulderLeft;
    out.elbow = {395, 508};
    out.cuff = {440, 468};
  } else {
    out.palm = {{745, 330}, {758, 282}, {785, 247}, {820, 230}, {860, 234}, {895, 254},
                {922, 287}, {935, 327}, {925, 382}, {895, 432}, {850, 462}, {800, 465},
                {762, 440}, {742, 392}};
    out.shoulder = spa::kShoulderRight;
    out.elbow = {690, 512};
    out.cuff = {775, 476};
  }
  out.sleeveWidth = 78;
  for (int f = 0; f < 5; ++f) out.fingers[f] = finger(h * 5 + f);
  return out;
}

const Hand& handAt(int h) {
  static const Hand hands[2] = {hand(0), hand(1)};
  return hands[h];
}

void nail(cairo_t* cr, int i, double grow = 0) {
  spa::nailPath(cr, finger(i), kNailPos[i], kNailHalfWidth + grow, kNailHalfLength + grow);
}

void knuckles(cairo_t* cr, const Hand& hand) {
  for (int f = 0; f < 4; ++f) {
    const Finger& fg = hand.fingers[f];
    const Point d = spa::unit(fg.root, fg.tip), n{-d.y, d.x};
    const Point c = spa::along(fg.root, d, spa::distance(fg.root, fg.tip) * 0.55);
    const Point a = D(spa::along(c, n, fg.width * 0.25)), b = D(spa::along(c, n, -fg.width * 0.25));
    const Point m = D(spa::along(c, d, 3));
    curve(cr, {a, m, b});
    stroke(cr, spa::kSkinCrease, 2.5);
  }
}

void paintHands(Sheet& s) {
  cairo_t* cr = s.cr();
  for (int h = 0; h < 2; ++h) {
    spa::paintHand(cr, handAt(h));
    knuckles(cr, handAt(h));
  }
  for (int i = 0; i < 10; ++i) {
    nail(cr, i);
    paintShape(cr, flat(spa::kNail, spa::kSkinLine, 2.5));
    const Point p = D(kNailPos[i]);
    ellipse(cr, p.x - 3, p.y - 3, 4, 6);
    fill(cr, rgb(0xffffff, 0.7));
  }
}

void paintShadow(Sheet& s) { spa::tableShadow(s.cr(), {&handAt(0), &handAt(1)}, {10, -12}); }

// Fine creases over the back of the hand and across every finger.
void paintWrinkles(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  const Hand& hd = handAt(h);
  spa::onSkin(cr, hd, [&] {
    spa::Scatter r(11 + h);
    const Point c = handspa::kWrinklePos[h];
    for (int i = 0; i < 9; ++i) {
      const Point p{c.x + r.next(-70, 70), c.y + r.next(-60, 90)};
      const double len = r.next(26, 44);
      curve(cr, {D(p.x - len / 2, p.y), D(p.x - len / 6, p.y + 4), D(p.x + len / 6, p.y - 3),
                 D(p.x + len / 2, p.y + 1)});
      stroke(cr, rgb(0xb06a55, 0.85), 2.5);
    }
    for (const Finger& f : hd.fingers) {
      const Point d = spa::unit(f.root, f.tip), n{-d.y, d.x};
      for (double t : {0.3, 0.42, 0.62}) {
        const Point m = spa::along(f.root, d, spa::distance(f.root, f.tip) * t);
        curve(cr, {D(spa::along(m, n, f.width * 0.4)), D(spa::along(spa::along(m, d, 3), n, 0)),
                   D(spa::along(m, n, -f.width * 0.4))});
        stroke(cr, rgb(0xb06a55, 0.8), 2);
      }
    }
  });
}

// Splats of mud: a dark splash with a wet highlight and droplets flung round
// it, and a smear where a muddy finger wiped; plain blobs read as shadows.
void mudSplat(cairo_t* cr, spa::Scatter& r, Point p, double rad) {
  std::vector<Point> pts;
  for (int k = 0; k < 8; ++k) {
    const double a = k * 2 * 3.14159265 / 8 + r.next(-0.2, 0.2);
    const double rr = rad * r.next(0.75, 1.2);
    pts.push_back(D(p.x + rr * std::cos(a), p.y + rr * std::sin(a)));
  }
  blob(cr, pts);
  paintShape(cr, flat(rgb(0x6e4522, 0.92), rgb(0x3f2410), 2));
  const Point hi = D(p.x - rad * 0.25, p.y + rad * 0.25);
  ellipse(cr, hi.x, hi.y, rad * 0.32, rad * 0.2);
  fill(cr, rgb(0xa7774a, 0.8));
  for (int k = 0; k < 3; ++k) {
    const double a = r.next(0, 2 * 3.14159265), d = rad * r.next(1.35, 1.7);
    const Point q = D(p.x + d * std::cos(a), p.y + d * std::sin(a));
    const double dot = r.next(2.5, 4.5);
    ellipse(cr, q.x, q.y, dot, dot);
    paintShape(cr, flat(rgb(0x6e4522, 0.92), rgb(0x3f2410), 1.2));
  }
}

void paintDirt(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  spa::onSkin(cr, handAt(h), [&] {
    spa::Scatter r(23 + h);
    const Point c = handspa::kWrinklePos[h];
    // A smear across the back of the hand first, the splats over it.
    curve(cr, {D(c.x - 70, c.y + 40), D(c.x - 20, c.y + 60), D(c.x + 40, c.y + 30)});
    stroke(cr, rgb(0x7a5230, 0.55), 16);
    const Point splats[] = {{c.x - 45, c.y + 55}, {c.x + 40, c.y + 20}, {c.x - 10, c.y - 40},
                            {c.x + 55, c.y - 60}, {c.x - 60, c.y - 20}};
    for (const Point& p : splats) mudSplat(cr, r, p, r.next(17, 24));
  });
}

// Short dark hairs lying towards the wrist.
void paintHair(Sheet& s, int h) {
  cairo_t* cr = s.cr();
  spa::onSkin(cr, handAt(h), [&] {
    spa::Scatter r(31 + h);
    const Point c = handspa::kHairPos[h];
    for (int i = 0; i < 70; ++i) {
      const double a = r.next(0, 2 * 3.14159265), rr = std::sqrt(r.next(0, 1));
      const Point p{c.x + 88 * rr * std::cos(a), c.y + 52 * rr * std::sin(a)};
      const double len = r.next(9, 15), lean = r.next(-5, 5);
      curve(cr, {D(p), D(p.x + lean * 0.6, p.y + len * 0.5), D(p.x + lean, p.y + len)});
      stroke(cr, rgb(0x4e3426, 0.9), 2);
    }
  });
}

void clipToNail(cairo_t* cr, int i) {
  nail(cr, i);
  cairo_clip(cr);
}

// A dull nail with bright white spots: against the clean pink nail, plain
// white specks would hardly show.
void paintWhiteSpots(Sheet& s, int i) {
  cairo_t* cr = s.cr();
  nail(cr, i);
  paintShape(cr, flat(rgb(0xdcb3ab), spa::kSkinLine, 2.5));
  cairo_save(cr);
  clipToNail(cr, i);
  spa::Scatter r(41 + i);
  const Point c = kNailPos[i];
  const Point spots[] = {{-5, 6}, {4, 1}, {-3, -6}, {5, -9}};
  for (const Point& o : spots) {
    const Point p = D(c.x + o.x + r.next(-1.5, 1.5), c.y + o.y + r.next(-1.5, 1.5));
    const double rad = r.next(3.2, 4.2);
    ellipse(cr, p.x, p.y, rad, rad * 0.85);
    paintShape(cr, flat(kWhite, rgb(0xa88a86), 1.2));
  }
  cairo_restore(cr);
}

// The overgrown free edge beyond the fingertip.
void paintLongTip(Sheet& s, int i) {
  cairo_t* cr = s.cr();
  const Finger f = finger(i);
  const Point d = spa::unit(f.root, f.tip);
  const Point a = spa::along(kNailPos[i], d, 12), b = spa::along(kNailPos[i], d, 30);
  spa::limb(cr, a, b, 2 * kNailHalfWidth + 1, rgb(0xbfa398));
  spa::limb(cr, a, b, 2 * kNailHalfWidth - 4, rgb(0xfff6ee));
  spa::limb(cr, spa::along(a, d, 4), spa::along(b, d, -2), 4, rgb(0xffffff, 0.9));
}

void paintYellow(Sheet& s, int i) {
  cairo_t* cr = s.cr();
  nail(cr, i);
  paintShape(cr, flat(rgb(0xf0d36a), rgb(0xb08a2a), 2.5));
  cairo_save(cr);
  clipToNail(cr, i);
  spa::Scatter r(53 + i);
  for (int k = 0; k < 3; ++k) {
    const Point p = D(kNailPos[i].x + r.next(-7, 7), kNailPos[i].y + r.next(-10, 10));
    ellipse(cr, p.x, p.y, r.next(4, 7), r.next(3, 6));
    fill(cr, rgb(0xc99a22, 0.6));
  }
  cairo_restore(cr);
}

// Old red polish with two chips bitten out of its edge.
void paintPolish(Sheet& s, int i) {
  cairo_t* cr = s.cr();
  cairo_push_group(cr);
  nail(cr, i);
  paintShape(cr, flat(rgb(0xe23d6a), rgb(0x8e1538), 2.5));
  const Point p = D(kNailPos[i]);
  ellipse(cr, p.x - 3, p.y - 4, 3.5, 6);
  fill(cr, rgb(0xffffff, 0.55));
  // Chips along the free edge, where old polish wears first.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  const Finger f = finger(i);
  const Point d = spa::unit(f.root, f.tip), n{-d.y, d.x};
  spa::Scatter r(61 + i);
  for (int k = 0; k < 2; ++k) {
    const Point at = spa::along(spa::along(kNailPos[i], d, 14), n, r.next(-8, 8));
    const Point c = D(at);
    ellipse(cr, c.x, c.y, r.next(3, 4.5), r.next(2.5, 4));
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void paintDrop(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_move_to(cr, w / 2, 2);
  cairo_curve_to(cr, w / 2 + 4, h * 0.35, w - 2, h * 0.5, w - 2, h * 0.68);
  cairo_arc(cr, w / 2, h * 0.68, w / 2 - 2, 0, 3.14159265);
  cairo_curve_to(cr, 2, h * 0.5, w / 2 - 4, h * 0.35, w / 2, 2);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0x7cc8f0, 0.9), 2));
  ellipse(cr, w * 0.36, h * 0.66, 3, 5);
  fill(cr, rgb(0xffffff, 0.85));
}

AssetList handAssets() {
  // Both hands under one box centred on (658, 311), from the fingertips at the
  // bottom to the shoulders where the sleeves start.
  const Placement hands{handspa::kHands.x, handspa::kHands.y, 740, 640};
  AssetList list{
      sheetPicture("CM_Char_hands.png", "client's hands palms down with sleeves, clean nails",
                   hands, paintHands),
      sheetPicture("CM_Char_shadow.png", "soft shadow of the hands on the table", hands,
                   paintShadow),
      // 24 x 32: small enough for ten on a hand, large enough to be seen falling.
      picture("V1_water_drop.png", "a water drop", 24, 32, paintDrop),
  };
  for (int h = 0; h < 2; ++h) {
    const Placement back{handspa::kWrinklePos[h].x, handspa::kWrinklePos[h].y, kHandBox, kHandBox};
    list.push_back(sheetPicture(numbered("V1_hand_wrinkes_%d.png", h + 1),
                                "wrinkle lines on the back of hand and fingers", back,
                                [h](Sheet& s) { paintWrinkles(s, h); }));
    list.push_back(sheetPicture(numbered("V1_hand_Dirt_%d.png", h + 1),
                                "mud smudges on the hand", back,
                                [h](Sheet& s) { paintDirt(s, h); }));
    list.push_back(sheetPicture(numbered("V1_hand_hair_%d.png", h + 1),
                                "short dark hairs on the back of the hand",
                                {handspa::kHairPos[h].x, handspa::kHairPos[h].y, kHairW, kHairH},
                                [h](Sheet& s) { paintHair(s, h); }));
  }
  for (int i = 0; i < 10; ++i) {
    const Placement onNail{kNailPos[i].x, kNailPos[i].y, kNailBox, kNailBox};
    const Placement tip{kNailCutPos[i].x, kNailCutPos[i].y, kNailCutBox, kNailCutBox};
    list.push_back(sheetPicture(numbered("V1_White_%d.png", i + 1), "white spots on the nail",
                                onNail, [i](Sheet& s) { paintWhiteSpots(s, i); }));
    list.push_back(sheetPicture(numbered("V1_NailCut_%d.png", i + 1),
                                "overgrown nail tip beyond the fingertip", tip,
                                [i](Sheet& s) { paintLongTip(s, i); }));
    list.push_back(sheetPicture(numbered("V1_Yellow_%d.png", i + 1), "yellow stained nail",
                                onNail, [i](Sheet& s) { paintYellow(s, i); }));
    list.push_back(sheetPicture(numbered("V1_polish_%d.png", i + 1), "old chipped red polish",
                                onNail, [i](Sheet& s) { paintPolish(s, i); }));
  }
  return list;
}

const bool registered = registerFamily("pictures/handspa_hands", &handAssets);

}  // namespace
}  // namespace assetgen
