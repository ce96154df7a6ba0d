/*
 * Checks that pictures survive PNG encoding and decoding, and that bad files are refused cheaply
 * and with a log line. The engine's pixels are premultiplied while the file holds straight alpha,
 * so some tests go through libspng directly on one side to see the file as other programs do. The
 * bad files mostly start as a valid encoding of one small sample, which helpers then patch, extend
 * or cut at fixed byte offsets. Allocation tests build their input first, then reset the probe,
 * then decode, so that only the decoder's own requests are measured.
 */
#include "engine/render/png.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <filesystem>

#include "support.h"

namespace {

using engine::Bitmap;
using engine::packPixel;
using namespace testing_support;

// A 4 x 3 picture with opaque, translucent and clear pixels.
Bitmap sample() {
  Bitmap bitmap(4, 3);
  const auto pixels = bitmap.mutView();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Alpha runs 0, 85, 170, 255 along the first row and wraps in later ones: x = 3, y = 1 gives
      // 295 - 256 = 39.
      const std::uint32_t a = (x * 85 + y * 40) % 256;
      pixels.at(x, y) = engine::premultiply(200 - 50 * y, 30 * x, 90, a);
    }
  }
  pixels.at(0, 0) = packPixel(255, 0, 0, 255);
  return bitmap;
}

// The CRC that PNG chunks carry, worked out bit by bit without a table. Subtracting the low bit
// from zero gives a mask of all ones or all zeros, so the polynomial is mixed in only when that
// bit is set.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Writes the top byte first, as PNG stores its integers, by shifting 24, 16, 8 and then 0. The
// caller must have four bytes ready from `at`; nothing is grown or checked here.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// IHDR sits right after the 8-byte signature: length, type, 13 data bytes, CRC.
std::vector<std::uint8_t> withDeclaredSize(std::uint32_t width, std::uint32_t height) {
  auto bytes = engine::encodePng(sample().view());
  // Width starts at 8 + 4 + 4 = 16, height follows at 20, and the CRC comes after the 13 data
  // bytes, at 29.
  putBigEndian(bytes, 16, width);
  putBigEndian(bytes, 20, height);
  // The CRC covers type and data, 4 + 13 = 17 bytes. Left stale, it would make the file a corrupt
  // one, and the declared size would no longer be the only thing wrong.
  putBigEndian(bytes, 29, crc32(&bytes[12], 17));
  return bytes;
}

std::vector<std::uint8_t> withHugeAncillaryChunk() {
  auto bytes = engine::encodePng(sample().view());
  std::vector<std::uint8_t> chunk(12 + 16, 'x');
  // Claims nearly 2 GiB of data while only 16 bytes are set aside for it, so a reader that
  // allocates by the declared length is caught.
  putBigEndian(chunk, 0, 0x7ffffff0u);
  chunk[4] = 't', chunk[5] = 'E', chunk[6] = 'X', chunk[7] = 't';
  // Offset 33 is the first byte past IHDR: 8 for the signature, then 4 + 4 + 13 + 4.
  bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());
  return bytes;
}

// A well-formed text chunk, CRC and all, holding more than the decoder may keep
// of such chunks: only the limit, not a broken stream, can turn this one away.
std::vector<std::uint8_t> withOversizedAncillaryChunk() {
  auto bytes = engine::encodePng(sample().view());
  const std::uint32_t length = (9u << 20) + 1;
  std::vector<std::uint8_t> chunk(12 + length, 'x');
  putBigEndian(chunk, 0, length);
  chunk[4] = 't', chunk[5] = 'E', chunk[6] = 'X', chunk[7] = 't';
  chunk[12] = 0;  // keyword "xxxx", then the text
  // The CRC goes after the 8 header bytes and the data, and covers the type too, hence 4 + length.
  putBigEndian(chunk, 8 + length, crc32(&chunk[4], 4 + length));
  bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());
  return bytes;
}

std::vector<std::uint8_t> truncated() {
  auto bytes = engine::encodePng(sample().view());
  bytes.resize(bytes.size() / 2);
  return bytes;
}

