#pragma once
// Contact sheets: every picture of one subsystem in one overview PNG, on a
// checkerboard so transparency shows, each labelled with its name and size,
// for a person to look at and judge whether a child would understand it; and
// the registered previews, screens composed from the files as the game places
// them, to see that overlays land where they belong.

#include <filesystem>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// The subsystem a family belongs to: "pictures/handspa_tools" gives "handspa".
std::string subsystemOf(const std::string& family);

// One "<subsystem>.png" in `outDir` per subsystem that has pictures, and one
// "<subsystem>_<preview>.png" per preview of those subsystems, made from the
// files already written in `assetDir`.
bool writeContactSheets(const std::vector<Listed>& assets, const std::filesystem::path& assetDir,
                        const std::filesystem::path& outDir, unsigned jobs);

}  // namespace assetgen
