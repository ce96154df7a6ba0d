// Pictures decoded on the workers: the same pixels and the same measure as a
// decode on the main thread, whoever asks for them first, and nothing left
// behind by a picture dropped before or while it is decoded. CI runs these
// under ThreadSanitizer too.

#include "engine/render/picture_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;
using PictureDecodeTest = RenderTest;

// Clear, opaque and in-between texels in a pattern of its own for each seed.
Bitmap patterned(int width, int height, int seed) {
  Bitmap picture(width, height);
  const BitmapMutView pixels = picture.mutView();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int a = (x + seed) % 5 == 0 ? 0 : (y + seed) % 3 == 0 ? 255 : 40 + (x * 7 + y * 3 + seed) % 200;
      pixels.at(x, y) = premultiply(static_cast<std::uint8_t>(x * 9 + seed), static_cast<std::uint8_t>(y * 5),
                                    static_cast<std::uint8_t>(seed * 31), static_cast<std::uint8_t>(a));
    }
  }
  return picture;
}

::testing::AssertionResult sameCoverage(const Coverage& actual, const Coverage& expected) {
  if (!(actual.visible == expected.visible) || actual.flat != expected.flat ||
      actual.colour != expected.colour || actual.rowStart != expected.rowStart ||
      actual.runs.size() != expected.runs.size())
    return ::testing::AssertionFailure() << "the box, the flat mark or the rows differ";
  for (std::size_t i = 0; i < actual.runs.size(); ++i) {
    const CoverageRun& a = actual.runs[i];
    const CoverageRun& e = expected.runs[i];
    if (a.x0 != e.x0 || a.x1 != e.x1 || a.opaque != e.opaque)
      return ::testing::AssertionFailure() << "run " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

PngFile pngFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::string failure;
  const std::string path = (freshDirectory("decode") / name).string();
  writeFile(path, bytes);
  std::optional<PngFile> file = readPngFile(path, failure);
  EXPECT_TRUE(file) << failure;
  return file ? std::move(*file) : PngFile{};
}

TEST(PictureDecode, ADecodeNoWorkerBeganIsDoneByTheThreadThatAsks) {
  const Bitmap expected = patterned(33, 17, 4);
  PictureDecode decode(pngFile("p.png", encodePng(expected.view())));  // never handed over
  EXPECT_FALSE(decode.finished());
  const PictureDecode::Result result = decode.take();
  EXPECT_TRUE(decode.finished());
  EXPECT_TRUE(picturesMatch(result.bitmap, expected, 0, "decode-here"));
  ASSERT_NE(result.coverage, nullptr);
  EXPECT_TRUE(sameCoverage(*result.coverage, measureCoverage(expected.view())));
  EXPECT_EQ(result.failure, "");
}

TEST(PictureDecode, BytesBrokenAfterAGoodHeaderGiveNoPixelsAndTheLineSayingWhy) {
  std::vector<std::uint8_t> bytes = encodePng(patterned(64, 64, 1).view());
  bytes.resize(bytes.size() / 2);
  PngFile file = pngFile("cut.png", bytes);
  EXPECT_EQ(file.width, 64) << "the header alone is read first";
  PictureDecode decode(std::move(file));
  const PictureDecode::Result result = decode.take();
  EXPECT_TRUE(result.bitmap.empty());
  EXPECT_EQ(result.coverage, nullptr);
  EXPECT_NE(result.failure.find("png: cannot decode "), std::string::npos) << result.failure;
  EXPECT_NE(result.failure.find("cut.png"), std::string::npos) << result.failure;
}

constexpr int kPictures = 24;

std::string nameOf(int i) { return "p" + std::to_string(i) + ".png"; }

class ManyPicturesTest : public PictureDecodeTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < kPictures; ++i) {
      expected_.push_back(patterned(40 + i, 25 + 2 * i, i));
      writeAsset(nameOf(i), expected_.back());
    }
  }
  std::vector<Bitmap> expected_;
};

// Read back last first: some decoded by then, some under way, some not begun.
TEST_F(ManyPicturesTest, PicturesDecodedOnTheWorkersEqualTheFilesDecodedHere) {
  TextureCache cache;
  std::vector<PictureRef> loaded;
  for (int i = 0; i < kPictures; ++i) {
    loaded.push_back(cache.load(nameOf(i)));
    EXPECT_EQ(pictureSize(*loaded.back()), Size(static_cast<float>(40 + i), static_cast<float>(25 + 2 * i)))
        << "known before any pixel";
  }
  for (int i = kPictures - 1; i >= 0; --i) {
    SCOPED_TRACE(nameOf(i));
    EXPECT_TRUE(picturesMatch(loaded[i]->bitmap(), expected_[i], 0, "decoded-" + nameOf(i)));
    ASSERT_NE(loaded[i]->coverage(), nullptr);
    EXPECT_TRUE(sameCoverage(*loaded[i]->coverage(), measureCoverage(expected_[i].view())));
  }
  cache.collectDecoded();
  EXPECT_EQ(cache.size(), static_cast<std::size_t>(kPictures)) << "every decode went well";
}

// A screen left before its pictures were decoded: its sprites and the cache let go of
// them while workers still have them queued or under way.
TEST_F(ManyPicturesTest, PicturesLetGoBeforeOrWhileTheyAreDecodedLeaveNothingHeld) {
  TextureCache& cache = sharedTextureCache();
  for (int round = 0; round < 20; ++round) {
    {
      Node screen;
      for (int i = 0; i < kPictures; ++i) screen.addChild(Sprite::create(nameOf(i)));
      EXPECT_EQ(cache.size(), static_cast<std::size_t>(kPictures));
    }
    cache.dropUnused();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
  }
  const auto again = Sprite::create(nameOf(7));
  EXPECT_TRUE(picturesMatch(again->picture()->bitmap(), expected_[7], 0, "read-again"));
}

}  // namespace
