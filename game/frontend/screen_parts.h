#pragma once
// Pieces the front-end screens build alike: placed sprites,
// progress bars, the parked celebration burst and the icon advert.

#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Node;
class ParticleNode;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace frontend {

/// Where a parked node waits out of sight until it is needed.
inline constexpr engine::Vec2 kParkedBurst{100000000, 100000000};
inline constexpr engine::Vec2 kParkedIconFrame{7200, 8400};

/// A sprite of `file` added to `parent` at `position` with `scale` and local z `z`.
engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position,
                          float scale = 1.0f, int z = 0);
/// An empty bar of `file` at `position` that fills from left to right, growing out of
/// `midpoint` (0..1 across the picture).
engine::ProgressBar* addProgressBar(engine::Node& parent, const std::string& file,
                                    engine::Vec2 position, engine::Vec2 midpoint);
/// The play burst, added at z-order 10, parked out of sight and stopped.
engine::ParticleNode* addParkedBurst(engine::Node& parent);
/// The icon-advert frame, added at z-order 5010 and parked out of sight.
engine::Sprite* addIconFrame(engine::Node& parent);
/// A touch listener on `layer` that claims every touch, keeps its last point in the layer's
/// space in `touchPoint`, and calls `onBegan` (if any) when a touch starts.
void listenForTouches(engine::Node& layer, engine::Vec2& touchPoint,
                      std::function<void()> onBegan = {});
/// True when `point` (in the parent's space) lies in the node's bounding box; a node with no
/// area (scale 0, or no picture) cannot be touched.
bool touched(const engine::Node& node, engine::Vec2 point);
/// True when the bounding boxes of two nodes with the same parent overlap. A node whose
/// picture is missing counts as the point where it stands, so it can still be reached; a
/// node scaled to nothing meets nothing.
bool meets(const engine::Node& a, const engine::Node& b);
/// When the host has an icon advert ready, brings the frame to `framePosition`, makes it
/// pulse gently forever and shows the advert centred on the design point `adPosition`;
/// otherwise hides the advert. True when it was shown.
bool offerIconAd(engine::Sprite& frame, engine::Vec2 framePosition, engine::Vec2 adPosition);

}  // namespace frontend
