// The studio's furniture: ten backdrops and their thumbnails, the two panels,
// the category and tool buttons, the apply buttons and the reset button.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {

// Paints the furniture of the nail studio with cairo and lists it as named pictures.
// studioAssets() pairs file names and sizes with callbacks: backdrop() and its shrunken view in
// backdropThumb(), panel(), the icon buttons, and the round apply and reset buttons. iconButton()
// supplies the card and a 100 x 100 box, in which categoryIcon() and toolIcon() draw the picture
// chosen by number. Painting runs from back to front throughout, so the order of the calls decides
// what hides what. The callbacks share no state except the constant colours.
constexpr double kPi = std::numbers::pi;
constexpr int kScreenW = 1024, kScreenH = 768;

struct Backdrop {
  Colour wall;
  Colour motif;
};
// Entry n - 1 belongs to case n in motif(), so reordering the rows without the cases gives a
// pattern the wrong colours.
const Backdrop kBackdrops[10] = {
    {rgb(0xffd6e8), rgb(0xffffff)}, {rgb(0xe3d4ff), rgb(0xf3ecff)}, {rgb(0xc9f2e1), rgb(0xff8fb5)},
    {rgb(0xffdcc4), rgb(0xffc84a)}, {rgb(0xc6e6ff), rgb(0xffffff)}, {rgb(0xfff2b3), rgb(0xffffff)},
    {rgb(0xe6d0f5), rgb(0xc9a6ec)}, {rgb(0xbff0f0), rgb(0xffffff)}, {rgb(0xffc9d2), rgb(0xffffff)},
    {rgb(0x2d3a7a), rgb(0xfff1a0)},
};

// Draws over the wall in a partly transparent `c`, so the wall tints the pattern. The
// row-and-column designs shift odd rows by half a column. None needs to stop at the table, which
// backdrop() paints afterwards.
void motif(cairo_t* cr, int n, Colour c) {
  switch (n) {
    case 1:
      for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 18; ++col) {
          ellipse(cr, col * 64 + (row % 2) * 32, row * 64 + 20, 14, 14);
          fill(cr, withAlpha(c, 0.8));
        }
      break;
    case 2:
      for (int x = 0; x < kScreenW; x += 80) {
        cairo_rectangle(cr, x, 0, 40, kScreenH);
        fill(cr, withAlpha(c, 0.7));
      }
      break;
    case 3:
      for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 12; ++col) {
          heart(cr, col * 96 + (row % 2) * 48, row * 96 + 30, 34);
          fill(cr, withAlpha(c, 0.55));
        }
      break;
    case 4:
    case 10:
      for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 12; ++col) {
          // Shared by two backdrops: number 10 gets small, nearly solid stars, number 4 larger and
          // fainter ones.
          star(cr, col * 100 + (row % 2) * 50 + 20, row * 96 + 36, n == 10 ? 10 : 20, n == 10 ? 4 : 9, 5);
          fill(cr, withAlpha(c, n == 10 ? 0.9 : 0.6));
        }
      break;
    case 5: {
      Scatter spread(5);
      for (int k = 0; k < 9; ++k) {
        // One cloud to each cell of a 3 x 3 grid, moved at random inside it, which spreads them
        // better than free placing. For k = 5, column 2 and row 1, x lies between 680 and 900 and
        // y between 190 and 260.
        const double x = (k % 3) * 340 + spread.next() * 220, y = 40 + (k / 3) * 150 + spread.next() * 70;
        // Three overlapping puffs make a cloud. The first entry is spelled out as a tuple to give
        // the braced list its type.
        for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 34.0}, {36.0, -14.0, 42.0}, {76.0, 2.0, 30.0}}) {
          ellipse(cr, x + dx, y + dy, r, r * 0.85);
          fill(cr, withAlpha(c, 0.85));
        }
      }
      break;
    }
    case 6:
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
          const double x = col * 110 + (row % 2) * 55, y = row * 100 + 40;
          for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * kPi / 5;
            ellipse(cr, x + 14 * std::cos(a), y + 14 * std::sin(a), 10, 10);
            fill(cr, withAlpha(c, 0.9));
          }
          // After the petals, to cover their inner ends.
          ellipse(cr, x, y, 8, 8);
          fill(cr, rgb(0xffb03a, 0.9));
        }
      break;
    case 7:
      for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 12; ++col) {
          const double x = col * 96 + (row % 2) * 48, y = row * 84;
          // Diamonds 60 wide and 80 high. With rows only 84 apart, the shifted odd rows lock into
          // the gaps of the even ones.
          polygon(cr, {{x, y - 40}, {x + 30, y}, {x, y + 40}, {x - 30, y}});
          fill(cr, withAlpha(c, 0.6));
        }
      break;
    case 8: {
      Scatter spread(8);
      for (int k = 0; k < 40; ++k) {
        // The same cell scheme as the clouds, with 8 columns and 5 rows: k = 13 is column 5, row
        // 1, so x runs from 640 to 750 and y from 120 to 220.
        const double x = (k % 8) * 128 + spread.next() * 110, y = (k / 8) * 120 + spread.next() * 100;
        const double r = 12 + spread.next() * 28;
        ellipse(cr, x, y, r, r);
        stroke(cr, withAlpha(c, 0.8), 4);
        // A small highlight up and to the left, sized from r so that it suits bubbles from 12 to
        // 40.
        ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.2, r * 0.15);
        fill(cr, withAlpha(c, 0.9));
      }
      break;
    }
    default:
      for (int x = 0; x < kScreenW; x += 64) {
        cairo_rectangle(cr, x, 0, 32, kScreenH);
        fill(cr, withAlpha(c, 0.4));
      }
      // Crossing the upright bands gives a check in three strengths: bare wall, 0.4 where one band
      // lies, and 0.64 where two overlap (1 - 0.6 x 0.6).
      for (int y = 0; y < kScreenH; y += 64) {
        cairo_rectangle(cr, 0, y, kScreenW, 32);
        fill(cr, withAlpha(c, 0.4));
      }
      break;
  }
}

