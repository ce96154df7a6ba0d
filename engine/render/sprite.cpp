/*
 * Gives a scene node a picture and hands it to the painter. Both setters end in show(), which
 * swaps the picture and resizes the node; draw() joins the node's flips, tint and blend with the
 * filter and stamp held by the picture.
 */
#include "engine/render/sprite.h"

#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  auto sprite = std::make_unique<Sprite>();
  sprite->setPictureFile(file);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithPicture(PictureRef picture) {
  auto sprite = std::make_unique<Sprite>();
  sprite->setPicture(std::move(picture));
  return sprite;
}

void Sprite::setPictureFile(const std::string& file) {
  file_ = file;
  show(file.empty() ? nullptr : sharedTextureCache().load(file));
}

void Sprite::setPicture(PictureRef picture) {
  file_.clear();
  show(std::move(picture));
}

void Sprite::show(PictureRef picture) {
  picture_ = std::move(picture);
  // A new picture can measure the same as the old one, so the size alone would not reveal the
  // swap.
  markSceneChanged();
  setContentSize(picture_ ? pictureSize(*picture_) : Size());
}

void Sprite::setPictureFilter(Filter filter) {
  // Without a picture the filter is dropped, not kept for a later one.
  if (picture_) changeShown(picture_->filter, filter);
}

void Sprite::draw(Painter& painter) const {
  if (!picture_ || picture_->bitmap().empty()) return;
  DrawOptions options;
  options.flipX = flipX_;
  options.flipY = flipY_;
  options.opacity = painter.opacity();
  options.tint = tint();
  options.blend = blend_;
  options.filter = picture_->filter;
  options.coverage = picture_->coverage();
  options.stamp = picture_->stamp;
  options.changes = &picture_->changes;
  painter.drawPicture(picture_->bitmap().view(), options);
}

}  // namespace engine
