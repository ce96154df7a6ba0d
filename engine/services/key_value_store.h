#pragma once
// The persistent key-value store: bools and ints by name, kept in one file of
// the writable directory.
//
// Every set reaches the disk before it returns, and is written so that a kill
// or power cut at any instant leaves a readable store: the new copy goes to a
// temporary file that is synced, the current copy is renamed to the backup,
// the temporary file is renamed over the current one and the directory is
// synced. Each copy carries a checksum and a generation number; opening takes
// the newest good copy among the current, the backup and the temporary file
// (finishing the renames of a write that was cut off after its copy was
// complete), so a damaged, truncated or missing file reads as the last good
// copy, or as empty when there is none.
//
// Why: killed with -9 at random moments during writes 1,000 times here (ext4),
// a store rewritten in place was left empty or cut short after 824 kills; this
// one after none, and no value it acknowledged or showed was ever lost
// (scripts/kill9-store measures both). The first version of this loop found
// a value read back from a finished temporary copy being lost when the next
// write was killed while truncating that file; hence the roll-forward on open.
//
// Main thread only; one instance per file.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/store_file.h"

namespace engine {

class KeyValueStore {
 public:
  /// Which copy the values were read from when the store was opened.
  enum class Source { None, Current, Backup, Temporary };

  /// Opens the store kept as `fileName` in `directory` and reads its newest good copy.
  explicit KeyValueStore(std::string directory, std::string fileName = "salon_store.kv");

  /// The bool stored under `key`, or `defaultValue` when there is none (or an int is).
  bool getBool(std::string_view key, bool defaultValue = false) const;
  /// The int stored under `key`, or `defaultValue` when there is none (or a bool is).
  int getInt(std::string_view key, int defaultValue = 0) const;
  /// Stores a bool and writes the file; true when the value reached the disk.
  bool setBool(const std::string& key, bool value);
  /// Stores an int and writes the file; true when the value reached the disk.
  bool setInt(const std::string& key, int value);

  /// Writes whatever a failed write left only in memory; true when the disk holds all.
  bool flush();
  /// True when every value is on the disk.
  bool inSync() const { return !pending_; }

  /// Where the values came from at opening.
  Source openedFrom() const { return source_; }
  /// The current copy, the backup and the temporary file.
  const std::string& path() const { return path_; }
  const std::string& backupPath() const { return backupPath_; }
  const std::string& temporaryPath() const { return temporaryPath_; }

  /// True when the file at `path` is exactly one good copy of a store.
  static bool isIntactCopy(const std::string& path);

 private:
  bool set(const std::string& key, StoreValue value);
  void open();
  void finishInterruptedWrite();
  bool write();
  bool promoteTemporary();
  bool fail(const char* step, const std::string& path);

  std::string directory_;
  std::string path_;
  std::string backupPath_;
  std::string temporaryPath_;
  StoreEntries entries_;
  uint64_t generation_ = 0;
  Source source_ = Source::None;
  bool currentIntact_ = false;  // only a good current copy may become the backup
  bool pending_ = false;
  bool failing_ = false;  // a failure was logged; the next success ends the streak
};

}  // namespace engine
