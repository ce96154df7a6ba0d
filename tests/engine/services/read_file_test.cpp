/*
 * Runs readRegularFile over real files, a folder, a pipe and a device, and checks both the bytes
 * returned and the reason given for a refusal. Each case names a path, a limit and the expected
 * outcome.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "temp_dir.h"

namespace {

TEST(ReadRegularFile, ReadsWholeFilesWithinTheLimitAndRefusesEverythingElse) {
  TempDir dir;
  std::ofstream(dir.file("ten.bin"), std::ios::binary) << "0123456789";
  std::ofstream(dir.file("empty.bin"), std::ios::binary);
  std::filesystem::create_directories(dir.file("folder"));
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::size_t limit;
    const char* why;  // null: read
    std::size_t size;
  };
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. An empty
  // file is a successful read of no bytes.
  const Case cases[] = {
      {"ten.bin", 10, nullptr, 10},
      {"empty.bin", 10, nullptr, 0},
      {"ten.bin", 9, "file too large", 0},
      {"folder", 100, "a folder, not a file", 0},
      {"pipe", 100, "a pipe, not a file", 0},  // returns at once: nobody writes to it
      {"/dev/zero", 100, "a device, not a file", 0},
      {"absent", 100, "no file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* why = "";
    // Absolute names are used as they stand; the others are placed in the temporary directory.
    const std::string path = c.name.starts_with("/") ? c.name : dir.file(c.name);
    const auto bytes = engine::readRegularFile(path, c.limit, why);
    if (!c.why) {
      ASSERT_TRUE(bytes.has_value()) << why;
      EXPECT_EQ(bytes->size(), c.size);
    } else {
      EXPECT_FALSE(bytes.has_value());
      EXPECT_STREQ(why, c.why);
    }
  }
  // The table compares sizes only, so this read checks the contents as well.
  const char* why = "";
  const auto ten = engine::readRegularFile(dir.file("ten.bin"), 10, why);
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(std::string(ten->begin(), ten->end()), "0123456789");
}

}  // namespace
