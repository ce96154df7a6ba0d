/*
 * Loads, measures and draws the picture a widget shows for its state, with null standing for "no
 * picture" throughout.
 */
#include "engine/ui/face.h"

#include "engine/render/texture_cache.h"

namespace engine::ui {

PictureRef loadFace(const std::string& file) {
  if (file.empty()) return nullptr;
  PictureRef picture = sharedTextureCache().load(file);
  // A picture of size 0 x 0 counts as none, so the widgets' null checks cover it.
  return picture && pictureSize(*picture) != Size() ? picture : nullptr;
}

Size faceSize(const PictureRef& picture) { return picture ? pictureSize(*picture) : Size(); }

void drawFace(Painter& painter, const Picture& picture, Size content, float scale, Color3 tint) {
  if (picture.bitmap().empty()) return;  // a stand-in: it takes its place, nothing shows
  const float w = static_cast<float>(picture.bitmap().width());
  const float h = static_cast<float>(picture.bitmap().height());
  DrawOptions options;
  // Read from right to left: the picture's centre goes to the origin, is scaled there, then moves
  // to the content's centre. A picture 100 wide on content 100 wide at scale 1.1 spans -5 to 105.
  options.transform = Affine::translation(content.width / 2, content.height / 2) *
                      Affine::scaling(scale, scale) * Affine::translation(-w / 2, -h / 2);
  options.opacity = painter.opacity();
  options.tint = tint;
  options.filter = picture.filter;
  options.coverage = picture.coverage();
  options.stamp = picture.stamp;
  painter.drawPicture(picture.bitmap().view(), options);
}

}  // namespace engine::ui
