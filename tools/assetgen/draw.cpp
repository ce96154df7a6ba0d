/*
 * Turns shape, colour and text requests into cairo calls, and wraps finished drawings as assets
 * that write PNG files. Path functions add to the context's current path and painting functions
 * consume it, so a shape is built first and painted directly after. Buttons and the padlock are
 * layered back to front from these two groups. A sheet is drawn in screen coordinates on an
 * oversized canvas, from which a region is copied out. Assets hold closures, so nothing is drawn
 * until make is called.
 */
#include "tools/assetgen/draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <utility>

namespace assetgen {

Colour rgb(std::uint32_t hex, double alpha) {
  return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// Alpha is blended too. t is not clamped: 0 gives a, 1 gives b, and values outside that range
// extrapolate.
Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Colour lighter(Colour c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Colour darker(Colour c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Colour withAlpha(Colour c, double alpha) { return {c.r, c.g, c.b, alpha}; }

namespace {

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void addStop(cairo_pattern_t* p, double at, Colour c) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

}  // namespace

// ---- Canvas and sheet.

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The source is left with null handles, so its destructor releases nothing and the surface and
// context keep a single owner.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

bool Canvas::save(const std::filesystem::path& target) const {
  cairo_surface_flush(surface_);
  const cairo_status_t status = cairo_surface_write_to_png(surface_, target.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "assetgen: cannot write " << target << ": " << cairo_status_to_string(status)
              << "\n";
    return false;
  }
  return true;
}

Sheet::Sheet() : canvas_(kWidth + 2 * kMargin, kHeight + 2 * kMargin) {
  // The canvas is 1536 x 1280 pixels and screen point (0, 0) lies at its pixel (256, 256), so
  // drawing at negative coordinates down to -256 is kept.
  cairo_translate(canvas_.cr(), kMargin, kMargin);
}

Canvas Sheet::cut(double x, double y, int w, int h, Point anchor) const {
  Canvas piece(w, h);
  // Whole pixels keep the cut sharp; the engine's placement differs by under half a pixel.
  const Point topLeft = at(std::round(x - anchor.x * w), std::round(y + (1 - anchor.y) * h));
  // The offset counts in sheet pixels, margin included. A 200 x 100 sprite centred at (512, 384)
  // has its top left at (412, 334), so the sheet is shifted by (-668, -590). Where the piece
  // reaches past the sheet, it stays transparent.
  cairo_set_source_surface(piece.cr(), canvas_.surface(), -(topLeft.x + kMargin),
                           -(topLeft.y + kMargin));
  cairo_paint(piece.cr());
  return piece;
}

bool Sheet::cut(const std::filesystem::path& target, double x, double y, int w, int h,
                Point anchor) const {
  return cut(x, y, w, h, anchor).save(target);
}

// ---- Paths.

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double r = std::min({radius, w / 2, h / 2});
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale has no inverse and would put the cairo context into a lasting error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  // Restoring undoes the scale but keeps the path as placed, so a later stroke has an even width
  // all round.
  cairo_restore(cr);
}

// No sub-path is started here, so an existing current point is joined to the arc's start by a
// straight line; halfRim avoids that by clearing the path first.
void ellipseArc(cairo_t* cr, Point centre, double rx, double ry, double from, double to) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, rx, ry);
  if (to >= from) cairo_arc(cr, 0, 0, 1, from, to);
  else cairo_arc_negative(cr, 0, 0, 1, from, to);
  cairo_restore(cr);
}

void halfRim(cairo_t* cr, Point centre, double rx, double ry, bool front) {
  const double pi = std::numbers::pi;
  cairo_new_path(cr);
  if (front) ellipseArc(cr, centre, rx, ry, 0, pi);
  else ellipseArc(cr, centre, rx, ry, pi, 2 * pi);
}

void polygon(cairo_t* cr, const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

namespace {

// Catmull-Rom segment p1 -> p2 as one cubic Bezier.
void catmullSegment(cairo_t* cr, Point p0, Point p1, Point p2, Point p3) {
  // The tangent at p1 is half of p2 - p0, and a Bezier handle is a third of the tangent, hence the
  // 6. With p0 at x = 0 and p2 at x = 60, the handle reaches 10 to the right of p1. Neighbouring
  // segments share the tangent at their common point, which keeps the join smooth.
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                 p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
}

}  // namespace

void blob(cairo_t* cr, const std::vector<Point>& pts) {
  const std::size_t n = pts.size();
  if (n < 3) return polygon(cr, pts);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  // Indices wrap round the ring: with four points the first segment uses points 3, 0, 1, 2. Adding
  // n before subtracting 1 keeps the unsigned index from wrapping below zero.
  for (std::size_t i = 0; i < n; ++i)
    catmullSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
  cairo_close_path(cr);
}

void curve(cairo_t* cr, const std::vector<Point>& pts) {
  const std::size_t n = pts.size();
  if (n < 2) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  // An end point stands in for the neighbour it lacks. With three points the two segments use
  // points 0, 0, 1, 2 and 0, 1, 2, 2.
  for (std::size_t i = 0; i + 1 < n; ++i)
    catmullSegment(cr, pts[i == 0 ? 0 : i - 1], pts[i], pts[i + 1], pts[std::min(i + 2, n - 1)]);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDeg) {
  std::vector<Point> corners;
  // Outer and inner corners alternate. Five points give ten corners 36 degrees apart, and a
  // rotation of -90 puts the first tip straight up because y points down.
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = (rotationDeg + i * 180.0 / points) * std::numbers::pi / 180;
    corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  polygon(cr, corners);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_move_to(cr, cx, cy + s);
  cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.1, cx - s * 1.15, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.15, cy - s * 0.95, cx + s * 1.1, cy + s * 0.1, cx, cy + s);
  cairo_close_path(cr);
}

// ---- Painting.

Style soft(Colour fill, double line) { return {fill, darker(fill, 0.45), line, true}; }
Style flat(Colour fill, Colour outline, double line) { return {fill, outline, line, false}; }

void paintShape(cairo_t* cr, const Style& style) {
  double x0, y0, x1, y1;
  // The extents must be read while the path still exists; they make the gradient span the shape's
  // own height wherever it is drawn.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  if (style.soft) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(g, 0, lighter(style.fill, 0.45));
    addStop(g, 0.55, style.fill);
    addStop(g, 1, darker(style.fill, 0.08));
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
  } else {
    setColour(cr, style.fill);
  }
  if (style.line > 0) {
    // The fill must keep the path for the outline. The stroke is centred on the edge, so a line of
    // 4 adds 2 outside the shape.
    cairo_fill_preserve(cr);
    stroke(cr, style.outline, style.line);
  } else {
    cairo_fill(cr);
  }
}

