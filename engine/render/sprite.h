#pragma once
// Sprites: a picture drawn over the node's content rectangle.
//
// A sprite made from a file name keeps that name as the game gave it (the
// headless dump prints it) and gets its picture from the texture cache. An
// unknown or broken file leaves the sprite without a picture: it draws
// nothing, measures 0 x 0, and the game goes on.

#include <memory>
#include <string>

#include "engine/core/content_traits.h"
#include "engine/core/node.h"
#include "engine/render/blend.h"
#include "engine/render/picture.h"

namespace engine {

class Sprite : public Node, public PictureHolder {
 public:
  /// A sprite without a picture (0 x 0), anchored at its centre.
  Sprite();
  /// A sprite of the picture in this asset file (found through the asset search path).
  static std::unique_ptr<Sprite> create(const std::string& file);
  /// A sprite of a shared picture (for instance a canvas's); null gives an empty sprite.
  static std::unique_ptr<Sprite> createWithPicture(PictureRef picture);

  /// Shows the picture of this file and resets the content size to it (0 x 0 if missing).
  void setPictureFile(const std::string& file) override;
  /// The file name last given, as given; empty for a sprite made from a shared picture.
  const std::string& pictureFile() const { return file_; }
  /// Shows a shared picture and resets the content size to it; clears pictureFile().
  void setPicture(PictureRef picture);
  /// The picture shown, or null.
  const PictureRef& picture() const { return picture_; }

  /// Mirrors the picture left to right.
  void setFlipX(bool on) { changeShown(flipX_, on); }
  bool isFlippedX() const { return flipX_; }
  /// Mirrors the picture top to bottom.
  void setFlipY(bool on) { changeShown(flipY_, on); }
  bool isFlippedY() const { return flipY_; }

  /// How the sprite's pixels combine with what is under them (default: premultiplied over).
  void setBlendFunc(BlendFunc blend) { changeShown(blend_, blend); }
  BlendFunc blendFunc() const { return blend_; }
  /// Sets the sampling of the picture itself, for every sprite that shows it.
  void setPictureFilter(Filter filter);

  void draw(Painter& painter) const override;

 private:
  void show(PictureRef picture);

  PictureRef picture_;
  std::string file_;
  BlendFunc blend_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
