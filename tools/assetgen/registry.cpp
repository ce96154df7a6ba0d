#include <algorithm>

#include "tools/assetgen/asset_list.h"

namespace assetgen {

namespace {

// Filled by namespace-scope initialisers of the family files, so it must exist
// before any of them runs: a function-local static does.
std::vector<std::pair<std::string, Family>>& families() {
  static std::vector<std::pair<std::string, Family>> all;
  return all;
}

}  // namespace

bool registerFamily(const char* name, Family family) {
  families().emplace_back(name, family);
  return true;
}

std::vector<std::pair<std::string, Family>> registeredFamilies() {
  auto sorted = families();
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return sorted;
}

}  // namespace assetgen
