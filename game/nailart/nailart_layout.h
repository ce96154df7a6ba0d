#pragma once
// Where the nail art puts its pictures, in design points (anchors at the
// centre). The studio and the painting scene place their nodes here and the
// asset generator draws the hand, the finger and the ring and composes its
// previews round the same places, so each number is typed once and a nail
// always lies on its fingertip.

#include <array>

#include "engine/core/geometry.h"

namespace nailart_layout {

using engine::Vec2;

inline constexpr Vec2 kScreenCentre{512, 384};

// ---- The studio ----

/// Where a finger's nail lies on the hand: its centre, the scales of the nail picture and
/// its rotation in degrees, clockwise as seen.
struct NailPlace {
  Vec2 at;
  float scaleX, scaleY, rotation;
};
/// Fingers 1 to 5 at index 0 to 4, from the little finger to the thumb.
inline constexpr std::array<NailPlace, 5> kStudioNails{{{{397, 430}, 0.18f, 0.18f, -20},
                                                        {{493, 569}, 0.24f, 0.28f, -15},
                                                        {{646, 643}, 0.26f, 0.35f, -5},
                                                        {{815, 570}, 0.24f, 0.27f, 10},
                                                        {{975, 249}, 0.29f, 0.31f, 33}}};
inline constexpr Vec2 kHandAt{685, 309};
/// The ring sprite, on the middle finger's root.
inline constexpr Vec2 kRingAt{666, 332};
inline constexpr Vec2 kMenuAt{964, 672};
inline constexpr Vec2 kResetAt{964, 545};
inline constexpr Vec2 kNextAt{964, 416};
inline constexpr Vec2 kResetQuestionAt{512, 584};
inline constexpr Vec2 kResetYesAt{412, 300};
inline constexpr Vec2 kResetNoAt{612, 300};
inline constexpr Vec2 kStudioSidePanelAt{275, 382};

// ---- Both screens ----

inline constexpr Vec2 kMainPanelAt{107, 382};

// ---- The painting scene ----

inline constexpr Vec2 kNailCentre{652, 485};
inline constexpr Vec2 kFingerAt{647, 215};
inline constexpr float kFingerScale = 0.95f;
/// The polish fill lies this far above the nail's centre, at this scale.
inline constexpr Vec2 kPolishOffset{0, 18};
inline constexpr float kPolishScale = 0.88f;
inline constexpr Vec2 kApplySingleAt{964, 532};
inline constexpr Vec2 kApplyAllAt{964, 402};
inline constexpr Vec2 kPaintingSidePanelAt{290, 382};
/// A sticker starts here on its nail-sized holder and slides only up and down between the
/// lowest and highest heights.
inline constexpr Vec2 kStickerStart{124, 208};
inline constexpr float kStickerLowest = 75;
inline constexpr float kStickerHighest = 415;

}  // namespace nailart_layout
