/*
 * Checks renderText on short strings in an installed font: picture size, ink colour, line
 * alignment, odd bytes and fonts that cannot be used. The tests measure heights, widths and inked
 * columns instead of comparing stored glyph images, so small differences in glyph shapes do not
 * fail them.
 */
#include "engine/render/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;

// Tests that need visible text rely on the font being installed at this path; an unusable font
// yields an empty picture.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Columns [first, last] that hold any ink in row range [y0, y1).
std::pair<int, int> inkColumns(const Bitmap& b, int y0, int y1) {
  // With no ink in the rows the result is {width, -1}, so last < first marks an empty range; the
  // alignment test asserts against that before using the columns.
  int first = b.width(), last = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (alphaOf(b.at(x, y)) > 0) first = std::min(first, x), last = std::max(last, x);
    }
  }
  return {first, last};
}

TEST(Text, ALineIsAsTallAsTheFontAndItsExtentIsThePictureSize) {
  const TextPicture text = renderText(kFont, 32, Color3(255, 0, 0), "Hello");
  ASSERT_FALSE(text.bitmap.empty());
  EXPECT_EQ(text.extent.width, text.bitmap.width());
  EXPECT_EQ(text.extent.height, text.bitmap.height());
  EXPECT_GE(text.bitmap.height(), 32);
  EXPECT_LE(text.bitmap.height(), 48);
  EXPECT_GT(renderText(kFont, 32, Color3(), "Hello, world").extent.width, text.extent.width);
}

TEST(Text, InkIsTheColourWithPremultipliedCoverage) {
  const TextPicture text = renderText(kFont, 48, Color3(200, 100, 50), "H");
  Pixel strongest = 0;
  for (int y = 0; y < text.bitmap.height(); ++y) {
    for (int x = 0; x < text.bitmap.width(); ++x) {
      const Pixel p = text.bitmap.at(x, y);
      // The search keeps the pixel with the highest alpha. A stem of the H at size 48 is wide
      // enough to cover some pixel fully, and there the premultiplied ink equals the plain colour.
      if (alphaOf(p) > alphaOf(strongest)) strongest = p;
      ASSERT_LE(redOf(p), alphaOf(p));
    }
  }
  EXPECT_EQ(strongest, packPixel(200, 100, 50, 255));
}

TEST(Text, LinesAreAlignedWithinTheWidest) {
  struct Case {
    TextAlign align;
    double expectedShare;  // where the short line's free space goes: 0 left .. 1 right
  };
  for (const Case c : {Case{TextAlign::Left, 0.0}, Case{TextAlign::Center, 0.5},
                       Case{TextAlign::Right, 1.0}}) {
    // Both lines use the same letter, so the blank margin beside the outer glyphs is alike and
    // cancels when the first inked columns are subtracted.
    const TextPicture text = renderText(kFont, 24, Color3(), "II\nIIIIIIII", c.align);
    const int half = text.bitmap.height() / 2;
    const auto [first, last] = inkColumns(text.bitmap, 0, half);
    const auto [wideFirst, wideLast] = inkColumns(text.bitmap, half, text.bitmap.height());
    ASSERT_GE(last, first);
    const double spare = (wideLast - wideFirst) - (last - first);
    EXPECT_NEAR(first - wideFirst, spare * c.expectedShare, 2.0);
  }
}

TEST(Text, TwoLinesAreTallerThanOne) {
  const int one = renderText(kFont, 20, Color3(), "Ag").bitmap.height();
  const int two = renderText(kFont, 20, Color3(), "Ag\nAg").bitmap.height();
  // At size 20 a second line must add most of a line's height, not merely a few pixels.
  EXPECT_GT(two, one + 15);
}

TEST(Text, Utf8AndBrokenBytesAreHandled) {
  LogCapture log;
  EXPECT_FALSE(renderText(kFont, 20, Color3(), "\xc3\xa9t\xc3\xa9").bitmap.empty());
  // 0xff cannot occur in UTF-8, and 0xc3 starts a two-byte character that is cut off here; the "a"
  // must still be drawn, without a log line.
  EXPECT_FALSE(renderText(kFont, 20, Color3(), "a\xff\xc3").bitmap.empty());
  EXPECT_TRUE(renderText(kFont, 20, Color3(), "").bitmap.empty());
  EXPECT_TRUE(log.lines().empty());
}

// However often a label asks, a font that cannot be used is one log line saying why.
TEST(Text, MissingOrBrokenFontsGiveAnEmptyPictureAndOneLogLineSayingWhy) {
  const auto dir = freshDirectory("text");
  writeFile(dir / "broken.ttf", std::vector<std::uint8_t>(300, 0x41));
  // A folder exists under the font's name, so a mere existence check would let it through.
  std::filesystem::create_directories(dir / "folder.ttf");
  const std::pair<std::string, const char*> cases[] = {
      {"none.ttf", "no file"},
      {"broken.ttf", "not a font"},
      {"folder.ttf", "a folder"},
  };
  for (const auto& [name, why] : cases) {
    const std::string path = (dir / name).string();
    // A new capture for each font starts the count at zero.
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
      // The text differs on each pass, so a result kept for an earlier string cannot explain the
      // single log line; the failure has to be remembered for the font.
      const TextPicture text = renderText(path, 20, Color3(), "Hello " + std::to_string(i));
      EXPECT_TRUE(text.bitmap.empty()) << name;
      EXPECT_EQ(text.extent, Size()) << name;
    }
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_TRUE(log.contains(path)) << log.lines()[0];
    EXPECT_TRUE(log.contains(why)) << log.lines()[0];
  }
  closeFonts();
}

}  // namespace
