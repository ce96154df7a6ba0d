// The cream-making overlay: a shelf of nine ingredients with their shadows
// and falling pieces, the recipe board and its check mark, the mixing bowl and
// the jar (each in layers that the spoon dips between), and the spoon.

#include <cmath>
#include <numbers>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/fishspa_layout.h"
#include "tools/assetgen/pictures/handspa_draw.h"

namespace assetgen {
namespace {

using namespace fishspa;
using spa::D;
using spa::numbered;

const Colour kCream = rgb(0xf8bbd0);

// ---- Ingredients, 100 x 110: three rows of three on the shelf (130 apart)
// and three side by side on the 130-high recipe board. Each stands on the
// bottom of its picture, where its shadow lies.

constexpr int kItemW = 100, kItemH = 110;

void strawberry(cairo_t* cr) {
  cairo_move_to(cr, 50, 104);
  cairo_curve_to(cr, 10, 80, 8, 30, 50, 30);
  cairo_curve_to(cr, 92, 30, 90, 80, 50, 104);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0xef5350), 4));
  spa::Scatter r(1);
  for (int i = 0; i < 9; ++i) {
    ellipse(cr, r.next(30, 70), r.next(44, 84), 2, 3);
    fill(cr, rgb(0xfff59d));
  }
  star(cr, 50, 30, 22, 9, 5);
  paintShape(cr, soft(rgb(0x66bb6a), 3));
}

void lemon(cairo_t* cr) {
  ellipse(cr, 50, 66, 40, 32);
  paintShape(cr, soft(rgb(0xffee58), 4));
  ellipse(cr, 90, 66, 6, 5);
  paintShape(cr, soft(rgb(0xfdd835), 2));
  ellipse(cr, 56, 32, 14, 6);
  paintShape(cr, soft(rgb(0x66bb6a), 2));
  gloss(cr, 36, 54, 12, 7);
}

void honey(cairo_t* cr) {
  roundedRect(cr, 18, 40, 64, 64, 16);
  paintShape(cr, soft(rgb(0xffb300), 4));
  roundedRect(cr, 14, 26, 72, 18, 6);
  paintShape(cr, soft(rgb(0xa1887f), 3));
  roundedRect(cr, 28, 58, 44, 28, 6);
  paintShape(cr, flat(rgb(0xfff8e1), rgb(0x8d6e63), 2));
  for (int i = 0; i < 3; ++i) {
    const double x = 38 + i * 12;
    polygon(cr, {{x, 66}, {x + 5, 69}, {x + 5, 75}, {x, 78}, {x - 5, 75}, {x - 5, 69}});
    fill(cr, rgb(0xffca28));
  }
}

void aloe(cairo_t* cr) {
  for (int i = -2; i <= 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 50, 104);
    cairo_rotate(cr, i * 0.32);
    cairo_move_to(cr, -9, 0);
    cairo_curve_to(cr, -10, -40, -4, -70, 0, -86 + std::abs(i) * 10);
    cairo_curve_to(cr, 4, -70, 10, -40, 9, 0);
    cairo_close_path(cr);
    paintShape(cr, soft(rgb(0x81c784), 3));
    cairo_restore(cr);
  }
}

void milk(cairo_t* cr) {
  polygon(cr, {{30, 44}, {40, 24}, {60, 24}, {70, 44}, {74, 104}, {26, 104}});
  paintShape(cr, soft(kWhite, 4));
  roundedRect(cr, 38, 12, 24, 14, 4);
  paintShape(cr, soft(rgb(0x42a5f5), 3));
  roundedRect(cr, 32, 62, 36, 26, 6);
  paintShape(cr, flat(rgb(0xe3f2fd), rgb(0x42a5f5), 2));
  ellipse(cr, 50, 75, 6, 8);
  fill(cr, rgb(0x42a5f5));
}

void lavender(cairo_t* cr) {
  for (int s = -1; s <= 1; ++s) {
    const double x = 50 + s * 18;
    line(cr, {50, 104}, {x, 34}, rgb(0x66bb6a), 4);
    for (int k = 0; k < 5; ++k) {
      ellipse(cr, x - 5 + s * 2, 20 + k * 9, 6, 5);
      paintShape(cr, soft(rgb(0xb39ddb), 2));
      ellipse(cr, x + 5 + s * 2, 24 + k * 9, 6, 5);
      paintShape(cr, soft(rgb(0x9575cd), 2));
    }
  }
  roundedRect(cr, 38, 84, 24, 10, 4);
  paintShape(cr, soft(rgb(0xf48fb1), 2));
}

