#pragma once
// Shared helpers for the render tests: log capture, allocation probe, tiny
// pictures, picture comparison and temporary files.
//
// Tolerated differences (per channel, out of 255), and only these:
//   1  blending through pixman with an opacity or a fraction of alpha: its
//      rounding of x * y / 255 may differ from ours by one step;
//   1  our turned bilinear path against pixman's general one, and against
//      pixman's upright bilinear draws in a batch of one picture's draws;
//   1  the checked-in small-screen picture, for pixman's SIMD back ends.
// Everything else (copies, placement, flips, clipping, canvases) is exact.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace testing_support {

/// Collects engine log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view part) const;

 private:
  std::vector<std::string> lines_;
};

/// Largest single heap request seen since the last reset. Under
/// AddressSanitizer the sanitizer itself refuses requests over 64 MiB (and
/// stops the test), so the probe reads 0 there; under ThreadSanitizer, which
/// owns malloc as well, too.
void resetLargestAllocation();
std::size_t largestAllocation();
/// False under AddressSanitizer, where the sanitizer enforces the ceiling, and ThreadSanitizer.
bool allocationProbeActive();
inline constexpr std::size_t kAllocationCeiling = 64u << 20;

/// A fresh, empty directory for one test.
std::filesystem::path freshDirectory(const std::string& name);
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

/// A picture filled with one premultiplied pixel.
engine::Bitmap solid(int width, int height, engine::Pixel pixel);

/// Compares two pictures pixel by pixel, each channel within `tolerance`. On a
/// mismatch it writes <label>-actual.png, -expected.png and -diff.png (differing
/// pixels in red, scaled by how far they are off) into failureDirectory() and
/// names them in the message.
::testing::AssertionResult picturesMatch(const engine::Bitmap& actual,
                                         const engine::Bitmap& expected, int tolerance,
                                         const std::string& label);
/// Where failing picture comparisons leave their images.
std::filesystem::path failureDirectory();

/// The folder holding this test program's sources (for checked-in inputs).
std::filesystem::path sourceDirectory();

}  // namespace testing_support
