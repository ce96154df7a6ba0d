#pragma once
// The dress-up girl and her items, drawn where she stands on the design
// screen, so every item cut at her position lands on her. The title screen and
// the activity card reuse her through a transform.

#include <array>

#include "tools/assetgen/draw.h"

namespace assetgen::girl {

// Every picture of the girl is a sprite of this size at this position; the
// items are drawn full-size over her, transparent where they do not cover.
inline constexpr Placement kPlacement{615, 404, 460, 720};

inline constexpr int kCategories = 7;
inline constexpr int kItemsPerCategory = 10;

// All draw in the design sheet's frame (Sheet::at of design positions).
void body(cairo_t* cr);
void closedEyes(cairo_t* cr);
void item(cairo_t* cr, int category, int number);

// Where a category's item sits (design position) and how large it is, for icons.
struct Focus {
  Point centre;
  double size;
};
Focus focusOf(int category);

// The girl with one item of each category; 0 leaves a category out.
// Drawn in the order the game shows them (shoes and lips under the rest).
void dressed(cairo_t* cr, const std::array<int, kCategories + 1>& choice);

}  // namespace assetgen::girl
