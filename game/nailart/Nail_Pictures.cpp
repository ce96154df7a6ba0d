/*
 * Turns a finger and a shared flag into the path of a saved nail picture, and puts that picture on
 * a sprite. Without a writable directory the path is empty, which the loader treats as no picture.
 */
#include "game/nailart/Nail_Pictures.h"

#include <cstdio>

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/shell/Game_Services.h"

// The buffer cuts names longer than 63 characters.
std::string Nail_File(const char* pattern, int n) {
  char file[64];
  std::snprintf(file, sizeof file, pattern, n);
  return file;
}

std::string Saved_Nail_Name(bool shared, int finger) {
  return shared ? std::string("Nail_Shape_Img.png") : Nail_File("Nail_Shape_Img_%d.png", finger);
}

std::string Saved_Nail_Path(bool shared, int finger) {
  const std::string& dir = Game_Files().writableDirectory();
  return dir.empty() ? std::string() : dir + Saved_Nail_Name(shared, finger);
}

// Clears the sprite first, so a false result leaves it without a picture and the caller must
// supply the bare shape. A picture has to match `size` exactly.
bool Show_Saved_Nail(engine::Sprite& sprite, const std::string& path, engine::Size size) {
  sprite.setPicture(nullptr);
  if (path.empty() || !Game_Files().exists(path)) return false;
  sprite.setPictureFile(path);  // a broken file logs itself and leaves no picture
  const engine::Size shown = sprite.contentSize();
  if (shown.width == 0 && shown.height == 0) return false;
  if (shown.width == size.width && shown.height == size.height) return true;
  engine::logf("nail picture %s is %.0f x %.0f, not %.0f x %.0f; the nail stays bare",
               path.c_str(), shown.width, shown.height, size.width, size.height);
  sprite.setPicture(nullptr);
  return false;
}

void Forget_Cached_Pictures() {
  engine::TextureCache& cache = engine::sharedTextureCache();
  cache.dropAll();
  cache.dropUnused();
}
