#include "host/common/assets_folder.h"

#include <array>
#include <filesystem>
#include <vector>

namespace salon::host {

namespace fs = std::filesystem;

namespace {

// The first screens' pictures and music, and both fonts: a folder holding these was
// made by the asset generator; a folder missing them is not an assets folder.
constexpr std::array<const char*, 6> kKeyFiles = {
    "load_bg_2.png", "load_tittle.png", "NA_MS_bg.png", "LEVEL SCREEN MUSIC.mp3",
    "arial.ttf",     "Marker Felt.ttf"};

fs::path runningProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::vector<std::string> missingAssets(const std::string& folder) {
  std::vector<std::string> missing;
  for (const char* file : kKeyFiles) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(folder) / file, ec)) missing.emplace_back(file);
  }
  return missing;
}

}  // namespace

std::string assetsFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  const fs::path dir = runningProgram().parent_path();
  // The installed program sits in bin/ beside share/; the build's in build/host/.
  const fs::path installed = dir / SALON_INSTALLED_ASSETS;
  std::error_code ec;
  if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
  return (dir / ".." / "assets").lexically_normal().string();
}

std::string checkAssetsFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return "no assets folder at '" + folder + "' (see --assets)";
  const std::vector<std::string> missing = missingAssets(folder);
  if (missing.empty()) return {};
  std::string list;
  for (const std::string& file : missing) list += (list.empty() ? "'" : ", '") + file + "'";
  return "the assets folder '" + folder + "' lacks " + list + " (see --assets)";
}

}  // namespace salon::host
