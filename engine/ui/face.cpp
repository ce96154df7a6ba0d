#include "engine/ui/face.h"

#include "engine/render/texture_cache.h"

namespace engine::ui {

PictureRef loadFace(const std::string& file) {
  if (file.empty()) return nullptr;
  PictureRef picture = sharedTextureCache().load(file);
  return picture && !picture->bitmap.empty() ? picture : nullptr;
}

Size faceSize(const PictureRef& picture) {
  if (!picture) return {};
  return {static_cast<float>(picture->bitmap.width()), static_cast<float>(picture->bitmap.height())};
}

void drawFace(Painter& painter, const Picture& picture, Size content, float scale, Color3 tint) {
  const float w = static_cast<float>(picture.bitmap.width());
  const float h = static_cast<float>(picture.bitmap.height());
  DrawOptions options;
  options.transform = Affine::translation(content.width / 2, content.height / 2) *
                      Affine::scaling(scale, scale) * Affine::translation(-w / 2, -h / 2);
  options.opacity = painter.opacity();
  options.tint = tint;
  options.filter = picture.filter;
  painter.drawPicture(picture.bitmap.view(), options);
}

}  // namespace engine::ui
