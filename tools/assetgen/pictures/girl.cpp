/*
 * Draws a paper-doll girl with cairo and ten numbered items for each of seven categories, all in
 * one shared coordinate frame so that an item lands on her without being moved. Positions are kept
 * as design points whose y grows upward; D turns them into sheet points whose y grows downward,
 * and the small offsets are added after that. dressed paints body first and then calls item for
 * the chosen numbers in a fixed layer order, and item picks the table row or the number for the
 * category's drawing function. Body and items share anchor points such as kEyeL, kMouth and
 * kHandR, so moving one shifts both.
 */
#include "tools/assetgen/pictures/girl.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::girl {

namespace {

// Design positions of her parts. The dress-up's sparkles mark them: dress
// (583, 440), hair (595, 707), the two lenses (564, 630) and (624, 634), lips
// (598, 590), hair accessory (597, 669), bag (715, 547), shoes (610, 137).
constexpr Point kHead{594, 640};
// These radii are used directly on the sheet, around a centre that has already gone through D.
constexpr double kHeadRx = 76, kHeadRy = 80;
// The eyes, brows, closed lids and lenses all hang on these two points, so they move together. The
// centre that focusOf returns for category 3 is written out separately as their midpoint, (564 +
// 624) / 2 = 594, and has to be changed by hand.
constexpr Point kEyeL{564, 633}, kEyeR{624, 633};
constexpr Point kMouth{597, 590};
// kHandR is also where the bag's handle is held. The bag itself sits at its own fixed point, so
// moving this hand stretches the handle and leaves the bag where it is.
constexpr Point kHandL{516, 366}, kHandR{714, 600};
constexpr Point kFootL{572, 128}, kFootR{618, 128};
constexpr double kWaist = 432;

const Colour kSkin = rgb(0xffd6bf);
const Colour kSkinLine = rgb(0xc98a72);

// The y axis turns over here. Adding to y before the call moves a point up the picture, as for the
// brows, while adding to the result's y moves it down.
Point D(double x, double y) { return Sheet::at(x, y); }
Point D(Point p) { return Sheet::at(p); }

// Keeps the order of the points, which dressPath and hairCap rely on when they pick corners by
// index.
std::vector<Point> design(std::initializer_list<Point> pts) {
  std::vector<Point> out;
  for (Point p : pts) out.push_back(D(p));
  return out;
}

void skinShape(cairo_t* cr) { paintShape(cr, flat(kSkin, kSkinLine, 3)); }

// A limb: an outlined thick curve through design points.
void limb(cairo_t* cr, std::initializer_list<Point> pts, double width, Colour c, Colour line) {
  curve(cr, design(pts));
  // The wider line goes down first and the same curve is then stroked in the limb's own colour, so
  // 3 units of it stay visible along each side: a 25 wide arm gets a 31 wide line beneath it.
  stroke(cr, line, width + 6);
  curve(cr, design(pts));
  stroke(cr, c, width);
}

// Painted from back to front: white, iris, pupil, highlight and lashes. Iris and pupil sit
// slightly low and right of the centre, the highlight up and right, and both eyes use the same
// offsets so that they look the same way.
void eye(cairo_t* cr, Point at) {
  const Point p = D(at);
  ellipse(cr, p.x, p.y, 14, 17);
  paintShape(cr, flat(kWhite, rgb(0x6a4a58), 2.5));
  ellipse(cr, p.x + 1, p.y + 2, 10.5, 12);
  paintShape(cr, soft(rgb(0x7a58c8), 0));
  ellipse(cr, p.x + 1, p.y + 3, 5.5, 6.5);
  fill(cr, rgb(0x2a1a3a));
  ellipse(cr, p.x + 4.5, p.y - 2.5, 3.5, 3.5);
  fill(cr, kWhite);
  // Lashes on the upper lid.
  cairo_new_path(cr);
  // With y growing downward, cairo's angle of 1.5 pi points up, so this range is the upper part of
  // the circle. Its top lies at 4 - 17 = -13, just inside the white, which reaches -17. The path
  // is cleared beforehand because cairo_arc would otherwise draw a line from any current point to
  // the start of the arc.
  cairo_arc(cr, p.x, p.y + 4, 17, std::numbers::pi * 1.15, std::numbers::pi * 1.85);
  stroke(cr, rgb(0x3a2430), 3.5);
}

void head(cairo_t* cr) {
  const Point h = D(kHead);
  // Ears go first so that the face covers their inner part. Each is centred 74 from the middle and
  // is 13 wide to either side, reaching 87, so about 11 units show beyond the face's 76.
  for (double dx : {-kHeadRx + 2, kHeadRx - 2}) {
    ellipse(cr, h.x + dx, h.y + 8, 13, 16);
    skinShape(cr);
  }
  ellipse(cr, h.x, h.y, kHeadRx, kHeadRy);
  skinShape(cr);
  for (Point cheek : {Point{546, 604}, Point{644, 604}}) {
    const Point c = D(cheek);
    ellipse(cr, c.x, c.y, 15, 9);
    fill(cr, rgb(0xff8aa0, 0.45));
  }
  eye(cr, kEyeL);
  eye(cr, kEyeR);
  for (Point e : {kEyeL, kEyeR}) {  // brows
    const Point b = D(e.x, e.y + 28);
    cairo_new_path(cr);
    cairo_arc(cr, b.x, b.y + 10, 13, std::numbers::pi * 1.2, std::numbers::pi * 1.8);
    stroke(cr, rgb(0x7a4a34), 4);
  }
  const Point n = D(594, 610);
  cairo_new_path(cr);
  // Angles between 0 and pi lie below the centre here, which leaves just the small under-curve of
  // the nose.
  cairo_arc(cr, n.x, n.y - 4, 5, std::numbers::pi * 0.2, std::numbers::pi * 0.8);
  stroke(cr, kSkinLine, 2.5);
}

}  // namespace

