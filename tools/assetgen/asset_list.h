#pragma once
// The one list of every generated asset: its file name as the game asks for
// it, what it shows or sounds like, the size it promises, and how it is made.
// Each family (pictures of one subsystem, sounds, particles, fonts) adds its
// entries through one function; main() runs them all into the asset folder.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Particles, Sound, Font };

struct Asset {
  std::string file;   // exactly the name the game loads
  AssetKind kind;
  std::string what;   // one line: what it is, for the contact sheet and reviewers
  int width = 0;      // pictures only: the size the layouts rely on
  int height = 0;
  // Writes the file at `target`; false (with a message on stderr) on failure.
  std::function<bool(const std::filesystem::path& target)> make;
};

using AssetList = std::vector<Asset>;

// A family is one source file's worth of assets (e.g. "pictures/dressup",
// "sounds"). Each family file registers itself from a namespace-scope
// initialiser, so adding a family never means editing a central list:
//   const bool registered = assetgen::registerFamily("sounds", &soundAssets);
using Family = AssetList (*)();
bool registerFamily(const char* name, Family family);

// Every registered family, sorted by name, so the output is deterministic.
std::vector<std::pair<std::string, Family>> registeredFamilies();

// A screen put together as the game does it, for the contact sheets: generated
// pictures at design positions (origin bottom-left), drawn in list order on a
// 1024 x 768 screen. It shows at a glance whether overlays land in place.
struct Placed {
  std::string file;
  double x = 0, y = 0;
  double anchorX = 0.5, anchorY = 0.5;
  double scale = 1;
  double stretchY = 1;  // the vertical scale is scale x stretchY
  double rotation = 0;  // degrees, clockwise as seen, about the anchor
  unsigned tint = 0xffffff;  // 0xRRGGBB multiplied into the picture, as the game tints
};
struct Preview {
  std::string name;  // written as "<subsystem>_<name>.png" beside the contact sheets
  std::vector<Placed> pictures;
};
using PreviewList = std::vector<Preview>;
using Previews = PreviewList (*)();
bool registerPreviews(const char* subsystem, Previews previews);
std::vector<std::pair<std::string, Previews>> registeredPreviews();

}  // namespace assetgen
