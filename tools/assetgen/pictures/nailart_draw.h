#pragma once
// Pieces shared by the nail art pictures: the client's five skin tones, the
// ten nail shapes, the hand and finger geometry the studio places its nails
// on, and the cards that thumbnails sit on.
//
// Every nail picture (shape, outline, patterns, saved nail) shares one frame:
// 250 x 490, tip at the top, the nail filling it. The painting scene shows it
// at scale 1 and the studio at the scales of its finger table, and the
// sticker slides along x 124, y 75..415 of that frame, inside every shape.
//
// Overlays of the hand (hand, finger, ring) are drawn in design coordinates
// through spriteFrame(), which maps the design screen onto a picture the way
// the game places its sprite (centre anchor, uniform scale).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/nailart/nailart_layout.h"
#include "tools/assetgen/draw.h"

namespace assetgen::nailart {

inline constexpr int kNailW = 250;
inline constexpr int kNailH = 490;
inline constexpr int kShapes = 10;
inline constexpr int kTones = 5;

// A file name from a pattern with one %d.
std::string numbered(const char* pattern, int n);

// Deterministic scatter for sprinkles, glitter and confetti: uniform in [0, 1).
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

// Skin tone n (1..5), light to deep.
Colour skinTone(int n);
Colour skinLine(int n);

// Adds the outline of nail shape n (1..10) to the path, fitted into the
// box of w x h whose top-left corner is (x, y): tip up, cuticle down.
void nailPath(cairo_t* cr, int shape, double x, double y, double w, double h);
// The bare nail: soft pink with a paler free edge and half-moon.
void paintBareNail(cairo_t* cr, int shape, double x, double y, double w, double h);
// The outline and shine drawn over whatever colour the nail has.
void paintNailOutline(cairo_t* cr, int shape, double x, double y, double w, double h, double line);
// A nail of shape 1 in `polish` with `decoration` drawn on it (clipped to the nail, in the
// caller's frame), then its outline of width `line`: how thumbnails show a decorated nail.
void paintDecoratedNail(cairo_t* cr, double x, double y, double w, double h, Colour polish,
                        double line, const std::function<void(cairo_t*)>& decoration);

// Where the studio places finger n's nail (design coordinates, rotation in
// degrees clockwise as seen, scales of the 250 x 490 nail frame).
struct NailPlace {
  Point at;
  double scaleX, scaleY, rotation;
};
const std::array<NailPlace, 5>& studioNails();

// A place of the game's layout as the generator's point.
inline Point P(engine::Vec2 v) { return {v.x, v.y}; }

// The studio hand: fingertips under the five nails of studioNails(), its
// sprite where the studio puts it.
inline const Point kHandAt = P(nailart_layout::kHandAt);
inline constexpr int kHandW = 760;
inline constexpr int kHandH = 900;
// Where a ring sits: the ring sprite's position, on the middle finger's root.
inline const Point kRingAt = P(nailart_layout::kRingAt);

// Changes the cairo matrix so that drawing at Sheet::at(design point) lands in
// a w x h picture placed (centre anchor) at design position `at` with `scale`.
void spriteFrame(cairo_t* cr, int w, int h, Point at, double scale = 1.0);

// Draws the studio hand in skin tone n, in design coordinates (sheet frame).
void drawHand(cairo_t* cr, int tone);
// Draws one big finger, upright, centred on x, its round tip's centre at
// `tipY` (both design coordinates), running off the screen's bottom.
void drawFinger(cairo_t* cr, int tone, double x, double tipY, double width);
// Draws bare nails of shape 1 on the hand's fingers (for thumbnails).
void drawHandNails(cairo_t* cr);
// The middle finger's axis: the point at design height y and its direction (up).
Point middleFingerAt(double y);
Point middleFingerDirection();
double middleFingerWidth();

// A thumbnail card: rounded, white-rimmed, in a soft colour, filling w x h.
void card(cairo_t* cr, double w, double h, Colour c);
// Paints a thumbnail of `paint` (drawn for a picture of srcW x srcH) shrunk to
// fit inside the box (x, y, w, h), centred.
void fitInto(cairo_t* cr, double x, double y, double w, double h, double srcW, double srcH,
             const std::function<void(cairo_t*)>& paint);

}  // namespace assetgen::nailart
