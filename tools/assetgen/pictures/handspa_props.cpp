// The hand spa's props: the soaking bowl that rises around both hands, its
// rose petals, the plate that takes the pulled strips, the wax clock, the wax
// cream and the eleven wax-strip designs with their chooser thumbnails.

#include <cmath>
#include <numbers>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/handspa_draw.h"
#include "tools/assetgen/pictures/handspa_layout.h"

namespace assetgen {
namespace {

using spa::D;

// ---- The soaking bowl, on the design sheet around (660, 254): its rim is an
// ellipse round both hands (fingertips, thumbs and pinkies inside it), so the
// back is drawn under the hands and the water and front rim over them.

const Point kBowl{660, 262};
constexpr double kBowlRx = 385, kBowlRy = 224;
const Placement kBowlBox{handspa::kBowl.x, handspa::kBowl.y, 780, 490};

void bowlEllipse(cairo_t* cr, double grow) {
  const Point c = D(kBowl);
  ellipse(cr, c.x, c.y, kBowlRx + grow, kBowlRy + grow);
}

// The outer wall that shows as a band below the front of the rim.
void frontWall(cairo_t* cr) {
  const Point c = D(kBowl);
  cairo_new_path(cr);
  ellipseArc(cr, c, kBowlRx, kBowlRy, 0, std::numbers::pi);
  ellipseArc(cr, {c.x, c.y + 26}, kBowlRx - 14, kBowlRy, std::numbers::pi, 0);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0x90caf9), 4));
}

void rim(cairo_t* cr, bool front) {
  const Point c = D(kBowl);
  halfRim(cr, c, kBowlRx, kBowlRy, front);
  stroke(cr, rgb(0x5c8fc4), 20);
  halfRim(cr, c, kBowlRx, kBowlRy, front);
  stroke(cr, rgb(0xe3f2fd), 13);
}

void paintBowlBack(Sheet& s) {
  cairo_t* cr = s.cr();
  frontWall(cr);
  bowlEllipse(cr, 0);
  const Point c = D(kBowl);
  fillRadial(cr, c, kBowlRx, rgb(0xb3e5fc), rgb(0x4fa3d9));
  rim(cr, false);
}

void water(cairo_t* cr) {
  bowlEllipse(cr, -6);
  fill(cr, rgb(0x4fc3f7, 0.16));
  spa::Scatter r(5);
  for (int i = 0; i < 7; ++i) {
    const Point p = D(kBowl.x + r.next(-300, 300), kBowl.y + r.next(-150, 150));
    curve(cr, {{p.x - 30, p.y}, {p.x - 10, p.y - 5}, {p.x + 10, p.y + 3}, {p.x + 30, p.y}});
    stroke(cr, rgb(0xffffff, 0.7), 3);
  }
}

void paintBowlFront(Sheet& s, bool withWater) {
  cairo_t* cr = s.cr();
  if (withWater) water(s.cr());
  frontWall(cr);
  rim(cr, true);
  gloss(cr, D(kBowl).x - 250, D(kBowl).y + 200, 60, 12, 0.7);
}

// Rose petals floating on the water, each its own picture: 56 x 48.
void petal(Canvas& c, int n) {
  static const Colour colours[5] = {rgb(0xf06292), rgb(0xe53958), rgb(0xf8a5c2),
                                    rgb(0xec407a), rgb(0xff8fab)};
  cairo_t* cr = c.cr();
  cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
  cairo_rotate(cr, n * 1.3);
  cairo_move_to(cr, 0, 18);
  cairo_curve_to(cr, -26, 8, -22, -18, -6, -18);
  cairo_curve_to(cr, -2, -12, 2, -12, 6, -18);
  cairo_curve_to(cr, 22, -18, 26, 8, 0, 18);
  cairo_close_path(cr);
  paintShape(cr, soft(colours[n], 3));
  cairo_move_to(cr, 0, 12);
  cairo_line_to(cr, 0, -8);
  stroke(cr, rgb(0xffffff, 0.55), 2);
}

// 300 x 110 in the bottom-right corner at (873, 54): from 723 to 1023, a wide
// landing place for a lifted strip (208 x 128 at scale 0.8).
void plate(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  shadow(cr, cx + 6, 70, 146, 34, 0.3);
  ellipse(cr, cx, 52, 144, 46);
  paintShape(cr, soft(rgb(0xfafafa), 4));
  ellipse(cr, cx, 54, 108, 30);
  paintShape(cr, flat(rgb(0xf3e5f5), rgb(0xce93d8), 3));
  for (int i = 0; i < 10; ++i) {
    const double a = i * std::numbers::pi / 5;
    ellipse(cr, cx + 126 * std::cos(a), 52 + 38 * std::sin(a), 5, 4);
    fill(cr, rgb(0xf48fb1));
  }
}