void expectSamePixels(const Bitmap& a, const Bitmap& b) {
  // A size mismatch ends this helper before the loops can read outside the smaller picture.
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      EXPECT_EQ(a.at(x, y), b.at(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST(Png, EncodeThenDecodeKeepsEveryPremultipliedPixel) {
  const Bitmap original = sample();
  LogCapture log;
  const Bitmap decoded = engine::decodePng(engine::encodePng(original.view()), "sample");
  expectSamePixels(original, decoded);
  EXPECT_TRUE(log.lines().empty());
}

// What another program reads from the file, straight RGBA bytes.
std::vector<std::uint8_t> rawRgba(const std::vector<std::uint8_t>& png) {
  // Decoding with libspng rather than the engine keeps a matching mistake in the engine's encoder
  // and decoder from cancelling out.
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_buffer(ctx, png.data(), png.size());
  std::size_t size = 0;
  spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
  std::vector<std::uint8_t> out(size);
  spng_decode_image(ctx, out.data(), out.size(), SPNG_FMT_RGBA8, 0);
  spng_ctx_free(ctx);
  return out;
}

// Straight RGBA bytes, `width` a row, written as another program would write them.
std::vector<std::uint8_t> pngOfRaw(const std::vector<std::uint8_t>& rgba, std::uint32_t width) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = width;
  // Four bytes a pixel: 7168 bytes at width 7 make 256 rows.
  ihdr.height = static_cast<std::uint32_t>(rgba.size() / 4 / width);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx, &ihdr);
  // The bytes are taken as already in the header's format, and finalizing writes the end chunk.
  spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t length = 0;
  int err = 0;
  auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &length, &err));
  std::vector<std::uint8_t> png(buffer, buffer + length);
  // The encoder hands its buffer over to the caller, so it is freed here once copied.
  std::free(buffer);
  spng_ctx_free(ctx);
  return png;
}

TEST(Png, EveryAlphaPremultipliesEachChannelAsPremultiplyRounds) {
  // Seven across: whole groups of four and a tail; one alpha a row.
  const std::uint8_t colours[] = {0, 1, 127, 128, 200, 254, 255};
  constexpr std::uint32_t kWidth = std::size(colours);
  std::vector<std::uint8_t> rgba;
  for (int a = 0; a < 256; ++a) {
    for (const std::uint8_t c : colours) {
      // Green mirrors red and blue wraps at 256, so the channels usually differ: 200 gives 55 and
      // 1400 % 256 = 120.
      rgba.insert(rgba.end(), {c, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(c * 7),
                               static_cast<std::uint8_t>(a)});
    }
  }
  const Bitmap decoded = engine::decodePng(pngOfRaw(rgba, kWidth), "every alpha");
  ASSERT_EQ(decoded.width(), static_cast<int>(kWidth));
  ASSERT_EQ(decoded.height(), 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      ASSERT_EQ(decoded.at(x, y), engine::premultiply(p[0], p[1], p[2], p[3])) << x << ", " << y;
    }
  }
}

TEST(Png, StoresStraightAlphaInTheFile) {
  // Half-transparent pure red is saved as (255, 0, 0, 128), which other
  // programs read as red, not as the premultiplied (128, 0, 0).
  const Bitmap bitmap = solid(1, 1, packPixel(128, 0, 0, 128));
  const auto dir = freshDirectory("png-straight");
  ASSERT_TRUE(engine::savePng((dir / "red.png").string(), bitmap.view()));
  EXPECT_EQ(rawRgba(readFile(dir / "red.png")), (std::vector<std::uint8_t>{255, 0, 0, 128}));
  const Bitmap back = engine::loadPng((dir / "red.png").string());
  ASSERT_EQ(back.width(), 1);
  EXPECT_EQ(back.at(0, 0), packPixel(128, 0, 0, 128));
}

