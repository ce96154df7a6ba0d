// Nail decorations: ten full-nail patterns, ten half-nail (tip) patterns and
// ten stickers, with their side-panel thumbnails. Patterns are drawn over the
// whole 250 x 490 nail frame (the game clips them to the nail) and leave gaps
// so the polish shows through.

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {

// Draws nail decorations with cairo and offers them as a list of named pictures. patternAssets()
// loops over the design numbers and wraps fullPattern(), halfPattern() or sticker() in one
// callback for the finished picture and another for its shrunken choice button, so an edit to a
// design changes both. Each of these three is a switch whose default branch serves number 10.
// Designs share nothing but the constant colours; the scattered ones make their own Scatter with a
// fixed number. Coordinates are those of the nail frame, with the tip at y 0, or of a 150 x 150
// box for stickers.
constexpr double kPi = std::numbers::pi;
const Colour kGold = rgb(0xffc83d);
const Colour kThumbPolish = rgb(0xf57fb0);
const Colour kRainbow[6] = {rgb(0xff5a5a), rgb(0xffa23d), rgb(0xffe14d),
                            rgb(0x6fd66f), rgb(0x5aa8ff), rgb(0xb07cff)};

// Odd rows start half a spacing in and rows lie 0.87 spacings apart, about the sine of 60 degrees,
// so a dot is nearly as far from its neighbours above and below as from those beside it. Full
// pattern 1 passes 62: rows 53.94 apart, nine of them, from y 20 to about 451.5.
void dots(cairo_t* cr, double spacing, double radius, double top, double bottom, Colour c) {
  int row = 0;
  for (double y = top; y <= bottom; y += spacing * 0.87, ++row) {
    for (double x = (row % 2) * spacing / 2; x <= kNailW + spacing; x += spacing) {
      ellipse(cr, x, y, radius, radius);
      paintShape(cr, flat(c, darker(c, 0.15), 2));
    }
  }
}

// Like dots() but with rows a full spacing apart, and the drawing left to `at`. With spacing 72
// even rows give x 0, 72, 144, 216 and odd rows 36, 108, 180, 252; the last lies outside the 250
// wide frame, but half its picture still reaches in.
void grid(double spacing, double top, double bottom, const std::function<void(double, double)>& at) {
  int row = 0;
  for (double y = top; y <= bottom; y += spacing, ++row)
    for (double x = (row % 2) * spacing / 2; x <= kNailW + spacing / 2; x += spacing) at(x, y);
}

// At size 30 the six petals sit 16.5 from the centre with radius 11.4, so neighbours overlap and
// the flower reaches about 28 from (x, y).
void daisy(cairo_t* cr, double x, double y, double size) {
  for (int p = 0; p < 6; ++p) {
    const double a = p * kPi / 3;
    ellipse(cr, x + std::cos(a) * size * 0.55, y + std::sin(a) * size * 0.55, size * 0.38, size * 0.38);
    paintShape(cr, flat(kWhite, rgb(0xd8c8d8), 2));
  }
  // Painted last to cover the inner ends of the petals.
  ellipse(cr, x, y, size * 0.35, size * 0.35);
  paintShape(cr, soft(rgb(0xffd447), 2));
}

// The branches that turn or move the coordinates save and restore them, because `cr` belongs to
// the caller and may still have more to draw.
void fullPattern(cairo_t* cr, int n) {
  switch (n) {
    case 1:
      dots(cr, 62, 17, 20, kNailH, kWhite);
      break;
    case 2:
      cairo_save(cr);
      cairo_rotate(cr, -kPi / 6);
      // Seen from axes turned by -30 degrees, the frame's corners span x -245 to 217 and y 0 to
      // 549, so stripes from -300 to 364 and 900 long leave no bare corner. Each is 24 wide with a
      // gap of 40.
      for (double x = -300; x < 400; x += 64) {
        cairo_rectangle(cr, x, -200, 24, 900);
        fill(cr, withAlpha(kWhite, 0.9));
      }
      cairo_restore(cr);
      break;
    case 3:
      grid(72, 30, kNailH, [&](double x, double y) {
        heart(cr, x, y, 44);
        // Tells rows apart by their y: 30 % 144 is 30, so red; 102 is white; 174 % 144 is 30
        // again, so red. This holds only while 144 is twice the grid spacing and the first row
        // stays below 72.
        paintShape(cr, soft(int(y) % 144 < 72 ? rgb(0xff3d6e) : kWhite, 2.5));
      });
      break;
    case 4:
      grid(76, 34, kNailH, [&](double x, double y) {
        star(cr, x, y, 26, 11, 5);
        paintShape(cr, soft(kGold, 2.5));
      });
      break;
    case 5:
      grid(84, 40, kNailH, [&](double x, double y) { daisy(cr, x, y, 30); });
      break;
    case 6:
      // Goes on past the bottom edge because the peaks of a line rise 18 above its y: the last
      // one, at 514, still touches the frame.
      for (double y = 10; y < kNailH + 40; y += 56) {
        std::vector<Point> zig;
        // Twelve points from x -12 to 263, so both ends of the line fall outside the frame.
        for (int k = 0; k <= 11; ++k) zig.push_back({k * 25.0 - 12, y + (k % 2 ? 18 : -18)});
        cairo_move_to(cr, zig[0].x, zig[0].y);
        for (Point p : zig) cairo_line_to(cr, p.x, p.y);
        stroke(cr, int(y) % 112 < 56 ? kWhite : kGold, 13);
      }
      break;
    case 7:
      // A chequerboard of 50 unit squares: starting at row % 2 and stepping by 2 fills columns 0,
      // 2, 4 in even rows and 1, 3 in odd ones. The tenth row ends at 500, a little below the
      // frame.
      for (int row = 0; row * 50 < kNailH; ++row)
        for (int col = row % 2; col * 50 < kNailW; col += 2) {
          cairo_rectangle(cr, col * 50, row * 50, 50, 50);
          fill(cr, withAlpha(kWhite, 0.6));
        }
      break;
    case 8: {
      Scatter s(8);
      for (int i = 0; i < 34; ++i) {
        const double x = s.next() * kNailW, y = s.next() * kNailH, r = 13 + 9 * s.next();
        std::vector<Point> spot;
        for (int k = 0; k < 7; ++k) {
          // Each corner gets its own distance, 0.75 to 1.2 times r, which makes the spot uneven;
          // the 0.8 on y below flattens it.
          const double a = k * 2 * kPi / 7, rr = r * (0.75 + 0.45 * s.next());
          spot.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr * 0.8});
        }
        blob(cr, spot);
        paintShape(cr, flat(rgb(0xe0a060, 0.85), rgb(0x4a2c18), 6));
      }
      break;
    }
    case 9:
      for (int b = 0; b < 6; ++b) {
        // One unit taller than its sixth of the frame, so that rounding leaves no hairline of
        // polish between two bands.
        cairo_rectangle(cr, 0, b * kNailH / 6.0, kNailW, kNailH / 6.0 + 1);
        fill(cr, withAlpha(kRainbow[b], 0.75));
      }
      break;
    default: {
      Scatter s(10);
      for (int i = 0; i < 130; ++i) {
        const double x = s.next() * kNailW, y = s.next() * kNailH;
        // Needs next() to stay below 1: a full 1 would give index 6, past the end of the six
        // colours.
        const Colour c = kRainbow[int(s.next() * 6)];
        if (i % 3 == 0) {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          // Half a turn is enough, since a rectangle looks the same after 180 degrees.
          cairo_rotate(cr, s.next() * kPi);
          cairo_rectangle(cr, -9, -4, 18, 8);
          fill(cr, c);
          cairo_restore(cr);
        } else {
          ellipse(cr, x, y, 6 + 3 * s.next(), 6 + 3 * s.next());
          fill(cr, c);
        }
      }
      break;
    }
  }
}