void cucumber(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 66);
  cairo_rotate(cr, -0.6);
  roundedRect(cr, -44, -15, 88, 30, 15);
  paintShape(cr, soft(rgb(0x43a047), 4));
  for (int i = 0; i < 4; ++i) {
    ellipse(cr, -28 + i * 18, -4, 3, 2);
    fill(cr, rgb(0xa5d6a7));
  }
  cairo_restore(cr);
  ellipse(cr, 70, 90, 18, 18);
  paintShape(cr, flat(rgb(0xc5e1a5), rgb(0x2e7d32), 4));
  ellipse(cr, 70, 90, 10, 10);
  fill(cr, rgb(0xe6ee9c));
}

// A whole hairy coconut behind, and a half in front showing its white flesh,
// so it reads as a coconut and not as a brown dome.
void coconutShell(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
  ellipse(cr, cx, cy, rx, ry);
  paintShape(cr, soft(rgb(0x8d5a3b), 4));
  spa::Scatter r(seed);
  for (int i = 0; i < 14; ++i) {
    const double x = cx + r.next(-rx * 0.7, rx * 0.7), y = cy + r.next(-ry * 0.7, ry * 0.7);
    line(cr, {x, y}, {x + r.next(-6, 6), y + r.next(3, 8)}, rgb(0x5d3a24), 2);
  }
}

void coconut(cairo_t* cr) {
  coconutShell(cr, 62, 48, 30, 28, 8);
  for (double x : {54.0, 64.0, 74.0}) {
    ellipse(cr, x, 34 + (x == 64.0 ? -4 : 0), 3.5, 3.5);
    fill(cr, rgb(0x3e2418));
  }
  cairo_new_path(cr);
  cairo_arc(cr, 40, 76, 34, 0, std::numbers::pi);
  cairo_close_path(cr);
  paintShape(cr, soft(rgb(0x8d5a3b), 4));
  ellipse(cr, 40, 76, 34, 12);
  paintShape(cr, flat(kWhite, rgb(0x6d4c41), 4));
  ellipse(cr, 40, 76, 24, 7);
  fill(cr, rgb(0xf3ece4));
  gloss(cr, 30, 73, 8, 3);
}

void rose(cairo_t* cr) {
  line(cr, {50, 104}, {50, 60}, rgb(0x43a047), 5);
  ellipse(cr, 36, 84, 12, 6);
  paintShape(cr, soft(rgb(0x66bb6a), 2));
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    ellipse(cr, 50 + 16 * std::cos(a), 44 + 14 * std::sin(a), 15, 13);
    paintShape(cr, soft(rgb(0xec407a), 3));
  }
  ellipse(cr, 50, 44, 12, 11);
  paintShape(cr, soft(rgb(0xd81b60), 3));
  cairo_new_path(cr);
  cairo_arc(cr, 50, 44, 6, 0, 4.5);
  stroke(cr, rgb(0x880e4f), 2);
}

void (*const kIngredients[9])(cairo_t*) = {strawberry, lemon,    honey,   aloe, milk,
                                          lavender,   cucumber, coconut, rose};
const char* const kIngredientNames[9] = {"strawberry", "lemon",    "honey", "aloe leaves", "milk",
                                         "lavender",   "cucumber", "coconut", "rose"};
// Shadow widths follow each ingredient's foot.
constexpr double kShadowRx[9] = {26, 34, 34, 26, 26, 16, 34, 38, 16};

// ---- Pieces, 44 x 44, that fall from an ingredient into the bowl.

