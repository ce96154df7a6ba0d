/*
 * Builds nails, fingers and a whole hand as cairo paths from small tables of points, and frames
 * sprites and thumbnails. Nails are worked out in a 250 x 490 box with y running down, while hand
 * and finger geometry stays in design coordinates, where y grows upward, until D() turns a point
 * into sheet coordinates. finger() derives a finger from its nail's place, so moving a nail moves
 * the skin, the creases and the middle finger's axis with it. The path helpers only add to the
 * current path, and their callers then clip, fill or stroke it.
 */
#include "tools/assetgen/pictures/nailart_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace assetgen::nailart {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Right half of each nail in the 250 x 490 frame, from the tip down: x from
// the centre line, y from the top. The sides and cuticle below are shared.
const std::vector<Point> kTips[kShapes] = {
    {{0, 12}, {62, 22}, {100, 60}, {112, 120}, {112, 170}},  // round
    {{0, 16}, {100, 16}, {110, 17}, {112, 28}, {112, 150}},  // square
    {{0, 6}, {40, 14}, {74, 42}, {98, 100}, {110, 190}},    // oval
    {{0, 8}, {28, 20}, {62, 52}, {92, 110}, {108, 180}},     // almond
    {{0, 4}, {14, 30}, {44, 100}, {80, 180}, {104, 250}},    // stiletto
    {{0, 20}, {80, 20}, {104, 28}, {112, 54}, {112, 150}},   // squoval
    {{0, 20}, {56, 20}, {66, 26}, {88, 110}, {106, 210}},    // coffin
    {{0, 20}, {104, 20}, {120, 30}, {118, 60}, {110, 150}},  // flared tip
    {{0, 12}, {46, 34}, {96, 66}, {112, 96}, {112, 160}},    // pointed edge
    {{0, 62}, {30, 32}, {70, 22}, {104, 48}, {112, 110}},    // heart top
};
// Appended to whichever tip is chosen, so a tip must end above y 300 or the outline doubles back.
// The lowest tip point now is 250, on stiletto.
const std::vector<Point> kSides = {{112, 300}, {111, 400}, {98, 442}, {62, 466}};
constexpr double kCuticleY = 474;

const Colour kToneColours[kTones] = {rgb(0xfde1d0), rgb(0xf4c6a2), rgb(0xdca178), rgb(0xb07248),
                               rgb(0x7a4a2e)};

std::array<NailPlace, 5> studioPlaces() {
  std::array<NailPlace, 5> places;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const nailart_layout::NailPlace& n = nailart_layout::kStudioNails[i];
    places[i] = {P(n.at), n.scaleX, n.scaleY, n.rotation};
  }
  return places;
}
// Filled during static initialisation, whose order between source files is not fixed, so
// initialisers of globals elsewhere must not read it through studioNails().
const std::array<NailPlace, 5> kStudioNails = studioPlaces();
// How far each finger runs from its nail's centre down to its root in the
// palm: the little finger is short, the middle one long, and its root
// falls where the ring sprite sits.
constexpr double kFingerLength[5] = {190, 300, 330, 290, 230};

// The skin ends this far (in nail heights) above the nail's centre, so the
// nail's free edge shows beyond the fingertip.
constexpr double kSkinTop = 0.43;

Point add(Point a, Point b, double t = 1) { return {a.x + b.x * t, a.y + b.y * t}; }
Point D(Point p) { return Sheet::at(p); }

// The visible fingertip lies one radius beyond `end`, because the round tip is drawn around that
// point.
struct FingerShape {
  Point root, end;  // centre line, design coordinates; `end` is the centre of the tip's round
  Point up;         // unit, towards the tip
  double radius;
};

FingerShape finger(int i) {
  const NailPlace& n = kStudioNails[i];
  const Point up{std::sin(n.rotation * kDeg), std::cos(n.rotation * kDeg)};
  const double w = kNailW * n.scaleX, h = kNailH * n.scaleY;
  const double radius = 0.68 * w;
  const Point top = add(n.at, up, kSkinTop * h);
  return {add(n.at, up, -kFingerLength[i]), add(top, up, -radius), up, radius};
}

// The back of the hand, joining the finger roots and running off the bottom.
const std::vector<Point> kPalm = {{415, 200}, {440, 268}, {520, 292}, {600, 300}, {690, 302},
                                  {770, 296}, {830, 270}, {880, 170}, {892, 60},  {870, -60},
                                  {820, -150}, {520, -150}, {462, -40}, {425, 90}};

void limb(cairo_t* cr, Point a, Point b, double width, Colour c) {
  line(cr, D(a), D(b), c, width);
}