// The tip region down to a smile-shaped edge at `depth`.
void tipPath(cairo_t* cr, double depth, double smile) {
  // Starts 10 outside the frame on the top and sides, so an outline painted on this path shows
  // along the smile edge but not round the nail.
  cairo_move_to(cr, -10, -10);
  cairo_line_to(cr, kNailW + 10, -10);
  cairo_line_to(cr, kNailW + 10, depth - smile);
  // The sides end at depth - smile and the middle sinks to depth + smile / 2, because the curve
  // goes three quarters of the way to its control points. With 140 and 40 that is 100 at the sides
  // and 160 in the middle.
  cairo_curve_to(cr, kNailW * 0.7, depth + smile, kNailW * 0.3, depth + smile, -10, depth - smile);
  cairo_close_path(cr);
}

// Designs hang down from the tip at y 0, the glitter of number 7 reaching furthest, to about 260.
// Number 9 is the exception and sits at the opposite end.
void halfPattern(cairo_t* cr, int n) {
  switch (n) {
    case 1:
      tipPath(cr, 140, 40);
      paintShape(cr, flat(kWhite, rgb(0xe8d8e0), 4));
      break;
    case 2: {
      tipPath(cr, 120, 36);
      paintShape(cr, soft(kGold, 0));
      Scatter s(2);
      for (int i = 0; i < 60; ++i) sparkle(cr, s.next() * kNailW, s.next() * 120, 8 + 8 * s.next(), kWhite);
      // A second smile line below the gold tip: its middle lies at 184.5 against the tip's 138, so
      // a strip of polish stays visible between them.
      cairo_move_to(cr, -10, 150);
      cairo_curve_to(cr, kNailW * 0.3, 196, kNailW * 0.7, 196, kNailW + 10, 150);
      stroke(cr, kGold, 7);
      break;
    }
    case 3:
      cairo_rectangle(cr, 0, 0, kNailW, 110);
      fill(cr, rgb(0xffb3d6));
      // Six scallops of radius 21, centred at x 21 to 231 and just touching; the last ends at 252,
      // which closes the row over the 250 wide frame.
      for (double x = 0; x <= kNailW; x += 42) {
        ellipse(cr, x + 21, 110, 21, 21);
        fill(cr, rgb(0xffb3d6));
        ellipse(cr, x + 21, 112, 7, 7);
        fill(cr, kWhite);
      }
      break;
    case 4:
      for (int b = 0; b < 5; ++b) {
        cairo_rectangle(cr, 0, b * 34, kNailW, 35);
        fill(cr, kRainbow[b]);
      }
      break;
    case 5:
      cairo_move_to(cr, -10, 20);
      cairo_line_to(cr, kNailW / 2.0, 190);
      cairo_line_to(cr, kNailW + 10, 20);
      stroke(cr, kWhite, 42);
      break;
    case 6:
      for (int row = 0; row < 6; ++row) {
        // Shrinks from 15 in the first row to 4 in the sixth. An eighth row would make the radius
        // negative.
        const double r = 15 - row * 2.2;
        for (double x = (row % 2) * 24; x <= kNailW + 24; x += 48) {
          ellipse(cr, x, 22 + row * 38, r, r);
          fill(cr, kWhite);
        }
      }
      break;
    case 7: {
      Scatter s(7);
      for (int i = 0; i < 260; ++i) {
        // The square root crowds flakes towards the tip: a draw of 0.5 gives y 76 and 0.25 gives
        // 130, so the lower half of the draws is spread over the last 130 units.
        const double y = 260 * (1 - std::sqrt(s.next()));
        ellipse(cr, s.next() * kNailW, y, 3 + 3 * s.next(), 3 + 3 * s.next());
        fill(cr, i % 2 ? kWhite : rgb(0xc9d3e0));
      }
      for (int i = 0; i < 14; ++i) sparkle(cr, s.next() * kNailW, s.next() * 120, 16, kWhite);
      break;
    }
    case 8: {
      const Colour drip = rgb(0x9b5cff);
      cairo_rectangle(cr, 0, 0, kNailW, 90);
      fill(cr, drip);
      const double lengths[] = {60, 120, 40, 150, 80, 50};
      for (int k = 0; k < 6; ++k) {
        const double x = 20 + k * 42;
        // Starts 30 above the band's lower edge at 90 to hide the rounded top, and the added 30
        // makes up for it. A length therefore counts from the band: 150 ends at y 240.
        roundedRect(cr, x - 14, 60, 28, lengths[k] + 30, 14);
        fill(cr, drip);
      }
      break;
    }
    case 9:
      // A moon at the root of the nail: it rises to y 388, while most of its lower half falls
      // below the frame's end at 490.
      ellipse(cr, kNailW / 2.0, 478, 100, 90);
      paintShape(cr, flat(kWhite, kGold, 6));
      break;
    default: {
      tipPath(cr, 150, 30);
      fill(cr, rgb(0x283a8f));
      Scatter s(12);
      for (int i = 0; i < 16; ++i) {
        star(cr, 10 + s.next() * (kNailW - 20), 12 + s.next() * 120, 9 + 5 * s.next(), 4, 5);
        fill(cr, i % 3 ? kWhite : rgb(0xffe066));
      }
      break;
    }
  }
}

