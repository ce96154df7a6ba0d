#pragma once
// Drawing helpers shared by every picture family. Everything draws with cairo
// in its usual frame (pixels, y down). Two surfaces exist:
//  - Canvas: one picture of its own size, for pictures that stand alone;
//  - Sheet: the 1024 x 768 design screen (plus a transparent margin), for
//    pictures that overlay each other. Draw the overlay where it shows on the
//    screen, then cut() the region that its sprite covers at its position, so
//    the file lands exactly in place when the game puts it there.
// Art style: soft vertical gradients, a darker outline of the same hue, a
// gloss highlight; paintShape() does the first two for any path.
//
// A file that several parts of the game load is drawn once, by the family of
// the screen that comes first in the game's order: shell, frontend, handspa,
// fishspa, nailart, dressup (the generator refuses a name made twice).

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/asset_list.h"

namespace assetgen {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Colour rgb(std::uint32_t hex, double alpha = 1.0);
Colour mix(Colour a, Colour b, double t);
Colour lighter(Colour c, double t = 0.35);
Colour darker(Colour c, double t = 0.35);
Colour withAlpha(Colour c, double alpha);

inline const Colour kWhite = rgb(0xffffff);
inline const Colour kInk = rgb(0x4a3040);  // the soft dark used for outlines of light shapes

struct Point {
  double x = 0, y = 0;
};

// One picture of its own size, transparent at start.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Point centre() const { return {width_ / 2.0, height_ / 2.0}; }
  // The drawing point of an engine anchor: (0, 0) bottom-left, (1, 1) top-right.
  Point anchor(double ax, double ay) const { return {ax * width_, (1 - ay) * height_}; }
  // Writes a PNG with alpha; false (and a message on stderr) on failure.
  bool save(const std::filesystem::path& target) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The design screen. Its drawing frame has (0, 0) at the top-left corner of
// the 1024 x 768 screen; the margin around it lets pictures reach past the
// screen edge (a sprite that hangs off the bottom keeps its whole size).
class Sheet {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
  static constexpr int kMargin = 256;

  Sheet();
  cairo_t* cr() const { return canvas_.cr(); }
  // The drawing point of a design position (origin bottom-left, y up).
  static Point at(double x, double y) { return {x, kHeight - y}; }
  static Point at(Point design) { return at(design.x, design.y); }
  // The picture that a w x h sprite at design position (x, y) with anchor
  // (ax, ay) covers: everything drawn there, transparent elsewhere.
  Canvas cut(double x, double y, int w, int h, Point anchor = {0.5, 0.5}) const;
  // cut() written straight to a PNG file.
  bool cut(const std::filesystem::path& target, double x, double y, int w, int h,
           Point anchor = {0.5, 0.5}) const;

 private:
  Canvas canvas_;
};

// ---- Paths (each adds to the current path; paint it with paintShape or fill).

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Point>& points);
// A smooth closed curve through the points (Catmull-Rom), for organic shapes.
void blob(cairo_t* cr, const std::vector<Point>& points);
// A smooth open curve through the points.
void curve(cairo_t* cr, const std::vector<Point>& points);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDeg = -90);
// A heart whose width and height are about `size`.
void heart(cairo_t* cr, double cx, double cy, double size);
// The arc of an ellipse from angle `from` to `to` (radians, clockwise as seen; it runs
// anticlockwise when `to` is below `from`).
void ellipseArc(cairo_t* cr, Point centre, double rx, double ry, double from, double to);
// A new open path along the front (lower) or back half of an ellipse: the rim of a round
// vessel, whose back half is stroked behind what it holds and its front half over it.
void halfRim(cairo_t* cr, Point centre, double rx, double ry, bool front);

// ---- Painting.

struct Style {
  Colour fill;
  Colour outline;
  double line = 4;     // outline width; 0 for none
  bool soft = true;    // a light-to-full vertical gradient instead of a flat fill
};
// The house style for a colour: soft gradient, outline a darker shade of it.
Style soft(Colour fill, double line = 4);
Style flat(Colour fill, Colour outline, double line = 4);

// Fills the current path in the style and strokes its outline; clears the path.
void paintShape(cairo_t* cr, const Style& style);
void fill(cairo_t* cr, Colour c);                              // clears the path
void stroke(cairo_t* cr, Colour c, double width);              // clears the path, round caps
void line(cairo_t* cr, Point a, Point b, Colour c, double width);  // a stroked straight line
void fillLinear(cairo_t* cr, Point from, Colour a, Point to, Colour b);  // clears the path
void fillRadial(cairo_t* cr, Point centre, double radius, Colour inner, Colour outer);
// A white highlight ellipse, the shine of a glossy object.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// A soft shadow ellipse under an object.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A four-point twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, Colour c);
// A closed padlock centred at (cx, cy), about `size` high: what every locked item carries.
void padlock(cairo_t* cr, double cx, double cy, double size);

// A round button: soft disc, white rim, drop shadow. Draw its symbol on top.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Colour c);
// A pill-shaped button with a white label.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Colour c,
                const std::string& label);

// ---- Text (bold rounded sans, centred on (cx, cy)).

// False when the font that pictures are lettered with is not installed.
bool textReady();

struct TextStyle {
  double size = 32;
  Colour fill = kWhite;
  Colour outline = kInk;
  double line = 0;  // outline width; 0 for none
};
void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& style);
// The largest size not above `size` at which `s` fits in `width`.
double fitText(cairo_t* cr, const std::string& s, double width, double size);

// ---- Assets built from the helpers.

// A picture drawn alone on a canvas of the size it promises.
Asset picture(std::string file, std::string what, int width, int height,
              std::function<void(Canvas&)> paint);

// Where a sprite sits on the design screen: its position, size and anchor.
struct Placement {
  double x = 0, y = 0;
  int width = 0, height = 0;
  Point anchor{0.5, 0.5};
};
// A picture drawn on a design sheet and cut out around its placement.
Asset sheetPicture(std::string file, std::string what, Placement where,
                   std::function<void(Sheet&)> paint);

}  // namespace assetgen