void piece(cairo_t* cr, int i) {
  switch (i) {
    case 0:  // strawberry slice
      heart(cr, 22, 24, 32);
      paintShape(cr, soft(rgb(0xef5350), 3));
      heart(cr, 22, 25, 16);
      fill(cr, rgb(0xffcdd2));
      break;
    case 1:  // lemon slice
    case 6:  // cucumber slice
      ellipse(cr, 22, 22, 18, 18);
      paintShape(cr, flat(i == 1 ? rgb(0xfff59d) : rgb(0xc5e1a5),
                          i == 1 ? rgb(0xf9a825) : rgb(0x2e7d32), 4));
      for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        line(cr, {22, 22}, {22 + 12 * std::cos(a), 22 + 12 * std::sin(a)},
             i == 1 ? rgb(0xfbc02d) : rgb(0x81c784), 2);
      }
      break;
    case 2:  // honey drop
    case 4:  // milk drop
      cairo_move_to(cr, 22, 4);
      cairo_curve_to(cr, 30, 18, 38, 24, 38, 30);
      cairo_arc(cr, 22, 30, 16, 0, std::numbers::pi);
      cairo_curve_to(cr, 6, 24, 14, 18, 22, 4);
      cairo_close_path(cr);
      paintShape(cr, soft(i == 2 ? rgb(0xffb300) : kWhite, 3));
      break;
    case 3:  // aloe gel
      roundedRect(cr, 8, 8, 28, 28, 8);
      paintShape(cr, flat(rgb(0xc8e6c9, 0.95), rgb(0x43a047), 3));
      break;
    case 5:  // lavender buds
      for (int k = 0; k < 4; ++k) {
        ellipse(cr, 12 + k * 7, 14 + (k % 2) * 14, 7, 6);
        paintShape(cr, soft(rgb(0x9575cd), 2));
      }
      break;
    case 7:  // coconut chunk
      polygon(cr, {{8, 30}, {20, 8}, {38, 16}, {36, 36}});
      paintShape(cr, flat(kWhite, rgb(0x6d4c41), 4));
      break;
    default:  // rose petal
      heart(cr, 22, 22, 30);
      paintShape(cr, soft(rgb(0xec407a), 3));
      break;
  }
}

// ---- The shelf at (506, 371), 740 x 520: its planks lie under the rows of
// ingredients, whose feet are at 495, 369 and 230 (centres 550, 424, 285).

constexpr int kShelfW = 740, kShelfH = 520;

void shelf(Canvas& c) {
  cairo_t* cr = c.cr();
  const double top = kShelf.y + kShelfH / 2.0;  // design y of the picture's top edge
  roundedRect(cr, 6, 6, kShelfW - 12, kShelfH - 12, 28);
  paintShape(cr, soft(rgb(0xd7a86e), 6));
  roundedRect(cr, 30, 30, kShelfW - 60, kShelfH - 60, 16);
  fillLinear(cr, {0, 30}, rgb(0xfff3e0), {0, kShelfH - 30.0}, rgb(0xffe0b2));
  for (double foot : {495.0, 369.0, 230.0}) {
    const double y = top - foot;
    roundedRect(cr, 20, y, kShelfW - 40, 20, 6);
    paintShape(cr, soft(rgb(0xc68642), 4));
  }
  for (int i = 0; i < 3; ++i) {
    sparkle(cr, 120 + i * 250, 56, 16, rgb(0xf8bbd0));
  }
}

// The recipe board, 480 x 130 at (493, 697): three round places where the
// game sets the recipe's ingredients (at x 329, 498, 655), joined by plus signs.
void recipeBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 4, 4, c.width() - 8, c.height() - 8, 26);
  paintShape(cr, soft(rgb(0xf48fb1), 5));
  roundedRect(cr, 16, 14, c.width() - 32, c.height() - 28, 18);
  fill(cr, rgb(0xfff8fb));
  const double left = kRecipePanel.x - c.width() / 2.0;
  for (Point item : kRecipeItem) {
    ellipse(cr, item.x - left, c.height() / 2.0, 52, 52);
    paintShape(cr, flat(rgb(0xfce4ec), rgb(0xf8bbd0), 3));
  }
  for (int k = 0; k < 2; ++k) {
    const double x = (kRecipeItem[k].x + kRecipeItem[k + 1].x) / 2 - left;
    const double y = c.height() / 2.0;
    line(cr, {x - 10, y}, {x + 10, y}, rgb(0xe91e63), 6);
    line(cr, {x, y - 10}, {x, y + 10}, rgb(0xe91e63), 6);
  }
}

void checkMark(Canvas& c) {
  cairo_t* cr = c.cr();
  ellipse(cr, 30, 30, 26, 26);
  paintShape(cr, soft(rgb(0x43a047), 4));
  cairo_move_to(cr, 17, 31);
  cairo_line_to(cr, 27, 41);
  cairo_line_to(cr, 44, 20);
  stroke(cr, kWhite, 7);
}

// ---- The mixing bowl at (480, 140), 300 x 230, in four layers: the inside
// behind the spoon; the white front, the cream and the rim over it. The
// inside is the drop target, so its box (280 x 160) keeps to the rim: it ends
// at y 220, below the foot (227) of the middle ingredient of the shelf's
// bottom row, which would otherwise fall in the moment it is picked up.

const Placement kBowlBox{kMixBowl.x, kMixBowl.y, 300, 230};
const Placement kBowlInsideBox{kMixBowl.x, kMixBowl.y, 280, 160};
const Point kBowlRim{480, 195};
constexpr double kBowlRx = 130, kBowlRimRy = 24, kBowlDepth = 150;

