#pragma once
// Where the hand spa puts its pictures (design coordinates, anchor at the
// centre unless noted): the overlays are drawn and cut around these places,
// and the previews compose the screen from them.

#include "tools/assetgen/draw.h"

namespace assetgen::handspa {

inline const Point kClient{523, 556};  // white part, character and face layers
inline const Point kEyeRightPos{529, 674};
inline const Point kEyeLeftPos{426, 671};
inline const Point kHands{658, 311};  // hands and their shadow
inline const Point kScreenCentre{512, 384};

// Fingers 1-5 on hand 1 (left of the screen, thumb 5 towards the middle),
// 6-10 on hand 2 (thumb 6).
inline const Point kNailPos[10] = {{344, 209}, {394, 144}, {472, 113}, {556, 142}, {637, 301},
                                   {668, 272}, {802, 151}, {891, 157}, {950, 215}, {972, 292}};
inline const Point kNailCutPos[10] = {{343, 196}, {391, 130}, {471, 97},  {554, 131},
                                      {643, 288}, {666, 248}, {802, 140}, {894, 145},
                                      {955, 208}, {976, 288}};
inline const Point kDropA[10] = {{423, 424}, {472, 434}, {510, 379}, {426, 354}, {471, 360},
                                 {531, 308}, {473, 247}, {415, 239}, {541, 224}, {365, 277}};
inline const Point kDropB[10] = {{724, 460}, {807, 480}, {768, 433}, {759, 370}, {802, 372},
                                 {846, 418}, {771, 282}, {844, 244}, {901, 274}, {681, 359}};

// Per hand: wrinkles and dirt, hair, and where the wax cream and strip rest.
inline const Point kWrinklePos[2] = {{481, 316}, {812, 347}};
inline const Point kHairPos[2] = {{471, 379}, {801, 406}};
inline const Point kCreamHome[2] = {{465, 373}, {798, 408}};
inline const Point kStripHome[2] = {{461, 373}, {795, 408}};

inline const Point kBowl{660, 254};
inline const Point kRoseLeaf[5] = {{515, 288}, {699, 310}, {896, 326}, {416, 162}, {672, 140}};

inline const Point kPanel{133, 358};
inline const Point kThumbPos[8] = {{128, 553}, {133, 328}, {136, 178}, {135, 564},
                                   {127, 336}, {128, 145}, {134, 556}, {133, 350}};
inline constexpr double kWexThumbX = 130;
inline constexpr double kWexThumbY[4] = {586, 436, 283, 132};
inline const Point kWexUp{128, 667};    // anchor (0.5, 0)
inline const Point kWexDown{128, 54};   // anchor (0.5, 1)

inline const Point kPlateIn{873, 54};
inline const Point kTimerIn{938, 143};

}  // namespace assetgen::handspa
