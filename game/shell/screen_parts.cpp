#include "game/shell/screen_parts.h"

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace parts {

Sprite* addSprite(Node& parent, const std::string& file, Vec2 position, float scale, int z) {
  Sprite* sprite = parent.addChild(Sprite::create(file), z);
  sprite->setPosition(position);
  sprite->setScale(scale);
  return sprite;
}

ProgressBar* addProgressBar(Node& parent, const std::string& file, Vec2 position, Vec2 midpoint) {
  ProgressBar* bar = parent.addChild(ProgressBar::create(file));
  bar->setPosition(position);
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  return bar;
}

TouchListener* listenForTouches(Node& layer, Vec2& touchPoint, TouchHandlers handlers) {
  TouchListener* listener = Engine::current().input().addTouchListener(layer);
  auto follow = [&layer, &touchPoint](std::function<void()> then) {
    return [&layer, &touchPoint, then = std::move(then)](const Touch& t) {
      touchPoint = layer.convertToNodeSpace(t.location);
      if (then) then();
    };
  };
  listener->onBegan = [began = follow(std::move(handlers.began))](const Touch& t) {
    began(t);
    return true;
  };
  listener->onMoved = follow(std::move(handlers.moved));
  listener->onEnded = follow(std::move(handlers.ended));
  return listener;
}

bool touched(const Node& node, Vec2 point) {
  const Rect box = node.boundingBox();
  return !box.isEmpty() && box.contains(point);
}

bool overlaps(const Node& a, const Node& b) {
  const Rect boxA = a.boundingBox();
  const Rect boxB = b.boundingBox();
  return !boxA.isEmpty() && !boxB.isEmpty() && boxA.intersects(boxB);
}

}  // namespace parts