void bowlRimPath(cairo_t* cr, double shrink) {
  const Point c = D(kBowlRim);
  ellipse(cr, c.x, c.y, kBowlRx - shrink, kBowlRimRy - shrink * 0.2);
}

void paintBowlInside(Sheet& s) {
  cairo_t* cr = s.cr();
  bowlRimPath(cr, 0);
  const Point c = D(kBowlRim);
  fillLinear(cr, {c.x, c.y - kBowlRimRy}, rgb(0xb0bec5), {c.x, c.y + kBowlRimRy}, rgb(0xeceff1));
}

void paintBowlFront(Sheet& s) {
  cairo_t* cr = s.cr();
  const Point c = D(kBowlRim);
  cairo_new_path(cr);
  ellipseArc(cr, c, kBowlRx, kBowlDepth, 0, std::numbers::pi);
  ellipseArc(cr, c, kBowlRx, kBowlRimRy, std::numbers::pi, 0);
  cairo_close_path(cr);
  paintShape(cr, soft(kWhite, 5));
  for (int i = 0; i < 5; ++i) {
    heart(cr, c.x - 80 + i * 40, c.y + 70 + 14 * std::sin(i * 1.4), 20);
    paintShape(cr, soft(rgb(0xf48fb1), 2));
  }
  gloss(cr, c.x - 80, c.y + 50, 16, 34);
}

void paintBowlCream(Sheet& s) {
  cairo_t* cr = s.cr();
  bowlRimPath(cr, 10);
  paintShape(cr, flat(kCream, rgb(0xe57ba6), 2));
  const Point c = D(kBowlRim);
  curve(cr, {{c.x - 70, c.y}, {c.x - 30, c.y - 8}, {c.x + 10, c.y + 6}, {c.x + 60, c.y - 4}});
  stroke(cr, rgb(0xffffff, 0.8), 4);
}

void paintBowlRim(Sheet& s) {
  cairo_t* cr = s.cr();
  bowlRimPath(cr, 0);
  stroke(cr, rgb(0x90a4ae), 12);
  bowlRimPath(cr, 0);
  stroke(cr, kWhite, 7);
}

// ---- The jar at (223, 157), 180 x 250: its back glass and the cream inside
// are drawn behind the spoon, its front glass and cap over it. The cap is lifted
// off 109 right and 91 down, beside the jar.

const Placement kJarBox{kBottle.x, kBottle.y, 180, 250};
constexpr double kJarLeft = 158, kJarRight = 288, kJarBottom = 45, kJarTop = 215;

void jarPath(cairo_t* cr) {
  const Point a = D(kJarLeft, kJarTop);
  roundedRect(cr, a.x, a.y, kJarRight - kJarLeft, kJarTop - kJarBottom, 26);
}

void mouth(cairo_t* cr, bool front) {
  halfRim(cr, D(kBottle.x, kJarTop), (kJarRight - kJarLeft) / 2 - 4, 12, front);
  stroke(cr, rgb(0x7e57c2), 6);
}

void paintJarBack(Sheet& s) {
  cairo_t* cr = s.cr();
  jarPath(cr);
  fill(cr, rgb(0xede7f6, 0.6));
  mouth(cr, false);
}

void paintJarCream(Sheet& s) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  jarPath(cr);
  cairo_clip(cr);
  const Point a = D(kJarLeft, 190);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x + 40, a.y - 12, a.x + 90, a.y + 10, a.x + 130, a.y - 4);
  cairo_line_to(cr, a.x + 130, D(0, kJarBottom).y);
  cairo_line_to(cr, a.x, D(0, kJarBottom).y);
  cairo_close_path(cr);
  fill(cr, kCream);
  cairo_restore(cr);
}

void paintJarFront(Sheet& s) {
  cairo_t* cr = s.cr();
  jarPath(cr);
  fill(cr, rgb(0xffffff, 0.18));
  jarPath(cr);
  stroke(cr, rgb(0x7e57c2), 5);
  mouth(cr, true);
  const Point label = D(kBottle.x, 110);
  roundedRect(cr, label.x - 44, label.y - 24, 88, 48, 12);
  paintShape(cr, flat(rgb(0xfffde7), rgb(0x7e57c2), 3));
  heart(cr, label.x, label.y, 28);
  paintShape(cr, soft(rgb(0xf06292), 2));
  const Point g = D(kJarLeft + 20, 190);
  line(cr, g, {g.x, g.y + 90}, rgb(0xffffff, 0.7), 8);
}

