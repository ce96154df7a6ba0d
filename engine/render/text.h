#pragma once
// Lines of text as premultiplied pictures, rasterized by FreeType.
//
// Fonts are opened and checked once per file and kept (main thread only); a
// label that changes its text re-renders from the open face. A font that cannot
// be used is logged once and remembered, so a splash that changes its labels
// every frame does not parse a broken file again each time.

#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/picture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Text pictures are bounded like loaded ones, so that no size or string can
// make one cost more than about 40 MB (picture and coverage together).
inline constexpr float kMaxTextPixelSize = 1024;
inline constexpr int kMaxTextSide = 4096;
inline constexpr long long kMaxTextPixels = 8ll << 20;

/// A rendered text: the picture and its extent (the label's content size).
struct TextPicture {
  Bitmap bitmap;
  Size extent;
  /// The picture's stamp (newPictureStamp()): a text picture is replaced, never drawn into.
  std::uint64_t stamp = 0;
};

/// Renders UTF-8 text (lines split at '\n') in the TrueType font at `fontPath`,
/// `pixelSize` pixels to the em, in `colour`; each line is placed by `align`
/// within the widest. A missing or broken font, a size over kMaxTextPixelSize or a picture
/// over the limits above gives an empty picture and a log line.
TextPicture renderText(const std::string& fontPath, float pixelSize, Color3 colour,
                       std::string_view utf8, TextAlign align = TextAlign::Left);

/// Closes every open font and forgets the ones that failed (all are tried again on next use).
void closeFonts();

}  // namespace engine