// The decoration, drawn for a whole nail frame, shrunk onto a pink nail on a card.
void patternThumb(Canvas& c, Colour cardColour, const std::function<void(cairo_t*)>& decoration) {
  card(c.cr(), c.width(), c.height(), cardColour);
  // On a 110 x 112 card the nail is 58 x 93 at x 26, so the scales below are 0.232 across and 0.19
  // down and the pattern comes out slightly flattened.
  const double x = c.width() / 2.0 - 29, y = 8, w = 58, h = c.height() - 19.0;
  paintDecoratedNail(c.cr(), x, y, w, h, kThumbPolish, 2.5, [&](cairo_t* cr) {
    // Moves before scaling, so that x and y count in card pixels; the other way round they would
    // shrink too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / kNailW, h / kNailH);
    decoration(cr);
  });
}

// ---- Stickers: die-cut, a white border round a bold outlined picture.

struct Part {
  // Adds the outline to the current path and must not paint, as stickerBody() calls it three times
  // for one sticker.
  std::function<void(cairo_t*)> path;
  Colour colour;
};

void stickerBody(cairo_t* cr, const std::vector<Part>& parts) {
  for (const Part& p : parts) p.path(cr);
  stroke(cr, kInk, 19);
  for (const Part& p : parts) p.path(cr);
  stroke(cr, kWhite, 14);
  for (const Part& p : parts) {
    p.path(cr);
    paintShape(cr, soft(p.colour, 3));
  }
}

