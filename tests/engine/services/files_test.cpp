/*
 * Checks file lookup against real folders made anew for each test. Asset names are relative and
 * searched through a list of folders in order, while resolve() also takes full paths inside the
 * writable directory. A file that is merely absent gives an empty path in silence, but a name that
 * could lead outside gives an empty path and a log line, so most tests check the result and the
 * log together.
 */
#include "engine/services/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "log_capture.h"
#include "temp_dir.h"

using engine::Files;

namespace {
// Two asset folders; "both.png" is in each, so the search order shows.
struct AssetFolders {
  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order they are declared.
  TempDir dir;
  // One folder is given without a trailing slash and one with it, so that both spellings are
  // tried.
  std::string first = dir.file("first");
  std::string second = dir.file("second/");
  Files files;

  AssetFolders() {
    std::filesystem::create_directories(first + "/fonts");
    std::filesystem::create_directories(second + "sub folder");
    // A folder with an image's name: the search must pass over it and find the real file in the
    // second folder.
    std::filesystem::create_directories(first + "/folder.png");
    writeBytes(first + "/both.png", "1");
    writeBytes(second + "both.png", "2");
    writeBytes(second + "LEVEL SCREEN MUSIC.mp3", "m");
    writeBytes(first + "/fonts/Marker Felt.ttf", "f");
    writeBytes(second + "sub folder/x.plist", "p");
    writeBytes(second + "folder.png", "f");
    files.setAssetSearchPath({first, second});
  }
};
}  // namespace

