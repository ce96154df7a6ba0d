#pragma once

#include <filesystem>

namespace assetgen {

struct PngSize {
  int width = 0, height = 0;  // 0 x 0 when the file is not a PNG
};

// The size a PNG file's header gives.
PngSize readPngSize(const std::filesystem::path& file);

}  // namespace assetgen
