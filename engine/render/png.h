#pragma once
// PNG files to and from premultiplied bitmaps, through libspng.
//
// Decoding trusts nothing: the file size, the declared picture size and every
// chunk's length are bounded before anything is allocated for them, so a
// hostile file costs at most one picture of the largest allowed size.
// Any failure is logged and gives an empty bitmap; the two steps a picture
// loaded in the background takes (readPngFile on the main thread, then
// decodePngFile on any thread) log nothing and say why instead.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

/// Files larger than this are refused unread.
inline constexpr std::size_t kMaxPngFileBytes = 32u << 20;
/// Pictures wider or taller than this are refused before decoding.
inline constexpr int kMaxPngSide = 4096;

/// A PNG file read whole and checked as far as its header, which gives its size.
struct PngFile {
  std::string path;
  std::vector<std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

/// Reads `path` and its header; none, with `failure` set to the log line saying why, when
/// the file cannot be read or its header is bad.
std::optional<PngFile> readPngFile(const std::string& path, std::string& failure);

/// Decodes a file readPngFile gave. Logs nothing, so any thread may call it: empty on
/// failure, with `failure` set to the log line saying why.
Bitmap decodePngFile(const PngFile& file, std::string& failure);

/// Decodes PNG bytes; `name` only labels log lines. Empty on any failure.
Bitmap decodePng(std::span<const std::uint8_t> bytes, const std::string& name);

/// Reads and decodes a PNG file. Empty (and logged) when missing or broken.
Bitmap loadPng(const std::string& path);

/// Encodes as 8-bit RGBA with straight alpha. `order` says which stored row is
/// the top, so a bottom-first canvas still comes out upright. Empty on failure.
std::vector<std::uint8_t> encodePng(BitmapView pixels, RowOrder order = RowOrder::TopFirst);

/// Encodes and writes a PNG file; false (and logged) on failure.
bool savePng(const std::string& path, BitmapView pixels, RowOrder order = RowOrder::TopFirst);

/// What a PNG written from `pixels` decodes to, made without the file: upright, each
/// pixel through the straight alpha the file stores.
Bitmap asReadBack(BitmapView pixels, RowOrder order = RowOrder::TopFirst);

}  // namespace engine