void palmPath(cairo_t* cr) {
  std::vector<Point> pts;
  for (Point p : kPalm) pts.push_back(D(p));
  blob(cr, pts);
}

// `t` is the distance from the root along the finger, and `span` the share of the radius covered
// on either side of the centre line.
void crease(cairo_t* cr, const FingerShape& f, double t, double span, Colour c) {
  const Point at = add(f.root, f.up, t);
  const Point across{f.up.y, -f.up.x};
  limb(cr, add(at, across, -span * f.radius), add(at, across, span * f.radius), 3.5, c);
}

}  // namespace

// `pattern` must hold exactly one int conversion. A result longer than 95 characters is cut short.
std::string numbered(const char* pattern, int n) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

Colour skinTone(int n) { return kToneColours[std::clamp(n, 1, kTones) - 1]; }
Colour skinLine(int n) { return darker(skinTone(n), n >= 4 ? 0.45 : 0.38); }

// Goes down the right half from tip to side, crosses the cuticle, then climbs back up the mirrored
// left half. A table x of 112 becomes 237 on the right and 13 on the left in a box 250 wide at x
// 0. Shape numbers out of range are clamped.
void nailPath(cairo_t* cr, int shape, double x, double y, double w, double h) {
  const std::vector<Point>& tip = kTips[std::clamp(shape, 1, kShapes) - 1];
  std::vector<Point> half = tip;
  half.insert(half.end(), kSides.begin(), kSides.end());
  auto map = [&](double dx, double py) { return Point{x + (125 + dx) * w / kNailW, y + py * h / kNailH}; };
  std::vector<Point> loop;
  for (Point p : half) loop.push_back(map(p.x, p.y));
  loop.push_back(map(0, kCuticleY));
  for (auto it = half.rbegin(); it != half.rend(); ++it) {
    // The tip's centre point is its own mirror image and already starts the loop, so it is not
    // added twice.
    if (it->x != 0) loop.push_back(map(-it->x, it->y));
  }
  blob(cr, loop);
}

// The clip keeps the path for the gradient fill and then trims the half-moon, whose ellipse
// reaches 5% below the box. The pattern can be destroyed early because cairo_set_source holds its
// own reference.
void paintBareNail(cairo_t* cr, int shape, double x, double y, double w, double h) {
  cairo_save(cr);
  nailPath(cr, shape, x, y, w, h);
  cairo_clip_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.97, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 0.16, 0.99, 0.93, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 0.24, 0.97, 0.82, 0.83);
  cairo_pattern_add_color_stop_rgb(g, 1.0, 0.94, 0.73, 0.76);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_fill(cr);
  ellipse(cr, x + w / 2, y + h * 0.95, w * 0.34, h * 0.1);
  fill(cr, rgb(0xfbe6e6, 0.9));
  cairo_restore(cr);
}

void paintNailOutline(cairo_t* cr, int shape, double x, double y, double w, double h, double line) {
  cairo_save(cr);
  nailPath(cr, shape, x, y, w, h);
  cairo_clip_preserve(cr);
  // The path kept by the clip must go, or the shine's fill would cover the whole nail in
  // translucent white.
  cairo_new_path(cr);
  roundedRect(cr, x + w * 0.24, y + h * 0.2, w * 0.09, h * 0.5, w * 0.045);
  fill(cr, withAlpha(kWhite, 0.45));
  ellipse(cr, x + w * 0.33, y + h * 0.76, w * 0.035, h * 0.02);
  fill(cr, withAlpha(kWhite, 0.4));
  cairo_restore(cr);
  // Stroked after the restore has lifted the clip, which would have cut off the outer half of the
  // line.
  nailPath(cr, shape, x, y, w, h);
  stroke(cr, rgb(0xb07480), line);
}

void paintDecoratedNail(cairo_t* cr, double x, double y, double w, double h, Colour polish,
                        double line, const std::function<void(cairo_t*)>& decoration) {
  nailPath(cr, 1, x, y, w, h);
  paintShape(cr, soft(polish, 0));
  cairo_save(cr);
  nailPath(cr, 1, x, y, w, h);
  cairo_clip(cr);
  decoration(cr);
  cairo_restore(cr);
  paintNailOutline(cr, 1, x, y, w, h, line);
}

const std::array<NailPlace, 5>& studioNails() { return kStudioNails; }

// Cairo applies the last transform to points first: `at` moves to the origin, is divided by
// `scale`, then lands at the picture's centre, such as (210, 580) in 420 x 1160. The matrix stays
// changed, so callers needing the old one must save it.
void spriteFrame(cairo_t* cr, int w, int h, Point at, double scale) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, 1 / scale, 1 / scale);
  const Point s = Sheet::at(at);
  cairo_translate(cr, -s.x, -s.y);
}

