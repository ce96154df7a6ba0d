#include "engine/render/texture_cache.h"

#include <iterator>

#include "engine/render/asset_lookup.h"
#include "engine/render/png.h"

namespace engine {

PictureRef TextureCache::load(const std::string& file) {
  if (const auto found = pictures_.find(file); found != pictures_.end()) return found->second;
  auto picture = std::make_shared<Picture>();
  const std::string path = findAsset(file, "picture");
  if (path.empty()) return picture;
  picture->bitmap = loadPng(path);
  picture->measure();
  if (!picture->bitmap.empty()) pictures_.emplace(file, picture);
  return picture;
}

bool TextureCache::contains(const std::string& file) const { return pictures_.contains(file); }

void TextureCache::drop(const std::string& file) { pictures_.erase(file); }

void TextureCache::dropAll() { pictures_.clear(); }

void TextureCache::dropUnused() {
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

TextureCache& sharedTextureCache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
