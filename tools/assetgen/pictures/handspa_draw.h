#pragma once
// Pieces shared by the hand spa and fish spa pictures: design-space points,
// outlined limbs, hands built from a palm and five fingers, and painting
// confined to a hand's skin. Both spas seat the same client behind the same
// table, so her colours and the table edge live here too.
//
// Geometry is written in design coordinates (origin bottom-left, y up), the
// frame in which the game places every overlay; D() turns a design point into
// the sheet's drawing frame.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/draw.h"

namespace assetgen::spa {

inline Point D(double x, double y) { return Sheet::at(x, y); }
inline Point D(Point p) { return Sheet::at(p); }

inline const Colour kSkin = rgb(0xf8c9a6);
inline const Colour kSkinLine = rgb(0xb9755a);
inline const Colour kSkinCrease = rgb(0xd9957a);
inline const Colour kRobe = rgb(0xfbe3ef);
inline const Colour kRobeLine = rgb(0xc77d9f);
inline const Colour kNail = rgb(0xf9dcd6);

// The back edge of the table: the client is seen above it, her arms on it.
inline constexpr double kTableEdge = 520;
// Where her sleeves leave her shoulders in the hand spa; the fish spa seats
// her 10 points lower.
inline const Point kShoulderLeft{345, 575};
inline const Point kShoulderRight{612, 575};
inline constexpr double kFishSpaDrop = 10;

// One finger, in design coordinates, from its root in the palm to its tip.
struct Finger {
  Point root, tip;
  double width;
};

// A hand lying on the table with its sleeve: the sleeve runs from the
// shoulder through the elbow to the cuff; the bare wrist joins the palm.
struct Hand {
  std::vector<Point> palm;  // outline of the palm (or the back of the hand)
  Point shoulder, elbow, cuff;
  double sleeveWidth;
  std::array<Finger, 5> fingers;
};

Point unit(Point from, Point to);
double distance(Point a, Point b);
// p + d * t.
Point along(Point p, Point d, double t);

// A thick line with round ends from a to b (design points) in colour c.
void limb(cairo_t* cr, Point a, Point b, double width, Colour c);

// Adds the outline of the hand's palm as a path.
void palmPath(cairo_t* cr, const Hand& hand);
// Fills the hand's skin (palm, wrist and fingers, not the sleeve) with the
// current source, every part widened by `grow` on each side.
void skinSilhouette(cairo_t* cr, const Hand& hand, double grow);
// The skin with its outline, then the sleeve over the wrist.
void paintHand(cairo_t* cr, const Hand& hand);
// The whole hand's outline filled with the current source (skin and sleeve).
void wholeSilhouette(cairo_t* cr, const Hand& hand, double grow);

// Runs `content`, keeping only what falls on the hand's skin.
void onSkin(cairo_t* cr, const Hand& hand, const std::function<void()>& content);

// A soft shadow of the hands on the table (below the table edge only).
void tableShadow(cairo_t* cr, const std::vector<const Hand*>& hands, Point offset);

// The nail of a finger (palm down): an ellipse centred on `centre`, along the
// finger. Adds the path only.
void nailPath(cairo_t* cr, const Finger& f, Point centre, double halfWidth, double halfLength);

// Pictures drawn in a frame of their own, reused for a thumbnail: `paint`
// draws in a width x height frame (cairo, y down).
struct Drawing {
  int width, height;
  std::function<void(cairo_t*)> paint;
};
// `d` scaled to fit a box (cairo frame) and centred in it.
void drawFitted(cairo_t* cr, const Drawing& d, double x, double y, double w, double h);

// A panel thumbnail: a soft rounded tile with `icon` inside, the same on every
// tool panel of both spas so the panel reads as one set.
void thumbnailTile(Canvas& c, const Drawing& icon);

// A file name with its number filled in: numbered("V1_polish_%d.png", 3).
std::string numbered(const char* pattern, int n);

// Small seeded generator for scattered details (spots, hairs, flakes): the
// same numbers on every run.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1) {}
  // Uniform in [lo, hi).
  double next(double lo, double hi);

 private:
  unsigned state_;
};

}  // namespace assetgen::spa
