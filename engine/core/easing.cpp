/*
 * Maps a tween's linear progress through a curve before the wrapped tween sees it. Easing picks
 * the formula by its stored kind, and EasedTween applies it on each update while keeping the inner
 * tween's duration. The back and elastic curves leave the 0 to 1 range on the way, so the inner
 * tween must cope with such values.
 */
#include "engine/core/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// With this constant the curve dips to about -0.1, near t = 0.42, before it rises.
float curveBackIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float curveBackOut(float t) {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float curveBackInOut(float t) {
  // Each half is scaled down by 2, so a larger constant is needed to keep the dip at about 0.1.
  constexpr float s = kBackOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return t * t * ((s + 1) * t - s) / 2;
  t -= 2;
  return t * t * ((s + 1) * t + s) / 2 + 1;
}

float curveElasticIn(float t, float period) {
  // The ends are returned exactly, since the formula misses 0 slightly: at t = 0 with period 0.3
  // it gives about -0.0005. The period is a divisor and must not be 0.
  if (t <= 0 || t >= 1) return t;
  const float shift = period / 4;
  t -= 1;
  return -std::exp2(10 * t) * std::sin((t - shift) * kTwoPi / period);
}

float curveElasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  // The quarter-period shift makes the sine -1 at t = 0, so the curve leaves from 0.
  const float shift = period / 4;
  return std::exp2(-10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

float curveElasticInOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  const float shift = period / 4;
  t = t * 2 - 1;
  const float wave = std::sin((t - shift) * kTwoPi / period);
  // Both branches meet at 0.5 in the middle, where the wave is -1.
  if (t < 0) return -0.5f * std::exp2(10 * t) * wave;
  return 0.5f * std::exp2(-10 * t) * wave + 1;
}

float curveBounceOut(float t) {
  // Four parabolic arcs of falling height, meeting the line y = 1 at their ends.
  constexpr float k = 7.5625f;
  // The factor is 2.75 squared, so the first arc reaches exactly 1 at t = 1/2.75. In the second
  // arc, t = 0.5 gives 0.015625 + 0.75 = 0.765625.
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float curveBounceIn(float t) { return 1 - curveBounceOut(1 - t); }

float curveBounceInOut(float t) {
  if (t < 0.5f) return curveBounceIn(t * 2) / 2;
  return curveBounceOut(t * 2 - 1) / 2 + 0.5f;
}

float curveRateInOut(float t, float rate) {
  t *= 2;
  // With rate 2, progress 0.25 gives 0.125 and progress 0.75 gives 0.875.
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1 - 0.5f * std::pow(2 - t, rate);
}

class EasedTween final : public Tween {
 public:
  EasedTween(std::unique_ptr<Tween> inner, Easing curve)
      : Tween(inner->duration()), inner_(std::move(inner)), curve_(curve) {}

  std::unique_ptr<Action> clone() const override {
    auto copy = inner_->clone();
    // The cast relies on a tween's clone() returning a tween; the released pointer is owned again
    // on the next line.
    auto* asTween = static_cast<Tween*>(copy.release());
    return tagged(std::make_unique<EasedTween>(std::unique_ptr<Tween>(asTween), curve_));
  }
  void update(float t) override { inner_->update(curve_(t)); }

 private:
  void capture(Node& target) override { inner_->prepare(target); }

  std::unique_ptr<Tween> inner_;
  Easing curve_;
};

}  // namespace

float Easing::operator()(float t) const {
  switch (curve_) {
    case Curve::Linear: return t;
    case Curve::In: return std::pow(t, param_);
    case Curve::Out: return std::pow(t, 1 / param_);
    case Curve::InOut: return curveRateInOut(t, param_);
    case Curve::BackIn: return curveBackIn(t);
    case Curve::BackOut: return curveBackOut(t);
    case Curve::BackInOut: return curveBackInOut(t);
    case Curve::ElasticIn: return curveElasticIn(t, param_);
    case Curve::ElasticOut: return curveElasticOut(t, param_);
    case Curve::ElasticInOut: return curveElasticInOut(t, param_);
    case Curve::BounceIn: return curveBounceIn(t);
    case Curve::BounceOut: return curveBounceOut(t);
    case Curve::BounceInOut: return curveBounceInOut(t);
  }
  return t;
}

std::unique_ptr<Tween> ease(std::unique_ptr<Tween> tween, Easing curve) {
  return std::make_unique<EasedTween>(std::move(tween), curve);
}

}  // namespace engine
