/*
 * Gathers the assets of the registered families into one checked list and records it as a
 * tab-separated file in the output folder. That file is also the memory between runs: removeStale
 * reads the names of the previous run from it and deletes those no longer listed. It therefore has
 * to run before writeManifest, which overwrites the old names.
 */
#include "tools/assetgen/manifest.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace assetgen {

namespace {

// The game asks for plain names in its asset folder; anything with a path in
// it, or a hidden or empty name, is a mistake in a family.
bool plainName(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\t') == std::string::npos &&
         name.find('\n') == std::string::npos && name != kManifestName;
}

bool validAsset(const Listed& l) {
  const Asset& a = l.asset;
  if (!plainName(a.file)) {
    std::cerr << "assetgen: " << l.family << ": bad file name '" << a.file << "'\n";
    return false;
  }
  if (!a.make) {
    std::cerr << "assetgen: " << l.family << ": " << a.file << " has nothing to make it\n";
    return false;
  }
  if (a.kind == AssetKind::Picture && (a.width <= 0 || a.height <= 0)) {
    std::cerr << "assetgen: " << l.family << ": picture " << a.file << " promises no size\n";
    return false;
  }
  return true;
}

}  // namespace

const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Picture: return "picture";
    case AssetKind::Particles: return "particles";
    case AssetKind::Sound: return "sound";
    case AssetKind::Font: return "font";
  }
  return "?";
}

bool collectAssets(std::vector<Listed>& out) {
  bool ok = true;
  std::map<std::string, std::string> owner;
  for (const auto& [name, family] : registeredFamilies()) {
    for (Asset& a : family()) {
      Listed l{name, std::move(a)};
      if (!validAsset(l)) {
        ok = false;
        continue;
      }
      // emplace leaves an existing entry alone, so the first family to claim a name keeps it. The
      // later asset is reported and dropped, and collecting goes on so that one run shows all such
      // errors.
      auto [it, fresh] = owner.emplace(l.asset.file, name);
      if (!fresh) {
        std::cerr << "assetgen: " << l.asset.file << " is made by both " << it->second << " and "
                  << name << "\n";
        ok = false;
        continue;
      }
      out.push_back(std::move(l));
    }
  }
  return ok;
}

bool writeManifest(const std::filesystem::path& dir, const std::vector<Listed>& assets) {
  std::ofstream f(dir / kManifestName, std::ios::binary | std::ios::trunc);
  for (const Listed& l : assets) {
    const Asset& a = l.asset;
    f << a.file << '\t' << kindName(a.kind) << '\t' << a.width << '\t' << a.height << '\t'
      << l.family << '\t' << a.what << '\n';
  }
  // Closing flushes the buffered text, so a late write error still shows in the stream state
  // tested below.
  f.close();
  if (!f) std::cerr << "assetgen: cannot write " << (dir / kManifestName) << "\n";
  return static_cast<bool>(f);
}

void removeStale(const std::filesystem::path& dir, const std::vector<Listed>& assets) {
  std::ifstream f(dir / kManifestName);
  if (!f) return;
  std::set<std::string> current;
  for (const Listed& l : assets) current.insert(l.asset.file);
  std::string line;
  while (std::getline(f, line)) {
    const std::string name = line.substr(0, line.find('\t'));
    // These names come from disk and lead to deletion, so they pass the same check as new ones: an
    // entry with a slash cannot reach outside the folder, and the manifest itself is not removed.
    if (!plainName(name) || current.count(name)) continue;
    std::error_code ec;
    std::filesystem::remove(dir / name, ec);
  }
}

}  // namespace assetgen
