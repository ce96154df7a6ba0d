/*
 * Converts the game's layout constants once through P, so the cream pictures and the previews
 * share one set of coordinates. In them y grows upwards: the shelf's top edge is kShelf.y plus
 * half its height. Lists count from 0 but picture names from 1, so V2_Char_hand_1.png goes at
 * kHandPos[0].
 */
#pragma once
// The fish spa's places (game/fishspa/fishspa_layout.h) as the generator's
// points: the overlays are drawn and cut around them, and the previews
// compose the screen from them.

#include "game/fishspa/fishspa_layout.h"
#include "tools/assetgen/pictures/design_places.h"

namespace assetgen::fishspa {

namespace L = fishspa_layout;

inline const Point kClient = P(L::kClient);
inline const Point kEyeRightPos = P(L::kEyeRight);
inline const Point kEyeLeftPos = P(L::kEyeLeft);
inline const Point kScreenCentre = P(L::kScreenCentre);

inline const auto kHandPos = P(L::kHandPos);
inline const auto kCrackPos = P(L::kCrackPos);
inline const auto kRedInjuryPos = P(L::kRedInjuryPos);
inline const auto kSwellingPos = P(L::kSwellingPos);
inline const auto kDropA = P(L::kDropA);
inline const auto kDropB = P(L::kDropB);
inline const auto kBallStart = P(L::kBallStart);
inline const auto kBallEnd = P(L::kBallEnd);
inline const auto kInjectionSpot = P(L::kInjectionSpot);
inline const auto kInjectionAt = P(L::kInjectionAt);

inline const Point kBowl = P(L::kBowl);
inline const auto kFishHome = P(L::kFishHome);
inline const Point kBowlBubble = P(L::kBowlBubble);

inline const Point kPanel = P(L::kToolPanel);
inline const auto kThumbPos = P(L::kThumbPos);

inline const Point kShelf = P(L::kShelf);
inline const Point kRecipePanel = P(L::kRecipePanel);
// Screen positions; the board subtracts its own left edge, so x 329 becomes 329 - (493 - 240) =
// 76.
inline const auto kRecipeItem = P(L::kRecipeItem);
inline const auto kShelfPos = P(L::kShelfPos);
// The rim's centre and the jar's edges are separate numbers in the cream pictures, so moving this
// or kBottle means changing those too.
inline const Point kMixBowl = P(L::kMixBowl);
inline const Point kBottle = P(L::kBottle);
inline const Point kSpoonHome = P(L::kSpoonHome);

}  // namespace assetgen::fishspa
