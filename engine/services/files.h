#pragma once
// File utilities: the one writable directory the host gives the game, and the
// ordered list of folders in which assets are looked up. Asset names may come
// from data files, so a name can never reach outside the asset folders: an
// absolute name or one with a ".." component is refused with a log line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  /// Sets the writable directory, creating it if needed (a failure is logged).
  void setWritableDirectory(const std::string& directory);
  /// The writable directory ending in '/', so that a file name can be appended; empty
  /// until set.
  const std::string& writableDirectory() const { return writable_; }

  /// True when a regular file (or a link to one) exists at `path`.
  bool exists(const std::string& path) const;
  /// Deletes the file at `path`; true when it is gone afterwards (also if it never was).
  bool remove(const std::string& path) const;

  /// Replaces the asset folders, searched in this order.
  void setAssetSearchPath(std::vector<std::string> directories);
  /// Adds one folder after the others.
  void addAssetDirectory(const std::string& directory);
  const std::vector<std::string>& assetSearchPath() const { return assetDirs_; }

  /// Full path of the first asset folder's file called `name` (sub-folders allowed);
  /// empty when no folder has it or the name is refused.
  std::string assetPath(std::string_view name) const;
  /// Like assetPath, but also accepts a full path inside the writable directory (the
  /// game reloads the pictures it saved there by their full path).
  std::string resolve(std::string_view name) const;
  /// Why resolve() found nothing, in fileKind() words: what stands in the first place
  /// holding something by that name ("a pipe, not a file"...), or "no file".
  const char* whyUnresolved(std::string_view name) const;

 private:
  std::string writable_;
  std::vector<std::string> assetDirs_;
};

/// The bytes of the regular file at `path` if it holds at most `maxBytes`. A folder, a pipe
/// or a device is refused without waiting on it. On failure `why` says what went wrong: "no
/// file", a fileKind() that is not a file, "file too large"...
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path,
                                                         std::size_t maxBytes, const char*& why);

/// What is at `path`, in words for a log line: "no file", "a file", "a folder, not a file",
/// "a pipe, not a file", "a socket, not a file" or "a device, not a file".
const char* fileKind(const std::string& path);

/// True when a regular file (or a link to one) exists at `path`.
bool isRegularFile(const std::string& path);

/// True when `name` is a relative path with no empty, "." or ".." component and no NUL.
bool isSafeRelativeName(std::string_view name);

}  // namespace engine