namespace {

constexpr double kOutline = 5;

void outlineFinger(cairo_t* cr, const FingerShape& f, Colour line) {
  limb(cr, f.root, f.end, 2 * (f.radius + kOutline), line);
}

// The skin of a finger with a soft shine down one side and two creases,
// placed from the tip so that they fall at the joints of any finger.
void fillFinger(cairo_t* cr, const FingerShape& f, Colour skin, Colour line) {
  limb(cr, f.root, f.end, 2 * f.radius, skin);
  const Point across{f.up.y, -f.up.x};
  limb(cr, add(add(f.root, across, -0.5 * f.radius), f.up, 60),
       add(add(f.end, across, -0.5 * f.radius), f.up, -f.radius * 0.6), f.radius * 0.3,
       lighter(skin, 0.35));
  const Colour fold = mix(skin, line, 0.45);
  const double length = std::hypot(f.end.x - f.root.x, f.end.y - f.root.y);
  for (double below : {1.9 * f.radius, 3.9 * f.radius}) {
    // A crease that would come within one radius of the root is skipped. With radius 85 and length
    // 300 the limit is 215, so the one at 161.5 is drawn and the one at 331.5 is not.
    if (below < length - f.radius) crease(cr, f, length - below, 0.45, fold);
  }
}

}  // namespace

void drawHand(cairo_t* cr, int tone) {
  const Colour skin = skinTone(tone), line = skinLine(tone);
  palmPath(cr);
  // Half of the stroke falls inside the palm and is covered later, leaving kOutline visible
  // outside, as on the fingers.
  cairo_set_line_width(cr, 2 * kOutline);
  cairo_set_source_rgb(cr, line.r, line.g, line.b);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) outlineFinger(cr, finger(i), line);
  // Skin goes on after all the outlines, so it hides the lines where fingers and palm join and the
  // hand reads as one shape.
  palmPath(cr);
  fill(cr, skin);
  for (int i = 0; i < 5; ++i) fillFinger(cr, finger(i), skin, line);
}

void drawFinger(cairo_t* cr, int tone, double x, double tipY, double width) {
  const FingerShape f{{x, -600}, {x, tipY}, {0, 1}, width / 2};
  outlineFinger(cr, f, skinLine(tone));
  fillFinger(cr, f, skinTone(tone), skinLine(tone));
}

void drawHandNails(cairo_t* cr) {
  for (const NailPlace& n : kStudioNails) {
    cairo_save(cr);
    const Point at = D(n.at);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, n.rotation * kDeg);
    cairo_scale(cr, n.scaleX, n.scaleY);
    // Puts the nail's centre on the origin, so the rotation and scaling above pivot around it. The
    // outline width of 12 shrinks with the nail's scale too.
    cairo_translate(cr, -kNailW / 2.0, -kNailH / 2.0);
    paintBareNail(cr, 1, 0, 0, kNailW, kNailH);
    paintNailOutline(cr, 1, 0, 0, kNailW, kNailH, 12);
    cairo_restore(cr);
  }
}

// Steps along the finger's axis until the height is `y`, which needs a finger that is not
// horizontal, since up.y is the divisor.
Point middleFingerAt(double y) {
  const FingerShape f = finger(2);
  return add(f.root, f.up, (y - f.root.y) / f.up.y);
}

Point middleFingerDirection() { return finger(2).up; }
double middleFingerWidth() { return 2 * finger(2).radius; }

// The insets leave a white rim 4 wide all round and 3 units free at the bottom, where the shadow
// shows.
void card(cairo_t* cr, double w, double h, Colour c) {
  const double r = std::min(w, h) * 0.2;
  shadow(cr, w / 2, h * 0.55, w * 0.5, h * 0.48, 0.22);
  roundedRect(cr, 2, 2, w - 4, h - 5, r);
  fill(cr, kWhite);
  roundedRect(cr, 6, 6, w - 12, h - 13, r * 0.8);
  paintShape(cr, soft(c, 2.5));
}

// The tighter side sets the scale: 760 x 900 in a 102 x 119 box gives about 0.132 from the height,
// with the spare width split evenly. Nothing is clipped, so `paint` can draw outside the box.
void fitInto(cairo_t* cr, double x, double y, double w, double h, double srcW, double srcH,
             const std::function<void(cairo_t*)>& paint) {
  const double s = std::min(w / srcW, h / srcH);
  cairo_save(cr);
  cairo_translate(cr, x + (w - srcW * s) / 2, y + (h - srcH * s) / 2);
  cairo_scale(cr, s, s);
  paint(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::nailart