// A stopwatch 150 x 190: the hand turns about its dial's centre, which the
// game puts 2 left of and 20 below the picture's centre, at (73, 75) from the
// bottom left; the crown on top makes up the difference.
constexpr int kTimerW = 150, kTimerH = 190;
const Point kDial{73, kTimerH - 75.0};

void timer(Canvas& c) {
  cairo_t* cr = c.cr();
  roundedRect(cr, kDial.x - 12, 8, 24, 22, 6);
  paintShape(cr, soft(rgb(0xf06292), 3));
  roundedRect(cr, kDial.x - 7, 26, 14, 22, 3);
  paintShape(cr, soft(rgb(0xb0bec5), 3));
  ellipse(cr, kDial.x, kDial.y, 70, 70);
  paintShape(cr, soft(rgb(0xf06292), 5));
  ellipse(cr, kDial.x, kDial.y, 56, 56);
  paintShape(cr, flat(rgb(0xfffdf7), rgb(0xad1457), 3));
  for (int i = 0; i < 12; ++i) {
    const double a = i * std::numbers::pi / 6;
    const double r0 = i % 3 == 0 ? 42 : 46;
    cairo_move_to(cr, kDial.x + r0 * std::cos(a), kDial.y + r0 * std::sin(a));
    cairo_line_to(cr, kDial.x + 52 * std::cos(a), kDial.y + 52 * std::sin(a));
    stroke(cr, rgb(0x6d4c41), i % 3 == 0 ? 4 : 2);
  }
  ellipse(cr, kDial.x, kDial.y, 8, 8);
  paintShape(cr, soft(rgb(0x6d4c41), 2));
}

// The hand, 12 x 48, turning about its bottom centre (anchor (0.5, 0)):
// shorter than the dial's 56 radius.
void timerHand(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  polygon(cr, {{w / 2, 2}, {w - 2, h - 6}, {w / 2, h - 1}, {2, h - 6}});
  paintShape(cr, flat(rgb(0xe53935), rgb(0x7f1d1d), 2));
}

// 230 x 150 at scale 1: the cream grows from 0.2 to 1.0 over the back of the
// hand, and the strip (260 x 160, 4 left of it) covers it completely.
void waxCream(Canvas& c) {
  cairo_t* cr = c.cr();
  blob(cr, {{20, 70}, {50, 22}, {115, 10}, {185, 20}, {214, 62}, {200, 118}, {140, 140},
            {70, 136}, {24, 112}});
  paintShape(cr, soft(rgb(0xffb74d), 4));
  blob(cr, {{60, 60}, {100, 34}, {160, 40}, {176, 76}, {140, 104}, {80, 100}});
  fill(cr, rgb(0xffe0b2, 0.6));
  gloss(cr, 80, 46, 30, 10);
}

// ---- Wax strips: eleven designs on one strip shape.

enum class Motif { Dots, Stripes, Stars, Hearts, Flowers, Zigzag, Rainbow, Sparkles };

struct StripDesign {
  Colour base;
  Motif motif;
  Colour accent;
  const char* name;
};

const StripDesign kStrips[11] = {
    {rgb(0xf8bbd0), Motif::Dots, kWhite, "pink with white dots"},
    {rgb(0xb2dfdb), Motif::Stripes, rgb(0x4db6ac), "mint with stripes"},
    {rgb(0xd1c4e9), Motif::Stars, rgb(0xfff176), "lavender with stars"},
    {rgb(0xfff59d), Motif::Hearts, rgb(0xf06292), "yellow with hearts"},
    {rgb(0xb3e5fc), Motif::Flowers, rgb(0xf48fb1), "sky blue with flowers"},
    {rgb(0xffccbc), Motif::Zigzag, rgb(0xff7043), "peach with zigzags"},
    {rgb(0xffffff), Motif::Rainbow, kWhite, "rainbow"},
    {rgb(0xef5350), Motif::Hearts, kWhite, "red with white hearts"},
    {rgb(0x80cbc4), Motif::Sparkles, kWhite, "teal with sparkles"},
    {rgb(0xba68c8), Motif::Stars, kWhite, "purple with white stars"},
    {rgb(0xffb74d), Motif::Dots, rgb(0xfff176), "orange with yellow dots"},
};

// 260 x 160: a fabric strip with a pull tab, laid over the 230 x 150 cream.
constexpr int kStripW = 260, kStripH = 160;

