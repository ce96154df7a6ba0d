// Hostile files and names fed to every loader: each gives an empty, harmless
// result, never a crash, a hang or a huge allocation.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/render/label.h"
#include "engine/render/particle_node.h"
#include "engine/render/plist.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "particle_fixture.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;

// The font tests cut and bend copies of this system font and also draw text with it directly, so
// it has to be present on the machine that runs them.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Colour and alpha change with position (alpha climbs from 40 in the first column to 200 in the
// ninth), so a decoder that loses, swaps or repeats a row or column cannot still match in same().
Bitmap sample() {
  Bitmap picture(9, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) picture.mutView().at(x, y) = premultiply(x * 28, y * 36, 90, 40 + x * 20);
  }
  return picture;
}

// The sizes are compared first, which keeps the pixel loop inside both pictures.
bool same(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

// The loop stops one byte short of the full file. A cut that loses only trailing bytes may still
// give the complete picture, but a partly filled one fails, because the result must be empty or
// equal to the original in every pixel.
TEST(BadPictures, EveryTruncationIsRefusedOrDecodesTheWholePicture) {
  const Bitmap original = sample();
  const auto png = encodePng(original.view());
  LogCapture log;
  for (std::size_t length = 0; length < png.size(); ++length) {
    resetLargestAllocation();
    const Bitmap got = decodePng(std::span(png.data(), length), "cut.png");
    EXPECT_TRUE(got.empty() || same(got, original)) << "cut at " << length;
    // The probe is reset for each cut, so this 1 MiB bound applies to one decode and a failure
    // names the cut that caused it.
    EXPECT_LT(largestAllocation(), std::size_t{1} << 20) << "cut at " << length;
  }
}

TEST(BadPictures, EveryFlippedByteIsRefusedOrGivesABoundedPicture) {
  const auto png = encodePng(sample().view());
  LogCapture log;
  for (std::size_t at = 0; at < png.size(); ++at) {
    // The masks flip the lowest bit, the highest bit and the whole byte. A zero at the front of
    // the big-endian width field, for instance, becomes 0x01, 0x80 or 0xff and claims a picture
    // millions of pixels wide.
    for (const std::uint8_t mask : {0x01, 0x80, 0xff}) {
      auto bent = png;
      bent[at] ^= mask;
      resetLargestAllocation();
      const Bitmap got = decodePng(bent, "bent.png");
      // A flipped byte may still decode to some other picture, so the pixels are not compared;
      // only the sides and the memory requested are held to limits.
      EXPECT_LE(got.width(), kMaxPngSide);
      EXPECT_LE(got.height(), kMaxPngSide);
      EXPECT_LT(largestAllocation(), kAllocationCeiling) << "byte " << at;
    }
  }
}

class BadDescriptionFiles : public RenderTest {};

TEST_F(BadDescriptionFiles, EveryTruncationGivesAnEmptyOrAWorkingEffect) {
  writeAsset("dot.png", solid(2, 2, packPixel(255, 255, 255, 255)));
  const std::string text = plistText(stillParticle());
  LogCapture log;
  // The bound includes text.size(), so the last round loads the complete description and the
  // working outcome is tried as well as the broken ones.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    writeFile(assets_ / "cut.plist", bytesOf(text.substr(0, length)));
    const auto node = ParticleNode::create("cut.plist");
    node->advance(0.1f);
    // Only two outcomes pass: an inactive effect with no particles, or an active one with exactly
    // one. An effect that claims to run but shows nothing fails.
    EXPECT_EQ(node->isActive(), node->particleCount() == 1) << "cut at " << length;
    EXPECT_LE(node->particleCount(), 1);
  }
  EXPECT_FALSE(log.lines().empty());
}

