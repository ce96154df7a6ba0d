#include "game/frontend/screen_parts.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace frontend {

Sprite* addSprite(Node& parent, const std::string& file, Vec2 position, float scale, int z) {
  Sprite* sprite = parent.addChild(Sprite::create(file), z);
  sprite->setPosition(position);
  sprite->setScale(scale);
  return sprite;
}

ParticleNode* addParkedBurst(Node& parent) {
  ParticleNode* burst = parent.addChild(ParticleNode::create("play_particle.plist"), 10);
  burst->setPosition(kParkedBurst);
  burst->setScale(1);
  burst->stop();
  return burst;
}

Sprite* addIconFrame(Node& parent) {
  return addSprite(parent, "Ad_frame_New.png", kParkedIconFrame, 1.0f, 5010);
}

void listenForTouches(Node& layer, Vec2& touchPoint, std::function<void()> onBegan) {
  TouchListener* listener = Engine::current().input().addTouchListener(layer);
  auto remember = [&layer, &touchPoint](const Touch& t) {
    touchPoint = layer.convertToNodeSpace(t.location);
  };
  listener->onBegan = [remember, onBegan = std::move(onBegan)](const Touch& t) {
    remember(t);
    if (onBegan) onBegan();
    return true;
  };
  listener->onMoved = remember;
  listener->onEnded = remember;
}

bool touched(const Node& node, Vec2 point) {
  const Rect box = node.boundingBox();
  return !box.isEmpty() && box.contains(point);
}

void showIconFrame(Sprite& frame, Vec2 position) {
  frame.setPosition(position);
  frame.runAction(forever(chain(scaleTo(0.5f, 1.05f), scaleTo(0.5f, 1.0f))));
}

}  // namespace frontend
