#pragma once
// Bar progress indicators: part of a picture, growing with a percentage.
//
// The bar change rate says which axes the percentage shrinks (1 = fully,
// 0 = not at all); the midpoint says where on each axis the shown part grows
// from (0 = left or bottom edge, 1 = right or top, 0.5 = from the middle out).
// The progress-to and progress-from-to actions drive it through
// PercentageHolder.

#include <memory>
#include <string>

#include "engine/core/content_traits.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace engine {

class ProgressBar : public Node, public PercentageHolder {
 public:
  /// A bar over the picture of this asset file (missing: 0 x 0, draws nothing).
  static std::unique_ptr<ProgressBar> create(const std::string& file);
  /// A bar over a sprite's picture, flips and blend function; the bar owns the sprite.
  explicit ProgressBar(std::unique_ptr<Sprite> sprite);

  /// The fill in per cent, clamped to 0-100; 0 shows nothing, 100 the whole picture.
  void setPercentage(float percent) override;
  float percentage() const override { return percent_; }
  /// Where the shown part grows from, per axis, each 0 to 1.
  void setMidpoint(Vec2 midpoint);
  Vec2 midpoint() const { return midpoint_; }
  /// How much the percentage shrinks each axis, each 0 to 1.
  void setBarChangeRate(Vec2 rate);
  Vec2 barChangeRate() const { return rate_; }
  /// The sprite whose picture, flips and blend function the bar shows.
  const Sprite& sprite() const { return *sprite_; }
  /// Replaces that sprite; the content size follows its picture (null: an empty sprite).
  void setSprite(std::unique_ptr<Sprite> sprite);
  /// The shown part as a fraction of the content rectangle (origin bottom-left).
  Rect shownFraction() const;

  void draw(Painter& painter) const override;

 private:
  std::unique_ptr<Sprite> sprite_;
  float percent_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
};

}  // namespace engine
