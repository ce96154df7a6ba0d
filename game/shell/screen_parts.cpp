#include "game/shell/screen_parts.h"

#include <optional>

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

namespace {

// A fingertip's square: where a node whose picture is missing can still be reached.
constexpr float kFingertip = 40;

// Where a node can be touched or met: its box; for a node with no picture (a missing or
// broken file) a fingertip's square round its place, so a lost picture never leaves a
// step that cannot be done; nothing for a node scaled to nothing.
std::optional<Rect> reach(const Node& node) {
  if (node.scaleX() == 0 || node.scaleY() == 0) return std::nullopt;
  const Size size = node.contentSize();
  if (size.width <= 0 || size.height <= 0)
    return Rect{node.position() - Vec2{kFingertip / 2, kFingertip / 2}, {kFingertip, kFingertip}};
  const Rect box = node.boundingBox();
  if (box.isEmpty()) return std::nullopt;
  return box;
}

}  // namespace

bool touched(const Node& node, Vec2 point) {
  const std::optional<Rect> box = reach(node);
  return box && box->contains(point);
}

bool runsAction(const Node& node) { return node.numberOfRunningActions() > 0; }

bool overlaps(const Node& a, const Node& b) {
  const std::optional<Rect> boxA = reach(a);
  const std::optional<Rect> boxB = reach(b);
  return boxA && boxB && boxA->intersects(*boxB);
}

}  // namespace parts
