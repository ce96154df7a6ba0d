#pragma once
// Where the fish spa and its cream making put their pictures, in design
// points (origin bottom-left, anchors at the centre unless noted). The screens
// place their nodes here and the asset generator draws and cuts every overlay
// round the same places, so each number is typed once and an overlay always
// lands on its hand. Arrays run from item 1 at index 0.

#include <array>

#include "engine/core/geometry.h"

namespace fishspa_layout {

using engine::Vec2;

inline constexpr Vec2 kScreenCentre{512, 384};
// The client, her face layers and eyes sit 10 lower than in the hand spa.
inline constexpr Vec2 kClient{523, 556 - 10};
inline constexpr Vec2 kEyeRight{529, 674 - 10};
inline constexpr Vec2 kEyeLeft{426, 671 - 10};

// Hand 1 is on the left of the screen; cracks and red marks 1-3 lie on it, 4-6 on hand 2;
// fingers 1-5 on hand 1 (thumb 1 on the left), 6-10 on hand 2 (thumb 6).
inline constexpr std::array<Vec2, 2> kHandPos{{{432, 310}, {837, 328}}};
inline constexpr std::array<Vec2, 6> kCrackPos{
    {{425, 331}, {535, 371}, {454, 392}, {846, 346}, {815, 420}, {745, 383}}};
inline constexpr std::array<Vec2, 6> kRedInjuryPos{
    {{466, 450}, {492, 332}, {542, 421}, {742, 452}, {782, 340}, {833, 450}}};
inline constexpr std::array<Vec2, 10> kSwellingPos{{{352, 389}, {372, 252}, {427, 212},
                                                    {498, 216}, {545, 247}, {925, 416},
                                                    {919, 278}, {866, 236}, {800, 224},
                                                    {745, 247}}};
inline constexpr std::array<Vec2, 10> kDropA{{{436, 452}, {498, 475}, {546, 448}, {423, 372},
                                              {481, 408}, {531, 324}, {459, 311}, {367, 244},
                                              {492, 220}, {548, 256}}};
inline constexpr std::array<Vec2, 10> kDropB{{{718, 464}, {763, 496}, {817, 479}, {745, 419},
                                              {799, 409}, {865, 354}, {742, 347}, {790, 302},
                                              {854, 271}, {920, 287}}};
// The stress ball lands on a finger at its start and rolls off its tip to its end.
inline constexpr std::array<Vec2, 10> kBallStart{{{373, 412}, {396, 302}, {434, 254},
                                                  {490, 254}, {544, 283}, {883, 438},
                                                  {900, 312}, {848, 287}, {787, 302},
                                                  {738, 293}}};
inline constexpr std::array<Vec2, 10> kBallEnd{{{325, 368}, {342, 200}, {408, 157}, {488, 163},
                                                {551, 211}, {947, 400}, {951, 240}, {896, 176},
                                                {812, 168}, {738, 208}}};
inline constexpr std::array<Vec2, 2> kInjectionSpot{{{492, 392}, {814, 394}}};
// Where the syringe is held while it injects each hand (anchor (0.5, 0.5), turned 30).
inline constexpr std::array<Vec2, 2> kInjectionAt{{{581, 539}, {902, 540}}};

// The fish bowl and its three fish, in their working places (they wait 1000 lower).
inline constexpr Vec2 kBowl{653, 263};
inline constexpr Vec2 kBowlBubble{440, 214};  // in the bowl front's own coordinates
inline constexpr std::array<Vec2, 3> kFishHome{{{360, 179}, {409, 361}, {917, 265}}};
inline constexpr std::array<Vec2, 3> kFishExit{{{900, 360}, {850, 250}, {300, 180}}};

// The tool panel, its six thumbnails, and where a finished tool's burst plays.
inline constexpr Vec2 kToolPanel{133, 358};
inline constexpr std::array<Vec2, 6> kThumbPos{
    {{128, 553}, {133, 388}, {136, 178}, {135, 564}, {127, 350}, {128, 145}}};
inline constexpr Vec2 kDoneMark{634, 308};

// The cream-making overlay.
inline constexpr Vec2 kShelf{506, 371};
inline constexpr Vec2 kRecipePanel{493, 697};
inline constexpr std::array<Vec2, 3> kRecipeItem{{{329, 695}, {498, 694}, {655, 696}}};
inline constexpr std::array<Vec2, 9> kShelfPos{{{278, 550}, {505, 552}, {736, 550}, {261, 421},
                                                {510, 427}, {735, 420}, {262, 286}, {498, 282},
                                                {736, 287}}};
inline constexpr Vec2 kMixBowl{480, 140};
inline constexpr Vec2 kBottle{223, 157};
inline constexpr Vec2 kSpoonHome{761, 122};

}  // namespace fishspa_layout
