// Inputs kept from fuzzing (and made here from fixed recipes) replayed
// through the fuzz targets' own code: each must run through without a crash
// or a huge allocation.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/render/text.h"
#include "fuzz_entries.h"
#include "support.h"

namespace {

using namespace testing_support;

TEST(FuzzCorpus, KeptInputsRunThroughTheirTargets) {
  const auto root = sourceDirectory() / "corpus";
  const auto store = [](std::span<const std::uint8_t> bytes) {
    EXPECT_TRUE(fuzzing::storeInput(bytes));
  };
  const std::pair<const char*, void (*)(std::span<const std::uint8_t>)> targets[] = {
      {"png", fuzzing::pngInput},
      {"plist", fuzzing::plistInput},
      {"font", fuzzing::fontInput},
      {"store", store}};
  int replayed = 0;
  LogCapture log;
  for (const auto& [folder, run] : targets) {
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      SCOPED_TRACE(entry.path().string());
      const auto bytes = readFile(entry.path());
      resetLargestAllocation();
      run(bytes);
      EXPECT_LT(largestAllocation(), kAllocationCeiling);
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "no corpus under " << root;
}

TEST(FuzzCorpus, StoreCopiesThatDecodeEncodeBackToThemselves) {
  const std::vector<std::vector<std::uint8_t>> payloads = {
      {},
      {1, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff},          // many entries, none there
      {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0xff, 0xff, 'k'},  // key longer than the copy
      {9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 'k', 5, 0, 0, 0},  // a bool of 5
      {9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 'k', 5, 0, 0, 0},  // a good int
  };
  for (const auto& payload : payloads) EXPECT_TRUE(fuzzing::storeInput(payload));
}

std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
         b[at + 3];
}

// A font whose line metrics give a negative height once made this one asked
// for a coverage buffer of 2^64 bytes: ascender and descender are swapped in
// sign in the 'hhea' and 'OS/2' tables (checksums are not checked by FreeType).
TEST(FuzzCorpus, AFontWithNegativeLineHeightRendersNothing) {
  auto font = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_GT(font.size(), 12u);
  const std::size_t tables = (font[4] << 8) | font[5];
  int patched = 0;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + 16 * i;
    const std::string tag(font.begin() + static_cast<std::ptrdiff_t>(entry),
                          font.begin() + static_cast<std::ptrdiff_t>(entry + 4));
    const std::size_t at = bigEndian(font, entry + 8);
    auto put16 = [&](std::size_t offset, int value) {
      font[at + offset] = static_cast<std::uint8_t>((value >> 8) & 0xff);
      font[at + offset + 1] = static_cast<std::uint8_t>(value & 0xff);
    };
    if (tag == "hhea") {
      put16(4, -1900), put16(6, 500), put16(8, 0);  // ascender, descender, line gap
      ++patched;
    } else if (tag == "OS/2") {
      put16(68, -1900), put16(70, 500), put16(72, 0);  // typo metrics
      put16(74, 0), put16(76, 0);                      // win ascent, descent
      ++patched;
    }
  }
  ASSERT_EQ(patched, 2);
  LogCapture log;
  resetLargestAllocation();
  fuzzing::fontInput(font);
  EXPECT_LT(largestAllocation(), kAllocationCeiling);
  const auto dir = freshDirectory("negative-height");
  writeFile(dir / "bent.ttf", font);
  const engine::TextPicture text =
      engine::renderText((dir / "bent.ttf").string(), 18, engine::Color3::white(), "Ag");
  EXPECT_TRUE(text.bitmap.empty());
  EXPECT_TRUE(log.contains("no height")) << (log.lines().empty() ? "" : log.lines().back());
  engine::closeFonts();
}

}  // namespace
