/*
 * Builds sleeved hands from a palm outline, a wrist and five fingers, and offers the drawing
 * helpers that go with them. Shapes are worked out in design coordinates with unit and along, then
 * passed through D() as the path is laid down. The silhouette functions fill those paths with the
 * source the caller has set, widened by a given amount. Painting, masking and shadows all reuse
 * these silhouettes, so a change to the hand's shape reaches all three. Outlines come from filling
 * a wider silhouette in the line colour and the plain one over it, so the order of the passes
 * matters.
 */
#include "tools/assetgen/pictures/handspa_draw.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>

namespace assetgen::spa {

namespace {

void setSource(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Strokes the current path with the current source, round ends, keeping the source.
void strokeWith(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Takes design points. The round caps reach half the width beyond a and b.
void segment(cairo_t* cr, Point a, Point b, double width) {
  const Point p = D(a), q = D(b);
  cairo_move_to(cr, p.x, p.y);
  cairo_line_to(cr, q.x, q.y);
  strokeWith(cr, width);
}

// The mean of the outline's points, not of its area, so closely spaced points pull it towards
// them. The palm must not be empty, or this divides zero by zero.
Point palmCentre(const Hand& hand) {
  Point c{0, 0};
  for (Point p : hand.palm) c = {c.x + p.x, c.y + p.y};
  const double n = static_cast<double>(hand.palm.size());
  return {c.x / n, c.y / n};
}

// A sleeve that narrows from the shoulder to the cuff and bends softly at the
// elbow, so the arm reads as an arm in a robe rather than a pipe.
void sleeveOutline(cairo_t* cr, const Hand& hand, double grow) {
  // Half-widths at shoulder, elbow and cuff. A sleeve of 78 gives about 46, 43 and 36. The growth
  // is scaled too: 3 becomes 3.5 at the shoulder and 2.8 at the cuff.
  const double w = hand.sleeveWidth / 2 + grow;
  const double widths[3] = {w * 1.18, w * 1.1, w * 0.92};
  const Point joints[3] = {hand.shoulder, hand.elbow, hand.cuff};
  Point left[3], right[3];
  for (int i = 0; i < 3; ++i) {
    // The ends use the direction of their own segment; the elbow uses the line from shoulder to
    // cuff, which balances the bend between its two sides.
    const Point d = i == 0 ? unit(joints[0], joints[1])
                    : i == 2 ? unit(joints[1], joints[2])
                             : unit(joints[0], joints[2]);
    const Point n{-d.y, d.x};
    left[i] = D(along(joints[i], n, widths[i]));
    right[i] = D(along(joints[i], n, -widths[i]));
  }
  // The shoulder end is rounded off where the sleeve meets the robe.
  const Point back = unit(hand.elbow, hand.shoulder);
  // Here back points away from the elbow, so its normal is the reverse of the one in the loop and
  // the signs swap to keep capL on the left. As control points 1.2 half-widths out, the caps round
  // the end off at 0.9 half-widths past the shoulder.
  const Point capL = D(along(along(hand.shoulder, Point{-back.y, back.x}, -widths[0]), back,
                             widths[0] * 1.2));
  const Point capR = D(along(along(hand.shoulder, Point{-back.y, back.x}, widths[0]), back,
                             widths[0] * 1.2));
  cairo_move_to(cr, left[0].x, left[0].y);
  // The elbow point serves as both control points, so the side bends towards it without touching
  // it.
  cairo_curve_to(cr, left[1].x, left[1].y, left[1].x, left[1].y, left[2].x, left[2].y);
  const Point c = D(hand.cuff);
  // These control points lie on the line between the cuff's two corners, so this edge is straight.
  cairo_curve_to(cr, c.x + (left[2].x - c.x) * 0.2, c.y + (left[2].y - c.y) * 0.2,
                 c.x + (right[2].x - c.x) * 0.2, c.y + (right[2].y - c.y) * 0.2, right[2].x,
                 right[2].y);
  cairo_curve_to(cr, right[1].x, right[1].y, right[1].x, right[1].y, right[0].x, right[0].y);
  cairo_curve_to(cr, capR.x, capR.y, capL.x, capL.y, left[0].x, left[0].y);
  cairo_close_path(cr);
}

void sleeve(cairo_t* cr, const Hand& hand, double grow) {
  sleeveOutline(cr, hand, grow);
  cairo_fill(cr);
}

void paintSleeve(cairo_t* cr, const Hand& hand) {
  setSource(cr, kRobeLine);
  sleeve(cr, hand, 3);
  setSource(cr, kRobe);
  sleeve(cr, hand, 0);
  // Folds at the elbow, where the cloth gathers, and a fluffy cuff band.
  const Point d = unit(hand.elbow, hand.cuff), n{-d.y, d.x};
  setSource(cr, withAlpha(kRobeLine, 0.45));
  // Folds start 6 before the elbow and end 24 past it, bowed 6 sideways. For a sleeve of 78 they
  // lie 35 to one side of the middle and 8 to the other.
  for (double side : {-0.45, 0.1}) {
    const Point a = along(along(hand.elbow, n, hand.sleeveWidth * side), d, -6);
    curve(cr, {D(a), D(along(along(a, d, 14), n, 6)), D(along(a, d, 30))});
    strokeWith(cr, 2.5);
  }
  // 0.46 of the full width equals the cuff's tapered half-width, and the 2 carries the band past
  // the cloth on each side. The 20 and 14 wide strokes leave a rim of 3.
  const double half = hand.sleeveWidth * 0.46 + 2;
  const Point a = along(hand.cuff, n, half), b = along(hand.cuff, n, -half);
  setSource(cr, kRobeLine);
  segment(cr, a, b, 20);
  setSource(cr, kWhite);
  segment(cr, a, b, 14);
}

// A finger that narrows a little towards its rounded tip.
void fingerPath(cairo_t* cr, const Finger& f, double grow) {
  const Point d = unit(f.root, f.tip), n{-d.y, d.x};
  // Control points 1.33 tip radii out make the cap nearly a half circle, ending about one radius
  // beyond f.tip. For a width of 36 that is about 15. The root end is cut straight, so it should
  // lie inside the palm.
  const double root = f.width / 2 + grow, tip = f.width * 0.42 + grow;
  const Point b = along(f.tip, n, tip), c = along(f.tip, n, -tip);
  const Point p[] = {D(along(f.root, n, root)), D(b), D(along(b, d, tip * 1.33)),
                     D(along(c, d, tip * 1.33)), D(c), D(along(f.root, n, -root))};
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  cairo_line_to(cr, p[1].x, p[1].y);
  cairo_curve_to(cr, p[2].x, p[2].y, p[3].x, p[3].y, p[4].x, p[4].y);
  cairo_line_to(cr, p[5].x, p[5].y);
  cairo_close_path(cr);
}

// The bare wrist between the cuff and the back of the hand, wider at the hand.
void wristPath(cairo_t* cr, const Hand& hand, double grow) {
  // Runs to the middle of the palm so that its square end is hidden there. At the cuff it is
  // narrower than the sleeve, 26.5 against 36 for a sleeve of 78, and appears to come out of it.
  const Point to = palmCentre(hand);
  const Point d = unit(hand.cuff, to), n{-d.y, d.x};
  const double atCuff = hand.sleeveWidth * 0.34 + grow, atHand = hand.sleeveWidth * 0.5 + grow;
  const Point a = D(along(hand.cuff, n, atCuff)), b = D(along(to, n, atHand));
  const Point c = D(along(to, n, -atHand)), e = D(along(hand.cuff, n, -atCuff));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  cairo_line_to(cr, e.x, e.y);
  cairo_close_path(cr);
}

}  // namespace

void palmPath(cairo_t* cr, const Hand& hand) {
  std::vector<Point> pts;
  for (Point p : hand.palm) pts.push_back(D(p));
  blob(cr, pts);
}

Point unit(Point from, Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double len = std::hypot(dx, dy);
  // Coinciding points give a zero vector instead of a division by zero; along then returns its
  // starting point unchanged.
  return len > 0 ? Point{dx / len, dy / len} : Point{0, 0};
}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point along(Point p, Point d, double t) { return {p.x + d.x * t, p.y + d.y * t}; }

void limb(cairo_t* cr, Point a, Point b, double width, Colour c) {
  setSource(cr, c);
  segment(cr, a, b, width);
}

void skinSilhouette(cairo_t* cr, const Hand& hand, double grow) {
  palmPath(cr, hand);
  if (grow > 0) {
    cairo_fill_preserve(cr);
    // The stroke is centred on the outline, so twice the growth in width adds the growth once on
    // the outside.
    strokeWith(cr, 2 * grow);
  } else {
    cairo_fill(cr);
  }
  // Each piece filled on its own, so overlaps never cancel out.
  wristPath(cr, hand, grow);
  cairo_fill(cr);
  for (const Finger& f : hand.fingers) {
    fingerPath(cr, f, grow);
    cairo_fill(cr);
  }
}

void wholeSilhouette(cairo_t* cr, const Hand& hand, double grow) {
  skinSilhouette(cr, hand, grow);
  sleeve(cr, hand, grow);
}

void paintHand(cairo_t* cr, const Hand& hand) {
  // All parts are filled in the line colour before any skin goes on, so the skin covers the lines
  // where parts overlap. The sleeve comes last to hide the wrist's cut end.
  setSource(cr, kSkinLine);
  skinSilhouette(cr, hand, 3);
  setSource(cr, kSkin);
  skinSilhouette(cr, hand, 0);
  // Fingers meet the palm without a seam: fill the palm again over their roots.
  palmPath(cr, hand);
  setSource(cr, kSkin);
  cairo_fill(cr);
  paintSleeve(cr, hand);
}

void onSkin(cairo_t* cr, const Hand& hand, const std::function<void()>& content) {
  // The content goes to a group of its own and is then painted through a second group used as a
  // mask.
  cairo_push_group(cr);
  content();
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  cairo_push_group(cr);
  setSource(cr, kWhite);
  skinSilhouette(cr, hand, 0);
  // cairo_mask reads alpha alone, so white merely means opaque. Clearing the sleeve, grown by the
  // same 3 as its outline in paintSleeve, keeps marks off the cloth.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  sleeve(cr, hand, 3);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source(cr, drawn);
  cairo_mask(cr, mask);
  // cairo_pop_group hands its pattern to the caller, so both must be released here.
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(drawn);
}

void tableShadow(cairo_t* cr, const std::vector<const Hand*>& hands, Point offset) {
  cairo_save(cr);
  const Point edge = D(0, kTableEdge);
  cairo_rectangle(cr, -Sheet::kMargin, edge.y, Sheet::kWidth + 2 * Sheet::kMargin,
                  Sheet::kHeight + Sheet::kMargin - edge.y);
  // Clipped before the shift, so the limit stays at the table edge while the shadow moves. The
  // offset is in design units with y up: -12 moves it 12 down the screen.
  cairo_clip(cr);
  cairo_translate(cr, offset.x, -offset.y);
  cairo_push_group(cr);
  // Six passes grow from 0 to 12.5. Where all six fall, the shade builds up to at least 1 -
  // 0.94^6, about 0.31, and it fades to 0.06 at the rim.
  for (int pass = 0; pass < 6; ++pass) {
    setSource(cr, rgb(0x5a3a30, 0.06));
    for (const Hand* h : hands) wholeSilhouette(cr, *h, 2.5 * pass);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

void nailPath(cairo_t* cr, const Finger& f, Point centre, double halfWidth, double halfLength) {
  // The direction is taken after D(), since the y flip would otherwise mirror the angle.
  const Point d = unit(D(f.root), D(f.tip));
  const Point c = D(centre);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, std::atan2(d.y, d.x));
  cairo_scale(cr, halfLength, halfWidth);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  // Restoring drops the rotation and scale but keeps the path, so a later outline has an even
  // width. Both half sizes must be above zero for the scale to be valid.
  cairo_restore(cr);
}

void drawFitted(cairo_t* cr, const Drawing& d, double x, double y, double w, double h) {
  // The smaller ratio keeps the whole drawing inside: 24 x 32 in a box of 100 x 64 gives 2, so it
  // is 48 wide with 26 free on each side.
  const double s = std::min(w / d.width, h / d.height);
  cairo_save(cr);
  cairo_translate(cr, x + (w - d.width * s) / 2, y + (h - d.height * s) / 2);
  cairo_scale(cr, s, s);
  d.paint(cr);
  cairo_restore(cr);
}

void thumbnailTile(Canvas& c, const Drawing& icon) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRect(cr, 6, 8, w - 12, h - 12, 24);
  fill(cr, rgb(0x9a5a78, 0.25));
  roundedRect(cr, 5, 4, w - 10, h - 12, 24);
  paintShape(cr, flat(rgb(0xfff8fb), rgb(0xe58fb4), 4));
  // The gloss covers the upper part of the tile and is laid before the icon, so it does not veil
  // it.
  roundedRect(cr, 12, 10, w - 24, (h - 24) * 0.45, 16);
  fill(cr, rgb(0xffffff, 0.6));
  drawFitted(cr, icon, 14, 12, w - 28, h - 32);
}

std::string numbered(const char* pattern, int n) {
  // The pattern is a printf format and must hold one int conversion. Results over 95 characters
  // are cut short.
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

double Scatter::next(double lo, double hi) {
  // Unsigned arithmetic wraps, so overflow is well defined. The top 24 of 32 bits are divided by
  // 2^24, giving a fraction below 1: a state of 0x80000000 gives 0.5, so a range of 10 to 20
  // yields 15. Changing the constants moves every scattered detail.
  state_ = state_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<double>(state_ >> 8) / 16777216.0;
}

}  // namespace assetgen::spa
