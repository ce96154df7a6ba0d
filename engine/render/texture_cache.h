#pragma once
// The texture cache: one shared picture per file name.
//
// Sprites of the same file share the decoded picture, so a screen that shows
// a picture forty times decodes it once. Entries are keyed by the name as the
// game gives it. Dropping an entry only forgets it: sprites still holding the
// picture keep showing it, and the next load of that name reads the file
// afresh (the game rewrites a saved picture and shows it again). A missing or
// broken file is not remembered, so a file that appears later is found.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/render/picture.h"

namespace engine {

class TextureCache {
 public:
  /// The picture of this asset file (or full path inside the writable directory), loaded
  /// on first use. Never null: a missing or broken file gives an empty picture and one log line.
  PictureRef load(const std::string& file);
  /// True when a picture of this name is held.
  bool contains(const std::string& file) const;
  /// Forgets one picture; the next load of the name reads the file again.
  void drop(const std::string& file);
  /// Forgets every picture.
  void dropAll();
  /// Forgets the pictures no node holds any more.
  void dropUnused();
  /// Pictures held.
  std::size_t size() const { return pictures_.size(); }

 private:
  std::unordered_map<std::string, PictureRef> pictures_;
};

/// The engine's one cache (main thread only).
TextureCache& sharedTextureCache();

}  // namespace engine
