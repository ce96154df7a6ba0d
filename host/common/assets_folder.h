#pragma once
// Where the game's pictures, sounds and fonts are, and whether a folder holds them.
//
// Both hosts look before they start: a wrong folder would otherwise give a
// black screen that says nothing.

#include <string>

namespace salon::host {

/// The assets folder: `chosen` (from --assets) when given, else the one beside the
/// running program: the installed layout first, then the build tree's.
std::string assetsFolder(const std::string& chosen);

/// Empty when `folder` holds the game's assets, else why not ("no folder", or what lacks).
std::string checkAssetsFolder(const std::string& folder);

}  // namespace salon::host