// The order of painting is what layers her: the slip covers the top of her left arm, her right arm
// lies over the slip, and the head hides the upper end of the neck. The eyes are drawn open;
// closedEyes paints over them.
void body(cairo_t* cr) {
  // Legs and feet.
  for (Point f : {kFootL, kFootR}) {
    // The legs begin at design y 335. The hems in kDresses are all at 305 or lower, so a dress
    // hides where the legs start.
    const Point top = D(f.x - 15, 335);
    roundedRect(cr, top.x, top.y, 30, D(f).y - top.y, 12);
    skinShape(cr);
    const Point p = D(f);
    ellipse(cr, p.x, p.y, 20, 10);
    skinShape(cr);
  }
  limb(cr, {{552, 524}, {530, 446}, kHandL}, 25, kSkin, kSkinLine);
  // A plain white slip, always covered by a dress.
  blob(cr, design({{548, 532}, {595, 538}, {642, 532}, {630, 440}, {636, 345}, {595, 335},
                   {554, 345}, {560, 440}}));
  paintShape(cr, soft(rgb(0xf6f2ff), 3));
  limb(cr, {{640, 524}, {684, 480}, kHandR}, 25, kSkin, kSkinLine);
  for (Point hand : {kHandL, kHandR}) {
    const Point p = D(hand);
    ellipse(cr, p.x, p.y, 16, 16);
    skinShape(cr);
  }
  const Point neck = D(582, 578);
  cairo_rectangle(cr, neck.x, neck.y, 26, 42);
  skinShape(cr);
  head(cr);
  // A small closed smile, under the lips of category 4.
  const Point m = D(kMouth);
  cairo_new_path(cr);
  // The smile has to fit under the smallest lips, the Kiss ellipse of 11 by 10. Its ends lie about
  // 8.5 to either side and 0.5 below the mouth point, and its lowest point is 12 - 8 = 4 below.
  cairo_arc(cr, m.x, m.y - 8, 12, std::numbers::pi * 0.25, std::numbers::pi * 0.75);
  stroke(cr, rgb(0xc0607a), 3);
}

// Paints just the patches and lids, so it must come after body. The skin patch has radii 17 and 20
// against 14 and 17 for the white of the eye, and the extra 3 units cover the eye's outline as
// well.
void closedEyes(cairo_t* cr) {
  for (Point e : {kEyeL, kEyeR}) {
    const Point p = D(e);
    ellipse(cr, p.x, p.y, 17, 20);
    fill(cr, kSkin);
    // A closed lid: a downward curve with three lashes.
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y - 8, 15, std::numbers::pi * 0.15, std::numbers::pi * 0.85);
    stroke(cr, rgb(0x3a2430), 3.5);
    // Lashes run outward from the lid's radius of 15 to 21, around the same centre as the lid's
    // arc. The middle one, at half of pi, goes straight down from 7 to 13 below the eye's centre.
    // Every move_to starts a separate piece, so a single stroke draws all three.
    for (double a : {0.35, 0.5, 0.65}) {
      const double t = std::numbers::pi * a;
      cairo_move_to(cr, p.x + 15 * std::cos(t), p.y - 8 + 15 * std::sin(t));
      cairo_line_to(cr, p.x + 21 * std::cos(t), p.y - 8 + 21 * std::sin(t));
    }
    stroke(cr, rgb(0x3a2430), 2.5);
  }
}

// ---- Category 1: dresses.

