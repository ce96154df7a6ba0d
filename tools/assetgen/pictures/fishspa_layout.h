#pragma once
// Where the fish spa puts its pictures (design coordinates, anchor at the
// centre unless noted): the overlays are drawn and cut around these places,
// and the previews compose the screen from them.

#include "tools/assetgen/draw.h"

namespace assetgen::fishspa {

inline const Point kClient{523, 546};  // the hand spa's client, 10 lower
inline const Point kEyeRightPos{529, 664};
inline const Point kEyeLeftPos{426, 661};
inline const Point kScreenCentre{512, 384};

inline const Point kHandPos[2] = {{432, 310}, {837, 328}};
inline const Point kCrackPos[6] = {{425, 331}, {535, 371}, {454, 392},
                                   {846, 346}, {815, 420}, {745, 383}};
inline const Point kRedInjuryPos[6] = {{466, 450}, {492, 332}, {542, 421},
                                       {742, 452}, {782, 340}, {833, 450}};
// Fingers 1-5 on hand 1 (thumb 1 on the left), 6-10 on hand 2 (thumb 6).
inline const Point kSwellingPos[10] = {{352, 389}, {372, 252}, {427, 212}, {498, 216},
                                       {545, 247}, {925, 416}, {919, 278}, {866, 236},
                                       {800, 224}, {745, 247}};
inline const Point kDropA[10] = {{436, 452}, {498, 475}, {546, 448}, {423, 372}, {481, 408},
                                 {531, 324}, {459, 311}, {367, 244}, {492, 220}, {548, 256}};
inline const Point kDropB[10] = {{718, 464}, {763, 496}, {817, 479}, {745, 419}, {799, 409},
                                 {865, 354}, {742, 347}, {790, 302}, {854, 271}, {920, 287}};
// The stress ball lands on a finger at its start and rolls off its tip to its end.
inline const Point kBallStart[10] = {{373, 412}, {396, 302}, {434, 254}, {490, 254},
                                     {544, 283}, {883, 438}, {900, 312}, {848, 287},
                                     {787, 302}, {738, 293}};
inline const Point kBallEnd[10] = {{325, 368}, {342, 200}, {408, 157}, {488, 163},
                                   {551, 211}, {947, 400}, {951, 240}, {896, 176},
                                   {812, 168}, {738, 208}};
inline const Point kInjectionSpot[2] = {{492, 392}, {814, 394}};
// Where the syringe is held while it injects each hand (anchor (0.5, 0.5), turned 30).
inline const Point kInjectionAt[2] = {{581, 539}, {902, 540}};

inline const Point kBowl{653, 263};
inline const Point kFishHome[3] = {{360, 179}, {409, 361}, {917, 265}};
inline const Point kBowlBubble{440, 214};  // in the bowl front's own coordinates

inline const Point kPanel{133, 358};
inline const Point kThumbPos[6] = {{128, 553}, {133, 388}, {136, 178},
                                   {135, 564}, {127, 350}, {128, 145}};

// The cream-making overlay.
inline const Point kShelf{506, 371};
inline const Point kRecipePanel{493, 697};
inline const Point kRecipeItem[3] = {{329, 695}, {498, 694}, {655, 696}};
inline const Point kShelfPos[9] = {{278, 550}, {505, 552}, {736, 550}, {261, 421}, {510, 427},
                                   {735, 420}, {262, 286}, {498, 282}, {736, 287}};
inline const Point kMixBowl{480, 140};
inline const Point kBottle{223, 157};
inline const Point kSpoonHome{761, 122};

}  // namespace assetgen::fishspa
