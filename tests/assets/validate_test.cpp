// The validators must reject what a loader would reject, or the list test
// would pass on broken files.

#include <gtest/gtest.h>
#include <spng.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/assets/validate.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// Each test writes small files into a temporary folder of its own and hands their paths to
// checkFile, so the extension in the name given to write decides which check runs. SetUp makes the
// folder and TearDown removes it with all it holds. The builders between the tests make a good
// PNG, plist or MP3 in memory, and the tests then cut, pad or strip that content to get the bad
// variants. The font test is different: its good case is an installed system font, read in place.
class Validators : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart, so one test's TearDown can't
    // delete another's files when they run in separate processes at once.
    dir_ = fs::temp_directory_path() /
           ("assets_validate_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the caller gets the path. Binary mode keeps them unchanged.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir_ / name;
  }
  fs::path write(const std::string& name, const std::string& text) {
    return write(name, std::vector<unsigned char>(text.begin(), text.end()));
  }

  fs::path dir_;
};

// Gives a w by h picture with every channel of every pixel at 0x80. Both sizes must be positive,
// and w * h * 4 is computed as int, so it has to fit one.
std::vector<unsigned char> encodePng(int w, int h) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  // Has to be set before encoding: spng_get_png_buffer below can only return an image that was
  // encoded to memory.
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(w);
  ihdr.height = static_cast<uint32_t>(h);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx, &ihdr);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 0x80);
  // SPNG_FMT_PNG means the pixels are already laid out as the header says, four bytes each here,
  // so 40 by 30 needs 4800 bytes. Finalizing writes the closing chunk.
  spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t size = 0;
  int error = 0;
  auto* out = static_cast<unsigned char*>(spng_get_png_buffer(ctx, &size, &error));
  std::vector<unsigned char> bytes(out, out + size);
  // The buffer belongs to the caller once fetched, so it is freed here, after the copy, and not by
  // spng_ctx_free.
  free(out);
  spng_ctx_free(ctx);
  return bytes;
}

TEST_F(Validators, PngDecodesWithItsSizeAndTruncationFails) {
  std::vector<unsigned char> png = encodePng(40, 30);
  const Check good = checkFile(write("a.png", png));
  EXPECT_TRUE(good.ok) << good.why;
  EXPECT_EQ(good.width, 40);
  EXPECT_EQ(good.height, 30);
  // The first half still starts like a PNG, so a check of the signature alone would let it
  // through.
  png.resize(png.size() / 2);
  EXPECT_FALSE(checkFile(write("b.png", png)).ok);
  EXPECT_FALSE(checkFile(write("c.png", "not a picture")).ok);
  // Nothing was written under this name: a missing file has to come back as a failed Check.
  EXPECT_FALSE(checkFile(dir_ / "missing.png").ok);
}

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// maxParticles must stay first, since the test below removes it by cutting its length off the
// front.
const std::string kParticleKeys =
    "<key>maxParticles</key><integer>10</integer><key>duration</key><real>-1</real>"
    "<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>1</real>"
    "<key>startParticleSize</key><real>8</real><key>startColorAlpha</key><real>1</real>"
    "<key>blendFuncSource</key><integer>770</integer>"
    "<key>blendFuncDestination</key><integer>1</integer>";

TEST_F(Validators, PlistNeedsParticleKeysEachWithAValue) {
  const Check good = checkFile(write(
      "a.plist", plist(kParticleKeys + "<key>textureFileName</key><string>dot.png</string>")));
  EXPECT_TRUE(good.ok) << good.why;
  EXPECT_EQ(good.texture, "dot.png");
  struct Case {
    const char* name;
    std::string content;
  };
  // The wrapper takes 48 characters before the keys, so the cut at 120 leaves 72 of them and ends
  // inside the closing tag of duration's value. Every case reuses b.plist; opening it for writing
  // empties it first.
  for (const Case& c : {Case{"broken xml", plist(kParticleKeys).substr(0, 120)},
                        Case{"no maxParticles", plist(kParticleKeys.substr(std::string("<key>maxParticles</key><integer>10</integer>").size()))},
                        Case{"key without value", plist(kParticleKeys + "<key>angle</key>")},
                        Case{"not a plist", "<dict>" + kParticleKeys + "</dict>"}}) {
    EXPECT_FALSE(checkFile(write("b.plist", c.content)).ok) << c.name;
  }
}

// One MPEG-1 layer III frame at 128 kbit/s, 44.1 kHz: 417 bytes, silent.
std::vector<unsigned char> mp3Frames(int count) {
  std::vector<unsigned char> bytes;
  for (int i = 0; i < count; ++i) {
    const std::vector<unsigned char> header = {0xff, 0xfb, 0x90, 0x64};
    bytes.insert(bytes.end(), header.begin(), header.end());
    // 4 header bytes and 413 zeros make the 417 of one frame, so the next header starts right
    // where this frame ends.
    bytes.resize(bytes.size() + 413, 0);
  }
  return bytes;
}

TEST_F(Validators, Mp3IsAnUnbrokenRunOfFrames) {
  const Check good = checkFile(write("a.mp3", mp3Frames(38)));
  EXPECT_TRUE(good.ok) << good.why;
  // A frame holds 1152 samples, so 38 frames last 43776 / 44100, about 0.993 seconds.
  EXPECT_NEAR(good.seconds, 38 * 1152 / 44100.0, 1e-9);
  std::vector<unsigned char> cut = mp3Frames(3);
  // 1251 bytes become 1241, leaving the third frame with 407 of its 417.
  cut.resize(cut.size() - 10);
  EXPECT_FALSE(checkFile(write("b.mp3", cut)).ok) << "truncated last frame";
  std::vector<unsigned char> gap = mp3Frames(3);
  // Seven zeros go in right after the first frame, so the second header sits at 424 and not at
  // 417.
  gap.insert(gap.begin() + 417, 7, 0);
  EXPECT_FALSE(checkFile(write("c.mp3", gap)).ok) << "garbage between frames";
  EXPECT_FALSE(checkFile(write("d.mp3", "RIFF....WAVEfmt ")).ok) << "a WAV named .mp3";
}

TEST_F(Validators, TtfMustOpenAsAFontWithTheGlyphsTheLabelsShow) {
  const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  ASSERT_TRUE(fs::exists(system)) << "fonts-dejavu-core is installed by scripts/setup";
  EXPECT_TRUE(checkFile(system).ok);
  EXPECT_FALSE(checkFile(write("a.ttf", "<html>font</html>")).ok);
}

TEST_F(Validators, UnknownExtensionFails) { EXPECT_FALSE(checkFile(write("a.gif", "GIF89a")).ok); }

}  // namespace
}  // namespace assets_test