TEST(BadDescriptions, PropertyListsOfEveryShapeAreReadWithoutHarm) {
  // In order: a dictionary where a number belongs, an integer too large for 64 bits, a real beyond
  // the range of double, an empty key, a reference to the NUL character, nested entities (7 times
  // 10 letters, used 8 times, would expand to 560), long blank runs, a byte-order mark before the
  // root, and loose text inside an array.
  const std::string cases[] = {
      "<plist><dict><key>maxParticles</key><dict/></dict></plist>",
      "<plist><dict><key>maxParticles</key><integer>99999999999999999999</integer></dict></plist>",
      "<plist><dict><key>angle</key><real>1e999</real></dict></plist>",
      "<plist><dict><key></key><string/></dict></plist>",
      "<plist><dict><key>a</key><string>&#0;</string></dict></plist>",
      "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>"
      "<plist><string>&b;&b;&b;&b;&b;&b;&b;&b;</string></plist>",
      "<plist>" + std::string(100000, ' ') + "<true/></plist>",
      "\xef\xbb\xbf<plist><false/></plist>",
      "<plist><array>" + std::string(50000, 'x') + "</array></plist>",
  };
  LogCapture log;
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml.substr(0, 60));
    resetLargestAllocation();
    const PlistValue value = parsePlist(xml, "shape.plist");
    ParticleConfig config;
    // The parsed value is handed on whatever its type, so the reader also meets roots that are a
    // boolean, a string or an array instead of a dictionary.
    readParticleConfig(value, "shape.plist", config);
    EXPECT_LE(config.maxParticles, kMaxParticlesPerEffect);
    EXPECT_LT(largestAllocation(), kAllocationCeiling);
  }
}

TEST(BadFonts, TruncatedOrBentFontsGiveEmptyOrBoundedText) {
  const auto font = readFile(kFont);
  ASSERT_GT(font.size(), 1000u);
  const auto dir = freshDirectory("bad-fonts");
  std::vector<std::vector<std::uint8_t>> variants;
  // The cuts run from an empty file through the 12-byte header with no table entries after it, up
  // to a font missing only its last byte.
  for (const std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{12}, std::size_t{200},
                                   std::size_t{5000}, font.size() / 2, font.size() - 1}) {
    variants.emplace_back(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length));
  }
  // The table directory: every entry's offset and length bent to huge values.
  for (std::size_t at = 12; at < 12 + 16 * 20 && at < font.size(); at += 8) {
    auto bent = font;
    // Each variant sets four neighbouring bytes to 0xff. The start runs 12, 20, 28 and so on up to
    // 324, which makes forty variants, all inside a font already known to exceed 1000 bytes.
    for (int k = 0; k < 4; ++k) bent[at + k] = 0xff;
    variants.push_back(std::move(bent));
  }
  LogCapture log;
  int index = 0;
  for (const auto& bytes : variants) {
    SCOPED_TRACE(index);
    const auto path = dir / ("font" + std::to_string(index++) + ".ttf");
    writeFile(path, bytes);
    resetLargestAllocation();
    const TextPicture text = renderText(path.string(), 24, Color3::white(), "Hello, salon!");
    // The thirteen characters at size 24 fit well within 480 by 96 pixels, so a damaged font that
    // reports giant glyphs or line heights would break these bounds.
    EXPECT_LE(text.bitmap.width(), 24 * 20);
    EXPECT_LE(text.bitmap.height(), 24 * 4);
    EXPECT_LT(largestAllocation(), kAllocationCeiling);
  }
  closeFonts();
}