// A wall with its pattern, a table at the bottom and a fluffy towel for the
// hand to rest on (the hand lies right of the panels, centred near x 685).
void backdrop(cairo_t* cr, int n) {
  // `n` must be 1 to 10; it is not checked before it indexes the table.
  const Backdrop& b = kBackdrops[n - 1];
  cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
  fillLinear(cr, {0, 0}, lighter(b.wall, 0.25), {0, double(kScreenH)}, b.wall);
  motif(cr, n, b.motif);
  // 598 on the 768 high screen. The table is painted over the motif and cuts it off in a straight
  // line.
  const double tableTop = kScreenH - 170;
  cairo_rectangle(cr, 0, tableTop, kScreenW, 170);
  fillLinear(cr, {0, tableTop}, rgb(0xf7e3d0), {0, double(kScreenH)}, rgb(0xe9c9ad));
  cairo_rectangle(cr, 0, tableTop, kScreenW, 10);
  fill(cr, rgb(0xfff4ea));
  ellipse(cr, 690, kScreenH - 90, 340, 110);
  paintShape(cr, flat(rgb(0xfffaf7), rgb(0xe6d2d8), 4));
  // Twelve tufts along the towel's back edge. They are 64 wide but 56 apart, so they overlap, and
  // the sine lifts or lowers them by up to 12 to keep the edge from looking ruled.
  for (int k = 0; k < 12; ++k) {
    ellipse(cr, 380 + k * 56, kScreenH - 190 + 12 * std::sin(k * 1.3), 32, 22);
    fill(cr, rgb(0xfffaf7));
  }
}

