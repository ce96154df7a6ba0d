/*
 * Draws part of a sprite's picture as a bar that follows a percentage. The setters clamp and store
 * their input; draw turns it into a fraction rectangle through shownFraction, rounds that to whole
 * pixels and passes the painter just that region. The sprite supplies picture, flips and blend
 * function, while tint comes from the node and opacity from the painter.
 */
#include "engine/render/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"

namespace engine {
namespace {

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// [from, to) of `extent` pixels for a fraction range, rounded to whole pixels.
std::pair<int, int> pixelsOf(float from, float length, int extent) {
  // Rounds both ends, not the length, so a range ending at 1 ends exactly at extent.
  const auto at = [extent](float f) { return static_cast<int>(std::lround(f * extent)); };
  return {at(from), at(from + length)};
}

}  // namespace

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
  return std::make_unique<ProgressBar>(Sprite::create(file));
}

ProgressBar::ProgressBar(std::unique_ptr<Sprite> sprite) {
  setAnchor({0.5f, 0.5f});
  setSprite(std::move(sprite));
}

void ProgressBar::setSprite(std::unique_ptr<Sprite> sprite) {
  // Null becomes an empty sprite, so draw and sprite() can dereference sprite_ unchecked.
  sprite_ = sprite ? std::move(sprite) : std::make_unique<Sprite>();
  markSceneChanged();
  setContentSize(sprite_->contentSize());
}

void ProgressBar::setPercentage(float percent) {
  // NaN would pass through clamp unchanged, so it is caught first and becomes 0.
  changeShown(percent_, std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f));
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
  changeShown(midpoint_, {unit(midpoint.x), unit(midpoint.y)});
}

void ProgressBar::setBarChangeRate(Vec2 rate) { changeShown(rate_, {unit(rate.x), unit(rate.y)}); }

Rect ProgressBar::shownFraction() const {
  const float p = percent_ / 100.0f;
  // At 25 per cent, rate 1 gives 0.25 and rate 0 keeps 1; midpoint 0.5 then starts the 0.25 at
  // 0.375.
  const float w = 1 - rate_.x * (1 - p);
  const float h = 1 - rate_.y * (1 - p);
  return {midpoint_.x * (1 - w), midpoint_.y * (1 - h), w, h};
}

void ProgressBar::draw(Painter& painter) const {
  const PictureRef& picture = sprite_->picture();
  if (!picture || picture->bitmap().empty()) return;
  const int pw = picture->bitmap().width();
  const int ph = picture->bitmap().height();
  const Rect shown = shownFraction();
  const auto [x0, x1] = pixelsOf(shown.minX(), shown.size.width, pw);
  const auto [y0, y1] = pixelsOf(shown.minY(), shown.size.height, ph);  // y up
  if (x1 <= x0 || y1 <= y0) return;
  // The picture's own columns and rows under the shown part, through any flips.
  const int column = sprite_->isFlippedX() ? pw - x1 : x0;
  // Bitmap rows run down while y runs up: of 40 rows, y 0 to 10 starts at row 30, or at row 0 when
  // flipped.
  const int row = sprite_->isFlippedY() ? y0 : ph - y1;
  DrawOptions options;
  options.transform = Affine::translation(static_cast<float>(x0), static_cast<float>(y0));
  options.region = {column, row, x1 - x0, y1 - y0};
  options.flipX = sprite_->isFlippedX();
  options.flipY = sprite_->isFlippedY();
  options.opacity = painter.opacity();
  options.tint = tint();
  options.blend = sprite_->blendFunc();
  options.filter = picture->filter;
  options.stamp = picture->stamp;
  painter.drawPicture(picture->bitmap().view(), options);
}

}  // namespace engine
