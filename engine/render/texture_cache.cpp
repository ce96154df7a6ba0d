#include "engine/render/texture_cache.h"

#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/render/asset_lookup.h"
#include "engine/render/picture_decode.h"
#include "engine/render/png.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// readIndex() turns away a larger index whole rather than reading part of it.
constexpr std::size_t kMaxIndexBytes = 4u << 20;

std::size_t pictureBytes(int width, int height) {
  // Each side is widened before the product is formed: 50000 x 50000 is 2,500,000,000, past a
  // 32-bit int.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
}

std::size_t pictureBytes(Size size) {
  return pictureBytes(static_cast<int>(size.width), static_cast<int>(size.height));
}

// A picture the game saved is looked at as soon as it is shown (a broken one gives way
// to a plain one at once), so it is decoded then and there; the game's own files are
// decoded in the background.
bool isSavedPicture(const std::string& file) {
  const Files* files = Engine::current().services().files;
  // Every string starts with an empty prefix, so without the empty() test all files would count as
  // saved while no writable directory is set.
  return files && !files->writableDirectory().empty() && file.starts_with(files->writableDirectory());
}

// Its decode is over and gave nothing.
bool decodeFailed(Picture& picture) { return !picture.decoding() && picture.bitmap().empty(); }

}  // namespace

PictureRef TextureCache::load(const std::string& file) {
  ++loads_;
  if (const auto found = pictures_.find(file); found != pictures_.end()) {
    // A failed decode can still be held if collectDecoded() has not run since; it is forgotten
    // here and the file tried again.
    if (!decodeFailed(*found->second.picture)) {
      found->second.lastLoad = loads_;
      return found->second.picture;
    }
    forget(found);
  }
  // A true result means the entry has just been put into pictures_, so at() finds it.
  if (servesWritten(file)) return pictures_.at(file).picture;
  const std::string path = findAsset(file, "picture");
  if (path.empty()) return standIn(file);
  std::string failure;
  std::optional<PngFile> png = readPngFile(path, failure);
  if (!png) logf("%s", failure.c_str());
  if (!png || !makeRoom(file, png->width, png->height)) return standIn(file);
  // Copied out now, because *png is moved from on the next line.
  const int width = png->width, height = png->height;
  auto decode = std::make_shared<PictureDecode>(std::move(*png));
  auto picture = std::make_shared<Picture>(decode, width, height, standInSize(file));
  picture->stamp = newPictureStamp();
  if (isSavedPicture(file)) {
    // Returned without hold(), so the next load of this name reads the file again.
    if (picture->bitmap().empty()) return picture;  // decoded here and now, and broken
  } else {
    decodeInBackground(decode);
  }
  // The full decoded size is charged at once, even while the pixels are still to come.
  hold(file, picture, pictureBytes(width, height));
  return picture;
}

// The size the index gives the file, if any.
Size TextureCache::standInSize(const std::string& file) const {
  const auto indexed = index_.find(file);
  return indexed != index_.end() ? indexed->second : Size();
}

PictureRef TextureCache::standIn(const std::string& file) const {
  auto picture = std::make_shared<Picture>();
  picture->standIn = standInSize(file);
  return picture;
}

// The name must not be in pictures_ yet: emplace() would keep the old entry while bytes_ grew all
// the same. Callers other than load() advance loads_ first, as it becomes the entry's lastLoad.
void TextureCache::hold(const std::string& file, PictureRef picture, std::size_t bytes) {
  if (picture->decoding()) decoding_.push_back(file);
  bytes_ += bytes;
  pictures_.emplace(file, Entry{std::move(picture), loads_, bytes});
}

void TextureCache::finishDecoding() {
  // bitmap() is called only because it waits for the decode; names dropped meanwhile are passed
  // over.
  for (const std::string& file : decoding_)
    if (const auto found = pictures_.find(file); found != pictures_.end()) found->second.picture->bitmap();
  collectDecoded();
}

void TextureCache::collectDecoded() {
  // True takes the name off the list. forget() changes only pictures_, so calling it during this
  // pass does not disturb decoding_.
  std::erase_if(decoding_, [this](const std::string& file) {
    const auto found = pictures_.find(file);
    if (found == pictures_.end()) return true;
    if (!found->second.picture->takeDecodedIfDone()) return false;
    if (found->second.picture->bitmap().empty()) forget(found);
    return true;
  });
}

// The least recently loaded unused pictures go first; the ones on screen stay.
bool TextureCache::makeRoom(const std::string& file, int width, int height) {
  const std::size_t needed = pictureBytes(width, height);
  while (bytes_ + needed > budget_) {
    auto oldest = pictures_.end();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
      // A count of one means the map alone holds the picture. One that written_ holds too counts
      // at least two, so it is not chosen.
      if (it->second.picture.use_count() == 1 &&
          (oldest == pictures_.end() || it->second.lastLoad < oldest->second.lastLoad))
        oldest = it;
    }
    if (oldest == pictures_.end()) break;
    forget(oldest);
  }
  // Pictures dropped above stay dropped even when the new one is then refused.
  if (bytes_ + needed <= budget_) return true;
  if (refused_.insert(file).second) {
    // bytes_ can exceed budget_ after setBudget() or holdAgain(); the min() keeps the unsigned
    // subtraction from wrapping. The shift rounds down, so less than 1 MB shows as 0.
    logf("picture: %s (%d x %d) does not fit in the %zu MB left of the picture budget",
         file.c_str(), width, height, (budget_ - std::min(bytes_, budget_)) >> 20);
  }
  return false;
}

