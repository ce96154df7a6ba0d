#pragma once
// The names the game loads, family by family, with the sizes its layouts and
// hit tests need. Each family's table lives in its own <family>_names.cpp and
// registers itself from a namespace-scope initialiser:
//   const bool registered = assets_test::registerTable("sounds", &soundNames);
// The list test requires every family of kFamilies to be registered, checks
// every row against the built asset folder and the generator's manifest, and
// flags any generated file that no table asks for (a misspelt name).
//
// A file loaded by several screens appears in one table only: that of the
// family that comes first in kFamilies (the family that draws it).

#include <string>
#include <utility>
#include <vector>

namespace assets_test {

inline const std::vector<std::string> kFamilies = {
    "shell", "frontend", "handspa", "fishspa", "nailart", "dressup", "sounds", "particles", "fonts",
    "host"};

// One file the game asks for. The type follows from the extension (.png,
// .plist, .mp3, .ttf). For a picture, width and height are the size the game
// relies on; 0 x 0 means the game does not depend on it and only the
// generator's promise (its manifest) is checked.
struct Expected {
  std::string file;
  int width = 0;
  int height = 0;
};

using NameTable = std::vector<Expected>;
using TableFn = NameTable (*)();

bool registerTable(const char* family, TableFn table);
std::vector<std::pair<std::string, TableFn>> registeredTables();

// Appends pattern(first) .. pattern(last), e.g. ("V1_polish_%d.png", 1, 10).
void addRange(NameTable& t, const char* pattern, int first, int last, int width = 0,
              int height = 0);
// Appends pattern(a, b) for a in [a0, a1] and b in [b0, b1], e.g. ("DV_Ch_%d_%d.png", 1, 7, 1, 10).
void addGrid(NameTable& t, const char* pattern, int a0, int a1, int b0, int b1, int width = 0,
             int height = 0);

}  // namespace assets_test