// Draws the real backdrop through a small window, so the thumbnail follows any change to it.
void backdropThumb(Canvas& c, int n) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 2, 2, c.width() - 4, c.height() - 5, 14);
  fill(cr, kWhite);
  // Saved before the clip, so that the restore below lifts both the clip and the scaling for the
  // border.
  cairo_save(cr);
  roundedRect(cr, 7, 7, c.width() - 14, c.height() - 15, 10);
  cairo_clip(cr);
  // The part right of the panels, where the hand lies, filling the frame across and
  // down to the table.
  const double frameW = c.width() - 14.0;
  const double frameH = c.height() - 15.0;
  // The larger scale fills the window both ways; the smaller would leave a bare strip. At 116 x 87
  // the window is 102 x 72, giving 0.124 across against 0.094 down, so 0.124 is used and the
  // height overflows.
  const double scale = std::max(frameW / (kScreenW - 200), frameH / kScreenH);
  // Puts screen x 200 on the window's left edge and the screen's bottom on its lower edge. What
  // overflows is cut from the top, here about the first 186 of 768 rows.
  cairo_translate(cr, 7 - 200 * scale, 7 + frameH - kScreenH * scale);
  cairo_scale(cr, scale, scale);
  backdrop(cr, n);
  cairo_restore(cr);
  roundedRect(cr, 2, 2, c.width() - 4, c.height() - 5, 14);
  stroke(cr, rgb(0xb07480), 2.5);
}

// The body stops 6 short of the bottom but 4 short of the other sides, and the shadow is centred 6
// lower, so it shows mostly below. The sparkles are placed from the picture's size, so one routine
// serves both the 640 and the 600 high panel.
void panel(Canvas& c, Colour colour) {
  cairo_t* cr = c.cr();
  shadow(cr, c.width() / 2.0, c.height() / 2.0 + 6, c.width() / 2.0, c.height() / 2.0, 0.25);
  roundedRect(cr, 4, 4, c.width() - 8, c.height() - 10, 36);
  paintShape(cr, soft(colour, 4));
  roundedRect(cr, 13, 13, c.width() - 26, c.height() - 28, 28);
  stroke(cr, withAlpha(kWhite, 0.85), 5);
  for (double y : {30.0, c.height() - 36.0}) {
    sparkle(cr, 30, y, 18, kWhite);
    sparkle(cr, c.width() - 30, y, 18, kWhite);
  }
}

// A square button face with an icon drawn by `icon` in a 100 x 100 box.
void iconButton(Canvas& c, Colour colour, const std::function<void(cairo_t*)>& icon) {
  card(c.cr(), c.width(), c.height(), colour);
  // The shorter side counts: 150 x 164 and 150 x 160 buttons both get an icon of 110, so the two
  // main panels match in scale.
  const double size = std::min(c.width(), c.height()) - 40.0;
  fitInto(c.cr(), (c.width() - size) / 2, (c.height() - size) / 2 - 2, size, size, 100, 100, icon);
}

// (x, y) is a point inside the glass, not a corner: at scale 1 the bottle reaches from 58 above it
// to 30 below. Cap, collar and glass overlap and are painted downwards, so each hides the foot of
// the one before.
void polishBottle(cairo_t* cr, double x, double y, double s, Colour polish) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  roundedRect(cr, -9, -58, 18, 32, 6);
  paintShape(cr, soft(rgb(0x5a4660), 3));
  roundedRect(cr, -13, -30, 26, 10, 3);
  paintShape(cr, soft(rgb(0xd8c8e0), 3));
  roundedRect(cr, -24, -22, 48, 52, 14);
  paintShape(cr, soft(polish, 3));
  roundedRect(cr, -16, -14, 7, 34, 3);
  fill(cr, withAlpha(kWhite, 0.6));
  cairo_restore(cr);
}

// The origin is moved to `tip` before turning, so the bristles stay put whatever the angle. A
// positive angle leans the handle to the right, as y grows downwards.
void brush(cairo_t* cr, Point tip, double angle, double width, Colour polish) {
  cairo_save(cr);
  cairo_translate(cr, tip.x, tip.y);
  cairo_rotate(cr, angle);
  roundedRect(cr, -4, -70, 8, 50, 4);
  paintShape(cr, soft(rgb(0x5a4660), 2.5));
  // Begins at -24, above the handle's end at -20, to cover the joint. `width` changes the bristles
  // alone; the handle stays 8 thick.
  blob(cr, {{0, -24}, {width / 2, -14}, {width / 3, 0}, {0, 4}, {-width / 3, 0}, {-width / 2, -14}});
  paintShape(cr, soft(polish, 2.5));
  cairo_restore(cr);
}