void TextureCache::forget(std::unordered_map<std::string, Entry>::iterator entry) {
  // The size is read before erase() destroys the entry.
  bytes_ -= entry->second.bytes;
  pictures_.erase(entry);
}

void TextureCache::readIndex(const std::string& path) {
  index_.clear();
  const char* why = "";
  const auto bytes = readRegularFile(path, kMaxIndexBytes, why);
  if (!bytes) {
    logf("picture: cannot read the asset index %s: %s", path.c_str(), why);
    return;
  }
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, kind, width, height;
    // A line with fewer than four fields is skipped. "a.png", "picture", "120", "80" gives a.png
    // the size 120 x 80.
    if (!std::getline(fields, name, '\t') || !std::getline(fields, kind, '\t') ||
        !std::getline(fields, width, '\t') || !std::getline(fields, height, '\t') ||
        kind != "picture")
      continue;
    // atoi() gives 0 for text that is no number, which the test below turns away.
    const int w = std::atoi(width.c_str()), h = std::atoi(height.c_str());
    if (w > 0 && h > 0 && w <= kMaxPngSide && h <= kMaxPngSide)
      index_[name] = Size(static_cast<float>(w), static_cast<float>(h));
  }
}

bool TextureCache::contains(const std::string& file) const { return pictures_.contains(file); }

void TextureCache::drop(const std::string& file) {
  if (const auto found = pictures_.find(file); found != pictures_.end()) forget(found);
}

void TextureCache::dropAll() {
  pictures_.clear();
  decoding_.clear();
  // clear() bypasses forget(), so the sum is reset by hand.
  bytes_ = 0;
}

void TextureCache::dropUnused() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // Taken first, since forget() invalidates the iterator it is given.
    const auto next = std::next(it);
    if (it->second.picture.use_count() == 1) forget(it);
    it = next;
  }
}

void TextureCache::holdWritten(const std::string& path, Bitmap pixels) {
  drop(path);
  // Only the saved pictures of the game's directory now: a handful of nails at most.
  std::erase_if(written_, [&](const auto& w) { return w.first == path || !isSavedPicture(w.first); });
  const std::optional<FileMark> mark = markOf(path);
  // By now the earlier picture and its kept copy are gone, so the next load goes to the file.
  if (!mark || pixels.empty()) return;
  auto picture = std::make_shared<Picture>(std::move(pixels));
  picture->measure();
  const auto w = written_.insert_or_assign(path, Written{picture, *mark}).first;
  // With no room in the budget the copy is not kept apart either.
  if (!holdsWritten(path, w->second)) written_.erase(w);
}

std::size_t TextureCache::bytes() const {
  std::size_t apart = 0;
  for (const auto& [file, w] : written_) {
    const auto held = pictures_.find(file);
    // A picture present in both maps is already in bytes_ and must not be counted twice.
    if (held == pictures_.end() || held->second.picture != w.picture) apart += pictureBytes(pictureSize(*w.picture));
  }
  return bytes_ + apart;
}

std::optional<TextureCache::FileMark> TextureCache::markOf(const std::string& path) {
  std::error_code error;
  // The error_code overloads report a missing file through `error` instead of throwing.
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return FileMark{time, size};
}

// Holds the picture last written to `file` if the file is still as it was written.
bool TextureCache::servesWritten(const std::string& file) {
  const auto w = written_.find(file);
  if (w == written_.end()) return false;
  // An empty mark never equals a stored one, so a file that has vanished does not match.
  if (markOf(file) == w->second.mark && holdsWritten(file, w->second)) return true;
  // Reached when the file changed or room was lacking; load() then turns to the file.
  written_.erase(w);
  return false;
}

bool TextureCache::holdsWritten(const std::string& file, const Written& w) {
  const Size wide = pictureSize(*w.picture);
  if (!makeRoom(file, static_cast<int>(wide.width), static_cast<int>(wide.height))) return false;
  ++loads_;
  hold(file, w.picture, pictureBytes(wide));
  return true;
}

void TextureCache::holdAgain(const std::string& file, PictureRef picture) {
  // Nothing makes room here, so bytes_ may pass the budget until a later makeRoom() brings it
  // down.
  if (pictures_.contains(file) || !picture || decodeFailed(*picture)) return;
  const std::size_t bytes = pictureBytes(pictureSize(*picture));
  ++loads_;
  hold(file, std::move(picture), bytes);
}

TextureCache& sharedTextureCache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