TEST(BadFonts, SizesAndTextsBeyondThePictureLimitsAreRefusedCheaply) {
  struct Case {
    float size;
    std::string text;
  };
  // The third text would cover roughly 3000 by 3000 pixels, about 36 MB at four bytes each. The 16
  // MiB bound below therefore fails if the bitmap is allocated before its area is checked.
  const Case cases[] = {
      {kMaxTextPixelSize * 2, "W"},
      {1000, std::string(400, 'W')},  // far wider than any picture allowed
      {1000, "WWW\nWWW\nWWW"},  // each side fits, the area does not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    LogCapture log;
    resetLargestAllocation();
    EXPECT_TRUE(renderText(kFont, c.size, Color3::white(), c.text).bitmap.empty());
    EXPECT_LT(largestAllocation(), std::size_t{16} << 20);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // The largest permitted size must still draw, which shows that the limit is inclusive and that
  // the refusals above do not come from a renderer that refuses everything.
  EXPECT_FALSE(renderText(kFont, kMaxTextPixelSize, Color3::white(), "W").bitmap.empty());
}

class BadNames : public RenderTest {};

TEST_F(BadNames, NamesThatAreNotSafeFilesLoadNothingAndNeverWait) {
  writeAsset("dot.png", solid(2, 2, packPixel(255, 255, 255, 255)));
  std::filesystem::create_directories(assets_ / "folder.png");
  std::filesystem::create_directories(assets_ / "folder.plist");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a loader that simply opened the name would hang the test.
  ASSERT_EQ(::mkfifo((assets_ / "pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((assets_ / "pipe.plist").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((assets_ / "pipe.ttf").c_str(), 0600), 0);
  // Several names lie close to the real dot.png. The 12-byte one has a NUL after "dot.png", so
  // code that treats it as a C string would find the real picture; others climb out of the folder
  // or add a trailing slash.
  const std::string names[] = {
      "", ".", "..", "/etc/passwd", "../dot.png", "a/../../dot.png", "folder.png",
      "folder.plist", "pipe.png", "pipe.plist", std::string("dot.png\0.txt", 12),
      std::string(5000, 'a') + ".png", "dot.png/", "\x1b[2J.png",
  };
  LogCapture log;
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size() > 60 ? name.substr(0, 60) : name);
    EXPECT_EQ(Sprite::create(name)->contentSize(), Size(0, 0));
    EXPECT_TRUE(sharedTextureCache().load(name)->bitmap().empty());
    const auto effect = ParticleNode::create(name);
    effect->advance(1);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_EQ(Label::create("hi", name, 20)->contentSize(), Size(0, 0));
  }
  // The raw loaders, given the same pipes and folders by full path.
  for (const char* name : {"pipe.png", "pipe.plist", "pipe.ttf", "folder.png"}) {
    // These paths are absolute and go straight to the loaders, so each loader has to recognise a
    // pipe or folder by itself.
    const std::string path = (assets_ / name).string();
    EXPECT_TRUE(loadPng(path).empty());
    EXPECT_TRUE(loadPlist(path).isEmpty());
    EXPECT_TRUE(renderText(path, 20, Color3::white(), "x").bitmap.empty());
  }
  EXPECT_TRUE(log.contains("a pipe, not a file"));
  EXPECT_TRUE(log.contains("a folder, not a file"));
}

// Everything above at once, in a fresh process (a death-test child), so that
// its peak resident memory is this input's alone.
void feedEverything() {
  const auto png = encodePng(sample().view());
  for (std::size_t n = 0; n < png.size(); ++n) decodePng(std::span(png.data(), n), "cut.png");
  auto huge = png;
  // Offset 33 is just past the 8-byte signature and the 25-byte header chunk. The inserted text
  // chunk claims 0x7ffffff0 bytes, nearly 2 GiB, but brings only four, so a reader that allocates
  // by the claimed length shows up in the peak.
  huge.insert(huge.begin() + 33, {0x7f, 0xff, 0xff, 0xf0, 't', 'E', 'X', 't', 'x', 'x', 'x', 'x'});
  decodePng(huge, "chunk.png");
  parsePlist(std::string(200000, '<').append("plist>"), "deep.plist");
  std::string deep = "<plist>";
  // None of the 200000 arrays is closed, so a parser that recurses without a depth limit would
  // exhaust its stack here.
  for (int i = 0; i < 200000; ++i) deep += "<array>";
  parsePlist(deep, "deep.plist");
  // Eight mebibytes of zeros gzip down to a few kilobytes, a small input with a large output. This
  // buffer itself counts towards the measured peak.
  std::vector<std::uint8_t> zeros(8u << 20, 0);
  decodeEmbeddedPicture(base64(gzip(zeros)), "bomb.plist");
  const auto font = readFile(kFont);
  const auto dir = freshDirectory("bad-memory");
  writeFile(dir / "half.ttf", {font.begin(), font.begin() + static_cast<std::ptrdiff_t>(font.size() / 2)});
  renderText((dir / "half.ttf").string(), 40, Color3::white(), "Hello");
  renderText(kFont, 4000, Color3::white(), "Wide text that cannot fit in any picture we allow");
  renderText(kFont, 1000, Color3::white(), std::string(400, 'W'));
  renderText(kFont, 1000, Color3::white(), "W\nW\nW\nW");
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it does not fall when memory is
// freed, so one brief spike is enough to show.
long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(BadInputMemory, PeakResidentMemoryStaysUnder64MiB) {
  if (!allocationProbeActive()) GTEST_SKIP() << "the sanitizer's own memory dwarfs the input's";
#ifdef SALON_UNDER_EMULATOR
  GTEST_SKIP() << "under an emulator the peak is the emulator's, and qemu-user cannot follow "
                  "the child re-running this program";
#endif
  // The threadsafe style runs the program again for the child instead of only forking, so memory
  // used by earlier tests does not enter its peak.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must end through std::exit: status 0 means the peak was at most 65536 KiB. The
  // figure is printed before the exit, so a failing run shows it too, and "peak" is the text the
  // parent looks for in the child's error output.
  EXPECT_EXIT(
      {
        LogCapture log;
        feedEverything();
        const long peak = peakResidentKilobytes();
        std::fprintf(stderr, "peak %ld KiB\n", peak);
        std::exit(peak <= 64 * 1024 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "peak");
}

}  // namespace
