#pragma once
// The manifest is the one list of every generated file, written beside the
// assets: what it is, which family draws it and the size it promises. The list
// test reads it to check the promises, and the next run reads it to remove
// files that are no longer made, so a renamed asset cannot linger and hide a
// missing one.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/asset_list.h"

namespace assetgen {

inline constexpr const char* kManifestName = "assets.manifest.tsv";

struct Listed {
  std::string family;
  Asset asset;
};

// Every registered family's assets, in family order; false (with messages on
// stderr) if two families make the same file or a name is not a plain file name.
bool collectAssets(std::vector<Listed>& out);

// One line per asset: file, kind, width, height, family, what (tab-separated).
bool writeManifest(const std::filesystem::path& dir, const std::vector<Listed>& assets);

// Removes files that the manifest already in `dir` lists but `assets` no longer has.
void removeStale(const std::filesystem::path& dir, const std::vector<Listed>& assets);

const char* kindName(AssetKind kind);

}  // namespace assetgen