void categoryIcon(cairo_t* cr, int n) {
  switch (n) {
    case 1:
      roundedRect(cr, 8, 14, 84, 70, 8);
      paintShape(cr, soft(rgb(0xc9a06a), 4));
      roundedRect(cr, 18, 24, 64, 50, 4);
      fill(cr, rgb(0xbfe6ff));
      ellipse(cr, 66, 38, 9, 9);
      fill(cr, rgb(0xffd84d));
      polygon(cr, {{18, 74}, {40, 44}, {58, 74}});
      fill(cr, rgb(0x7bd17b));
      polygon(cr, {{40, 74}, {62, 52}, {82, 74}});
      fill(cr, rgb(0x5cb85c));
      break;
    case 2:
      for (int t = 0; t < 3; ++t) {
        ellipse(cr, 22 + t * 28, 76, 14, 14);
        // Gives tones 1, 3 and 5, drawn first so that the hand lies over the swatches.
        paintShape(cr, flat(skinTone(1 + 2 * t), skinLine(1 + 2 * t), 3));
      }
      fitInto(cr, 20, 0, 60, 60, kHandW, kHandH, [](cairo_t* inner) {
        spriteFrame(inner, kHandW, kHandH, kHandAt);
        drawHand(inner, 2);
      });
      break;
    case 3:
      for (int k = 0; k < 3; ++k) {
        const int shape[] = {1, 2, 5};
        // The fill and the outline further down must get the same shape and box, or the line
        // drifts off the nail.
        nailPath(cr, shape[k], 8 + k * 30, 18, 24, 64);
        paintShape(cr, soft(rgb(k == 1 ? 0xb07cff : 0xff6fa8), 0));
        paintNailOutline(cr, shape[k], 8 + k * 30, 18, 24, 64, 2.5);
      }
      break;
    case 4:
      polishBottle(cr, 38, 66, 1.0, rgb(0xff4f8b));
      brush(cr, {76, 74}, 0.35, 16, rgb(0xff4f8b));
      break;
    default:
      ellipse(cr, 50, 62, 30, 24);
      // A dark band of 12 under a gold one of 7 leaves a rim of 2.5 on both edges. The stone comes
      // later and hides the top of the band.
      stroke(cr, darker(rgb(0xf5c542), 0.5), 12);
      ellipse(cr, 50, 62, 30, 24);
      stroke(cr, rgb(0xf5c542), 7);
      ellipse(cr, 50, 34, 16, 16);
      paintShape(cr, soft(rgb(0x4fb3ff), 3));
      gloss(cr, 45, 29, 6, 4, 0.8);
      break;
  }
}

// The first two tools differ in the mark they leave, 30 thick against a line of 6, and in bristles
// 34 against 12 wide, so the icons can be told apart when small.
void toolIcon(cairo_t* cr, int n) {
  const Colour polish = rgb(0xff4f8b);
  switch (n) {
    case 1:
      roundedRect(cr, 6, 60, 88, 30, 15);
      fill(cr, polish);
      brush(cr, {70, 56}, 0.5, 34, polish);
      break;
    case 2:
      cairo_move_to(cr, 8, 80);
      cairo_curve_to(cr, 30, 60, 50, 96, 88, 74);
      stroke(cr, polish, 6);
      brush(cr, {70, 60}, 0.5, 12, polish);
      break;
    case 3:
      // The decoration is drawn in the same coordinates as the nail's box, not in the 250 x 490
      // nail frame.
      paintDecoratedNail(cr, 26, 4, 48, 92, rgb(0xb07cff), 3, [](cairo_t* c) {
        for (int k = 0; k < 12; ++k) {
          // k % 3 is the column and k / 3 the row, with odd rows moved by 9. The last dot of such
          // a row reaches x 82 although the nail ends at 74, so the design counts on being cut to
          // the nail.
          ellipse(c, 32 + (k % 3) * 18 + (k / 3 % 2) * 9, 14 + (k / 3) * 22, 5, 5);
          fill(c, kWhite);
        }
      });
      break;
    case 4:
      paintDecoratedNail(cr, 26, 4, 48, 92, rgb(0xff8fc0), 3, [](cairo_t* c) {
        cairo_move_to(c, 20, 0);
        cairo_line_to(c, 80, 0);
        cairo_line_to(c, 80, 30);
        // The edge is at 30 on the sides and 39 in the middle. It runs from x 20 to 80, wider than
        // the nail at 26 to 74, which keeps the outline's ends off the nail.
        cairo_curve_to(c, 64, 42, 36, 42, 20, 30);
        cairo_close_path(c);
        paintShape(c, flat(kWhite, rgb(0xe0c8d0), 2));
      });
      break;
    default:
      star(cr, 50, 52, 44, 20, 5);
      // Ink 14 wide under white 9 wide leaves a 2.5 rim, the same as round the real stickers.
      stroke(cr, kInk, 14);
      star(cr, 50, 52, 44, 20, 5);
      stroke(cr, kWhite, 9);
      star(cr, 50, 52, 44, 20, 5);
      paintShape(cr, soft(rgb(0xffc83d), 3));
      gloss(cr, 40, 38, 9, 5);
      break;
  }
}

