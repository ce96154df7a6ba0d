// The spa client, her face layers, the salon background and the table. Both
// spas load these: the hand spa at (523, 556), the fish spa 10 points lower.
// The face layers are drawn on the same design sheet as the client and cut
// with her box, so each lands on her face: eyes behind holes in the face,
// closed lids, sad brows and sad lips over the content face.

#include <cmath>
#include <numbers>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/handspa_draw.h"
#include "tools/assetgen/pictures/handspa_layout.h"

namespace assetgen {
namespace {

using spa::D;

// Her box: centred on (523, 556) and reaching the top of the screen; she is
// drawn down to 530, 10 below the table edge, so that the fish spa, which
// seats her 10 lower without a table over her, still meets the table.
const Placement kClientBox{handspa::kClient.x, handspa::kClient.y, 580, 424};
// Clips paintClient, while kClientBox reaches lower, to 556 - 212 = 344. Keep it at least
// kTableEdge + kFishSpaDrop (520 + 10), or a gap opens above the table when she is seated lower.
constexpr double kClientBottom = 530;

const Point kFace{478, 650};
constexpr double kFaceRx = 98, kFaceRy = 92;
const Point kEyeLeft = handspa::kEyeLeftPos;
const Point kEyeRight = handspa::kEyeRightPos;
// Half-axes of the hole in the face; the other eye layers grow from them. The ring, 3.5 wide at
// +1.5, covers about -0.25 to +3.25, so the whites at +3 end beneath it and the lids at +4 cover
// it. Change one margin and the others must follow.
constexpr double kEyeRx = 21, kEyeRy = 25;
const Point kBrowLeft{426, 713}, kBrowRight{529, 717};
const Point kMouth{478, 606};

const Colour kHair = rgb(0x8d5335);
// Computed from kHair, so it has to stay below it: constants in one file are initialised in the
// order they are written.
const Colour kHairLine = darker(kHair, 0.4);
const Colour kEyeInk = rgb(0x4a3040);
const Colour kLips = rgb(0xd2506e);

// D() converts the points, while the width goes to the stroke as given.
void strokeCurve(cairo_t* cr, std::initializer_list<Point> design, Colour c, double width) {
  std::vector<Point> pts;
  for (Point p : design) pts.push_back(D(p));
  curve(cr, pts);
  stroke(cr, c, width);
}

// The centre is a design point, but the radii are used unconverted. It leaves a path for the
// caller to fill, stroke or cut out.
void designEllipse(cairo_t* cr, Point c, double rx, double ry) {
  const Point p = D(c);
  ellipse(cr, p.x, p.y, rx, ry);
}

void designBlob(cairo_t* cr, std::initializer_list<Point> design) {
  std::vector<Point> pts;
  for (Point p : design) pts.push_back(D(p));
  blob(cr, pts);
}

// The clip stays in force until the caller restores the context, so call this between cairo_save
// and cairo_restore. Design y 800 lies above the 768-high screen, so nothing is lost at the top;
// the flip to y down makes bottom.y the larger value.
void clipAboveClientBottom(cairo_t* cr) {
  const Point top = D(0, 800), bottom = D(0, kClientBottom);
  cairo_rectangle(cr, -Sheet::kMargin, top.y, Sheet::kWidth + 2 * Sheet::kMargin,
                  bottom.y - top.y);
  cairo_clip(cr);
}

void hairBack(cairo_t* cr) {
  designEllipse(cr, {478, 676}, 138, 108);
  paintShape(cr, flat(kHair, kHairLine, 4));
  // The two side locks mirror each other about x = 478, the middle of the face: the offset 132
  // gives 346 on the left and 610 on the right. Their lower ends, near 560, go under the robe
  // painted next.
  for (double side : {-1.0, 1.0}) {
    designBlob(cr, {{478 + side * 100, 690}, {478 + side * 132, 640}, {478 + side * 126, 570},
                    {478 + side * 96, 560}, {478 + side * 84, 630}});
    paintShape(cr, flat(kHair, kHairLine, 4));
  }
}

void robe(cairo_t* cr) {
  // The outline starts and ends at 500, below the clip at 530, so its closing bottom edge is cut
  // away and the robe seems to go on behind the table.
  designBlob(cr, {{298, 500}, {302, 568}, {340, 598}, {412, 606}, {478, 600}, {544, 606},
                  {616, 598}, {654, 568}, {658, 500}});
  paintShape(cr, soft(spa::kRobe, 4));
  // Neck in the V of the robe, then the lapels over it.
  Point n[] = {D(452, 640), D(504, 640), D(510, 600), D(478, 556), D(446, 600)};
  polygon(cr, {n[0], n[1], n[2], n[3], n[4]});
  paintShape(cr, flat(spa::kSkin, spa::kSkinLine, 3));
  // The same curve is stroked twice, 16 wide and then 10, which leaves a rim of 3 on both sides.
  // Its middle point is the lowest corner of the neck, (478, 556), so move both together.
  strokeCurve(cr, {{440, 604}, {478, 556}, {516, 604}}, spa::kRobeLine, 16);
  strokeCurve(cr, {{440, 604}, {478, 556}, {516, 604}}, kWhite, 10);
  // A little flower on the robe: the spa's emblem.
  const Point f = D(580, 560);
  // Five petals, 72 degrees apart on a ring of radius 7. With radius 6 they stop 1 short of the
  // middle, and the yellow dot of radius 4 hides that gap.
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * std::numbers::pi / 5;
    ellipse(cr, f.x + 7 * std::cos(a), f.y + 7 * std::sin(a), 6, 6);
    fill(cr, rgb(0xf48fb1));
  }
  ellipse(cr, f.x, f.y, 4, 4);
  fill(cr, rgb(0xffd54f));
}

// Ears go first so that the face covers their inner halves: the left ear spans 368 to 396 and the
// face begins at 478 - 98 = 380. The cheeks are translucent and tint the skin beneath them.
void face(cairo_t* cr) {
  for (Point ear : {Point{382, 652}, Point{574, 655}}) {
    designEllipse(cr, ear, 14, 20);
    paintShape(cr, flat(spa::kSkin, spa::kSkinLine, 3));
  }
  designEllipse(cr, kFace, kFaceRx, kFaceRy);
  paintShape(cr, flat(spa::kSkin, spa::kSkinLine, 4));
  for (Point cheek : {Point{412, 624}, Point{546, 627}}) {
    designEllipse(cr, cheek, 20, 11);
    fill(cr, rgb(0xf48fb1, 0.45));
  }
  strokeCurve(cr, {{471, 643}, {478, 636}, {485, 643}}, spa::kSkinLine, 3);
}

// These belong to the smiling layer and are hidden by the skin patch in paintSadBrows, 28 by 10
// around the same points. A longer or steeper brow here would show past that patch.
void happyBrows(cairo_t* cr) {
  for (Point b : {kBrowLeft, kBrowRight})
    strokeCurve(cr, {{b.x - 22, b.y - 4}, {b.x, b.y + 3}, {b.x + 22, b.y - 3}}, kHairLine, 5);
}

// The corners sit 6 above kMouth and the middle 8 below it, design y pointing up. Keep the stroke
// within the 32 by 15 patch with which paintSadLips covers it.
void smile(cairo_t* cr) {
  strokeCurve(cr, {{kMouth.x - 26, kMouth.y + 6}, {kMouth.x, kMouth.y - 8},
                   {kMouth.x + 26, kMouth.y + 6}},
              kLips, 5);
}

// Holes where the eyes are, so the white and the eye balls behind show.
void eyeOpenings(cairo_t* cr) {
  // CLEAR makes the pixels transparent whatever the source colour is, so none is set. It erases
  // everything painted so far inside the ellipse, hair included, which is why this step follows
  // the face. OVER must be back before the rings are stroked.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (Point e : {kEyeLeft, kEyeRight}) {
    designEllipse(cr, e, kEyeRx, kEyeRy);
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (Point e : {kEyeLeft, kEyeRight}) {
    designEllipse(cr, e, kEyeRx + 1.5, kEyeRy + 1.5);
    stroke(cr, kEyeInk, 3.5);
    // -1 for the eye left of the face's middle and 1 for the other, so that lashes fan away from
    // the nose on both sides.
    const double outer = e.x < kFace.x ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
      // Lashes start at 60, 74 and 88 degrees, measured up from the outward horizontal. At 60 the
      // start is 10.5 outward and about 21.7 above the eye's centre, and the lash ends 8 further
      // out and 7 higher.
      const double a = (60 + 14 * i) * std::numbers::pi / 180;
      const Point from{e.x + outer * kEyeRx * std::cos(a), e.y + kEyeRy * std::sin(a)};
      strokeCurve(cr, {from, {from.x + outer * 8, from.y + 7}}, kEyeInk, 3);
    }
  }
}

