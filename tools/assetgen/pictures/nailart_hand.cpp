// The client's hand in the studio, her finger in the painting scene, the
// skin tone choices and the rings. Hand, finger and ring are overlays: each
// is drawn in design coordinates and framed as the game places its sprite,
// so fingertips lie under the nails and the ring on the middle finger.

#include <cmath>
#include <numbers>

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {


// The painting scene: the nail at its centre at scale 1, the finger sprite
// where the scene puts it.
const Point kNailCentre = P(nailart_layout::kNailCentre);
const Point kFingerAt = P(nailart_layout::kFingerAt);
constexpr double kFingerScale = nailart_layout::kFingerScale;
constexpr int kFingerW = 420, kFingerH = 1160;
constexpr double kFingerWidth = 345;

// The ring sprite's size around kRingAt, and where on the finger the ring sits.
constexpr int kRingW = 180, kRingH = 140;
constexpr double kRingY = 336;

struct Metal {
  Colour band;
  Colour gem;
};
const Metal kRings[10] = {
    {rgb(0xf5c542), rgb(0xff3b5c)}, {rgb(0xd5dbe6), rgb(0x3d8bff)}, {rgb(0xf0b0a0), rgb(0xff6fae)},
    {rgb(0xf5c542), rgb(0x2fcf7a)}, {rgb(0xd5dbe6), rgb(0xa05cff)}, {rgb(0xf5c542), rgb(0xfff8f0)},
    {rgb(0xd5dbe6), rgb(0xff8fc8)}, {rgb(0xf5c542), rgb(0xffd84d)}, {rgb(0xd5dbe6), rgb(0x8fe8ff)},
    {rgb(0xf5c542), rgb(0xff3b5c)},
};

// The jewel of ring n, centred on the origin, about `size` across.
void jewel(cairo_t* cr, int n, double size) {
  const Colour gem = kRings[n - 1].gem;
  const double s = size / 2;
  switch (n) {
    case 3:
      heart(cr, 0, 0, size);
      break;
    case 4:
      roundedRect(cr, -s * 0.8, -s * 0.8, s * 1.6, s * 1.6, s * 0.2);
      break;
    case 5:
      ellipse(cr, 0, 0, s * 0.75, s);
      break;
    case 7:
      for (int p = 0; p < 5; ++p) {
        const double a = -std::numbers::pi / 2 + p * 2 * std::numbers::pi / 5;
        ellipse(cr, std::cos(a) * s * 0.55, std::sin(a) * s * 0.55, s * 0.45, s * 0.45);
        paintShape(cr, soft(gem, 2));
      }
      ellipse(cr, 0, 0, s * 0.35, s * 0.35);
      paintShape(cr, soft(rgb(0xffd447), 2));
      return;
    case 8:
      star(cr, 0, 0, s, s * 0.45, 5);
      break;
    case 10:
      polygon(cr, {{-s, s * 0.5}, {-s, -s * 0.6}, {-s * 0.5, -s * 0.1}, {0, -s}, {s * 0.5, -s * 0.1},
                   {s, -s * 0.6}, {s, s * 0.5}});
      paintShape(cr, soft(kRings[n - 1].band, 2.5));
      ellipse(cr, 0, s * 0.1, s * 0.3, s * 0.3);
      break;
    default:
      ellipse(cr, 0, 0, s, s);
      break;
  }
  paintShape(cr, soft(gem, 2.5));
  gloss(cr, -s * 0.3, -s * 0.35, s * 0.35, s * 0.22, 0.8);
}

// The ring's band across a finger `width` wide, seen from above: the front
// half of a loop, centred on the origin, the finger running along y.
void band(cairo_t* cr, int n, double width) {
  const Colour metal = kRings[n - 1].band;
  const double h = width * 0.5 + 6;
  auto loop = [&](double y) {
    cairo_move_to(cr, -h, y - 8);
    cairo_curve_to(cr, -h * 0.6, y + 10, h * 0.6, y + 10, h, y - 8);
  };
  loop(0);
  stroke(cr, darker(metal, 0.5), 19);
  loop(0);
  stroke(cr, metal, 13);
  loop(-3);
  stroke(cr, lighter(metal, 0.6), 3);
  if (n == 9) {
    loop(14);
    stroke(cr, darker(rgb(0xf5c542), 0.5), 13);
    loop(14);
    stroke(cr, rgb(0xf5c542), 8);
  }
}

void ringOnFinger(Canvas& c, int n) {
  cairo_t* cr = c.cr();
  spriteFrame(cr, c.width(), c.height(), kRingAt);
  const Point at = Sheet::at(middleFingerAt(kRingY));
  const Point up = middleFingerDirection();
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, std::atan2(up.x, up.y));
  band(cr, n, middleFingerWidth());
  cairo_translate(cr, 0, -4);
  jewel(cr, n, n == 9 ? 26 : 40);
}

