// Every file the game names must be in the built asset folder, be a valid file
// of its type and have the size the layouts rely on; and the generator must
// make nothing that no screen asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/assets/expected.h"
#include "tests/assets/validate.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;

struct Promise {
  std::string kind;
  int width = 0, height = 0;
};

// The generator's manifest: file -> kind and promised size.
std::map<std::string, Promise> readManifest() {
  std::map<std::string, Promise> m;
  // A manifest that cannot be opened gives an empty map and no error here; the size test asserts
  // that the map is not empty.
  std::ifstream f(kAssets / "assets.manifest.tsv");
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream row(line);
    std::string file;
    Promise p;
    // Cut at tabs, not spaces, since a name such as "Marker Felt.ttf" has a space in it.
    std::getline(row, file, '\t');
    std::getline(row, p.kind, '\t');
    // Reading numbers skips the tab between them, and whatever columns follow the height are
    // ignored.
    row >> p.width >> p.height;
    m[file] = p;
  }
  return m;
}

// Every row of every table, with the family that asks for it.
std::map<std::string, std::pair<std::string, Expected>> allRows() {
  std::map<std::string, std::pair<std::string, Expected>> rows;
  for (const auto& [family, table] : registeredTables())
    for (const Expected& e : table()) {
      // emplace keeps the first row for a file, so `it` names the family met earlier; the second
      // row fails the test and is dropped.
      const auto [it, fresh] = rows.emplace(e.file, std::make_pair(family, e));
      EXPECT_TRUE(fresh) << e.file << " is listed by both " << it->second.first << " and " << family;
    }
  return rows;
}

TEST(AssetList, EveryFamilyHasItsTable) {
  // A multiset, so that a family registered twice counts 2 and fails; a set would hide it.
  std::multiset<std::string> registered;
  for (const auto& entry : registeredTables()) registered.insert(entry.first);
  for (const std::string& family : kFamilies)
    EXPECT_EQ(registered.count(family), 1u) << "name table of " << family;
  for (const std::string& family : registered)
    EXPECT_NE(std::find(kFamilies.begin(), kFamilies.end(), family), kFamilies.end())
        << "unknown family " << family;
}

TEST(AssetList, EveryNamedFileIsBuiltValidAndOfItsSize) {
  const auto manifest = readManifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << kAssets;
  for (const auto& [file, row] : allRows()) {
    const auto& [family, e] = row;
    SCOPED_TRACE(family + ": " + file);
    const Check c = checkFile(kAssets / file);
    EXPECT_TRUE(c.ok) << c.why;
    const auto promise = manifest.find(file);
    // Not fatal, so the file's remaining checks still run; that is why end() is tested again
    // before the promise is read.
    EXPECT_NE(promise, manifest.end()) << "not made by the generator (a leftover file?)";
    // A file that failed its check has been reported already, and only pictures have a size to
    // compare.
    if (!c.ok || fs::path(file).extension() != ".png") continue;
    if (e.width != 0) {
      EXPECT_EQ(c.width, e.width);
      EXPECT_EQ(c.height, e.height);
    }
    if (promise != manifest.end()) {
      EXPECT_EQ(c.width, promise->second.width) << "size promised in the manifest";
      EXPECT_EQ(c.height, promise->second.height) << "size promised in the manifest";
    }
  }
}

TEST(AssetList, NothingIsMadeThatNoScreenAsksFor) {
  // Built once, before the loop, because each call to allRows repeats its duplicate checks.
  const auto rows = allRows();
  for (const auto& [file, promise] : readManifest())
    EXPECT_TRUE(rows.count(file)) << file << " (" << promise.kind << ") is in no name table";
}

TEST(AssetList, ParticleTexturesAreThere) {
  for (const auto& [file, row] : allRows()) {
    if (fs::path(file).extension() != ".plist") continue;
    const Check c = checkPlist(kAssets / file);
    // A plist that fails its check is not reported here; the size test puts each listed file
    // through checkFile.
    if (c.ok && !c.texture.empty()) {
      EXPECT_TRUE(checkPng(kAssets / c.texture).ok) << file << " uses texture " << c.texture;
    }
  }
}

}  // namespace
}  // namespace assets_test
