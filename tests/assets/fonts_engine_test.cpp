// The game's fonts as the engine draws them, whole and cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/render/text.h"
#include "engine/services/log.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;

// A truncated font still opens in FreeType and draws every glyph empty, which once made
// every label vanish without a word: it is refused when opened, once.
TEST(EngineFonts, EachDrawsTextAndCutShortIsRefusedWithOneLogLine) {
  const fs::path dir =
      fs::temp_directory_path() / ("salon-assets-fonts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"arial.ttf", "Marker Felt.ttf"}) {
    SCOPED_TRACE(name);
    const std::string whole = (kAssets / name).string();
    EXPECT_FALSE(engine::renderText(whole, 24, {}, "Salon").bitmap.empty());

    std::ifstream in(whole, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = (dir / name).string();
    std::ofstream(cut, std::ios::binary).write(bytes.data(),
                                               static_cast<std::streamsize>(bytes.size() / 2));
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(engine::renderText(cut, 24, {}, "Salon " + std::to_string(i)).bitmap.empty());
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(cut), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("broken"), std::string::npos) << lines[0];
  }
  engine::closeFonts();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace assets_test
