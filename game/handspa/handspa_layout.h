#pragma once
// Where the hand spa puts its pictures, in design points (origin bottom-left,
// anchors at the centre unless noted). The screen places its nodes here and the
// asset generator draws and cuts every overlay round the same places, so each
// number is typed once and an overlay always lands on its nail or its hand.
// Arrays run from finger, drop, hand or thumbnail 1 at index 0.

#include <array>

#include "engine/core/geometry.h"

namespace handspa_layout {

using engine::Vec2;

inline constexpr Vec2 kScreenCentre{512, 384};
inline constexpr Vec2 kClient{523, 556};  // white part, character and face layers
inline constexpr Vec2 kEyeRight{529, 674};
inline constexpr Vec2 kEyeLeft{426, 671};
inline constexpr Vec2 kHandsAt{658, 311};  // the hands and their shadow

// Fingers 1-5 lie on hand 1 (left of the screen, thumb 5 towards the middle),
// 6-10 on hand 2 (thumb 6).
inline constexpr std::array<Vec2, 10> kNailPos{{{344, 209}, {394, 144}, {472, 113}, {556, 142},
                                                {637, 301}, {668, 272}, {802, 151}, {891, 157},
                                                {950, 215}, {972, 292}}};
inline constexpr std::array<Vec2, 10> kNailCutPos{{{343, 196}, {391, 130}, {471, 97}, {554, 131},
                                                   {643, 288}, {666, 248}, {802, 140}, {894, 145},
                                                   {955, 208}, {976, 288}}};
inline constexpr std::array<Vec2, 10> kDropA{{{423, 424}, {472, 434}, {510, 379}, {426, 354},
                                              {471, 360}, {531, 308}, {473, 247}, {415, 239},
                                              {541, 224}, {365, 277}}};
inline constexpr std::array<Vec2, 10> kDropB{{{724, 460}, {807, 480}, {768, 433}, {759, 370},
                                              {802, 372}, {846, 418}, {771, 282}, {844, 244},
                                              {901, 274}, {681, 359}}};

// Per hand: wrinkles and dirt, hair, and where the wax cream and strip rest.
inline constexpr std::array<Vec2, 2> kWrinklePos{{{481, 316}, {812, 347}}};
inline constexpr std::array<Vec2, 2> kHairPos{{{471, 379}, {801, 406}}};
inline constexpr std::array<Vec2, 2> kCreamHome{{{465, 373}, {798, 408}}};
inline constexpr std::array<Vec2, 2> kStripHome{{{461, 373}, {795, 408}}};

inline constexpr Vec2 kBowl{660, 254};
inline constexpr Vec2 kBowlTarget{634, 308};
inline constexpr std::array<Vec2, 5> kRoseLeaf{
    {{515, 288}, {699, 310}, {896, 326}, {416, 162}, {672, 140}}};

// The tool panel and its eight thumbnails; the wax-strip chooser's places.
inline constexpr Vec2 kToolPanel{133, 358};  // also the chooser's
inline constexpr std::array<Vec2, 8> kThumbPos{{{128, 553}, {133, 328}, {136, 178}, {135, 564},
                                                {127, 336}, {128, 145}, {134, 556}, {133, 350}}};
inline constexpr float kWexThumbX = 130;
inline constexpr std::array<float, 4> kWexThumbY{{586, 436, 283, 132}};
inline constexpr Vec2 kWexUp{128, 667};   // anchor (0.5, 0)
inline constexpr Vec2 kWexDown{128, 54};  // anchor (0.5, 1)

inline constexpr Vec2 kPlateIn{873, 54};
inline constexpr Vec2 kTimerIn{938, 143};

}  // namespace handspa_layout
