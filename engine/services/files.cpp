/*
 * Looks up, reads and removes files through POSIX calls. An asset name must pass
 * isSafeRelativeName() before it is joined to the asset directories, which are tried in the order
 * they were added. A name under writable_ is a full path, and resolve() puts the part after that
 * prefix through the same check. Failed lookups give an empty string; a failed read gives nullopt
 * and a reason in `why`.
 */
#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/services/log.h"

namespace engine {
namespace {

// Names that reach the log come from outside: control bytes are shown escaped
// so that a name cannot forge or split log lines.
std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes; the
    // cast lets UTF-8 names through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Four characters and the terminator: a newline becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string withSlash(std::string directory) {
  // An empty name stays empty, as a slash would make it the root. The slash also keeps "/save"
  // from matching "/saves/x" as a prefix.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

}  // namespace

// readRegularFile() and whyUnresolved() compare "a file" and "no file" by their text, so a change
// of wording must be made there too.
const char* fileKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "no file" : "cannot look at it";
  if (S_ISREG(info.st_mode)) return "a file";
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (S_ISFIFO(info.st_mode)) return "a pipe, not a file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a file";
  return "a device, not a file";
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path,
                                                         std::size_t maxBytes, const char*& why) {
  // Non-blocking, so that opening a named pipe returns at once instead of
  // waiting for a writer; the type is then checked on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? "no file" : "cannot open";
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat info {};
  // fstat() asks about the opened file itself, which the path may no longer name.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = fileKind(path);
    if (std::strcmp(why, "a file") == 0) why = "cannot look at it";  // changed meanwhile
    return std::nullopt;
  }
  // A file of exactly maxBytes is still read.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    why = "file too large";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the file, met early if it shrank after its size was taken.
    if (got <= 0) {
      why = "short read";
      return std::nullopt;
    }
    // One read may give less than asked: of 100 bytes, 60 may come first and 40 on the next pass.
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

bool isSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The `<=` lets a trailing slash yield an empty last part: for "a/" start reaches 2, the size,
  // and the name is refused.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void Files::setWritableDirectory(const std::string& directory) {
  writable_ = withSlash(directory);
  if (writable_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(writable_, error);
  if (error) {
    logf("Files: cannot create writable directory %s: %s", printable(writable_).c_str(),
         error.message().c_str());
  }
}

bool Files::exists(const std::string& path) const { return isRegularFile(path); }

bool Files::remove(const std::string& path) const {
  // A file already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  logf("Files: cannot remove %s: %s", printable(path).c_str(), std::strerror(errno));
  return false;
}

void Files::setAssetSearchPath(std::vector<std::string> directories) {
  assetDirs_.clear();
  for (std::string& directory : directories) addAssetDirectory(directory);
}

void Files::addAssetDirectory(const std::string& directory) {
  assetDirs_.push_back(withSlash(directory));
}

std::string Files::assetPath(std::string_view name) const {
  if (!isSafeRelativeName(name)) {
    logf("Files: refused asset name \"%s\"", printable(name).c_str());
    return {};
  }
  // The first directory holding the name hides the same name in later ones.
  for (const std::string& directory : assetDirs_) {
    std::string candidate = directory + std::string(name);
    if (isRegularFile(candidate)) return candidate;
  }
  return {};
}

std::string Files::resolve(std::string_view name) const {
  if (!writable_.empty() && name.starts_with(writable_)) {
    const std::string_view inside = name.substr(writable_.size());
    if (isSafeRelativeName(inside)) {
      std::string path(name);
      // A well-formed name in the writable directory is not looked for among the assets when its
      // file is missing.
      return isRegularFile(path) ? path : std::string();
    }
  }
  return assetPath(name);
}

const char* Files::whyUnresolved(std::string_view name) const {
  if (!writable_.empty() && name.starts_with(writable_)) return fileKind(std::string(name));
  if (!isSafeRelativeName(name)) return "a refused name";
  for (const std::string& directory : assetDirs_) {
    const char* kind = fileKind(directory + std::string(name));
    // Something other than a regular file under that name, such as a folder, says more than "no
    // file", so the first one found is the answer.
    if (std::strcmp(kind, "no file") != 0) return kind;
  }
  return "no file";
}

}  // namespace engine
