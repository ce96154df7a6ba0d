#pragma once
// Easing curves: they reshape a tween's progress, so a move can start slowly,
// overshoot and settle, spring, or bounce at its end.

#include <memory>

#include "engine/core/action.h"

namespace engine {

class Easing {
 public:
  /// Progress unchanged.
  static Easing linear() { return {Curve::Linear, 0}; }
  /// Starts slowly: t^rate (a rate below 1 starts fast instead).
  static Easing in(float rate) { return {Curve::In, rate}; }
  /// Ends slowly: t^(1/rate).
  static Easing out(float rate) { return {Curve::Out, rate}; }
  /// Slow at both ends: the "in" curve on the first half, mirrored on the second.
  static Easing inOut(float rate) { return {Curve::InOut, rate}; }
  /// Pulls back a little before going.
  static Easing backIn() { return {Curve::BackIn, 0}; }
  /// Overshoots a little and settles.
  static Easing backOut() { return {Curve::BackOut, 0}; }
  /// Pulls back at the start and overshoots at the end.
  static Easing backInOut() { return {Curve::BackInOut, 0}; }
  /// Winds up like a spring; `period` is the length of one swing in progress units.
  static Easing elasticIn(float period = 0.3f) { return {Curve::ElasticIn, period}; }
  /// Springs past the end and rings down.
  static Easing elasticOut(float period = 0.3f) { return {Curve::ElasticOut, period}; }
  /// Winds up, then springs past the end.
  static Easing elasticInOut(float period = 0.3f) { return {Curve::ElasticInOut, period}; }
  /// Bounces before leaving.
  static Easing bounceIn() { return {Curve::BounceIn, 0}; }
  /// Lands and bounces at the end.
  static Easing bounceOut() { return {Curve::BounceOut, 0}; }
  /// Bounces at both ends.
  static Easing bounceInOut() { return {Curve::BounceInOut, 0}; }

  /// The eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1.
  float operator()(float t) const;

 private:
  enum class Curve {
    Linear, In, Out, InOut, BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut, BounceIn, BounceOut, BounceInOut
  };
  Easing(Curve curve, float param) : curve_(curve), param_(param) {}

  Curve curve_;
  float param_;
};

/// The same tween with its progress reshaped by `curve`.
std::unique_ptr<Tween> ease(std::unique_ptr<Tween> tween, Easing curve);

}  // namespace engine
