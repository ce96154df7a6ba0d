// The two fonts the game's labels ask for, copied from Debian's font
// packages (installed by scripts/setup): Liberation Sans has Arial's metrics,
// so "arial.ttf" labels keep their widths; Humor Sans is a friendly
// felt-pen hand in TrueType outlines for the "Marker Felt.ttf" labels.

#include <filesystem>
#include <iostream>

#include "tools/assetgen/asset_list.h"

namespace assetgen {
namespace {

Asset font(const char* file, const char* what, std::filesystem::path source) {
  Asset a{file, AssetKind::Font, what, 0, 0, {}};
  a.make = [source = std::move(source)](const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) std::cerr << "assetgen: cannot copy " << source << ": " << ec.message() << "\n";
    return !ec;
  };
  return a;
}

AssetList fontAssets() {
  return {
      font("arial.ttf", "Liberation Sans Regular (fonts-liberation)",
           "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
      font("Marker Felt.ttf", "Humor Sans (fonts-humor-sans)",
           "/usr/share/fonts/truetype/humor-sans/Humor-Sans.ttf"),
  };
}

const bool registered = registerFamily("fonts", &fontAssets);

}  // namespace
}  // namespace assetgen
