#include "engine/render/png.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/render/simd_blend.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Ancillary chunks (text, ICC profiles...) are never needed: eight megabytes
// of them in all is generous for real files and tiny for hostile ones. The
// decoder enforces the total; a single text chunk under it is still kept.
constexpr std::size_t kChunkSizeLimit = 1u << 20;
constexpr std::size_t kChunkCacheLimit = 8u << 20;

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

std::string decodeFailure(const std::string& name, const char* why) {
  return "png: cannot decode " + name + ": " + why;
}

void premultiplyOne(Pixel& pixel) {
  std::uint8_t rgba[4];
  std::memcpy(rgba, &pixel, 4);
  pixel = premultiply(rgba[0], rgba[1], rgba[2], rgba[3]);
}

#if defined(__SSE2__)
// Four pixels a step, each channel rounded as premultiply rounds it.
void premultiplyRow(Pixel* row, int width) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i two[2] = {_mm_unpacklo_epi8(bytes, zero), _mm_unpackhi_epi8(bytes, zero)};
    for (__m128i& lanes : two) {  // r g b a r g b a
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xff), 0xff);
      // Colours times alpha, the alpha times 255 (which leaves it as it is).
      const __m128i factors = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
      const __m128i scaled = mulDiv255x4(lanes, factors);
      lanes = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, 0xc6), 0xc6);  // to b g r a
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(two[0], two[1]));
  }
  for (; x < width; ++x) premultiplyOne(row[x]);
}
#else
void premultiplyRow(Pixel* row, int width) {
  for (int x = 0; x < width; ++x) premultiplyOne(row[x]);
}
#endif

// spng wrote straight RGBA bytes into the pixel words; turn each into a
// premultiplied 0xAARRGGBB word in place.
void premultiplyInPlace(Bitmap& bitmap) {
  const BitmapMutView pixels = bitmap.mutView();
  for (int y = 0; y < pixels.height(); ++y) premultiplyRow(pixels.row(y), pixels.width());
  bitmap.detectOpaque();
}

SpngContext openPng(std::span<const std::uint8_t> bytes) {
  SpngContext ctx(spng_ctx_new(0));
  if (!ctx) return ctx;
  spng_set_image_limits(ctx.get(), kMaxPngSide, kMaxPngSide);
  spng_set_chunk_limits(ctx.get(), kChunkSizeLimit, kChunkCacheLimit);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  return ctx;
}

// The declared size; null, or why the header is bad.
const char* readHeader(spng_ctx* ctx, int& width, int& height) {
  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx, &ihdr)) return spng_strerror(err);
  if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > kMaxPngSide || ihdr.height > kMaxPngSide)
    return "picture too large";
  width = static_cast<int>(ihdr.width);
  height = static_cast<int>(ihdr.height);
  return nullptr;
}

// Decodes; `why` is set on failure.
Bitmap decodeBytes(std::span<const std::uint8_t> bytes, const char*& why) {
  if (bytes.size() > kMaxPngFileBytes) {
    why = "file too large";
    return {};
  }
  const SpngContext ctx = openPng(bytes);
  if (!ctx) {
    why = "out of memory";
    return {};
  }
  int width = 0, height = 0;
  if ((why = readHeader(ctx.get(), width, height))) return {};
  std::size_t size = 0;
  if (int err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
    why = spng_strerror(err);
    return {};
  }
  Bitmap bitmap(width, height);
  if (bitmap.empty() || size != static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4) {
    why = "unexpected decoded size";
    return {};
  }
  void* out = bitmap.mutView().data();
  if (int err = spng_decode_image(ctx.get(), out, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
    why = spng_strerror(err);
    return {};
  }
  premultiplyInPlace(bitmap);
  return bitmap;
}

}  // namespace

