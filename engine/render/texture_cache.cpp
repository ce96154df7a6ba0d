#include "engine/render/texture_cache.h"

#include <cstdlib>
#include <iterator>
#include <sstream>

#include "engine/render/asset_lookup.h"
#include "engine/render/png.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxIndexBytes = 4u << 20;

std::size_t pictureBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
}

std::size_t pictureBytes(const Picture& picture) {
  return pictureBytes(picture.bitmap.width(), picture.bitmap.height());
}

}  // namespace

PictureRef TextureCache::load(const std::string& file) {
  ++loads_;
  if (const auto found = pictures_.find(file); found != pictures_.end()) {
    found->second.lastLoad = loads_;
    return found->second.picture;
  }
  auto picture = std::make_shared<Picture>();
  const std::string path = findAsset(file, "picture");
  if (!path.empty())
    picture->bitmap =
        loadPng(path, [&](int width, int height) { return makeRoom(file, width, height); });
  if (picture->bitmap.empty()) {
    if (const auto indexed = index_.find(file); indexed != index_.end())
      picture->standIn = indexed->second;
    return picture;
  }
  picture->measure();
  bytes_ += pictureBytes(*picture);
  pictures_.emplace(file, Entry{picture, loads_});
  return picture;
}

// The least recently loaded unused pictures go first; the ones on screen stay.
bool TextureCache::makeRoom(const std::string& file, int width, int height) {
  const std::size_t needed = pictureBytes(width, height);
  while (bytes_ + needed > budget_) {
    auto oldest = pictures_.end();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
      if (it->second.picture.use_count() == 1 &&
          (oldest == pictures_.end() || it->second.lastLoad < oldest->second.lastLoad))
        oldest = it;
    }
    if (oldest == pictures_.end()) break;
    forget(oldest);
  }
  if (bytes_ + needed <= budget_) return true;
  if (refused_.insert(file).second) {
    logf("picture: %s (%d x %d) does not fit in the %zu MB left of the picture budget",
         file.c_str(), width, height, (budget_ - std::min(bytes_, budget_)) >> 20);
  }
  return false;
}

void TextureCache::forget(std::unordered_map<std::string, Entry>::iterator entry) {
  bytes_ -= pictureBytes(*entry->second.picture);
  pictures_.erase(entry);
}

void TextureCache::readIndex(const std::string& path) {
  index_.clear();
  const char* why = "";
  const auto bytes = readRegularFile(path, kMaxIndexBytes, why);
  if (!bytes) {
    logf("picture: cannot read the asset index %s: %s", path.c_str(), why);
    return;
  }
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, kind, width, height;
    if (!std::getline(fields, name, '\t') || !std::getline(fields, kind, '\t') ||
        !std::getline(fields, width, '\t') || !std::getline(fields, height, '\t') ||
        kind != "picture")
      continue;
    const int w = std::atoi(width.c_str()), h = std::atoi(height.c_str());
    if (w > 0 && h > 0 && w <= kMaxPngSide && h <= kMaxPngSide)
      index_[name] = Size(static_cast<float>(w), static_cast<float>(h));
  }
}

bool TextureCache::contains(const std::string& file) const { return pictures_.contains(file); }

void TextureCache::drop(const std::string& file) {
  if (const auto found = pictures_.find(file); found != pictures_.end()) forget(found);
}

void TextureCache::dropAll() {
  pictures_.clear();
  bytes_ = 0;
}

void TextureCache::dropUnused() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const auto next = std::next(it);
    if (it->second.picture.use_count() == 1) forget(it);
    it = next;
  }
}

void TextureCache::holdAgain(const std::string& file, PictureRef picture) {
  if (pictures_.contains(file) || !picture || picture->bitmap.empty()) return;
  bytes_ += pictureBytes(*picture);
  pictures_.emplace(file, Entry{std::move(picture), ++loads_});
}

TextureCache& sharedTextureCache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
