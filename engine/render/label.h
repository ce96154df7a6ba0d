#pragma once
// Labels: a line (or lines) of UTF-8 text in a TrueType font.
//
// The content size is the text's extent; the anchor places it. The text is
// rasterized when it, the font, the size or the colour changes, never per
// frame. A missing font shows nothing and measures 0 x 0.

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/text.h"

namespace engine {

/// Where the text sits vertically inside a label given a box taller than the text.
enum class VerticalAlign { Top, Center, Bottom };

class Label : public Node {
 public:
  /// A label of `text` in the font file `fontFile` (an asset name) at `fontSize` pixels.
  static std::unique_ptr<Label> create(std::string text, std::string fontFile, float fontSize,
                                       Color3 colour = Color3::white(),
                                       TextAlign align = TextAlign::Center);
  Label();

  /// Replaces the text; the content size follows.
  void setText(std::string text);
  const std::string& text() const { return text_; }
  /// Replaces the font file (an asset name, kept as given).
  void setFontFile(std::string fontFile);
  const std::string& fontFile() const { return fontFile_; }
  /// Font size in pixels to the em.
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  /// The colour the glyphs are rasterized in (the node's tint multiplies it when drawn).
  void setTextColor(Color3 colour);
  Color3 textColor() const { return colour_; }
  /// How lines of different widths line up with each other and within the box.
  void setHorizontalAlign(TextAlign align);
  TextAlign horizontalAlign() const { return align_; }
  /// Where the text sits within the box when the box is taller than the text.
  void setVerticalAlign(VerticalAlign align) { changeShown(valign_, align); }
  VerticalAlign verticalAlign() const { return valign_; }
  /// A fixed box for the text; 0 x 0 (the default) makes the content size the text's extent.
  void setBoxSize(Size box);
  Size boxSize() const { return box_; }

  void draw(Painter& painter) const override;

 private:
  void rerender();

  std::string text_;
  std::string fontFile_;
  std::string fontPath_;  // resolved once per font file, so a missing font is logged once
  float fontSize_ = 12;
  Color3 colour_;
  TextAlign align_ = TextAlign::Center;
  VerticalAlign valign_ = VerticalAlign::Top;
  Size box_;
  TextPicture picture_;
};

}  // namespace engine