void sticker(cairo_t* cr, int n) {
  switch (n) {
    case 1:
      stickerBody(cr, {{[](cairo_t* c) { star(c, 75, 80, 64, 28, 5); }, kGold}});
      gloss(cr, 60, 58, 12, 7);
      break;
    case 2:
      stickerBody(cr, {{[](cairo_t* c) { heart(c, 75, 78, 118); }, rgb(0xff4f7b)}});
      gloss(cr, 50, 52, 14, 8);
      break;
    case 3: {
      std::vector<Part> petals;
      for (int p = 0; p < 5; ++p) {
        const double a = -kPi / 2 + p * 2 * kPi / 5;
        // Takes `a` by value, because stickerBody() runs the petals after this loop's variables
        // are gone.
        petals.push_back({[a](cairo_t* c) { ellipse(c, 75 + 34 * std::cos(a), 75 + 34 * std::sin(a), 28, 28); },
                          rgb(0xff8fc8)});
      }
      // Added after the petals so that it covers the place where they meet.
      petals.push_back({[](cairo_t* c) { ellipse(c, 75, 75, 22, 22); }, rgb(0xffd447)});
      stickerBody(cr, petals);
      break;
    }
    case 4:
      stickerBody(cr, {{[](cairo_t* c) { ellipse(c, 46, 52, 34, 30); }, rgb(0x8f7dff)},
                       {[](cairo_t* c) { ellipse(c, 104, 52, 34, 30); }, rgb(0x8f7dff)},
                       {[](cairo_t* c) { ellipse(c, 52, 104, 24, 22); }, rgb(0x5ec8ff)},
                       {[](cairo_t* c) { ellipse(c, 98, 104, 24, 22); }, rgb(0x5ec8ff)},
                       {[](cairo_t* c) { ellipse(c, 75, 80, 9, 44); }, rgb(0x6a4a3a)}});
      for (double x : {44.0, 106.0}) {
        ellipse(cr, x, 52, 11, 11);
        fill(cr, withAlpha(kWhite, 0.7));
      }
      break;
    case 5:
      // Both loops start at (75, 75) and mirror each other about x 75, as 22 and 128 do; the knot
      // comes last and hides the joint.
      stickerBody(cr, {{[](cairo_t* c) { blob(c, {{75, 75}, {22, 36}, {12, 78}, {28, 112}}); }, rgb(0xff6fae)},
                       {[](cairo_t* c) { blob(c, {{75, 75}, {128, 36}, {138, 78}, {122, 112}}); }, rgb(0xff6fae)},
                       {[](cairo_t* c) { ellipse(c, 75, 76, 17, 19); }, rgb(0xff9ccb)}});
      break;
    case 6:
      stickerBody(cr, {{[](cairo_t* c) {
                          polygon(c, {{20, 112}, {16, 40}, {48, 72}, {75, 28}, {102, 72}, {134, 40}, {130, 112}});
                        }, kGold}});
      for (auto [x, colour] : {std::pair{44.0, 0xff4f7b}, {75.0, 0x4fb3ff}, {106.0, 0x6fd66f}}) {
        ellipse(cr, x, 94, 9, 9);
        paintShape(cr, soft(rgb(colour), 2));
      }
      break;
    case 7:
      stickerBody(cr, {{[](cairo_t* c) {
                          // Starts a fresh outline; otherwise cairo would draw a line from the
                          // current point to the start of the arc. The second arc runs backwards
                          // along the inner edge, so closing the path gives an arch and not a half
                          // disc.
                          cairo_new_sub_path(c);
                          cairo_arc(c, 75, 100, 62, kPi, 2 * kPi);
                          cairo_arc_negative(c, 75, 100, 24, 2 * kPi, kPi);
                          cairo_close_path(c);
                        }, kRainbow[0]},
                       {[](cairo_t* c) { blob(c, {{8, 110}, {22, 88}, {44, 96}, {50, 118}, {28, 126}}); }, kWhite},
                       {[](cairo_t* c) { blob(c, {{142, 110}, {128, 88}, {106, 96}, {100, 118}, {122, 126}}); }, kWhite}});
      cairo_save(cr);
      for (int b = 0; b < 5; ++b) {
        cairo_new_sub_path(cr);
        // Radii 58, 50.4, 42.8, 35.2 and 27.6 with strokes 7.6 wide lie edge to edge and fill the
        // arch between 24 and 62.
        cairo_arc(cr, 75, 100, 58 - b * 7.6, kPi * 1.02, kPi * 1.98);
        stroke(cr, kRainbow[b], 7.6);
      }
      cairo_restore(cr);
      // The clouds are painted again because the bands have just run over them. Their points must
      // match those in the parts above, or the white border no longer fits.
      blob(cr, {{8, 110}, {22, 88}, {44, 96}, {50, 118}, {28, 126}});
      paintShape(cr, soft(kWhite, 3));
      blob(cr, {{142, 110}, {128, 88}, {106, 96}, {100, 118}, {122, 126}});
      paintShape(cr, soft(kWhite, 3));
      break;
    case 8: {
      stickerBody(cr, {{[](cairo_t* c) { blob(c, {{75, 134}, {28, 80}, {36, 46}, {75, 40}, {114, 46}, {122, 80}}); },
                        rgb(0xff4d5e)},
                       {[](cairo_t* c) { star(c, 75, 38, 30, 12, 5, -90); }, rgb(0x5cc85c)}});
      Scatter s(88);
      for (int i = 0; i < 12; ++i) {
        ellipse(cr, 48 + s.next() * 54, 62 + s.next() * 50, 2.5, 4);
        fill(cr, rgb(0xfff1a8));
      }
      break;
    }
    case 9:
      stickerBody(cr, {{[](cairo_t* c) { polygon(c, {{48, 74}, {102, 74}, {75, 140}}); }, rgb(0xe8b06a)},
                       {[](cairo_t* c) { ellipse(c, 75, 62, 34, 30); }, rgb(0xff9fcf)},
                       {[](cairo_t* c) { ellipse(c, 75, 26, 9, 9); }, rgb(0xff3d5a)}});
      for (double d : {-14.0, 0.0, 14.0}) {
        cairo_move_to(cr, 75 + d - 12, 84);
        cairo_line_to(cr, 75 + d + 8, 118);
        stroke(cr, rgb(0xb57a3c), 2);
      }
      break;
    default:
      stickerBody(cr, {{[](cairo_t* c) { polygon(c, {{30, 54}, {52, 28}, {98, 28}, {120, 54}, {75, 128}}); },
                        rgb(0x6fe3f5)}});
      // The facet lines reuse the corners of the outline, so moving one of those means moving it
      // here too.
      cairo_move_to(cr, 30, 54);
      cairo_line_to(cr, 120, 54);
      cairo_move_to(cr, 52, 28);
      cairo_line_to(cr, 62, 54);
      cairo_line_to(cr, 75, 128);
      cairo_line_to(cr, 88, 54);
      cairo_line_to(cr, 98, 28);
      stroke(cr, rgb(0x2a9bb8), 2.5);
      gloss(cr, 60, 40, 10, 6, 0.8);
      break;
  }
}

