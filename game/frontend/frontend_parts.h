#pragma once
// Pieces only the front-end screens build: the parked celebration burst and
// the icon advert with its frame.

#include "engine/core/geometry.h"

namespace engine {
class Node;
class ParticleNode;
class Sprite;
}  // namespace engine

namespace frontend {

/// Where a parked node waits out of sight until it is needed.
inline constexpr engine::Vec2 kParkedBurst{100000000, 100000000};
inline constexpr engine::Vec2 kParkedIconFrame{7200, 8400};

/// The play burst, added at z-order 10, parked out of sight and stopped.
engine::ParticleNode* addParkedBurst(engine::Node& parent);
/// The icon-advert frame, added at z-order 5010 and parked out of sight.
engine::Sprite* addIconFrame(engine::Node& parent);
/// When the host has an icon advert ready, brings the frame to `framePosition`, makes it
/// pulse gently forever and shows the advert centred on the design point `adPosition`;
/// otherwise hides the advert. True when it was shown.
bool offerIconAd(engine::Sprite& frame, engine::Vec2 framePosition, engine::Vec2 adPosition);

}  // namespace frontend
