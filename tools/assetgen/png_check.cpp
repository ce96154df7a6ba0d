/*
 * Takes a PNG's pixel size from its first 24 bytes alone, so damage further on goes unnoticed.
 */
#include "tools/assetgen/png_check.h"

#include <array>
#include <cstring>
#include <fstream>

namespace assetgen {

namespace {

int bigEndian32(const unsigned char* p) {
  // Widened to unsigned first, since a top byte of 0x80 or more would overflow a signed shift.
  return static_cast<int>((unsigned{p[0]} << 24) | (unsigned{p[1]} << 16) | (unsigned{p[2]} << 8) |
                          unsigned{p[3]});
}

}  // namespace

PngSize readPngSize(const std::filesystem::path& file) {
  // Signature (8), IHDR length and type (8), width (4), height (4).
  std::array<unsigned char, 24> head{};
  std::ifstream f(file, std::ios::binary);
  // A file that cannot be opened or is shorter than 24 bytes ends here as 0 x 0.
  if (!f.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return {};
  return {bigEndian32(head.data() + 16), bigEndian32(head.data() + 20)};
}

}  // namespace assetgen
