#pragma once
// Checks that a file really is what its extension says, deep enough that the
// game's loaders would accept it: a PNG decodes, a plist parses into a particle
// description, an MP3 is a run of MPEG audio frames, a TTF opens as a font.

#include <filesystem>
#include <string>

namespace assets_test {

struct Check {
  bool ok = false;
  std::string why;   // what is wrong when not ok
  int width = 0;     // pictures: decoded size
  int height = 0;
  double seconds = 0;  // sounds: length
  std::string texture;  // particles: textureFileName, if any
};

Check checkPng(const std::filesystem::path& file);
Check checkPlist(const std::filesystem::path& file);
Check checkMp3(const std::filesystem::path& file);
Check checkTtf(const std::filesystem::path& file);
// By extension; an unknown extension fails.
Check checkFile(const std::filesystem::path& file);

}  // namespace assets_test
