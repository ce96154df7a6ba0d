#include "engine/render/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {
namespace {

struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDone>;

// A letter wider or taller than this many ems is no letter: a hostile font can give a
// glyph an outline thousands of pixels across, whose rendering alone asks for hundreds
// of megabytes.
constexpr FT_Pos kMaxGlyphEms = 8;

// Loads and renders one glyph into the face's slot; false when it cannot be drawn.
bool renderGlyph(FT_Face face, FT_UInt index) {
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const FT_Pos em = std::max<FT_Pos>(std::max(face->size->metrics.x_ppem, face->size->metrics.y_ppem), 1);
    const FT_Pos limit = kMaxGlyphEms * em * 64;  // 26.6
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) return false;
  }
  return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
}

class FontLibrary {
 public:
  ~FontLibrary() {
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  /// The open face of `path`, or null (logged the first time only) when it cannot be used.
  FT_Face open(const std::string& path) {
    if (auto found = faces_.find(path); found != faces_.end()) return found->second.get();
    FacePtr face = load(path);
    return faces_.emplace(path, std::move(face)).first->second.get();
  }

  void closeAll() { faces_.clear(); }

 private:
  // Checked once, on opening: a font that opens but cannot draw a glyph (a truncated
  // file) would otherwise make every label vanish without a word.
  FacePtr load(const std::string& path) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      logf("text: cannot start FreeType for %s", path.c_str());
      return nullptr;
    }
    // FreeType opens the file itself and would wait for ever on a named pipe.
    if (const char* kind = fileKind(path); std::strcmp(kind, "a file") != 0) {
      logf("text: cannot load font %s: %s", path.c_str(), kind);
      return nullptr;
    }
    FT_Face raw = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &raw) != 0) {
      logf("text: cannot load font %s: broken or not a font", path.c_str());
      return nullptr;
    }
    FacePtr face(raw);
    if (!FT_IS_SCALABLE(raw)) {
      logf("text: cannot load font %s: not a scalable font", path.c_str());
      return nullptr;
    }
    if (!drawsAGlyph(raw)) {
      logf("text: cannot load font %s: broken (no glyph can be drawn)", path.c_str());
      return nullptr;
    }
    return face;
  }

  // A truncated file still "loads" its glyphs, as empty ones: a letter must show ink.
  static bool drawsAGlyph(FT_Face face) {
    if (FT_Set_Char_Size(face, 0, 32 * 64, 72, 72) != 0) return false;
    for (const FT_ULong letter : {'A', 'a', '0'}) {
      const FT_UInt index = FT_Get_Char_Index(face, letter);
      if (index == 0) continue;
      return renderGlyph(face, index) && face->glyph->bitmap.width > 0 &&
             face->glyph->bitmap.rows > 0;
    }
    return true;  // no Latin letter to try: the font is taken at its word
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FacePtr> faces_;
};

FontLibrary& fonts() {
  static FontLibrary library;
  return library;
}

// Decodes one code point; a malformed sequence gives U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const Utf8Char c = readUtf8(s, i);
  i += c.length > 0 ? c.length : 1;
  return c.length > 0 ? c.codePoint : 0xfffd;
}

// One rendered glyph: its coverage and where its top-left lands in the line.
struct Glyph {
  int left = 0;
  int top = 0;  // distance above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;
};

struct Line {
  std::vector<Glyph> glyphs;
  int width = 0;
};

Line layoutLine(FT_Face face, std::string_view text) {
  Line line;
  FT_Pos pen = 0;  // 26.6
  FT_UInt previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const FT_UInt index = FT_Get_Char_Index(face, nextCodePoint(text, i));
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
    }
    previous = index;
    if (!renderGlyph(face, index)) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph glyph;
    glyph.left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bm.width);
    glyph.rows = static_cast<int>(bm.rows);
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && glyph.width > 0 && glyph.rows > 0) {
      glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
      for (int y = 0; y < glyph.rows; ++y) {
        std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, glyph.width,
                    glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
      }
      line.width = std::max(line.width, glyph.left + glyph.width);
      line.glyphs.push_back(std::move(glyph));
    }
    pen += slot->advance.x;
    // The picture would be refused anyway: stop before rasterizing more.
    if ((pen >> 6) > kMaxTextSide) break;
  }
  line.width = std::max(line.width, static_cast<int>((pen + 63) >> 6));
  return line;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

void paintGlyph(const Glyph& glyph, int originX, int baseline, std::vector<std::uint8_t>& coverage,
                int width, int height) {
  for (int y = 0; y < glyph.rows; ++y) {
    const int row = baseline - glyph.top + y;
    if (row < 0 || row >= height) continue;
    for (int x = 0; x < glyph.width; ++x) {
      const int column = originX + glyph.left + x;
      if (column < 0 || column >= width) continue;
      std::uint8_t& cell = coverage[static_cast<std::size_t>(row) * width + column];
      cell = std::max(cell, glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x]);
    }
  }
}

}  // namespace

TextPicture renderText(const std::string& fontPath, float pixelSize, Color3 colour,
                       std::string_view utf8, TextAlign align) {
  FT_Face face = fonts().open(fontPath);
  if (!face) return {};
  if (!(pixelSize > 0) || pixelSize > kMaxTextPixelSize ||
      FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72)) {
    logf("text: cannot use size %g of %s", pixelSize, fontPath.c_str());
    return {};
  }
  std::vector<Line> lines;
  int width = 0;
  for (std::string_view text : splitLines(utf8)) {
    lines.push_back(layoutLine(face, text));
    width = std::max(width, lines.back().width);
  }
  const FT_Size_Metrics& metrics = face->size->metrics;
  // A broken font may give any metrics at all: they are bounded before use.
  const auto bounded = [](long long v) { return std::clamp<long long>(v, 0, kMaxTextSide); };
  const int ascent = static_cast<int>(bounded((metrics.ascender + 63) >> 6));
  const int descent = static_cast<int>(bounded((-metrics.descender + 63) >> 6));
  const int step = static_cast<int>(std::max<long long>(1, bounded((metrics.height + 32) >> 6)));
  const long long tall = static_cast<long long>(lines.size() - 1) * step + ascent + descent;
  if (width == 0) return {};
  if (tall <= 0) {
    logf("text: font %s has no height", fontPath.c_str());
    return {};
  }
  if (width > kMaxTextSide || tall > kMaxTextSide ||
      static_cast<long long>(width) * tall > kMaxTextPixels) {
    logf("text: %d x %lld is too large to render", width, tall);
    return {};
  }
  const int height = static_cast<int>(tall);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int spare = width - lines[i].width;
    const int originX = align == TextAlign::Left ? 0 : align == TextAlign::Right ? spare : spare / 2;
    const int baseline = ascent + static_cast<int>(i) * step;
    for (const Glyph& glyph : lines[i].glyphs) {
      paintGlyph(glyph, originX, baseline, coverage, width, height);
    }
  }
  TextPicture picture{Bitmap(width, height), Size(static_cast<float>(width), static_cast<float>(height)),
                      newPictureStamp()};
  const BitmapMutView pixels = picture.bitmap.mutView();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t a = coverage[static_cast<std::size_t>(y) * width + x];
      pixels.at(x, y) = premultiply(colour.r, colour.g, colour.b, a);
    }
  }
  return picture;
}

void closeFonts() { fonts().closeAll(); }

}  // namespace engine
