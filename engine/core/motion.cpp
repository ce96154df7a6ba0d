// Tweens of place, size and angle.
#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// Not clamped: a t outside 0 to 1 goes past the ends.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

class MoveToTween final : public Tween {
 public:
  MoveToTween(float seconds, Vec2 to) : Tween(seconds), to_(to) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<MoveToTween>(static_cast<float>(duration()), to_));
  }
  void update(float t) override {
    // Writes an absolute position worked out from the start, so it overrides whatever other moves
    // did to the node since the last update.
    node_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
  }

 private:
  void capture(Node& n) override {
    node_ = &n;
    from_ = n.position();
  }
  Vec2 to_, from_;
  Node* node_ = nullptr;
};

// Adds its own offset on top of whatever else moves the node, so a placement
// or another move running at the same time still counts.
class JumpByTween : public Tween {
 public:
  JumpByTween(float seconds, Vec2 delta, float height, int jumps)
      : Tween(seconds), delta_(delta), height_(height), jumps_(jumps) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<JumpByTween>(static_cast<float>(duration()), delta_, height_,
                                                jumps_));
  }
  void update(float t) override {
    const Vec2 offset = offsetAt(t);
    // Only the change since the last update is added. With a delta of 100 in x and no jumps, going
    // from t = 0.25 to 0.5 adds 50 - 25 = 25 to wherever the node is now.
    node_->setPosition(node_->position() + (offset - applied_));
    applied_ = offset;
  }

 protected:
  void capture(Node& n) override {
    node_ = &n;
    // A new run has added nothing yet; an offset left from an earlier run would be subtracted by
    // the first update.
    applied_ = {};
  }
  Vec2 delta_;
  float height_;
  int jumps_;

 private:
  Vec2 offsetAt(float t) const {
    const float hops = t * static_cast<float>(jumps_);
    // The fraction of the current hop, from 0 up to 1. Past the end it is forced to 0, so a t
    // above 1 adds no lift.
    const float phase = t >= 1 ? 0 : hops - std::floor(hops);
    // A parabola that is 0 at both ends of a hop and peaks at height_ in the middle, as 4 * 0.5 *
    // 0.5 = 1. With two jumps, t = 0.25 is the top of the first and t = 0.5 is back on the ground.
    // Without jumps there is no lift.
    const float lift = jumps_ > 0 ? height_ * 4 * phase * (1 - phase) : 0;
    return {delta_.x * t, delta_.y * t + lift};
  }
  Node* node_ = nullptr;
  Vec2 applied_;
};

class JumpToTween final : public JumpByTween {
 public:
  JumpToTween(float seconds, Vec2 to, float height, int jumps)
      : JumpByTween(seconds, {}, height, jumps), to_(to) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<JumpToTween>(static_cast<float>(duration()), to_, height_,
                                                jumps_));
  }

 private:
  void capture(Node& n) override {
    // The distance is known only once the start position is, so the constructor passes an empty
    // delta. From there on the jump is relative, and other moves running alongside shift where it
    // lands.
    delta_ = to_ - n.position();
    // The base must still take the node and reset its applied offset, which are private to it.
    JumpByTween::capture(n);
  }
  Vec2 to_;
};

class ScaleTween final : public Tween {
 public:
  // Either absolute targets or factors of the start scale.
  ScaleTween(float seconds, float x, float y, bool relative)
      : Tween(seconds), x_(x), y_(y), relative_(relative) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<ScaleTween>(static_cast<float>(duration()), x_, y_, relative_));
  }
  void update(float t) override {
    node_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
  }

 private:
  void capture(Node& n) override {
    node_ = &n;
    fromX_ = n.scaleX();
    fromY_ = n.scaleY();
    // A factor becomes an absolute target once, at the start: scale 2 with factor 1.5 heads for 3.
    // update() then treats both kinds alike.
    toX_ = relative_ ? fromX_ * x_ : x_;
    toY_ = relative_ ? fromY_ * y_ : y_;
  }
  float x_, y_;
  bool relative_;
  float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
  Node* node_ = nullptr;
};

class RotateToTween final : public Tween {
 public:
  RotateToTween(float seconds, float degrees) : Tween(seconds), to_(degrees) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<RotateToTween>(static_cast<float>(duration()), to_));
  }
  // Goes straight from number to number and does not look for the shorter way round: from 350 to
  // 10 turns back through 340 degrees.
  void update(float t) override { node_->setRotation(lerp(from_, to_, t)); }

 private:
  void capture(Node& n) override {
    node_ = &n;
    from_ = n.rotation();
  }
  float to_, from_ = 0;
  Node* node_ = nullptr;
};

class RotateByTween final : public Tween {
 public:
  RotateByTween(float seconds, float degrees) : Tween(seconds), by_(degrees) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<RotateByTween>(static_cast<float>(duration()), by_));
  }
  void update(float t) override {
    const float turned = by_ * t;
    // Adds only the turn since the last update, so another rotation running at the same time is
    // kept.
    node_->setRotation(node_->rotation() + (turned - applied_));
    applied_ = turned;
  }

 private:
  void capture(Node& n) override {
    node_ = &n;
    applied_ = 0;
  }
  float by_, applied_ = 0;
  Node* node_ = nullptr;
};

class DelayTween final : public Tween {
 public:
  explicit DelayTween(float seconds) : Tween(seconds) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<DelayTween>(static_cast<float>(duration())));
  }
  // Nothing to change on the node; the tween serves only to let its duration pass.
  void update(float) override {}
};

}  // namespace

std::unique_ptr<Tween> moveTo(float seconds, Vec2 to) {
  return std::make_unique<MoveToTween>(seconds, to);
}

std::unique_ptr<Tween> moveBy(float seconds, Vec2 delta) {
  // A jump with no height and no hops is a straight relative move, and it adds up with other moves
  // in the same way.
  return std::make_unique<JumpByTween>(seconds, delta, 0.0f, 0);
}

std::unique_ptr<Tween> scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

std::unique_ptr<Tween> scaleTo(float seconds, float sx, float sy) {
  return std::make_unique<ScaleTween>(seconds, sx, sy, false);
}

std::unique_ptr<Tween> scaleBy(float seconds, float factor) {
  return scaleBy(seconds, factor, factor);
}

std::unique_ptr<Tween> scaleBy(float seconds, float fx, float fy) {
  // The flag makes the two numbers factors of the scale found at the start; scaleTo() passes false
  // to use them as targets.
  return std::make_unique<ScaleTween>(seconds, fx, fy, true);
}

std::unique_ptr<Tween> rotateTo(float seconds, float degrees) {
  return std::make_unique<RotateToTween>(seconds, degrees);
}

std::unique_ptr<Tween> rotateBy(float seconds, float degrees) {
  return std::make_unique<RotateByTween>(seconds, degrees);
}

std::unique_ptr<Tween> jumpBy(float seconds, Vec2 delta, float height, int jumps) {
  return std::make_unique<JumpByTween>(seconds, delta, height, jumps);
}

std::unique_ptr<Tween> jumpTo(float seconds, Vec2 to, float height, int jumps) {
  return std::make_unique<JumpToTween>(seconds, to, height, jumps);
}

std::unique_ptr<Tween> delay(float seconds) { return std::make_unique<DelayTween>(seconds); }

}  // namespace engine