// The callbacks hold their own copy of `n`, since they are kept in the list beyond the loop.
AssetList patternAssets() {
  AssetList list;
  for (int n = 1; n <= 10; ++n) {
    list.push_back(picture(numbered("Nail_Full_Pattern_%d.png", n), "full-nail pattern", kNailW,
                           kNailH, [n](Canvas& c) { fullPattern(c.cr(), n); }));
    list.push_back(picture(numbered("Nail_Half_Pattern_%d.png", n), "half-nail pattern", kNailW,
                           kNailH, [n](Canvas& c) { halfPattern(c.cr(), n); }));
    // Full patterns row (top 1180, gap 0, extra 1, 10 rows): 1180 + h / 2 = 11 h - h / 2 at h near 112.
    list.push_back(picture(numbered("Nail_Full_Pattern_Thumb_%d.png", n), "full pattern choice", 110,
                           112, [n](Canvas& c) {
                             patternThumb(c, rgb(0xffe3f0), [n](cairo_t* cr) { fullPattern(cr, n); });
                           }));
    // Half patterns row (top 1080, gap 0, extra 0, 10 rows): the top row fits
    // from h 113.7 up and the bottom row down to it, so 114 (3 below the bottom).
    list.push_back(picture(numbered("Nail_Half_Pattern_Thumb_%d.png", n), "half pattern choice", 110,
                           114, [n](Canvas& c) {
                             patternThumb(c, rgb(0xe0f2ff), [n](cairo_t* cr) { halfPattern(cr, n); });
                           }));
    // Dragged on the nail between y 75 and 415 of the nail frame: 150 is
    // three fifths of the nail's width, big enough to grab.
    list.push_back(picture(numbered("Nail_Stiker_Use_%d.png", n), "nail sticker", 150, 150,
                           [n](Canvas& c) { sticker(c.cr(), n); }));
    // Stickers row (top 1300, gap 3, extra 1, 10 rows): h near 124.
    list.push_back(picture(numbered("Nail_Stiker_Thumb_%d.png", n), "sticker choice", 120, 124,
                           [n](Canvas& c) {
                             card(c.cr(), c.width(), c.height(), rgb(0xfff3c4));
                             // Leaves the sticker a box of 92 x 94 on the 120 x 124 card, with 2
                             // more below than above.
                             fitInto(c.cr(), 14, 14, c.width() - 28, c.height() - 30, 150, 150,
                                     [n](cairo_t* cr) { sticker(cr, n); });
                           }));
  }
  return list;
}

// Registering is a side effect of initialising this constant, which nothing reads. It stands last
// so that the colours above are ready before patternAssets() can be called.
const bool registered = registerFamily("pictures/nailart_patterns", &patternAssets);

}  // namespace
}  // namespace assetgen::nailart
