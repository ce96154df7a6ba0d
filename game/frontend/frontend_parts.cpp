/*
 * Creates the burst and the advert frame out of view, so a screen can build them early and only
 * move them when needed.
 */
#include "game/frontend/frontend_parts.h"

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/shell/Quorvix.h"
#include "game/shell/screen_parts.h"

using namespace engine;

namespace frontend {

ParticleNode* addParkedBurst(Node& parent) {
  ParticleNode* burst = parent.addChild(ParticleNode::create("play_particle.plist"), 10);
  burst->setPosition(kParkedBurst);
  burst->setScale(1);
  // Stopped at once so no particles are spent while parked; the title screen's startPlay moves it
  // and calls reset to play it.
  burst->stop();
  return burst;
}

Sprite* addIconFrame(Node& parent) {
  return parts::addSprite(parent, "Ad_frame_New.png", kParkedIconFrame, 1.0f, 5010);
}

bool offerIconAd(Sprite& frame, Vec2 framePosition, Vec2 adPosition) {
  // With no advert ready the frame is not moved, so a parked frame stays out of sight.
  if (!Quorvix::isIconADLoaded()) {
    Quorvix::hideIconAd();
    return false;
  }
  frame.setPosition(framePosition);
  frame.runAction(forever(chain(scaleTo(0.5f, 1.05f), scaleTo(0.5f, 1.0f))));
  Quorvix::showIconAd(adPosition.x, adPosition.y, 100, 100);
  return true;
}

}  // namespace frontend
