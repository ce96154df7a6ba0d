/*
 * Rasterizes text into a picture when its inputs change and places that picture inside the content
 * area when drawn. Setters for text, font, size, colour and horizontal alignment end in rerender,
 * which rebuilds the picture and then refreshes the content size through setBoxSize. Drawing only
 * reads that cached state.
 */
#include "engine/render/label.h"

#include "engine/render/asset_lookup.h"
#include "engine/render/painter.h"

namespace engine {

std::unique_ptr<Label> Label::create(std::string text, std::string fontFile, float fontSize,
                                     Color3 colour, TextAlign align) {
  auto label = std::make_unique<Label>();
  label->text_ = std::move(text);
  label->fontFile_ = std::move(fontFile);
  // Reads the member because the parameter has already been moved from.
  label->fontPath_ = label->fontFile_.empty() ? std::string() : findAsset(label->fontFile_, "label");
  label->fontSize_ = fontSize;
  label->colour_ = colour;
  label->align_ = align;
  label->rerender();
  return label;
}

Label::Label() { setAnchor({0.5f, 0.5f}); }

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  rerender();
}

void Label::setFontFile(std::string fontFile) {
  if (fontFile == fontFile_) return;
  fontFile_ = std::move(fontFile);
  fontPath_ = fontFile_.empty() ? std::string() : findAsset(fontFile_, "label");
  rerender();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  rerender();
}

void Label::setTextColor(Color3 colour) {
  colour_ = colour;
  rerender();
}

void Label::setHorizontalAlign(TextAlign align) {
  align_ = align;
  rerender();
}

void Label::setBoxSize(Size box) {
  changeShown(box_, box);
  // A box with either side at zero or below is ignored whole: 200 x 0 gives the text's extent.
  setContentSize(box_.width > 0 && box_.height > 0 ? box_ : picture_.extent);
}

void Label::rerender() {
  markSceneChanged();
  picture_ = {};
  if (!text_.empty() && !fontPath_.empty()) {
    picture_ = renderText(fontPath_, fontSize_, colour_, text_, align_);
  }
  // Passes the unchanged box so the content size follows the new extent.
  setBoxSize(box_);
}

void Label::draw(Painter& painter) const {
  if (picture_.bitmap.empty()) return;
  const Size area = contentSize();
  const float spareX = area.width - picture_.extent.width;
  const float spareY = area.height - picture_.extent.height;
  // Text 60 wide in a box of 100 starts at 0, 40 or 20; text wider than its box makes the spare
  // negative and overhangs.
  const float x = align_ == TextAlign::Left ? 0 : align_ == TextAlign::Right ? spareX : spareX / 2;
  const float y = valign_ == VerticalAlign::Bottom ? 0
                  : valign_ == VerticalAlign::Top  ? spareY
                                                   : spareY / 2;
  DrawOptions options;
  options.transform = Affine::translation(x, y);
  options.opacity = painter.opacity();
  options.tint = tint();
  options.stamp = picture_.stamp;
  painter.drawPicture(picture_.bitmap.view(), options);
}

}  // namespace engine