// The mark spans s to either side of x, from 0.8 s above y to 0.7 s below. Widths follow s too: at
// 16 the dark stroke is 8.8 and the white one 5.1, a rim of about 1.8.
void tick(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y);
  cairo_line_to(cr, x - s * 0.3, y + s * 0.7);
  cairo_line_to(cr, x + s, y - s * 0.8);
  stroke(cr, darker(rgb(0x3fbf5f), 0.4), s * 0.55);
  cairo_move_to(cr, x - s, y);
  cairo_line_to(cr, x - s * 0.3, y + s * 0.7);
  cairo_line_to(cr, x + s, y - s * 0.8);
  stroke(cr, kWhite, s * 0.32);
}

// Apply to one finger: a single painted nail; to all: a whole hand.
void applyButton(Canvas& c, bool all) {
  // Positions count from r, half the width, so the picture is expected to be square; on 116 x 116
  // r is 58.
  cairo_t* cr = c.cr();
  const double r = c.width() / 2.0;
  roundButton(cr, r, r, r - 2, rgb(0x5fd17a));
  if (all) {
    fitInto(cr, r - 38, r - 44, 76, 78, kHandW, kHandH, [](cairo_t* inner) {
      spriteFrame(inner, kHandW, kHandH, kHandAt);
      drawHand(inner, 1);
      drawHandNails(inner);
    });
  } else {
    // The finger is a thick line that starts 10 below the picture, which hides its lower end.
    // Strokes of 40 and then 34 leave 3 of the darker skin line on both sides.
    cairo_move_to(cr, r - 6, c.height() + 10.0);
    cairo_line_to(cr, r - 6, r - 10);
    stroke(cr, skinLine(1), 40);
    cairo_move_to(cr, r - 6, c.height() + 10.0);
    cairo_line_to(cr, r - 6, r - 10);
    stroke(cr, skinTone(1), 34);
    // 28 wide from r - 20, which centres the nail on the finger at r - 6.
    nailPath(cr, 1, r - 20, r - 36, 28, 52);
    paintShape(cr, soft(rgb(0xff4f8b), 0));
    paintNailOutline(cr, 1, r - 20, r - 36, 28, 52, 2.5);
  }
  // Last, so that the tick lies over the finger or hand.
  tick(cr, r + 26, r + 24, 16);
}

