/*
 * Supplies building blocks for screens: node creation, touch tracking, hit and overlap tests, and
 * the icon advert. Touch tracking writes the latest point into a variable the caller owns, and
 * that point can then be passed to touched. The two box tests treat nodes without area
 * differently, so they are not interchangeable.
 */
#include "game/frontend/screen_parts.h"

#include <optional>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/shell/Quorvix.h"

using namespace engine;

namespace frontend {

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
  // The bar changes along x only; its height stays full at every percentage.
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  return bar;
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

// The listener keeps references to both layer and touchPoint, so both must outlive it.
void listenForTouches(Node& layer, Vec2& touchPoint, std::function<void()> onBegan) {
  TouchListener* listener = Engine::current().input().addTouchListener(layer);
  auto remember = [&layer, &touchPoint](const Touch& t) {
    touchPoint = layer.convertToNodeSpace(t.location);
  };
  listener->onBegan = [remember, onBegan = std::move(onBegan)](const Touch& t) {
    // The point is stored before onBegan runs, so the handler reads this touch and not the one
    // before.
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

namespace {

// The area a node can be reached in, or nothing.
std::optional<Rect> reach(const Node& node) {
  const Size size = node.contentSize();
  // A missing picture gives a zero-sized box at the node's position, while a 100 by 100 picture at
  // scale 0 passes this test and is dropped by the empty-box test below.
  if (size.width <= 0 || size.height <= 0) return Rect{node.position(), {0, 0}};
  const Rect box = node.boundingBox();
  if (box.isEmpty()) return std::nullopt;
  return box;
}

}  // namespace

bool meets(const Node& a, const Node& b) {
  const std::optional<Rect> boxA = reach(a);
  const std::optional<Rect> boxB = reach(b);
  return boxA && boxB && boxA->intersects(*boxB);
}

bool offerIconAd(Sprite& frame, Vec2 framePosition, Vec2 adPosition) {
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
