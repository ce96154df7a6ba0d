// The generator is deterministic: a second run, on a different number of
// threads, writes exactly the bytes the build wrote. Anything that depends on
// the clock, the order in which threads finish or an unseeded random source
// shows here as a changed file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> fileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

TEST(RepeatRun, WritesTheBuiltAssetsByteForByte) {
  const fs::path built = SALON_ASSET_DIR;
  // Other build trees on the machine run this test too: one folder per process.
  const fs::path again =
      fs::temp_directory_path() / ("assetgen_repeat_run_" + std::to_string(::getpid()));
  fs::remove_all(again);
  const std::string command =
      "'" SALON_ASSETGEN "' --jobs 3 --out '" + again.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::set<std::string> names = fileNames(built);
  EXPECT_EQ(fileNames(again), names);
  for (const std::string& name : names) {
    if (!fs::exists(again / name)) continue;
    EXPECT_TRUE(bytes(again / name) == bytes(built / name)) << name << " differs between runs";
  }
  fs::remove_all(again);
}

}  // namespace
}  // namespace assets_test