TEST(Files, TheWritableDirectoryEndsInASlashAndIsCreated) {
  TempDir dir;
  Files files;
  EXPECT_EQ(files.writableDirectory(), "");
  // Neither save nor save/data exists yet, so the parent has to be created too.
  files.setWritableDirectory(dir.file("save/data"));
  EXPECT_EQ(files.writableDirectory(), dir.file("save/data/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("save/data")));
  // A path that already ends in a slash must not get a second one.
  files.setWritableDirectory(dir.path() + "/");
  EXPECT_EQ(files.writableDirectory(), dir.path() + "/");
}

TEST(Files, AWritableDirectoryThatCannotBeMadeIsLogged) {
  TempDir dir;
  writeBytes(dir.file("plain"), "x");
  LogCapture log;
  Files files;
  // The parent is a plain file, so no directory can be made beneath it, whatever the user's
  // rights.
  files.setWritableDirectory(dir.file("plain/save"));
  EXPECT_EQ(log.count("cannot create writable directory"), 1);
}

TEST(Files, ExistsIsTrueOnlyForFiles) {
  TempDir dir;
  writeBytes(dir.file("Nail_Shape_Img_1.png"), "png");
  const Files files;
  EXPECT_TRUE(files.exists(dir.file("Nail_Shape_Img_1.png")));
  EXPECT_FALSE(files.exists(dir.file("Nail_Shape_Img_2.png")));
  EXPECT_FALSE(files.exists(dir.path()));
  EXPECT_FALSE(files.exists(""));
}

TEST(Files, RemoveLeavesNoFileAndSucceedsWhenThereWasNone) {
  TempDir dir;
  writeBytes(dir.file("Nail_Shape_Img.png"), "png");
  std::filesystem::create_directory(dir.file("folder"));
  LogCapture log;
  const Files files;
  EXPECT_TRUE(files.remove(dir.file("Nail_Shape_Img.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Nail_Shape_Img.png")));
  // The file is already gone: the aim is that none is left, so this succeeds and logs nothing.
  EXPECT_TRUE(files.remove(dir.file("Nail_Shape_Img.png")));
  EXPECT_TRUE(log.lines().empty());
  // The folder is empty, and std::filesystem::remove() would delete it, so the refusal has to come
  // from a check of what the path is.
  EXPECT_FALSE(files.remove(dir.file("folder")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
  EXPECT_EQ(log.count("cannot remove"), 1);
}

TEST(Files, AssetsAreFoundInTheFirstFolderThatHasThem) {
  AssetFolders assets;
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"both.png", assets.first + "/both.png"},
      {"LEVEL SCREEN MUSIC.mp3", assets.second + "LEVEL SCREEN MUSIC.mp3"},
      {"fonts/Marker Felt.ttf", assets.first + "/fonts/Marker Felt.ttf"},
      {"sub folder/x.plist", assets.second + "sub folder/x.plist"},
      {"folder.png", assets.second + "folder.png"},
      {"missing.png", ""},
  };
  LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(assets.files.assetPath(c.name), c.expected) << c.name;
  // Not even the missing name is logged, since absence is an ordinary answer.
  EXPECT_TRUE(log.lines().empty());
}

TEST(Files, AssetSearchPathCanGrowAndBeReplaced) {
  AssetFolders assets;
  assets.files.setAssetSearchPath({assets.second});
  EXPECT_EQ(assets.files.assetPath("both.png"), assets.second + "both.png");
  assets.files.setAssetSearchPath({});
  EXPECT_EQ(assets.files.assetPath("both.png"), "");
  assets.files.addAssetDirectory(assets.first);
  EXPECT_EQ(assets.files.assetPath("both.png"), assets.first + "/both.png");
  // The slash is added when the folder is stored, so it reads back with one.
  EXPECT_EQ(assets.files.assetSearchPath(), std::vector<std::string>{assets.first + "/"});
}

TEST(Files, NamesThatCouldLeaveTheAssetFoldersAreRefusedAndLogged) {
  AssetFolders assets;
  // The file really exists, so an empty answer below means the name was refused and not that
  // nothing was found.
  writeBytes(assets.dir.file("secret.txt"), "s");
  // Some of these would reach a real asset if passed on, such as "./both.png" or the doubled
  // slash. The last holds a zero byte: its 13 characters are 8 for "both.png", the zero and 4
  // more, and a system call would stop at the zero and open both.png. The explicit length keeps
  // the rest.
  const std::string refused[] = {
      assets.dir.file("secret.txt"),
      "../secret.txt",
      "fonts/../../secret.txt",
      "fonts/..",
      "..",
      ".",
      "./both.png",
      "fonts//Marker Felt.ttf",
      "fonts/",
      "",
      std::string("both.png\0.txt", 13),
  };
  for (const std::string& name : refused) {
    // A fresh capture for each name, so the count of 1 belongs to that name alone.
    LogCapture log;
    EXPECT_EQ(assets.files.assetPath(name), "") << name;
    EXPECT_EQ(log.count("refused asset name"), 1) << name;
  }
}

TEST(Files, RefusedNamesCannotForgeLogLines) {
  LogCapture log;
  Files().assetPath("../x\nFramesize.width=1");
  ASSERT_EQ(log.lines().size(), 1u);
  // The line break is written out as \x0a, so the text after it cannot pass for a log line of its
  // own.
  EXPECT_EQ(log.lines()[0], "Files: refused asset name \"../x\\x0aFramesize.width=1\"");
}

TEST(Files, ResolveAcceptsFullPathsOnlyInsideTheWritableDirectory) {
  AssetFolders assets;
  assets.files.setWritableDirectory(assets.dir.file("writable"));
  const std::string saved = assets.files.writableDirectory() + "Nail_Shape_Img_2.png";
  writeBytes(saved, "png");
  writeBytes(assets.dir.file("secret.txt"), "s");
  LogCapture log;
  EXPECT_EQ(assets.files.resolve(saved), saved);
  EXPECT_EQ(assets.files.resolve("both.png"), assets.first + "/both.png");
  // Inside the writable directory but absent: empty and not logged, as for assets.
  EXPECT_EQ(assets.files.resolve(assets.files.writableDirectory() + "Nail_Shape_Img.png"), "");
  EXPECT_TRUE(log.lines().empty());
  // Begins with the writable directory yet climbs out of it, so comparing the start of the path is
  // not enough.
  EXPECT_EQ(assets.files.resolve(assets.files.writableDirectory() + "../secret.txt"), "");
  EXPECT_EQ(assets.files.resolve(assets.dir.file("secret.txt")), "");
  EXPECT_EQ(log.count("refused asset name"), 2);
}

TEST(Files, SafeNamesTable) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Dots are refused only where they make up a whole part: "..a", "b.." and "..." are ordinary
  // names, "." and ".." are not. A slash at either end is refused as well.
  const Case cases[] = {
      {"a.png", true},         {"a b/c d.png", true}, {"..a/b..", true}, {"...", true},
      {"a/./b", false},        {"a/../b", false},     {"/a", false},     {"a/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::isSafeRelativeName(c.name), c.safe) << c.name;
}