namespace {

enum class Pattern { Plain, Dots, Stripes, Stars, Hearts, Flowers };

// The accent colours the pattern, belt and collar, while the bow on the belt is a darker shade of
// the main colour. A smaller hem means a longer dress, since design y grows upward: 210 is a gown
// and 300 a short skirt.
struct Dress {
  std::uint32_t colour, accent;
  double hem;    // design y of the hem
  double flare;  // half width at the hem
  Pattern pattern;
  bool sleeves;
};

// Row i is item i + 1. The array's size is fixed, so a row too many fails to compile, but a
// missing one would silently become a black dress with its hem at 0.
constexpr Dress kDresses[kItemsPerCategory] = {
    {0x8fc8ff, 0xffffff, 300, 92, Pattern::Plain, true},     // everyday blue
    {0xff8fc0, 0xffe066, 290, 110, Pattern::Dots, false},    // pink polka dots
    {0xb58cff, 0xffffff, 210, 120, Pattern::Stars, false},   // starry gown
    {0xffd166, 0xff7f50, 300, 100, Pattern::Flowers, true},  // sunny flowers
    {0x7fe0b0, 0xffffff, 300, 96, Pattern::Stripes, false},  // mint stripes
    {0xff6b6b, 0xffffff, 285, 118, Pattern::Hearts, true},   // red hearts
    {0x6ec6ff, 0xfff3a0, 215, 125, Pattern::Plain, false},   // princess gown
    {0xffa3d7, 0xffffff, 305, 105, Pattern::Stripes, true},  // candy stripes
    {0xa0e86f, 0xff8fc0, 295, 100, Pattern::Flowers, false}, // spring green
    {0xffb86b, 0xffffff, 290, 112, Pattern::Dots, true},     // orange dots
};

// Lays down the outline without painting it, so that dress can fill, clip to and stroke the same
// shape. The corners are picked by index, so the order of the list matters. For flare 92 and hem
// 300 the right hem corner is (688, 300), and the skirt's control point is at x 596 + 64.4 =
// 660.4, y (432 + 300) / 2 = 366.
void dressPath(cairo_t* cr, const Dress& d) {
  const double cx = 596;
  const auto pts = design({{546, 534}, {cx, 520}, {646, 534}, {630, kWaist}, {cx + d.flare * 0.7, (kWaist + d.hem) / 2},
                           {cx + d.flare, d.hem}, {cx + d.flare * 0.35, d.hem - 8}, {cx, d.hem + 2},
                           {cx - d.flare * 0.35, d.hem - 8}, {cx - d.flare, d.hem},
                           {cx - d.flare * 0.7, (kWaist + d.hem) / 2}, {562, kWaist}});
  cairo_move_to(cr, pts[0].x, pts[0].y);
  cairo_curve_to(cr, pts[0].x + 16, pts[0].y + 12, pts[2].x - 16, pts[2].y + 12, pts[2].x, pts[2].y);
  cairo_line_to(cr, pts[3].x, pts[3].y);
  // Points 4 and 10 are control points that pull the skirt's sides into a curve; the outline does
  // not pass through them.
  cairo_curve_to(cr, pts[4].x, pts[4].y, pts[5].x - 10, pts[5].y - 20, pts[5].x, pts[5].y);
  for (int i = 6; i <= 9; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_curve_to(cr, pts[9].x + 10, pts[9].y - 20, pts[10].x, pts[10].y, pts[11].x, pts[11].y);
  cairo_close_path(cr);
}

// Covers a plain rectangle around the skirt and bodice, so the caller must have clipped to the
// dress first or the marks would spill onto the background.
void dressPattern(cairo_t* cr, const Dress& d) {
  const Colour a = rgb(d.accent, 0.85);
  const Point top = D(480, 540), bottom = D(720, d.hem);
  // The row counter is a double because it shares its declaration with y, hence the cast before
  // the remainder. Odd rows start 15 further right, half the 30 step, which staggers the marks.
  for (double y = top.y + 14, row = 0; y < bottom.y; y += 30, ++row) {
    for (double x = top.x + (static_cast<int>(row) % 2) * 15; x < bottom.x; x += 30) {
      switch (d.pattern) {
        case Pattern::Dots: ellipse(cr, x, y, 6, 6); fill(cr, a); break;
        case Pattern::Stars: star(cr, x, y, 8, 3.5, 5); fill(cr, a); break;
        case Pattern::Hearts: heart(cr, x, y, 13); fill(cr, a); break;
        case Pattern::Flowers:
          // The five petals go into one path and are filled at once. They overlap, and filling
          // them separately with a translucent colour would show the overlaps as darker spots.
          for (int k = 0; k < 5; ++k) {
            const double t = k * 2 * std::numbers::pi / 5;
            ellipse(cr, x + 5 * std::cos(t), y + 5 * std::sin(t), 4, 4);
          }
          fill(cr, a);
          ellipse(cr, x, y, 3, 3);
          fill(cr, rgb(0xfff36b));
          break;
        case Pattern::Stripes:
        case Pattern::Plain: break;
      }
    }
  }
  if (d.pattern == Pattern::Stripes)
    for (double x = top.x; x < bottom.x; x += 24) {
      cairo_rectangle(cr, x, top.y, 10, bottom.y - top.y);
      fill(cr, withAlpha(a, 0.6));
    }
}

// Sleeves come first so the bodice covers their inner part; belt, bow and collar come last, on top
// of the pattern.
void dress(cairo_t* cr, const Dress& d) {
  const Colour c = rgb(d.colour);
  if (d.sleeves)
    for (double x : {546.0, 646.0}) {
      const Point p = D(x, 520);
      ellipse(cr, p.x, p.y, 20, 17);
      paintShape(cr, soft(c, 3));
    }
  dressPath(cr, d);
  paintShape(cr, soft(c, 0));
  // Saving and restoring is what removes the clip again. The outline is stroked after the restore,
  // because under the clip its outer half would be cut off, and before the pattern its inner half
  // would be painted over.
  cairo_save(cr);
  dressPath(cr, d);
  cairo_clip(cr);
  dressPattern(cr, d);
  cairo_restore(cr);
  dressPath(cr, d);
  stroke(cr, darker(c, 0.45), 3.5);
  // Belt with a bow.
  const Point belt = D(562, kWaist + 8);
  // The waist runs from 562 to 630, 68 wide, so the belt's 72 overhangs it by 2 at each end. It
  // starts 8 above the waist line and ends 6 below it.
  roundedRect(cr, belt.x - 2, belt.y, 72, 14, 6);
  paintShape(cr, soft(rgb(d.accent == 0xffffff ? 0xffffff : d.accent), 2));
  const Point bow = D(597, kWaist + 1);
  for (double s : {-1.0, 1.0}) {
    polygon(cr, {{bow.x, bow.y}, {bow.x + s * 18, bow.y - 10}, {bow.x + s * 18, bow.y + 10}});
    paintShape(cr, soft(darker(c, 0.1), 2));
  }
  ellipse(cr, bow.x, bow.y, 5, 5);
  paintShape(cr, soft(darker(c, 0.1), 2));
  // Collar.
  const Point collar = D(kHead.x, 536);
  for (double s : {-1.0, 1.0}) {
    ellipse(cr, collar.x + s * 12, collar.y + 4, 14, 8);
    paintShape(cr, soft(rgb(d.accent), 2));
  }
}

// ---- Category 2: hair.

enum class HairStyle { Bob, Long, Pigtails, Ponytail, Bun, Curly, Braids, Wavy, Short, Buns };

struct Hair {
  std::uint32_t colour;
  HairStyle style;
};

constexpr Hair kHairs[kItemsPerCategory] = {
    {0x8a5a3c, HairStyle::Bob},      {0xffd36b, HairStyle::Long},  {0xff8fb8, HairStyle::Pigtails},
    {0x3b2a2a, HairStyle::Ponytail}, {0xe0703a, HairStyle::Bun},   {0xa070e0, HairStyle::Curly},
    {0x6a3a24, HairStyle::Braids},   {0x5ab0ff, HairStyle::Wavy},  {0xf0c080, HairStyle::Short},
    {0x2a2a3a, HairStyle::Buns},
};

// The cap of hair over the top of the head, with bangs above the brows.
void hairCap(cairo_t* cr, Colour c, double sideBottom) {
  // sideBottom is the design y where the strands beside the face end, so a smaller value gives
  // longer sides. The list runs up the left outside, over the crown, down the right, and back
  // along the bangs.
  const auto pts = design({{514, sideBottom}, {508, 640}, {520, 705}, {560, 738}, {594, 746},
                           {630, 738}, {668, 705}, {680, 640}, {674, sideBottom}, {664, sideBottom},
                           {664, 650}, {646, 676}, {620, 670}, {596, 680}, {570, 670}, {544, 678},
                           {526, 650}, {524, sideBottom}});
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Point a = pts[i - 1], b = pts[i];
    // These indices count positions in the list above, so adding or removing a point means
    // changing the range. Both control points are pushed 10 down after conversion, which makes
    // every piece between two bang points sag into a scallop.
    if (i >= 10 && i <= 16)  // scalloped bangs
      cairo_curve_to(cr, a.x, a.y + 10, b.x, b.y + 10, b.x, b.y);
    else
      cairo_line_to(cr, b.x, b.y);
  }
  cairo_close_path(cr);
  // Round the crown off.
  paintShape(cr, soft(c, 3.5));
  const Point top = D(594, 712);
  ellipse(cr, top.x, top.y, 80, 38);
  paintShape(cr, soft(c, 0));
  gloss(cr, top.x - 25, top.y - 10, 30, 9, 0.45);
}

// The points are design positions. The line width equals that of the cap, so strands and cap look
// like one head of hair.
void lock(cairo_t* cr, std::initializer_list<Point> pts, Colour c) {
  blob(cr, design(pts));
  paintShape(cr, soft(c, 3.5));
}

void tie(cairo_t* cr, Point at, Colour c) {
  const Point p = D(at);
  ellipse(cr, p.x, p.y, 10, 7);
  paintShape(cr, soft(c, 2.5));
}

// Everything that hangs or stands out is drawn before the cap, which then hides the roots. The
// side value passed to the cap gives the length beside the face: 575 for the bob ends below the
// mouth at 590, 625 for the short cut ends near the eyes at 633, and most styles keep 600.
void hair(cairo_t* cr, const Hair& h) {
  const Colour c = rgb(h.colour);
  const Colour ribbon = rgb(0xff5d8f);
  double side = 600;
  switch (h.style) {
    case HairStyle::Bob: side = 575; break;
    case HairStyle::Long:
      lock(cr, {{512, 680}, {490, 560}, {500, 460}, {540, 450}, {536, 560}, {530, 640}}, c);
      lock(cr, {{676, 680}, {698, 560}, {688, 460}, {650, 450}, {654, 560}, {660, 640}}, c);
      break;
    case HairStyle::Pigtails:
      for (double s : {-1.0, 1.0}) {
        lock(cr, {{594 + s * 78, 680}, {594 + s * 120, 640}, {594 + s * 130, 560}, {594 + s * 110, 500},
                  {594 + s * 96, 560}, {594 + s * 88, 640}}, c);
        tie(cr, {594 + s * 90, 668}, ribbon);
      }
      break;
    case HairStyle::Ponytail:
      lock(cr, {{660, 720}, {720, 735}, {750, 680}, {745, 600}, {720, 640}, {690, 700}}, c);
      tie(cr, {670, 722}, rgb(0x6bd0ff));
      break;
    case HairStyle::Bun: {  // high on one side: straight on top it would leave the screen
      const Point b = D(648, 728);
      ellipse(cr, b.x, b.y, 30, 27);
      paintShape(cr, soft(c, 3.5));
      tie(cr, {630, 712}, rgb(0x7be0a0));
      break;
    }
    case HairStyle::Curly:
      for (int i = 0; i < 9; ++i) {
        // Nine curls run over the head from 0.95 pi to 2.05 pi. The sine is subtracted because
        // this is design space, where up is positive: the middle curl, i = 4, has 1.5 pi and lands
        // at (594, 709). Even curls sit 6 percent closer in sideways, which makes the edge uneven.
        const double t = std::numbers::pi * (0.95 + i * 0.1375);
        const Point p = D(594 + 92 * std::cos(t) * (i % 2 ? 1.0 : 0.94), 610 - 110 * std::sin(t) * 0.9);
        ellipse(cr, p.x, p.y, 26, 26);
        paintShape(cr, soft(c, 3));
      }
      for (double s : {-1.0, 1.0})
        for (int k = 0; k < 3; ++k) {
          const Point p = D(594 + s * (86 + (k % 2) * 8), 580 - k * 36);
          ellipse(cr, p.x, p.y, 20, 20);
          paintShape(cr, soft(c, 3));
        }
      side = 590;
      break;
    case HairStyle::Braids:
      for (double s : {-1.0, 1.0}) {
        for (int k = 0; k < 5; ++k) {
          // The beads step down by 26 from 600 to 496 and are 15 high to either side, so
          // neighbours overlap by 4. Their half width shrinks from 13 to 9, and the tie at 478
          // closes the end.
          const Point p = D(594 + s * 74, 600 - k * 26);
          ellipse(cr, p.x, p.y, 13 - k, 15);
          paintShape(cr, soft(c, 3));
        }
        tie(cr, {594 + s * 74, 478}, rgb(0xffd166));
      }
      break;
    case HairStyle::Wavy:
      for (double s : {-1.0, 1.0})
        lock(cr, {{594 + s * 80, 690}, {594 + s * 108, 610}, {594 + s * 92, 560}, {594 + s * 112, 500},
                  {594 + s * 86, 470}, {594 + s * 74, 540}, {594 + s * 70, 620}}, c);
      break;
    case HairStyle::Short: side = 625; break;
    case HairStyle::Buns:
      for (double s : {-1.0, 1.0}) {
        const Point b = D(594 + s * 66, 728);
        ellipse(cr, b.x, b.y, 28, 26);
        paintShape(cr, soft(c, 3.5));
      }
      break;
  }
  hairCap(cr, c, side);
}

// ---- Category 3: glasses (clear lenses, so the blink shows through).

enum class Lens { Round, Heart, Star, Square, CatEye, Oval, Flower, Hexagon, Big, Sun };

struct Glasses {
  std::uint32_t frame;
  Lens lens;
};

constexpr Glasses kGlasses[kItemsPerCategory] = {
    {0x6a4a8a, Lens::Round}, {0xff4f8b, Lens::Heart},  {0xffc93c, Lens::Star},
    {0x3a7bd5, Lens::Square}, {0xb04adf, Lens::CatEye}, {0x2ec4a0, Lens::Oval},
    {0xff7f3f, Lens::Flower}, {0x4a4a5a, Lens::Hexagon}, {0xff6bc1, Lens::Big},
    {0xe04040, Lens::Sun},
};

// Lays down a path without painting it, since glasses needs the same shape for the tint and for
// both frame strokes. The centre is already in sheet coordinates.
void lensPath(cairo_t* cr, Lens lens, Point c, double flip) {
  switch (lens) {
    case Lens::Round: ellipse(cr, c.x, c.y, 23, 23); break;
    case Lens::Heart: heart(cr, c.x, c.y + 2, 50); break;
    case Lens::Star: star(cr, c.x, c.y + 2, 30, 15, 5); break;
    case Lens::Square: roundedRect(cr, c.x - 25, c.y - 20, 50, 40, 8); break;
    case Lens::CatEye:
      blob(cr, {{c.x - 24, c.y - 4}, {c.x - 4, c.y - 18}, {c.x + flip * 30, c.y - 24},
                {c.x + 22, c.y + 6}, {c.x, c.y + 18}, {c.x - 20, c.y + 12}});
      break;
    case Lens::Oval: ellipse(cr, c.x, c.y, 27, 19); break;
    case Lens::Flower:
      for (int k = 0; k < 6; ++k) {
        const double t = k * std::numbers::pi / 3;
        ellipse(cr, c.x + 14 * std::cos(t), c.y + 14 * std::sin(t), 12, 12);
      }
      break;
    // A three-pointed star has three outer and three inner corners; with both radii at 25 these
    // six lie on one circle and form a hexagon.
    case Lens::Hexagon: star(cr, c.x, c.y, 25, 25, 3, 0); break;
    case Lens::Big: ellipse(cr, c.x, c.y, 28, 26); break;
    case Lens::Sun: roundedRect(cr, c.x - 26, c.y - 16, 52, 34, 16); break;
  }
}

// Temples and bridge come first so that the lens frames cover their inner ends. The tint's low
// alpha, 0.22 or 0.28 for the sunglasses, keeps the eyes visible.
void glasses(cairo_t* cr, const Glasses& g) {
  const Colour frame = rgb(g.frame);
  const Colour tint = g.lens == Lens::Sun ? rgb(0x40304a, 0.28) : rgb(0xbfe6ff, 0.22);
  const Point l = D(kEyeL), r = D(kEyeR);
  // Temples to the ears, then the bridge.
  cairo_move_to(cr, l.x - 26, l.y - 4);
  cairo_line_to(cr, l.x - 46, l.y + 2);
  cairo_move_to(cr, r.x + 26, r.y - 4);
  cairo_line_to(cr, r.x + 46, r.y + 2);
  stroke(cr, frame, 5);
  cairo_new_path(cr);
  cairo_arc(cr, (l.x + r.x) / 2, l.y + 2, 9, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
  stroke(cr, frame, 5);
  for (auto [c, flip] : {std::pair{l, -1.0}, std::pair{r, 1.0}}) {
    lensPath(cr, g.lens, c, flip);
    // The flower lens is made of overlapping circles in one path. Winding fills the overlaps too,
    // while the even-odd rule would leave them clear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill(cr, tint);
    lensPath(cr, g.lens, c, flip);
    // The darker line is 7 wide and the frame colour over it 4, which leaves a 1.5 edge on each
    // side.
    stroke(cr, darker(frame, 0.3), 7);
    lensPath(cr, g.lens, c, flip);
    stroke(cr, frame, 4);
    gloss(cr, c.x - 8, c.y - 8, 8, 5, 0.6);
  }
}

// ---- Category 4: lips.

enum class Mouth { Smile, Heart, Grin, Kiss, Wide };

struct Lips {
  std::uint32_t colour;
  Mouth mouth;
};

// The five shapes repeat in the same order, so items n and n + 5 share a shape and differ in
// colour.
constexpr Lips kLips[kItemsPerCategory] = {
    {0xf08aa0, Mouth::Smile}, {0xe0283c, Mouth::Heart}, {0xff7f6b, Mouth::Grin},
    {0xb0408f, Mouth::Kiss},  {0xff5fa8, Mouth::Wide},  {0xc82050, Mouth::Smile},
    {0xff9f7f, Mouth::Heart}, {0x9a4ad0, Mouth::Grin},  {0xff3f7f, Mouth::Kiss},
    {0xe86a5a, Mouth::Wide},
};

void lips(cairo_t* cr, const Lips& lp) {
  const Colour c = rgb(lp.colour);
  const Point m = D(kMouth);
  switch (lp.mouth) {
    case Mouth::Smile:
      blob(cr, {{m.x - 20, m.y - 2}, {m.x, m.y - 6}, {m.x + 20, m.y - 2}, {m.x, m.y + 9}});
      paintShape(cr, soft(c, 2));
      break;
    case Mouth::Heart: heart(cr, m.x, m.y, 26); paintShape(cr, soft(c, 2)); break;
    case Mouth::Grin:
      blob(cr, {{m.x - 22, m.y - 4}, {m.x + 22, m.y - 4}, {m.x + 10, m.y + 11}, {m.x - 10, m.y + 11}});
      paintShape(cr, soft(c, 2));
      roundedRect(cr, m.x - 13, m.y - 3, 26, 6, 3);
      fill(cr, kWhite);
      break;
    case Mouth::Kiss:
      ellipse(cr, m.x, m.y, 11, 10);
      paintShape(cr, soft(c, 2));
      ellipse(cr, m.x, m.y + 1, 3, 3);
      fill(cr, darker(c, 0.4));
      break;
    case Mouth::Wide:
      blob(cr, {{m.x - 24, m.y - 6}, {m.x, m.y - 2}, {m.x + 24, m.y - 6}, {m.x + 8, m.y + 12}, {m.x - 8, m.y + 12}});
      paintShape(cr, soft(c, 2));
      break;
  }
  gloss(cr, m.x - 6, m.y + 3, 6, 2.5, 0.6);
}

// ---- Category 5: hair accessories, on top of the head.

void accessory(cairo_t* cr, int n) {
  const Point top = D(594, 728);
  switch (n) {
    case 1:  // headband
    case 4: {
      const Colour c = rgb(n == 1 ? 0xff6b9a : 0x6bc1ff);
      cairo_new_path(cr);
      // The centre lies 70 below the anchor and the radius is 86, so the band peaks 16 above the
      // anchor and comes down on both sides of the head. Stroking 16 and then 11 wide leaves a 2.5
      // dark edge.
      cairo_arc(cr, top.x, top.y + 70, 86, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
      stroke(cr, darker(c, 0.4), 16);
      cairo_arc(cr, top.x, top.y + 70, 86, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
      stroke(cr, c, 11);
      if (n == 4) {
        heart(cr, top.x + 40, top.y - 4, 34);
        paintShape(cr, soft(c, 3));
      }
      break;
    }
    case 2: {  // tiara
      polygon(cr, {{top.x - 48, top.y + 8}, {top.x - 40, top.y - 16}, {top.x - 20, top.y - 2},
                   {top.x, top.y - 26}, {top.x + 20, top.y - 2}, {top.x + 40, top.y - 16},
                   {top.x + 48, top.y + 8}});
      paintShape(cr, soft(rgb(0xffd23f), 3));
      for (auto [dx, colour] : {std::pair{-28.0, 0xff5d8fu}, {0.0, 0x6bc1ffu}, {28.0, 0x7be0a0u}}) {
        ellipse(cr, top.x + dx, top.y - 1, 6, 6);
        paintShape(cr, soft(rgb(colour), 1.5));
      }
      break;
    }
    case 3:  // big bow on the side
    case 7: {
      const Colour c = rgb(n == 3 ? 0xff4f7b : 0xb070ff);
      const Point b = D(652, 712);
      for (double s : {-1.0, 1.0}) {
        blob(cr, {{b.x, b.y}, {b.x + s * 34, b.y - 22}, {b.x + s * 40, b.y + 4}, {b.x + s * 30, b.y + 22}});
        paintShape(cr, soft(c, 3));
      }
      ellipse(cr, b.x, b.y, 10, 10);
      paintShape(cr, soft(darker(c, 0.1), 3));
      break;
    }
    case 5: {  // flower crown
      for (int k = 0; k < 7; ++k) {
        // Seven flowers from 1.12 pi to about 1.88 pi, on nearly the same circle as the headbands.
        // The fourth, k = 3, falls at about 1.5 pi and so sits in the middle, 84 - 70 = 14 above
        // the anchor.
        const double t = std::numbers::pi * (1.12 + k * 0.127);
        const Point p{top.x + 84 * std::cos(t), top.y + 70 + 84 * std::sin(t)};
        const Colour c = rgb(k % 2 ? 0xff8fc0 : 0xfff06b);
        for (int j = 0; j < 5; ++j) {
          const double a = j * 2 * std::numbers::pi / 5;
          ellipse(cr, p.x + 8 * std::cos(a), p.y + 8 * std::sin(a), 7, 7);
        }
        paintShape(cr, soft(c, 2));
        ellipse(cr, p.x, p.y, 4.5, 4.5);
        fill(cr, rgb(0xff9f3f));
      }
      break;
    }
    case 6: {  // star clips
      for (Point s : {Point{top.x - 50, top.y + 8}, Point{top.x + 50, top.y + 8}}) {
        star(cr, s.x, s.y, 20, 9, 5);
        paintShape(cr, soft(rgb(0xffd23f), 3));
      }
      break;
    }
    case 8: {  // cat ears
      for (double s : {-1.0, 1.0}) {
        polygon(cr, {{top.x + s * 30, top.y + 4}, {top.x + s * 60, top.y - 30}, {top.x + s * 70, top.y + 16}});
        paintShape(cr, soft(rgb(0x5a4a6a), 3));
        polygon(cr, {{top.x + s * 40, top.y + 4}, {top.x + s * 58, top.y - 17}, {top.x + s * 64, top.y + 10}});
        fill(cr, rgb(0xff9fc0));
      }
      break;
    }
    case 9: {  // sun hat, worn low so its crown stays on the screen
      ellipse(cr, top.x, top.y + 16, 118, 20);
      paintShape(cr, soft(rgb(0xffe0a0), 3));
      blob(cr, {{top.x - 60, top.y + 14}, {top.x - 50, top.y - 16}, {top.x, top.y - 26},
                {top.x + 50, top.y - 16}, {top.x + 60, top.y + 14}});
      paintShape(cr, soft(rgb(0xffe0a0), 3));
      roundedRect(cr, top.x - 60, top.y - 2, 120, 14, 6);
      paintShape(cr, soft(rgb(0xff6b9a), 2));
      ellipse(cr, top.x + 44, top.y + 4, 11, 11);  // a flower on the band
      paintShape(cr, soft(rgb(0xffffff), 2));
      ellipse(cr, top.x + 44, top.y + 4, 4.5, 4.5);
      fill(cr, rgb(0xffc83f));
      break;
    }
    default: {  // 10: heart clips in a row
      for (int k = -2; k <= 2; ++k) {
        // Clips further from the middle hang lower, following the head: 4 below the anchor at the
        // centre, 10 for the next pair and 16 for the outer one.
        heart(cr, top.x + k * 26, top.y + 4 + std::abs(k) * 6, 24);
        paintShape(cr, soft(rgb(0xff4f8b), 2.5));
      }
      break;
    }
  }
}

// ---- Category 6: bags, held up by the handle in her raised hand.

void bag(cairo_t* cr, int n) {
  static constexpr std::uint32_t kColours[kItemsPerCategory] = {
      0xff8fc0, 0x6bc1ff, 0xffd23f, 0xb070ff, 0x7be0a0, 0xff6b6b, 0xffa060, 0x5a6aff, 0xff4fb0, 0x40c0b0};
  const Colour c = rgb(kColours[n - 1]);
  const Point hand = D(kHandR);
  const Point body = D(715, 522);
  // Handle from the hand down to the bag.
  cairo_new_path(cr);
  cairo_move_to(cr, body.x - 26, body.y - 22);
  // The curve does not reach its control points. Its peak takes a quarter of the end height and
  // three quarters of the control height: 0.25 * 22 + 0.75 * 86 = 70 above the bag's centre. The
  // hand, centred 78 above with radius 14, covers 64 to 92 and so hides the peak.
  cairo_curve_to(cr, body.x - 22, hand.y - 8, body.x + 22, hand.y - 8, body.x + 26, body.y - 22);
  stroke(cr, darker(c, 0.45), 7);
  cairo_move_to(cr, body.x - 26, body.y - 22);
  cairo_curve_to(cr, body.x - 22, hand.y - 8, body.x + 22, hand.y - 8, body.x + 26, body.y - 22);
  stroke(cr, c, 3.5);
  // Five shapes serve ten bags, so n and n + 5 share one. As 5 is odd, such a pair also differs in
  // clasp or bow: bag 1 has the clasp, bag 6 the bow.
  switch ((n - 1) % 5) {
    case 0: roundedRect(cr, body.x - 40, body.y - 28, 80, 60, 14); break;
    case 1: heart(cr, body.x, body.y + 4, 84); break;
    case 2: ellipse(cr, body.x, body.y + 2, 40, 34); break;
    case 3: star(cr, body.x, body.y + 4, 46, 24, 5); break;
    default: polygon(cr, {{body.x - 44, body.y - 26}, {body.x + 44, body.y - 26}, {body.x + 34, body.y + 34}, {body.x - 34, body.y + 34}}); break;
  }
  paintShape(cr, soft(c, 3.5));
  // A clasp or a bow, alternating, so neighbours differ at a glance.
  if (n % 2) {
    roundedRect(cr, body.x - 8, body.y - 16, 16, 12, 4);
    paintShape(cr, soft(rgb(0xffd23f), 2));
  } else {
    for (double s : {-1.0, 1.0}) {
      polygon(cr, {{body.x, body.y - 6}, {body.x + s * 14, body.y - 14}, {body.x + s * 14, body.y + 2}});
      paintShape(cr, soft(kWhite, 2));
    }
  }
  const Point h = hand;
  ellipse(cr, h.x, h.y, 14, 14);  // her fingers close over the handle
  paintShape(cr, flat(kSkin, kSkinLine, 3));
}

// ---- Category 7: shoes.

void shoes(cairo_t* cr, int n) {
  static constexpr std::uint32_t kColours[kItemsPerCategory] = {
      0xff6b9a, 0xe03050, 0x6bc1ff, 0xffd23f, 0xb070ff, 0xffffff, 0x7be0a0, 0xff9f4f, 0x4a4a6a, 0xff4fd0};
  const Colour c = rgb(kColours[n - 1]);
  // Shoes n and n + 5 are the same kind in different colours.
  const int kind = (n - 1) % 5;  // 0 flats, 1 heels, 2 boots, 3 sneakers, 4 sandals
  for (double s : {-1.0, 1.0}) {
    const Point f = D(s < 0 ? kFootL : kFootR);
    cairo_save(cr);  // drawn at a third over life size so a child sees them change
    cairo_translate(cr, f.x, f.y);
    // Scaling between the two translations keeps the foot point fixed and enlarges around it: 10
    // to the right of it becomes 13, and a boot shaft of 70 reaches 91 up the leg. Line widths
    // grow as well. The save and restore around each foot keep the second from being enlarged
    // twice.
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -f.x, -f.y);
    if (kind == 2) {  // boot shaft up the leg
      roundedRect(cr, f.x - 15, f.y - 70, 30, 70, 8);
      paintShape(cr, soft(c, 3));
    }
    if (kind == 1) {  // heel
      // Drawn before the shoe so that its top edge disappears under it. The sign s puts the heel
      // towards the middle and the toe outward on both feet.
      polygon(cr, {{f.x - s * 12, f.y + 2}, {f.x - s * 18, f.y + 2}, {f.x - s * 16, f.y + 22}, {f.x - s * 12, f.y + 22}});
      paintShape(cr, soft(darker(c, 0.2), 2));
    }
    blob(cr, {{f.x - s * 20, f.y + 8}, {f.x - s * 18, f.y - 8}, {f.x, f.y - 12}, {f.x + s * 24, f.y - 2}, {f.x + s * 26, f.y + 9}});
    paintShape(cr, soft(c, 3));
    if (kind == 3) {  // sneaker sole and laces
      roundedRect(cr, f.x - 24, f.y + 4, 50, 7, 3);
      fill(cr, kWhite);
      cairo_move_to(cr, f.x - 6, f.y - 8);
      cairo_line_to(cr, f.x + 4, f.y - 4);
      cairo_move_to(cr, f.x - 2, f.y - 11);
      cairo_line_to(cr, f.x + 8, f.y - 7);
      stroke(cr, kWhite, 2.5);
    } else if (kind == 4) {  // sandal straps show the foot
      ellipse(cr, f.x + s * 4, f.y - 1, 8, 5);
      fill(cr, kSkin);
    } else if (kind == 0) {  // bow on flats
      ellipse(cr, f.x + s * 8, f.y - 8, 6, 4);
      paintShape(cr, soft(kWhite, 1.5));
    }
    gloss(cr, f.x + s * 6, f.y - 6, 8, 3, 0.55);
    cairo_restore(cr);
  }
}

}  // namespace

// number must lie between 1 and kItemsPerCategory, as it is used as an index without a check here;
// 0, which means no item, has to be filtered out by the caller, as dressed does. An unknown
// category draws nothing.
void item(cairo_t* cr, int category, int number) {
  const int i = number - 1;
  switch (category) {
    case 1: dress(cr, kDresses[i]); break;
    case 2: hair(cr, kHairs[i]); break;
    case 3: glasses(cr, kGlasses[i]); break;
    case 4: lips(cr, kLips[i]); break;
    case 5: accessory(cr, number); break;
    case 6: bag(cr, number); break;
    case 7: shoes(cr, number); break;
    default: break;
  }
}

// The centres stay in design coordinates and have not gone through D. They are written by hand, so
// moving an item means updating its entry here too. Category 7 and any unknown one share the last
// answer.
Focus focusOf(int category) {
  switch (category) {
    case 1: return {{596, 420}, 300};
    case 2: return {{594, 640}, 250};
    case 3: return {{594, 633}, 130};
    case 4: return {{597, 590}, 60};
    case 5: return {{594, 712}, 150};
    case 6: return {{715, 540}, 150};
    default: return {{595, 140}, 110};
  }
}

// choice is indexed by category number, so element 0 is never read. Later categories cover earlier
// ones: a long gown falls over boot shafts, hair over the dress, glasses and accessory over the
// hair. The bag comes last because it repaints the hand that holds it.
void dressed(cairo_t* cr, const std::array<int, kCategories + 1>& choice) {
  body(cr);
  for (int category : {4, 7, 1, 2, 3, 5, 6})
    if (choice[category] > 0) item(cr, category, choice[category]);
}

}  // namespace assetgen::girl
