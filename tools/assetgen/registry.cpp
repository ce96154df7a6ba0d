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

std::vector<std::pair<std::string, Previews>>& previews() {
  static std::vector<std::pair<std::string, Previews>> all;
  return all;
}

template <typename T>
std::vector<std::pair<std::string, T>> sortedByName(std::vector<std::pair<std::string, T>> v) {
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return v;
}

}  // namespace

bool registerFamily(const char* name, Family family) {
  families().emplace_back(name, family);
  return true;
}

std::vector<std::pair<std::string, Family>> registeredFamilies() { return sortedByName(families()); }

bool registerPreviews(const char* subsystem, Previews p) {
  previews().emplace_back(subsystem, p);
  return true;
}

std::vector<std::pair<std::string, Previews>> registeredPreviews() { return sortedByName(previews()); }

}  // namespace assetgen