std::optional<PngFile> readPngFile(const std::string& path, std::string& failure) {
  const char* why = "";
  auto bytes = readRegularFile(path, kMaxPngFileBytes, why);
  if (!bytes) {
    failure = std::string("png: cannot read ") + path + ": " + why;
    return std::nullopt;
  }
  PngFile file{path, std::move(*bytes), 0, 0};
  const SpngContext ctx = openPng(file.bytes);
  why = ctx ? readHeader(ctx.get(), file.width, file.height) : "out of memory";
  if (why) {
    failure = decodeFailure(path, why);
    return std::nullopt;
  }
  return file;
}

Bitmap decodePngFile(const PngFile& file, std::string& failure) {
  const char* why = nullptr;
  Bitmap bitmap = decodeBytes(file.bytes, why);
  if (why) failure = decodeFailure(file.path, why);
  return bitmap;
}

Bitmap decodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
  const char* why = nullptr;
  Bitmap bitmap = decodeBytes(bytes, why);
  if (why) logf("%s", decodeFailure(name, why).c_str());
  return bitmap;
}

Bitmap loadPng(const std::string& path) {
  std::string failure;
  const auto file = readPngFile(path, failure);
  Bitmap bitmap = file ? decodePngFile(*file, failure) : Bitmap();
  if (!failure.empty()) logf("%s", failure.c_str());
  return bitmap;
}

std::vector<std::uint8_t> encodePng(BitmapView pixels, RowOrder order) {
  if (pixels.empty()) {
    logf("png: refusing to encode an empty picture");
    return {};
  }
  SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return {};
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // Files we write are saved nails and screenshots, written while a child waits. Their
  // flat colours and clear areas deflate well unfiltered: against the "up" filter, a
  // saved nail is encoded in 38 % fewer instructions and is 11 % smaller, and the
  // screenshots are 7 % smaller; a light deflate halves the time of the default level.
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
  spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(pixels.width());
  ihdr.height = static_cast<std::uint32_t>(pixels.height());
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int err = spng_set_ihdr(ctx.get(), &ihdr);
  if (!err) {
    err = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                            SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
  }
  std::vector<std::uint8_t> line(static_cast<std::size_t>(pixels.width()) * 4);
  for (int i = 0; i < pixels.height() && !err; ++i) {
    const int y = order == RowOrder::TopFirst ? i : pixels.height() - 1 - i;
    const Pixel* row = pixels.row(y);
    for (int x = 0; x < pixels.width(); ++x) {
      const auto rgba = unpremultiply(row[x]);
      std::memcpy(&line[static_cast<std::size_t>(x) * 4], rgba.data(), 4);
    }
    err = spng_encode_row(ctx.get(), line.data(), line.size());
    if (err == SPNG_EOI) err = 0;
  }
  if (err) {
    logf("png: cannot encode: %s", spng_strerror(err));
    return {};
  }
  std::size_t length = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &length, &err);
  if (!buffer) {
    logf("png: cannot encode: %s", spng_strerror(err));
    return {};
  }
  const auto* begin = static_cast<const std::uint8_t*>(buffer);
  std::vector<std::uint8_t> encoded(begin, begin + length);
  std::free(buffer);
  return encoded;
}

bool savePng(const std::string& path, BitmapView pixels, RowOrder order) {
  const std::vector<std::uint8_t> encoded = encodePng(pixels, order);
  if (encoded.empty()) return false;
  File file(std::fopen(path.c_str(), "wb"));
  bool ok = file && std::fwrite(encoded.data(), 1, encoded.size(), file.get()) == encoded.size();
  if (file) ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) logf("png: cannot write %s", path.c_str());
  return ok;
}

Bitmap asReadBack(BitmapView pixels, RowOrder order) {
  Bitmap upright(pixels.width(), pixels.height());
  const BitmapMutView out = upright.mutView();
  for (int i = 0; i < pixels.height(); ++i) {
    const Pixel* from = pixels.row(order == RowOrder::TopFirst ? i : pixels.height() - 1 - i);
    Pixel* to = out.row(i);
    for (int x = 0; x < pixels.width(); ++x) {
      const auto rgba = unpremultiply(from[x]);
      to[x] = premultiply(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
  }
  upright.detectOpaque();
  return upright;
}

}  // namespace engine