void fill(cairo_t* cr, Colour c) {
  setColour(cr, c);
  cairo_fill(cr);
}

void stroke(cairo_t* cr, Colour c, double width) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void line(cairo_t* cr, Point a, Point b, Colour c, double width) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  stroke(cr, c, width);
}

void fillLinear(cairo_t* cr, Point from, Colour a, Point to, Colour b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStop(g, 0, a);
  addStop(g, 1, b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_fill(cr);
}

void fillRadial(cairo_t* cr, Point centre, double radius, Colour inner, Colour outer) {
  cairo_pattern_t* g =
      cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
  addStop(g, 0, inner);
  addStop(g, 1, outer);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_fill(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipse(cr, cx, cy, rx, ry);
  // The fade is circular and uses the longer radius, so a flat ellipse ends before it reaches
  // zero: with rx 45 and ry 25, the top edge still has about 44% of the alpha.
  fillRadial(cr, {cx, cy}, std::max(rx, ry), withAlpha(kWhite, alpha), withAlpha(kWhite, 0));
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Squashing the frame turns the circle and its fade into an ellipse together, so the shade
  // reaches zero all along the rim. rx divides here and must not be zero.
  cairo_scale(cr, 1, ry / rx);
  ellipse(cr, 0, 0, rx, rx);
  fillRadial(cr, {0, 0}, rx, rgb(0x3a2030, alpha), rgb(0x3a2030, 0));
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Colour c) {
  const double s = size / 2, w = size * 0.12;
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + w, cy - w, cx + w, cy - w, cx + s, cy);
  cairo_curve_to(cr, cx + w, cy + w, cx + w, cy + w, cx, cy + s);
  cairo_curve_to(cr, cx - w, cy + w, cx - w, cy + w, cx - s, cy);
  cairo_curve_to(cr, cx - w, cy - w, cx - w, cy - w, cx, cy - s);
  cairo_close_path(cr);
  fill(cr, c);
}

void padlock(cairo_t* cr, double cx, double cy, double size) {
  const double bodyW = size * 0.78, bodyH = size * 0.56;
  const double bodyTop = cy + size / 2 - bodyH;
  const Colour steel = rgb(0xb8bfd0), gold = rgb(0xf6b93b);
  // Shackle: a thick arch rising from the body.
  cairo_new_path(cr);
  // Stroking clears the path, so the arch is built twice: dark at 0.17 of the size, then steel at
  // 0.1, which leaves a dark border of 0.035 on either side. The body painted next covers the open
  // ends.
  cairo_arc(cr, cx, bodyTop, size * 0.25, std::numbers::pi, 2 * std::numbers::pi);
  stroke(cr, darker(steel, 0.45), size * 0.17);
  cairo_arc(cr, cx, bodyTop, size * 0.25, std::numbers::pi, 2 * std::numbers::pi);
  stroke(cr, steel, size * 0.1);
  roundedRect(cr, cx - bodyW / 2, bodyTop, bodyW, bodyH, size * 0.1);
  paintShape(cr, soft(gold, std::max(2.0, size * 0.05)));
  // Keyhole.
  ellipse(cr, cx, bodyTop + bodyH * 0.4, size * 0.07, size * 0.07);
  // Circle and wedge run in the same direction, so under cairo's default winding rule their
  // overlap is filled, not cut out.
  polygon(cr, {{cx - size * 0.04, bodyTop + bodyH * 0.42},
               {cx + size * 0.04, bodyTop + bodyH * 0.42},
               {cx + size * 0.06, bodyTop + bodyH * 0.75},
               {cx - size * 0.06, bodyTop + bodyH * 0.75}});
  fill(cr, rgb(0x5b3a12));
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Colour c) {
  shadow(cr, cx, cy + radius * 0.12, radius * 1.02, radius * 1.02, 0.3);
  ellipse(cr, cx, cy, radius - 2, radius - 2);
  fill(cr, kWhite);
  ellipse(cr, cx, cy, radius * 0.86, radius * 0.86);
  paintShape(cr, soft(c, std::max(2.0, radius * 0.05)));
  gloss(cr, cx - radius * 0.25, cy - radius * 0.4, radius * 0.45, radius * 0.25);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Colour c,
                const std::string& label) {
  shadow(cr, x + w / 2, y + h * 0.58, w / 2, h / 2, 0.3);
  roundedRect(cr, x + 1, y + 1, w - 2, h - 2, h / 2);
  fill(cr, kWhite);
  roundedRect(cr, x + h * 0.09, y + h * 0.09, w - h * 0.18, h - h * 0.18, h * 0.41);
  paintShape(cr, soft(c, std::max(2.0, h * 0.04)));
  gloss(cr, x + w / 2, y + h * 0.3, w * 0.36, h * 0.14);
  // Room of 0.35 h stays free at either end. On a 200 x 60 button the label may be 158 wide and
  // starts from size 25.2.
  const double size = fitText(cr, label, w - h * 0.7, h * 0.42);
  text(cr, label, x + w / 2, y + h / 2, {size, kWhite, darker(c, 0.5), size * 0.12});
}

// ---- Text.

namespace {

// Text on pictures uses one font file, loaded through FreeType rather than
// looked up by name, so every machine with the setup's font packages draws the
// same bytes (and no font-matching library is involved at all).
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

class PictureFont {
 public:
  PictureFont() {
    if (FT_Init_FreeType(&library_)) return;
    for (const char* file : kFontFiles) {
      if (FT_New_Face(library_, file, 0, &face_) == 0) {
        cairo_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
        return;
      }
    }
    std::cerr << "assetgen: no picture font found (fonts-comic-neue or fonts-dejavu-core)\n";
  }
  ~PictureFont() {
    // The cairo face refers to the FreeType face, which belongs to the library, so release runs in
    // reverse order of creation.
    if (cairo_) cairo_font_face_destroy(cairo_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  PictureFont(const PictureFont&) = delete;
  PictureFont& operator=(const PictureFont&) = delete;
  cairo_font_face_t* face() const { return cairo_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairo_ = nullptr;
};

const PictureFont& pictureFont() {
  // A local static is initialised once even when several threads arrive together, so they all
  // share one loaded font.
  static const PictureFont font;
  return font;
}

void selectFont(cairo_t* cr, double size) {
  // A null face makes cairo use its default font, which is why textReady is worth checking before
  // any lettering.
  cairo_set_font_face(cr, pictureFont().face());
  cairo_set_font_size(cr, size);
}

}  // namespace

bool textReady() { return pictureFont().face() != nullptr; }

void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& style) {
  selectFont(cr, style.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_new_path(cr);
  // Centres the inked box, not the advance width. With cx = 100, a width of 80 and a bearing of 4,
  // the text starts at 56 and its ink covers 60 to 140.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, s.c_str());
  // Stroked before the fill, which then hides the inner half of the line: a line of 6 shows as 3.
  if (style.line > 0) {
    setColour(cr, style.outline);
    cairo_set_line_width(cr, style.line);
    cairo_stroke_preserve(cr);
  }
  fill(cr, style.fill);
}

double fitText(cairo_t* cr, const std::string& s, double width, double size) {
  selectFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  // Text width grows in proportion to size, so one division is enough: 200 wide at size 40 with
  // room for 150 gives size 30.
  return ext.width <= width ? size : size * width / ext.width;
}

// ---- Assets.

Asset picture(std::string file, std::string what, int width, int height,
              std::function<void(Canvas&)> paint) {
  Asset a{std::move(file), AssetKind::Picture, std::move(what), width, height, {}};
  a.make = [width, height, paint = std::move(paint)](const std::filesystem::path& target) {
    Canvas canvas(width, height);
    paint(canvas);
    return canvas.save(target);
  };
  return a;
}

Asset sheetPicture(std::string file, std::string what, Placement where,
                   std::function<void(Sheet&)> paint) {
  Asset a{std::move(file), AssetKind::Picture, std::move(what), where.width, where.height, {}};
  a.make = [where, paint = std::move(paint)](const std::filesystem::path& target) {
    Sheet sheet;
    paint(sheet);
    return sheet.cut(target, where.x, where.y, where.width, where.height, where.anchor);
  };
  return a;
}

}  // namespace assetgen