void frontHair(cairo_t* cr) {
  // The first seven points run over the top of the head from left to right, and the rest come back
  // along the fringe, so the forehead between stays open.
  designBlob(cr, {{372, 676}, {378, 724}, {414, 756}, {478, 768}, {544, 757}, {580, 724},
                  {584, 676}, {566, 704}, {540, 726}, {500, 734}, {474, 726}, {432, 738},
                  {396, 714}});
  paintShape(cr, flat(kHair, kHairLine, 4));
  strokeCurve(cr, {{440, 756}, {462, 742}, {474, 728}}, kHairLine, 3);
  strokeCurve(cr, {{520, 758}, {530, 744}, {534, 730}}, kHairLine, 3);
  // A soft pink headband with a bow: a client being pampered.
  strokeCurve(cr, {{384, 730}, {430, 760}, {478, 768}, {528, 761}, {574, 732}},
              rgb(0xc2185b), 16);
  strokeCurve(cr, {{384, 730}, {430, 760}, {478, 768}, {528, 761}, {574, 732}},
              rgb(0xf8a5c8), 10);
  const Point bow = D(566, 740);
  for (double side : {-1.0, 1.0}) {
    // Both loops have their point at the bow's centre, where the knot painted last covers the
    // join.
    polygon(cr, {bow, {bow.x + side * 22, bow.y - 14}, {bow.x + side * 22, bow.y + 14}});
    paintShape(cr, soft(rgb(0xf06292), 3));
  }
  ellipse(cr, bow.x, bow.y, 7, 7);
  paintShape(cr, soft(rgb(0xe91e63), 3));
}