void motif(cairo_t* cr, const StripDesign& d, double x, double y, double w, double h) {
  switch (d.motif) {
    case Motif::Dots:
      for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 3; ++j) {
          ellipse(cr, x + 18 + i * 30 + (j % 2) * 15, y + 22 + j * 40, 8, 8);
          fill(cr, d.accent);
        }
      break;
    case Motif::Stripes:
      for (int i = -4; i < 10; ++i) {
        cairo_move_to(cr, x + i * 30, y + h);
        cairo_line_to(cr, x + i * 30 + h, y);
        stroke(cr, d.accent, 10);
      }
      break;
    case Motif::Stars:
    case Motif::Sparkles:
    case Motif::Hearts:
    case Motif::Flowers:
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j) {
          const double cx = x + 24 + i * 44 + j * 20, cy = y + 32 + j * 56;
          if (d.motif == Motif::Stars) {
            star(cr, cx, cy, 15, 7, 5);
            paintShape(cr, soft(d.accent, 2));
          } else if (d.motif == Motif::Sparkles) {
            sparkle(cr, cx, cy, 28, d.accent);
          } else if (d.motif == Motif::Hearts) {
            heart(cr, cx, cy, 26);
            paintShape(cr, soft(d.accent, 2));
          } else {
            for (int k = 0; k < 5; ++k) {
              const double a = k * 2 * std::numbers::pi / 5;
              ellipse(cr, cx + 8 * std::cos(a), cy + 8 * std::sin(a), 7, 7);
              fill(cr, d.accent);
            }
            ellipse(cr, cx, cy, 5, 5);
            fill(cr, rgb(0xffee58));
          }
        }
      break;
    case Motif::Zigzag:
      for (int j = 0; j < 3; ++j) {
        std::vector<Point> pts;
        for (int i = 0; i <= 12; ++i) pts.push_back({x + i * w / 12, y + 22 + j * 40 + (i % 2) * 16});
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (Point p : pts) cairo_line_to(cr, p.x, p.y);
        stroke(cr, d.accent, 7);
      }
      break;
    case Motif::Rainbow: {
      const Colour bands[6] = {rgb(0xef5350), rgb(0xffa726), rgb(0xffee58),
                               rgb(0x66bb6a), rgb(0x42a5f5), rgb(0xab47bc)};
      for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, x, y + i * h / 6, w, h / 6 + 1);
        fill(cr, bands[i]);
      }
      break;
    }
  }
}

void strip(cairo_t* cr, const StripDesign& d) {
  const double x = 12, y = 14, w = 210, h = 132;
  // The pull tab on the right, under the strip's edge.
  roundedRect(cr, x + w - 20, y + 34, 44, 64, 14);
  paintShape(cr, soft(darker(d.base, 0.12), 4));
  roundedRect(cr, x, y, w, h, 18);
  paintShape(cr, flat(d.base, darker(d.base, 0.45), 4));
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, 18);
  cairo_clip(cr);
  motif(cr, d, x, y, w, h);
  cairo_restore(cr);
  roundedRect(cr, x + 8, y + 8, w - 16, h - 16, 12);
  cairo_set_dash(cr, std::array<double, 2>{8, 6}.data(), 2, 0);
  stroke(cr, rgb(0xffffff, 0.85), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
}

spa::Drawing stripDrawing(int d) {
  return {kStripW, kStripH, [d](cairo_t* cr) { strip(cr, kStrips[d]); }};
}

AssetList propAssets() {
  AssetList list{
      sheetPicture("V1_Bowl_back.png", "inside of the soaking bowl, full of water", kBowlBox,
                   paintBowlBack),
      sheetPicture("V1_Bowl_normal.png", "front rim of the empty soaking bowl", kBowlBox,
                   [](Sheet& s) { paintBowlFront(s, false); }),
      sheetPicture("V1_Bowl_Front.png", "front rim and clear water of the soaking bowl",
                   kBowlBox, [](Sheet& s) { paintBowlFront(s, true); }),
      picture("CM_Plate.png", "white plate for the pulled wax strips", 300, 110, plate),
      picture("V1_Timer.png", "pink stopwatch", kTimerW, kTimerH, timer),
      picture("V1_Timer_nip.png", "stopwatch hand", 12, 48, timerHand),
      picture("V1_waxCream.png", "warm wax cream patch", 230, 150, waxCream),
  };
  for (int n = 0; n < 5; ++n)
    list.push_back(picture(spa::numbered("V1_Bowl_rose_leaf%d.png", n + 1),
                           "rose petal floating in the bowl", 56, 48,
                           [n](Canvas& c) { petal(c, n); }));
  for (int d = 0; d < 11; ++d) {
    const std::string name = kStrips[d].name;
    list.push_back(picture(spa::numbered("V1_WexUse_%d.png", d + 1), "wax strip, " + name,
                           kStripW, kStripH,
                           [d](Canvas& c) { stripDrawing(d).paint(c.cr()); }));
    // Same size and places as the tool thumbnails (x 130, 150 apart).
    list.push_back(picture(spa::numbered("V1_WexThumb_%d.png", d + 1),
                           "chooser thumbnail of the wax strip " + name, 130, 130,
                           [d](Canvas& c) { spa::thumbnailTile(c, stripDrawing(d)); }));
  }
  return list;
}

const bool registered = registerFamily("pictures/handspa_props", &propAssets);

}  // namespace
}  // namespace assetgen
