#pragma once
// The texture cache: one shared picture per file name.
//
// Sprites of the same file share the decoded picture, so a screen that shows
// a picture forty times decodes it once. Entries are keyed by the name as the
// game gives it. Dropping an entry only forgets it: sprites still holding the
// picture keep showing it, and the next load of that name reads the file
// afresh (the game rewrites a saved picture and shows it again). A missing or
// broken file is not remembered, so a file that appears later is found. What
// a canvas saves is held as the file reads back, and kept apart while the
// file stays as written, so the nail the child just painted is shown again
// without decoding it (1.4-1.8 ms in the studio's frame that shows it).
//
// Decoded pictures have a budget (fifteen small files declaring 4096 x 4096
// once took the game to 860 MB): before a new picture is decoded, the least
// recently loaded pictures that no node holds are dropped until it fits; a
// picture that still would not fit is refused, empty, with one log line.
//
// A picture is decoded on a worker thread: load() reads the file and its
// header, so the picture's size (and its share of the budget) is known at
// once, and its pixels come a few milliseconds later (see picture.h). A decode
// that fails after a good header ends as a broken file does: empty, at its
// stand-in size, one log line, forgotten; collectDecoded() finds it on the
// main thread once a frame. A picture saved in the writable directory is
// decoded at once, since the game checks it as soon as it shows it.
//
// The asset index, if read, gives each picture the size it is meant to have;
// a picture that cannot be had then stands in at that size with no pixels, so
// one broken file hides a button's face, not the button.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/picture.h"

namespace engine {

class TextureCache {
 public:
  /// Bytes of decoded pictures the cache holds at most, by default.
  static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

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
  /// Holds `pixels`, just written to the file at `path` as they read back (asReadBack), as
  /// that file's picture, replacing any held: a saved nail shown next is not decoded. The
  /// last picture written to each file is also kept apart, beyond dropAll(), and served
  /// again while the file's time and size are those it was written with.
  void holdWritten(const std::string& path, Bitmap pixels);
  /// Holds again a picture this cache loaded from `file` and forgot, unless it holds one
  /// of that name already: for a game file kept in memory, which cannot have changed.
  void holdAgain(const std::string& file, PictureRef picture);
  /// Reads the asset index at `path`: one asset a line, name, kind, width and height
  /// separated by tabs (further columns ignored); only "picture" lines count. Replaces the
  /// index read before; a missing or unreadable index is logged and leaves none.
  void readIndex(const std::string& path);
  /// Takes in the pixels of the pictures whose decode has ended and forgets those whose
  /// decode failed (logging why); never waits. Once a frame, on the main thread.
  void collectDecoded();
  /// Waits for the decodes of the pictures held, then collects them (for a count of
  /// memory that must see every picture whole).
  void finishDecoding();
  /// Pictures held.
  std::size_t size() const { return pictures_.size(); }
  /// Bytes of the decoded pictures held, those kept apart as written included.
  std::size_t bytes() const;
  /// Changes the budget; takes effect at the next load.
  void setBudget(std::size_t bytes) { budget_ = bytes; }

 private:
  struct Entry {
    PictureRef picture;
    std::uint64_t lastLoad;
    std::size_t bytes;
  };
  Size standInSize(const std::string& file) const;
  PictureRef standIn(const std::string& file) const;
  bool makeRoom(const std::string& file, int width, int height);
  void hold(const std::string& file, PictureRef picture, std::size_t bytes);
  void forget(std::unordered_map<std::string, Entry>::iterator entry);

  std::unordered_map<std::string, Entry> pictures_;
  /// What tells a file rewritten: its time and size.
  struct FileMark {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const FileMark&) const = default;
  };
  static std::optional<FileMark> markOf(const std::string& path);
  struct Written {
    PictureRef picture;
    FileMark mark;
  };
  bool servesWritten(const std::string& file);
  bool holdsWritten(const std::string& file, const Written& w);
  std::unordered_map<std::string, Written> written_;
  std::vector<std::string> decoding_;        // names whose pictures were still decoding
  std::unordered_set<std::string> refused_;  // logged once each
  std::unordered_map<std::string, Size> index_;
  std::size_t budget_ = kDefaultBudget;
  std::size_t bytes_ = 0;
  std::uint64_t loads_ = 0;
};

/// The engine's one cache (main thread only).
TextureCache& sharedTextureCache();

}  // namespace engine
