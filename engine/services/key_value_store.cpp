#include "engine/services/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Closes a descriptor on every way out of a function.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string joinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// A copy that is missing is no news; anything else that cannot be read is damage.
std::optional<StoreSnapshot> readCopy(const std::string& path, const char*& damage) {
  damage = nullptr;
  const char* why = "";
  const auto bytes = readRegularFile(path, kMaxStoreFileSize, why);
  if (!bytes) {
    if (std::strcmp(why, "no file") != 0) damage = why;
    return std::nullopt;
  }
  std::optional<StoreSnapshot> snapshot = decodeStore(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!snapshot) damage = "bad contents";
  return snapshot;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// Non-blocking, so that a named pipe under the name cannot hold the game; whatever is
// there and is not a regular file is removed, as the name belongs to the store alone.
int openForWriting(const std::string& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK;
  const int fd = ::open(path.c_str(), kFlags, 0644);
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  if (::unlink(path.c_str()) != 0) return -1;
  return ::open(path.c_str(), kFlags | O_EXCL, 0644);
}

// The new copy is complete and on the disk before it can take the current one's name.
bool writeSynced(const std::string& path, std::string_view bytes) {
  FileHandle file(openForWriting(path));
  if (file.get() < 0) return false;
  return writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
}

// The renames are only durable once the directory entry itself is on the disk.
bool syncDirectory(const std::string& directory) {
  const std::string path = directory.empty() ? "." : directory;
  FileHandle dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string directory, std::string fileName)
    : directory_(std::move(directory)),
      path_(joinPath(directory_, fileName)),
      backupPath_(path_ + ".bak"),
      temporaryPath_(path_ + ".tmp") {
  open();
}

void KeyValueStore::open() {
  const std::pair<Source, const std::string*> copies[] = {{Source::Current, &path_},
                                                         {Source::Backup, &backupPath_},
                                                         {Source::Temporary, &temporaryPath_}};
  std::optional<StoreSnapshot> newest;
  for (const auto& [source, path] : copies) {
    const char* damage = nullptr;
    std::optional<StoreSnapshot> copy = readCopy(*path, damage);
    if (damage && source == Source::Temporary) {
      logf("KeyValueStore: discarding an unfinished write %s (%s)", path->c_str(), damage);
    } else if (damage) {
      logf("KeyValueStore: ignoring damaged copy %s (%s)", path->c_str(), damage);
    }
    if (source == Source::Current) currentIntact_ = copy.has_value();
    if (copy && (!newest || copy->generation > newest->generation)) {
      newest = std::move(copy);
      source_ = source;
    }
  }
  if (!newest) return;
  generation_ = newest->generation;
  entries_ = std::move(newest->entries);
  if (source_ == Source::Temporary) finishInterruptedWrite();
}

// A complete temporary copy newer than the current one is a write that was cut
// off before its renames. It has been read, so it must not be truncated by the
// next write while it is the only place its values live: finish its renames now.
void KeyValueStore::finishInterruptedWrite() {
  pending_ = true;
  if (promoteTemporary()) pending_ = false;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.type != StoreValue::Type::Bool) return defaultValue;
  return found->second.number != 0;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.type != StoreValue::Type::Int) return defaultValue;
  return found->second.number;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
  return set(key, {StoreValue::Type::Bool, value ? 1 : 0});
}

bool KeyValueStore::setInt(const std::string& key, int value) {
  return set(key, {StoreValue::Type::Int, value});
}

bool KeyValueStore::flush() { return !pending_ || write(); }

bool KeyValueStore::set(const std::string& key, StoreValue value) {
  if (key.size() > kMaxStoreKeyLength) {
    logf("KeyValueStore: refused a key of %zu bytes", key.size());
    return false;
  }
  const auto [entry, added] = entries_.try_emplace(key, value);
  if (!added && entry->second == value && !pending_) return true;
  entry->second = value;
  pending_ = true;
  return write();
}

bool KeyValueStore::write() {
  const std::string bytes = encodeStore({generation_ + 1, entries_});
  if (!writeSynced(temporaryPath_, bytes)) {
    const int error = errno;
    ::unlink(temporaryPath_.c_str());
    errno = error;
    return fail("write", temporaryPath_);
  }
  generation_ += 1;
  if (!promoteTemporary()) return false;
  pending_ = false;
  failing_ = false;
  return true;
}

// The synced temporary copy becomes the current one; a good current copy becomes the backup.
bool KeyValueStore::promoteTemporary() {
  if (currentIntact_) {
    if (::rename(path_.c_str(), backupPath_.c_str()) == 0) {
      currentIntact_ = false;
    } else if (errno != ENOENT) {
      return fail("back up", path_);
    }
  }
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) return fail("replace", path_);
  currentIntact_ = true;
  return syncDirectory(directory_) || fail("sync", directory_);
}

bool KeyValueStore::fail(const char* step, const std::string& path) {
  if (!failing_) {
    logf("KeyValueStore: cannot %s %s: %s", step, path.c_str(), std::strerror(errno));
  }
  failing_ = true;
  return false;
}

bool KeyValueStore::isIntactCopy(const std::string& path) {
  const char* damage = nullptr;
  return readCopy(path, damage).has_value();
}

}  // namespace engine