void ringThumb(Canvas& c, int n) {
  cairo_t* cr = c.cr();
  card(cr, c.width(), c.height(), rgb(0xe8f7ee));
  const double cx = c.width() / 2.0, cy = c.height() * 0.6;
  const Colour metal = kRings[n - 1].band;
  ellipse(cr, cx, cy, 32, 28);
  stroke(cr, darker(metal, 0.5), 14);
  ellipse(cr, cx, cy, 32, 28);
  stroke(cr, metal, 9);
  ellipse(cr, cx - 6, cy - 4, 30, 26);
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - 32);
  jewel(cr, n, 38);
  cairo_restore(cr);
}

void handPicture(Canvas& c, int tone) {
  spriteFrame(c.cr(), c.width(), c.height(), kHandAt);
  drawHand(c.cr(), tone);
}

void fingerPicture(Canvas& c, int tone) {
  spriteFrame(c.cr(), c.width(), c.height(), kFingerAt, kFingerScale);
  const double skinTop = kNailCentre.y + 0.43 * kNailH;
  drawFinger(c.cr(), tone, kNailCentre.x, skinTop - kFingerWidth / 2, kFingerWidth);
}

void toneThumb(Canvas& c, int tone) {
  cairo_t* cr = c.cr();
  card(cr, c.width(), c.height(), rgb(0xfff0f5));
  cairo_save(cr);
  roundedRect(cr, 6, 6, c.width() - 12, c.height() - 13, 14);
  cairo_clip(cr);
  fitInto(cr, 4, 8, c.width() - 8, c.height() + 10, kHandW, kHandH, [tone](cairo_t* inner) {
    spriteFrame(inner, kHandW, kHandH, kHandAt);
    drawHand(inner, tone);
    drawHandNails(inner);
  });
  cairo_restore(cr);
}

AssetList handAssets() {
  AssetList list;
  for (int tone = 1; tone <= kTones; ++tone) {
    // Placed at (685, 309): reaches from the little finger's tip at the left
    // to the thumb at the right and from the middle fingertip down off the screen.
    list.push_back(picture(numbered("Nail_Hand_Color_%d.png", tone),
                           "client's hand, fingertips under the five nails", kHandW, kHandH,
                           [tone](Canvas& c) { handPicture(c, tone); }));
    list.push_back(picture(numbered("Nail_Finger_Color_%d.png", tone),
                           "one big finger under the painted nail", kFingerW, kFingerH,
                           [tone](Canvas& c) { fingerPicture(c, tone); }));
    // Skin tones row (top 600, gap 0, extra 1, 5 rows): 600 + h / 2 = 6 h - h / 2 at h near 109.
    list.push_back(picture(numbered("Nail_Hand_Color_Thumb_%d.png", tone), "skin tone choice", 110,
                           109, [tone](Canvas& c) { toneThumb(c, tone); }));
  }
  for (int n = 1; n <= 10; ++n) {
    list.push_back(picture(numbered("Nail_Ring_Use_%d.png", n), "ring worn on the middle finger",
                           kRingW, kRingH, [n](Canvas& c) { ringOnFinger(c, n); }));
    // Rings row (top 1300, gap 10, extra 1.2, 10 rows): 1300 + h / 2 = 11.2 h at h near 121.
    list.push_back(picture(numbered("Nail_Ring_Thumb_%d.png", n), "ring choice", 120, 121,
                           [n](Canvas& c) { ringThumb(c, n); }));
  }
  return list;
}

const bool registered = registerFamily("pictures/nailart_hand", &handAssets);

}  // namespace
}  // namespace assetgen::nailart