void resetButton(Canvas& c) {
  cairo_t* cr = c.cr();
  const double r = c.width() / 2.0;
  roundButton(cr, r, r, r - 2, rgb(0xffa64d));
  nailPath(cr, 1, r - 12, r - 22, 24, 44);
  paintShape(cr, soft(rgb(0xfde8ea), 0));
  paintNailOutline(cr, 1, r - 12, r - 22, 24, 44, 2.5);
  // A round arrow going back round the nail: start again.
  const double radius = r * 0.66, from = -kPi * 0.2, to = kPi * 1.45;
  for (auto [colour, width] : {std::pair{darker(rgb(0xffa64d), 0.5), 13.0}, {kWhite, 8.0}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, r, r, radius, from, to);
    stroke(cr, colour, width);
  }
  // The head sits where the arc starts, not where it ends, and points up into the gap, so the
  // arrow reads as turning anticlockwise. Its base lies 2 below this point to cover the end of the
  // stroke.
  const Point end{r + radius * std::cos(from), r + radius * std::sin(from)};
  polygon(cr, {{end.x - 14, end.y + 2}, {end.x + 14, end.y + 2}, {end.x, end.y - 16}});
  paintShape(cr, flat(kWhite, darker(rgb(0xffa64d), 0.5), 2.5));
}

// Numbered callbacks copy `n`, because they stay in the list when the loop is over.
AssetList studioAssets() {
  AssetList list;
  for (int n = 1; n <= 10; ++n) {
    list.push_back(picture(numbered("Nail_Bg_%d.png", n), "studio backdrop", kScreenW, kScreenH,
                           [n](Canvas& c) { backdrop(c.cr(), n); }));
    // Backdrops row (top 930, gap 5, extra 1.2, 10 rows): 930 + h / 2 = 11.2 h at h near 87.
    list.push_back(picture(numbered("Nail_Bg_Thumb_%d.png", n), "backdrop choice", 116, 87,
                           [n](Canvas& c) { backdropThumb(c, n); }));
  }
  // Behind the 165 x 588 (studio) and 165 x 600 (painting, dress-up) scroll
  // views at (25, 85), from its place at (107, 382).
  list.push_back(picture("Nail_Main_Panel.png", "main panel", 200, 640,
                         [](Canvas& c) { panel(c, rgb(0xff9cc8)); }));
  // Behind the 165 x 520 scroll view at (190, 125), from (275, 382) or (290, 382).
  list.push_back(picture("Nail_Side_Panel.png", "side panel", 200, 600,
                         [](Canvas& c) { panel(c, rgb(0xc9b2ff)); }));
  // Both lists of names must keep the order of the cases in categoryIcon() and toolIcon(): entry n
  // - 1 describes the icon drawn for n.
  const char* categories[] = {"backdrops", "skin tones", "nail shapes", "paint a nail", "rings"};
  const char* tools[] = {"wide brush", "thin brush", "full patterns", "tip patterns", "stickers"};
  for (int n = 1; n <= 5; ++n) {
    // Studio main panel, rows at 820 - h (n - 1) in a 5.5 h content: the
    // first row's top meets the content's top at h = 164.
    list.push_back(picture(numbered("Nail_Art_Panel_Thumb_%d.png", n),
                           std::string("category: ") + categories[n - 1], 150, 164,
                           [n](Canvas& c) { iconButton(c, rgb(0xfff0f7), [n](cairo_t* cr) { categoryIcon(cr, n); }); }));
    // Painting main panel, rows at 800 - h (n - 1) in a 5.5 h content: h = 160.
    list.push_back(picture(numbered("Nail_Thumb_Tool_%d.png", n), std::string("tool: ") + tools[n - 1],
                           150, 160,
                           [n](Canvas& c) { iconButton(c, rgb(0xf3ecff), [n](cairo_t* cr) { toolIcon(cr, n); }); }));
  }
  // On the right edge at x 964, 130 apart (532 and 402): 116 leaves a gap.
  list.push_back(picture("Nail_Apply_Single.png", "apply to this finger", 116, 116,
                         [](Canvas& c) { applyButton(c, false); }));
  list.push_back(picture("Nail_Apply_All.png", "apply to all fingers", 116, 116,
                         [](Canvas& c) { applyButton(c, true); }));
  // Between the menu (672) and next (416) buttons at x 964, 127 apart.
  list.push_back(picture("NA_Reset_Nail.png", "reset all nails", 110, 110, &resetButton));
  return list;
}

// Passes on the function, not a finished list. Being last in the file, it runs after kBackdrops
// has been filled.
const bool registered = registerFamily("pictures/nailart_studio", &studioAssets);

}  // namespace
}  // namespace assetgen::nailart