// Painted back to front. The holes come after the brows and mouth but before the front hair, so
// hair painted later is not erased by them. Save and restore keep the clip from outlasting this
// layer.
void paintClient(Sheet& s) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  clipAboveClientBottom(cr);
  hairBack(cr);
  robe(cr);
  face(cr);
  happyBrows(cr);
  smile(cr);
  eyeOpenings(cr);
  frontHair(cr);
  cairo_restore(cr);
}

void paintEyeWhites(Sheet& s) {
  cairo_t* cr = s.cr();
  for (Point e : {kEyeLeft, kEyeRight}) {
    // Three larger than the hole, so the edge of the white ends under the ring instead of leaving
    // a see-through line. The shading runs from the top of the hole to the eye's centre, like the
    // shadow of a lid.
    designEllipse(cr, e, kEyeRx + 3, kEyeRy + 3);
    const Point p = D(e);
    fillLinear(cr, {p.x, p.y - kEyeRy}, rgb(0xdfe4f2), {p.x, p.y}, kWhite);
  }
}

// After D() the offsets are in the drawing frame, y down: the lighter brown sits 4 below the
// centre and the shine up and to the right. Both eyes use the same offsets, so the light comes
// from one side. The ball is 26 wide in a box of 36, leaving 5 all round.
void paintEyeBall(Sheet& s, Point at) {
  cairo_t* cr = s.cr();
  const Point p = D(at);
  ellipse(cr, p.x, p.y, 13, 13);
  fillRadial(cr, {p.x, p.y + 4}, 14, rgb(0xa1683a), rgb(0x5d3a1a));
  ellipse(cr, p.x, p.y, 6.5, 6.5);
  fill(cr, rgb(0x1d1016));
  ellipse(cr, p.x + 4, p.y - 5, 3.5, 3.5);
  fill(cr, kWhite);
}

// Lids closed over both eyes: skin over the openings and a lash line.
void paintEyesClosed(Sheet& s) {
  cairo_t* cr = s.cr();
  for (Point e : {kEyeLeft, kEyeRight}) {
    // The lid, 25 by 29, must reach past the ring's outer edge at about 24.25 by 28.25, or the
    // open eye would show round it.
    designEllipse(cr, e, kEyeRx + 4, kEyeRy + 4);
    fill(cr, spa::kSkin);
    strokeCurve(cr, {{e.x - 20, e.y + 2}, {e.x, e.y - 8}, {e.x + 20, e.y + 2}}, kEyeInk, 4);
    const double outer = e.x < kFace.x ? -1 : 1;
    strokeCurve(cr, {{e.x + outer * 20, e.y + 2}, {e.x + outer * 28, e.y - 2}}, kEyeInk, 3);
  }
}

