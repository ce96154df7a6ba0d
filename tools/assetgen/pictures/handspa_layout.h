/*
 * Passes the game's layout constants through P once, so previews and bowl box follow any position
 * changed in the game's header.
 */
#pragma once
// The hand spa's places (game/handspa/handspa_layout.h) as the generator's
// points: the overlays are drawn and cut around them, and the previews
// compose the screen from them.

#include "game/handspa/handspa_layout.h"
#include "tools/assetgen/pictures/design_places.h"

namespace assetgen::handspa {

namespace L = handspa_layout;

inline const Point kClient = P(L::kClient);
inline const Point kEyeRightPos = P(L::kEyeRight);
inline const Point kEyeLeftPos = P(L::kEyeLeft);
inline const Point kHands = P(L::kHandsAt);
inline const Point kScreenCentre = P(L::kScreenCentre);

// Indexed from 0 while fingers and picture names count from 1: finger 7's cut lies at
// kNailCutPos[6].
inline const auto kNailPos = P(L::kNailPos);
inline const auto kNailCutPos = P(L::kNailCutPos);
inline const auto kDropA = P(L::kDropA);
inline const auto kDropB = P(L::kDropB);

// The dirt overlays share these points.
inline const auto kWrinklePos = P(L::kWrinklePos);
inline const auto kHairPos = P(L::kHairPos);
inline const auto kCreamHome = P(L::kCreamHome);
inline const auto kStripHome = P(L::kStripHome);

inline const Point kBowl = P(L::kBowl);
inline const auto kRoseLeaf = P(L::kRoseLeaf);

inline const Point kPanel = P(L::kToolPanel);
inline const auto kThumbPos = P(L::kThumbPos);
inline constexpr double kWexThumbX = L::kWexThumbX;
// Only Y varies by row, with kWexThumbX shared; a fifth row needs the size and list extended here.
inline const std::array<double, 4> kWexThumbY{L::kWexThumbY[0], L::kWexThumbY[1],
                                              L::kWexThumbY[2], L::kWexThumbY[3]};
// Meets the up arrow's bottom edge; kWexDown meets the down arrow's top.
inline const Point kWexUp = P(L::kWexUp);
inline const Point kWexDown = P(L::kWexDown);

inline const Point kPlateIn = P(L::kPlateIn);
inline const Point kTimerIn = P(L::kTimerIn);

}  // namespace assetgen::handspa