void paintJarCap(Sheet& s) {
  cairo_t* cr = s.cr();
  const Point a = D(kJarLeft - 4, kJarTop + 34);
  roundedRect(cr, a.x, a.y, kJarRight - kJarLeft + 8, 34, 10);
  paintShape(cr, soft(rgb(0xab47bc), 4));
  for (int i = 1; i < 8; ++i) {
    const double x = a.x + i * (kJarRight - kJarLeft + 8) / 8;
    line(cr, {x, a.y + 8}, {x, a.y + 26}, rgb(0x8e24aa), 3);
  }
}

// ---- The spoon, 240 x 70, lying with its bowl on the left. Turned by -70
// degrees about its centre its bowl, 75 from the centre, dips into the bowl
// or the jar. Its cream and shadow share its frame.

constexpr int kSpoonW = 240, kSpoonH = 70;

void spoonShape(cairo_t* cr) {
  ellipse(cr, 45, 33, 38, 24);
  cairo_move_to(cr, 80, 27);
  cairo_line_to(cr, 232, 29);
  cairo_line_to(cr, 232, 39);
  cairo_line_to(cr, 80, 41);
  cairo_close_path(cr);
}

void spoon(Canvas& c) {
  cairo_t* cr = c.cr();
  spoonShape(cr);
  paintShape(cr, soft(rgb(0xd7a86e), 4));
  ellipse(cr, 45, 33, 28, 16);
  fill(cr, rgb(0xc68642, 0.5));
}

void spoonCream(Canvas& c) {
  cairo_t* cr = c.cr();
  ellipse(cr, 45, 31, 30, 17);
  paintShape(cr, flat(kCream, rgb(0xe57ba6), 2));
  gloss(cr, 36, 25, 10, 5);
}

void spoonShadow(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_translate(cr, 6, 9);
  spoonShape(cr);
  fill(cr, rgb(0x5a3a30, 0.25));
}

AssetList creamAssets() {
  AssetList list{
      picture("V2_shelf.png", "wooden shelf with three planks", kShelfW, kShelfH, shelf),
      picture("V2_CreamMake_Panel.png", "recipe board with three places", 480, 130, recipeBoard),
      // Over a recipe picture, 25 below its centre: 60 x 60 covers its lower half.
      picture("V2_Right.png", "green check mark", 60, 60, checkMark),
      sheetPicture("V2_Bowl_back.png", "inside of the mixing bowl", kBowlInsideBox,
                   paintBowlInside),
      sheetPicture("V2_Bowl_white.png", "white front of the mixing bowl", kBowlBox,
                   paintBowlFront),
      sheetPicture("V2_Bowl_mixture.png", "pink cream in the mixing bowl", kBowlBox,
                   paintBowlCream),
      sheetPicture("V2_Bowl_upper.png", "rim of the mixing bowl", kBowlBox, paintBowlRim),
      sheetPicture("V2_Bottle_back.png", "back glass of the cream jar", kJarBox, paintJarBack),
      sheetPicture("V2_Bottle_mixture.png", "pink cream inside the jar", kJarBox, paintJarCream),
      sheetPicture("V2_Bottle_bottle_upper.png", "front glass and label of the cream jar",
                   kJarBox, paintJarFront),
      sheetPicture("V2_Bottle_cap.png", "purple lid of the cream jar", kJarBox, paintJarCap),
      picture("V2_spoon.png", "wooden spoon", kSpoonW, kSpoonH, spoon),
      picture("V2_Spoon_mixture.png", "cream on the spoon", kSpoonW, kSpoonH, spoonCream),
      picture("V2_Spoon_shadow.png", "shadow of the spoon", kSpoonW, kSpoonH, spoonShadow),
  };
  for (int i = 0; i < 9; ++i) {
    const std::string name = kIngredientNames[i];
    list.push_back(picture(numbered("V2_CreamMake_Item_%d.png", i + 1), name, kItemW, kItemH,
                           [i](Canvas& c) { kIngredients[i](c.cr()); }));
    list.push_back(picture(numbered("V2_CreamMake_ItemShadow_%d.png", i + 1),
                           "shadow under the " + name, kItemW, kItemH,
                           [i](Canvas& c) { shadow(c.cr(), 50, 104, kShadowRx[i] + 8, 6, 0.35); }));
    list.push_back(picture(numbered("V2_CreamMake_ItemPiece_%d.png", i + 1),
                           "piece of " + name + " falling into the bowl", 44, 44,
                           [i](Canvas& c) { piece(c.cr(), i); }));
  }
  return list;
}

const bool registered = registerFamily("pictures/fishspa_cream", &creamAssets);

}  // namespace
}  // namespace assetgen