void paintSadBrows(Sheet& s) {
  cairo_t* cr = s.cr();
  for (Point b : {kBrowLeft, kBrowRight}) {
    // The patch hides the content brow before the sad one is drawn. It is plain kSkin, so shading
    // the face would make it stand out.
    designEllipse(cr, b, 28, 10);
    fill(cr, spa::kSkin);
  }
  // Inner ends raised: the worried look.
  strokeCurve(cr, {{kBrowLeft.x - 22, kBrowLeft.y - 3}, {kBrowLeft.x, kBrowLeft.y},
                   {kBrowLeft.x + 22, kBrowLeft.y + 8}},
              kHairLine, 5);
  strokeCurve(cr, {{kBrowRight.x - 22, kBrowRight.y + 8}, {kBrowRight.x, kBrowRight.y},
                   {kBrowRight.x + 22, kBrowRight.y - 3}},
              kHairLine, 5);
}

void paintSadLips(Sheet& s) {
  cairo_t* cr = s.cr();
  // Hides the smile first. The patch spans x 446 to 510, clear of the cheeks, which end at 432 and
  // start again at 526.
  designEllipse(cr, kMouth, 32, 15);
  fill(cr, spa::kSkin);
  strokeCurve(cr, {{kMouth.x - 20, kMouth.y - 7}, {kMouth.x, kMouth.y + 4},
                   {kMouth.x + 20, kMouth.y - 7}},
              kLips, 5);
}

// The table top, shared by the background and the hand spa's table layer.
void tableTop(cairo_t* cr) {
  // kTableEdge is measured up from the bottom, cairo measures down from the top.
  const double top = Sheet::kHeight - spa::kTableEdge;
  cairo_rectangle(cr, -Sheet::kMargin, top, Sheet::kWidth + 2 * Sheet::kMargin,
                  Sheet::kHeight - top);
  fillLinear(cr, {0, top}, rgb(0xf6dcc0), {0, Sheet::kHeight}, rgb(0xe2b08a));
  // The fixed seed gives the same grain in both pictures, so the table layer matches the
  // background under it. Each pass takes y first and then x; swapping them would change the grain
  // in both.
  spa::Scatter grain(7);
  for (int i = 0; i < 14; ++i) {
    const double y = grain.next(top + 20, Sheet::kHeight - 10);
    const double x = grain.next(-40, 900);
    curve(cr, {{x, y}, {x + 80, y - 4}, {x + 170, y + 3}});
    stroke(cr, rgb(0xc98f66, 0.35), 2);
  }
  cairo_rectangle(cr, -Sheet::kMargin, top - 4, Sheet::kWidth + 2 * Sheet::kMargin, 8);
  fill(cr, rgb(0xfff3e4));
  cairo_rectangle(cr, -Sheet::kMargin, top + 4, Sheet::kWidth + 2 * Sheet::kMargin, 3);
  fill(cr, rgb(0xb98563));
}

void wall(cairo_t* cr, double w, double top) {
  cairo_rectangle(cr, 0, 0, w, top);
  fillLinear(cr, {0, 0}, rgb(0xfde7f1), {0, top}, rgb(0xf3cde2));
  // Stripes 24 wide every 64: 20 to 44, 84 to 108 and so on, until the wall's width is passed.
  for (int i = 0; i * 64 < w; ++i) {
    cairo_rectangle(cr, i * 64 + 20, 0, 24, top);
    fill(cr, rgb(0xffffff, 0.28));
  }
  // Bunting along the top.
  for (int i = 0; i < 14; ++i) {
    // Fourteen flags 74 apart: the last begins at 982 and ends at 1032, so the string runs off the
    // 1024-wide picture. The sine lets the height swing between 8 and 28.
    const double x = 20 + i * 74, y = 18 + 10 * std::sin(i * 0.9);
    polygon(cr, {{x, y}, {x + 50, y + 4}, {x + 24, y + 44}});
    const Colour c = i % 3 == 0 ? rgb(0xf48fb1) : i % 3 == 1 ? rgb(0xb39ddb) : rgb(0x80deea);
    paintShape(cr, soft(c, 2));
  }
  // A shelf of towels and bottles on the right.
  roundedRect(cr, 760, 150, 240, 16, 6);
  paintShape(cr, soft(rgb(0xe0a57a), 3));
  for (int i = 0; i < 3; ++i) {
    // Towels sit at 126, 104 and 82, each 24 high, so they overlap by 2 and the lowest rests on
    // the shelf at 150.
    roundedRect(cr, 770, 126 - i * 22, 90, 24, 10);
    paintShape(cr, soft(i == 1 ? rgb(0xa5d6a7) : rgb(0xffffff), 3));
  }
  const Colour bottles[] = {rgb(0xce93d8), rgb(0x81d4fa), rgb(0xffcc80)};
  for (int i = 0; i < 3; ++i) {
    const double x = 880 + i * 38;
    // Bottles also end at 96 + 54 = 150, the shelf's top; the caps reach 2 into them so no gap
    // shows.
    roundedRect(cr, x, 96, 28, 54, 8);
    paintShape(cr, soft(bottles[i], 3));
    roundedRect(cr, x + 8, 82, 12, 16, 3);
    paintShape(cr, soft(rgb(0xfafafa), 2));
  }
}

