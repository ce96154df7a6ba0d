// Pictures of the shell: hint hand, rings, arrow, control panel buttons, the
// exit popup and the rewarded unlock popup, and the hit probe the tools use.

#include <cmath>
#include <numbers>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/ui_palette.h"

namespace assetgen {
namespace {

using namespace ui;
const Colour kRed = rgb(0xf0506a);

// The hint hand points left: its fingertip is the anchor (0.0, 0.87), so a
// rotation of -90 makes it point down at a target, as the hints use it.
constexpr int kHandW = 140, kHandH = 120;

// Drawn back to front, each part outlined, so the overlaps read as the creases
// of a loosely closed fist: palm, the three curled fingers (shorter towards the
// little one), the thumb resting on them, then the pointing finger on top.
void hintHand(Canvas& c) {
  cairo_t* cr = c.cr();
  const double tipY = (1 - 0.87) * kHandH;  // 15.6 from the top
  const Style skin = flat(kSkin, kSkinLine, 3);
  const Colour crease = withAlpha(kSkinLine, 0.7);
  // Sleeve cuff and wrist on the right.
  roundedRect(cr, 104, 34, 20, 64, 8);
  paintShape(cr, skin);
  roundedRect(cr, 116, 26, 23, 80, 8);
  paintShape(cr, soft(rgb(0x6bb8ff), 3));
  line(cr, {121, 32}, {121, 100}, rgb(0xffffff, 0.6), 3);
  const std::vector<Point> palm = {{62, 10}, {96, 8},  {116, 24}, {120, 62},
                                   {112, 96}, {86, 110}, {60, 104}, {50, 64}};
  blob(cr, palm);
  paintShape(cr, skin);
  // Little, ring and middle finger, curled under the palm, knuckles facing left.
  struct Curl {
    double front, top, bottom;
  };
  for (const Curl& f : {Curl{56, 80, 100}, Curl{46, 60, 82}, Curl{40, 38, 62}}) {
    const double mid = (f.top + f.bottom) / 2;
    blob(cr, {{f.front + 10, f.top}, {88, f.top - 1}, {92, mid}, {88, f.bottom + 1},
              {f.front + 10, f.bottom}, {f.front, mid}});
    paintShape(cr, skin);
    curve(cr, {{f.front + 16, f.top + 5}, {f.front + 19, mid}, {f.front + 16, f.bottom - 5}});
    stroke(cr, crease, 2);
  }
  // Their far ends go under the heel of the hand, which a soft crease bounds.
  const std::vector<Point> heel = {{86, 30}, {78, 64}, {82, 102}};
  cairo_save(cr);
  curve(cr, heel);
  cairo_line_to(cr, 110, 102);
  cairo_line_to(cr, 110, 30);
  cairo_close_path(cr);
  cairo_clip(cr);
  blob(cr, palm);
  fill(cr, kSkin);
  cairo_restore(cr);
  curve(cr, heel);
  stroke(cr, crease, 2.5);
  // The thumb lies across the middle finger, its tip under the pointing finger.
  blob(cr, {{104, 40}, {80, 33}, {60, 34}, {52, 42}, {58, 50}, {80, 52}, {102, 58}});
  paintShape(cr, skin);
  ellipse(cr, 62, 41, 6, 4.5);
  fill(cr, rgb(0xffeee6));
  // The pointing finger, thicker at its knuckle, its round tip on the left edge.
  blob(cr, {{1.5, tipY}, {8, tipY - 11}, {40, tipY - 11}, {80, tipY - 12}, {94, tipY},
            {80, tipY + 14}, {40, tipY + 12}, {8, tipY + 11}});
  paintShape(cr, skin);
  roundedRect(cr, 5, tipY - 10, 16, 10, 5);  // fingernail
  paintShape(cr, flat(rgb(0xffeef0), withAlpha(kSkinLine, 0.8), 1.5));
  gloss(cr, 11, tipY - 7, 4, 1.6, 0.8);
  for (double x : {34.0, 38.0}) {  // knuckle creases
    curve(cr, {{x, tipY + 3}, {x + 2, tipY + 7}, {x, tipY + 10}});
    stroke(cr, crease, 1.8);
  }
  gloss(cr, 96, 22, 14, 6, 0.45);
}

void ring(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point o = c.centre();
  ellipse(cr, o.x, o.y, 72, 72);
  stroke(cr, rgb(0xffffff, 0.55), 12);
  ellipse(cr, o.x, o.y, 64, 64);
  stroke(cr, rgb(0xc0407a), 14);
  ellipse(cr, o.x, o.y, 64, 64);
  stroke(cr, rgb(0xffd23f), 9);
  for (int k = 0; k < 4; ++k) {
    const double a = k * std::numbers::pi / 2 + std::numbers::pi / 4;
    sparkle(cr, o.x + 64 * std::cos(a), o.y + 64 * std::sin(a), 18, kWhite);
  }
}

// Points down; its foot (anchor (0.5, 0)) is the tip, touching the target.
void arrow(Canvas& c) {
  cairo_t* cr = c.cr();
  polygon(cr, {{22, 3}, {48, 3}, {48, 52}, {66, 52}, {35, 97}, {4, 52}, {22, 52}});
  paintShape(cr, soft(rgb(0xffb42e), 4));
  gloss(cr, 33, 22, 7, 14, 0.5);
}

void menuSymbol(cairo_t* cr, Point o) {
  for (int k = -1; k <= 1; ++k) {
    roundedRect(cr, o.x - 22, o.y + k * 14 - 4, 44, 8, 4);
    fill(cr, kWhite);
  }
}

void gamepad(cairo_t* cr, Point o) {
  blob(cr, {{o.x - 30, o.y - 12}, {o.x, o.y - 16}, {o.x + 30, o.y - 12}, {o.x + 32, o.y + 14},
            {o.x + 20, o.y + 18}, {o.x, o.y + 8}, {o.x - 20, o.y + 18}, {o.x - 32, o.y + 14}});
  paintShape(cr, flat(kWhite, darker(kPurple, 0.4), 2));
  roundedRect(cr, o.x - 22, o.y - 3, 14, 5, 2);
  roundedRect(cr, o.x - 17.5, o.y - 8, 5, 14, 2);
  fill(cr, kPurple);
  ellipse(cr, o.x + 14, o.y - 4, 4, 4);
  fill(cr, kRed);
  ellipse(cr, o.x + 20, o.y + 3, 4, 4);
  fill(cr, kGreen);
}

void rightArrow(cairo_t* cr, Point o, double s) {
  polygon(cr, {{o.x - s, o.y - s * 0.35}, {o.x + s * 0.1, o.y - s * 0.35}, {o.x + s * 0.1, o.y - s * 0.8},
               {o.x + s, o.y}, {o.x + s * 0.1, o.y + s * 0.8}, {o.x + s * 0.1, o.y + s * 0.35},
               {o.x - s, o.y + s * 0.35}});
  paintShape(cr, flat(kWhite, rgb(0x2a6a3a), 2.5));
}

void check(cairo_t* cr, Point o, double s) {
  cairo_move_to(cr, o.x - s, o.y);
  cairo_line_to(cr, o.x - s * 0.3, o.y + s * 0.7);
  cairo_line_to(cr, o.x + s, o.y - s * 0.7);
  stroke(cr, kWhite, s * 0.4);
}

void cross(cairo_t* cr, Point o, double s) {
  cairo_move_to(cr, o.x - s, o.y - s);
  cairo_line_to(cr, o.x + s, o.y + s);
  cairo_move_to(cr, o.x + s, o.y - s);
  cairo_line_to(cr, o.x - s, o.y + s);
  stroke(cr, kWhite, s * 0.45);
}

// A round button with a symbol and, when asked, a word under the symbol.
Asset roundAsset(std::string file, std::string what, int size, Colour colour,
                 void (*symbol)(cairo_t*, Point), std::string word = "") {
  return picture(std::move(file), std::move(what), size, size,
                 [=](Canvas& c) {
                   const Point o = c.centre();
                   roundButton(c.cr(), o.x, o.y, size / 2.0 - 2, colour);
                   const double lift = word.empty() ? 0 : size * 0.1;
                   symbol(c.cr(), {o.x, o.y - lift});
                   if (!word.empty())
                     text(c.cr(), word, o.x, o.y + size * 0.27,
                          {size * 0.17, kWhite, darker(colour, 0.5), 3});
                 });
}

void shade(Canvas& c, double alpha) {
  cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
  fill(c.cr(), rgb(0x2a1030, alpha));
}

// "Are you sure?" with a big question mark, under yes / no buttons. Both the
// exit popup and the nail studio's reset popup ask with it, so it names no
// action of its own.
void questionMessage(Canvas& c) {
  cairo_t* cr = c.cr();
  shadow(cr, c.width() / 2.0, c.height() * 0.6, c.width() / 2.0, c.height() / 2.0, 0.3);
  roundedRect(cr, 4, 4, c.width() - 8, c.height() - 8, 40);
  paintShape(cr, flat(kWhite, rgb(0xff8fc0), 6));
  roundedRect(cr, 16, 16, c.width() - 32, c.height() - 32, 30);
  paintShape(cr, soft(rgb(0xffe4f1), 0));
  ellipse(cr, 110, c.height() / 2.0, 48, 48);
  paintShape(cr, soft(rgb(0xffd27a), 4));
  text(cr, "?", 110, c.height() / 2.0 + 2, {64, kPurple, kWhite, 0});
  const std::string line = "Are you sure?";
  text(cr, line, c.width() / 2.0 + 50, c.height() / 2.0,
       {fitText(cr, line, c.width() - 260, 56), kPurple, kWhite, 0});
}

void watchPanel(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  shadow(cr, w / 2, h * 0.55, w / 2, h / 2, 0.35);
  roundedRect(cr, 6, 6, w - 12, h - 12, 44);
  paintShape(cr, flat(kWhite, rgb(0xb070ff), 8));
  roundedRect(cr, 22, 22, w - 44, h - 44, 32);
  paintShape(cr, soft(rgb(0xf0e4ff), 0));
  // Title ribbon.
  roundedRect(cr, w / 2 - 170, 30, 340, 70, 35);
  paintShape(cr, soft(kPink, 4));
  text(cr, "UNLOCK!", w / 2, 66, {44, kWhite, darker(kPink, 0.5), 4});
  // A big padlock beside a video screen with a play sign: watch to open.
  padlock(cr, w / 2 - 110, 200, 130);
  roundedRect(cr, w / 2 + 10, 140, 170, 120, 18);
  paintShape(cr, soft(rgb(0x5a6aff), 5));
  roundedRect(cr, w / 2 + 24, 154, 142, 92, 10);
  fill(cr, rgb(0xdfe8ff));
  polygon(cr, {{w / 2 + 78, 174}, {w / 2 + 78, 226}, {w / 2 + 120, 200}});
  paintShape(cr, soft(kRed, 3));
  const std::string line = "Watch a video to open it";
  text(cr, line, w / 2, 300, {fitText(cr, line, w - 90, 34), rgb(0x6a3aa0)});
}

void watchButton(Canvas& c) {
  cairo_t* cr = c.cr();
  pillButton(cr, 0, 0, c.width(), c.height(), kGreen, "");
  const double h = c.height();
  ellipse(cr, h * 0.62, h / 2, h * 0.26, h * 0.26);
  fill(cr, kWhite);
  polygon(cr, {{h * 0.55, h * 0.38}, {h * 0.55, h * 0.62}, {h * 0.74, h / 2}});
  fill(cr, kGreen);
  text(cr, "WATCH", c.width() / 2.0 + h * 0.35, h / 2, {h * 0.36, kWhite, darker(kGreen, 0.5), 4});
}

// The lock on a locked item: a padlock with a small play badge.
void lockMarker(Canvas& c) {
  cairo_t* cr = c.cr();
  padlock(cr, 22, 26, 44);
  ellipse(cr, 37, 40, 11, 11);
  paintShape(cr, flat(kRed, kWhite, 2.5));
  polygon(cr, {{34, 35}, {34, 45}, {42, 40}});
  fill(cr, kWhite);
}

// The probe that most tools are hit-tested with: its size is the hit area,
// about a fingertip. It is kept under the background, so it only has to be a
// clear close sign when someone looks at it.
void probe(Canvas& c) {
  ellipse(c.cr(), 20, 20, 18, 18);
  paintShape(c.cr(), soft(kRed, 3));
  cross(c.cr(), {20, 20}, 7);
}

AssetList shellAssets() {
  return {
      picture("Hand_Indication.png", "hint hand pointing left, fingertip at (0.0, 0.87)", kHandW,
              kHandH, hintHand),
      picture("Round_indication.png", "target ring, pulsing between 0.6 and 1.0", 150, 150, ring),
      picture("arrow.png", "hint arrow pointing down, tip at its foot (0.5, 0)", 70, 100, arrow),
      roundAsset("NA_btn_menu.png", "menu button (opens the exit question)", 100, kPink,
                 menuSymbol),
      roundAsset("NA_btn_MoreGame.png", "more games button: a gamepad", 100, kPurple, gamepad),
      roundAsset("NA_btn_Next.png", "next activity button: a big arrow", 110, kGreen,
                 [](cairo_t* cr, Point o) { rightArrow(cr, o, 30); }),
      roundAsset("NA_btn_yes.png", "popup answer: yes", 120, kGreen,
                 [](cairo_t* cr, Point o) { check(cr, o, 22); }, "YES"),
      roundAsset("NA_btn_no.png", "popup answer: no", 120, kRed,
                 [](cairo_t* cr, Point o) { cross(cr, o, 17); }, "NO"),
      picture("NA_btn_popupp.png", "popup question: are you sure?", 720, 150,
              questionMessage),
      picture("Common_Tranferent.png", "full-screen shade that blocks and dims the screen", 1024,
              768, [](Canvas& c) { shade(c, 0.4); }),
      picture("exit_popup_tranperent_bg.png", "full-screen shade behind the unlock popup", 1024,
              768, [](Canvas& c) { shade(c, 0.55); }),
      picture("Watch_Pop_panel.png", "unlock popup: padlock and video, watch to open", 540, 440,
              watchPanel),
      picture("Watch_Ad_button.png", "unlock popup: watch video button", 250, 86, watchButton),
      roundAsset("Watch_close_button.png", "unlock popup: close button", 70, kRed,
                 [](cairo_t* cr, Point o) { cross(cr, o, 12); }),
      picture("BA_watch_lock_smfp.png", "lock marker on a locked item", 48, 54, lockMarker),
      picture("CloseNormal.png", "hit probe of the tools, 40 x 40 like a fingertip", 40, 40, probe),
  };
}

// The popups over a screen, and the hints pointing at a target (the hand's
// fingertip, the ring's centre and the arrow's tip all on (512, 300)).
PreviewList shellPreviews() {
  return {
      {"exit_popup",
       {{"NA_MS_bg.png", 512, 384}, {"NA_btn_menu.png", 964, 662}, {"Common_Tranferent.png", 512, 384},
        {"NA_btn_yes.png", 955, 600}, {"NA_btn_no.png", 955, 450}, {"NA_btn_MoreGame.png", 955, 300},
        {"NA_btn_popupp.png", 512, 95}}},
      {"unlock_popup",
       {{"NA_MS_bg.png", 512, 384}, {"exit_popup_tranperent_bg.png", 512, 384}, {"Watch_Pop_panel.png", 512, 384},
        {"Watch_Ad_button.png", 534, 207}, {"Watch_close_button.png", 730, 550}}},
      {"hints",
       {{"NA_MS_bg.png", 512, 384}, {"Round_indication.png", 512, 300}, {"arrow.png", 512, 300, 0.5, 0.0},
        {"Hand_Indication.png", 512, 300, 0.0, 0.87}, {"CloseNormal.png", 512, 300},
        {"NA_btn_Next.png", 964, 518}, {"BA_watch_lock_smfp.png", 300, 600}}},
  };
}

const bool registered = registerFamily("pictures/shell", &shellAssets);
const bool previewed = registerPreviews("shell", &shellPreviews);

}  // namespace
}  // namespace assetgen