TEST(Png, BottomFirstRowsAreSavedUpright) {
  Bitmap canvas(1, 2);
  canvas.mutView().at(0, 0) = packPixel(0, 0, 255, 255);  // stored first = bottom
  canvas.mutView().at(0, 1) = packPixel(255, 0, 0, 255);
  const Bitmap back = engine::decodePng(
      engine::encodePng(canvas.view(), engine::RowOrder::BottomFirst), "canvas");
  ASSERT_EQ(back.height(), 2);
  EXPECT_EQ(back.at(0, 0), packPixel(255, 0, 0, 255));
  EXPECT_EQ(back.at(0, 1), packPixel(0, 0, 255, 255));
}

TEST(Png, OpaqueHintFollowsTheFile) {
  Bitmap opaque = solid(2, 2, packPixel(1, 2, 3, 255));
  EXPECT_TRUE(engine::decodePng(engine::encodePng(opaque.view()), "o").isOpaque());
  // One pixel a single step below full alpha is enough to lose the hint.
  opaque.mutView().at(1, 1) = packPixel(0, 0, 0, 254);
  EXPECT_FALSE(engine::decodePng(engine::encodePng(opaque.view()), "t").isOpaque());
}

struct BadPng {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// The 4097 x 16 picture would take only 262208 bytes as RGBA, so it tests the side limit apart
// from any limit on memory.
std::vector<BadPng> badInputs() {
  return {
      {"truncated", truncated()},
      {"huge declared size", withDeclaredSize(100000, 100000)},
      {"just over the side limit", withDeclaredSize(4097, 16)},
      {"huge ancillary chunk", withHugeAncillaryChunk()},
      {"not a png", std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3, 4, 5, 6}},
      {"empty", {}},
  };
}

TEST(PngBadInputs, EachGivesAnEmptyPictureALogLineAndNoHugeAllocation) {
  const auto dir = freshDirectory("png-bad");
  for (const BadPng& bad : badInputs()) {
    SCOPED_TRACE(bad.name);
    const auto path = dir / "picture.png";
    writeFile(path, bad.bytes);
    LogCapture log;
    // Reset after the file is written, so the test's own buffers do not count.
    resetLargestAllocation();
    const Bitmap bitmap = engine::loadPng(path.string());
    EXPECT_LT(largestAllocation(), kAllocationCeiling);
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("picture.png"));
  }
}

TEST(PngBadInputs, AWellFormedButOversizedAncillaryChunkIsRefusedUncopied) {
  const auto bytes = withOversizedAncillaryChunk();
  LogCapture log;
  resetLargestAllocation();
  EXPECT_TRUE(engine::decodePng(bytes, "chunky.png").empty());
  // The chunk is over 9 MiB and was built before the reset, so a copy of it in one piece would
  // break this bound.
  EXPECT_LT(largestAllocation(), std::size_t{1} << 20);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("chunky.png"));
}

TEST(PngBadInputs, AFileOver32MiBIsRefusedUnread) {
  const auto dir = freshDirectory("png-big");
  const auto path = dir / "big.png";
  writeFile(path, engine::encodePng(sample().view()));
  // Growing the file appends zeros and leaves the valid picture at its front, one byte past the
  // limit, so its length is the reason to refuse it.
  std::filesystem::resize_file(path, engine::kMaxPngFileBytes + 1);
  LogCapture log;
  resetLargestAllocation();
  EXPECT_TRUE(engine::loadPng(path.string()).empty());
  EXPECT_LT(largestAllocation(), std::size_t{1} << 20);
  EXPECT_TRUE(log.contains("too large"));
}

TEST(PngBadInputs, MissingFileAndUnwritablePathAreLogged) {
  LogCapture log;
  EXPECT_TRUE(engine::loadPng("/nonexistent/dir/none.png").empty());
  EXPECT_FALSE(engine::savePng("/nonexistent/dir/out.png", sample().view()));
  // Here the picture is at fault, not the path: an empty view is refused.
  EXPECT_FALSE(engine::savePng("/tmp/empty.png", engine::BitmapView()));
  // One line from each of the three failed calls.
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