void paintBackground(Canvas& c) {
  cairo_t* cr = c.cr();
  const double top = Sheet::kHeight - spa::kTableEdge;
  // The wall goes first, because the table's light edge band rises 4 above the edge and covers the
  // wall's lower end.
  wall(cr, c.width(), top);
  cairo_save(cr);
  tableTop(cr);
  cairo_restore(cr);
}

// The hand spa's table layer over her: the table top again with a folded
// towel where her hands rest.
void paintTable(Sheet& s) {
  cairo_t* cr = s.cr();
  tableTop(cr);
  // The near edge is wider than the far one, 810 against 765, to suggest depth. The right corners
  // lie beyond 1024, so the towel runs off the screen.
  const Point a = D(275, 450), b = D(1040, 450), c = D(1060, 20), d = D(250, 20);
  polygon(cr, {a, b, c, d});
  paintShape(cr, flat(rgb(0xf1fbf7), rgb(0x9ccfc0), 4));
  for (double y : {425.0, 45.0}) {
    const Point l = D(262, y), r = D(1050, y);
    cairo_move_to(cr, l.x, l.y);
    cairo_line_to(cr, r.x, r.y);
    stroke(cr, rgb(0x80cbc4), 8);
  }
}

// Layers made here share one box, which is what makes them line up when placed at the same spot.
Asset clientLayer(const char* file, const char* what, void (*paint)(Sheet&)) {
  return sheetPicture(file, what, kClientBox, paint);
}

AssetList clientAssets() {
  const Placement screen{handspa::kScreenCentre.x, handspa::kScreenCentre.y, 1024, 768};
  return {
      picture("V2_BG.png", "salon wall with bunting and a towel shelf over the wooden table",
              1024, 768, paintBackground),
      clientLayer("CM_white_part.png", "whites of the client's eyes, behind the face",
                  paintEyeWhites),
      sheetPicture("CM_eye_ball_left.png", "client's left eye ball (iris and shine)",
                   {kEyeLeft.x, kEyeLeft.y, 36, 36},
                   [](Sheet& s) { paintEyeBall(s, kEyeLeft); }),
      sheetPicture("CM_eye_ball_right.png", "client's right eye ball (iris and shine)",
                   {kEyeRight.x, kEyeRight.y, 36, 36},
                   [](Sheet& s) { paintEyeBall(s, kEyeRight); }),
      clientLayer("CM_character.png",
                  "smiling client with a headband and a spa robe; holes where her eyes are",
                  paintClient),
      clientLayer("CM_eyebro_sad.png", "worried eyebrows over the client's brows", paintSadBrows),
      clientLayer("CM_sad_lips.png", "sad mouth over the client's smile", paintSadLips),
      clientLayer("CM_eye_close.png", "closed eyelids for the blink", paintEyesClosed),
      sheetPicture("CM_table.png", "table top with a mint towel under the client's hands", screen,
                   paintTable),
  };
}

// Registration is a side effect of initialising this constant, before main uses the list. Nothing
// else refers to it, so a linker may drop the file if it comes from a static library.
const bool registered = registerFamily("pictures/handspa_client", &clientAssets);

}  // namespace
}  // namespace assetgen
