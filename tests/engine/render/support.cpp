/*
 * Implements the test helpers for capturing log lines, handing out temporary directories, reading
 * and writing files, and comparing pictures. A capture acts as the engine's log sink for as long
 * as it lives. Temporary directories are noted in a static list that deletes them at program end,
 * while comparison images go to a separate folder that is not on that list, so they can be looked
 * at after the run.
 */
#include "support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/render/png.h"
#include "engine/services/log.h"

namespace testing_support {

LogCapture::LogCapture() {
  // The sink holds this, so the object has to stay where it is, and the destructor must replace
  // the sink before lines_ goes away.
  engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

bool LogCapture::contains(std::string_view part) const {
  for (const auto& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

namespace {

// The directories handed out, removed when the test program ends; only by the
// process that made them, not by a death test's child leaving early.
class MadeDirectories {
 public:
  ~MadeDirectories() {
    if (::getpid() != maker_) return;
    // With an error_code, remove_all reports a file system error instead of throwing it out of the
    // destructor, which would terminate the program.
    std::error_code ignored;
    for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ignored);
  }
  void add(const std::filesystem::path& dir) {
    // A test may ask for the same name again; the directory is still listed once.
    if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(dir);
  }

 private:
  // Taken when the object is built, which is during the first freshDirectory call, so that
  // caller's process is the one that cleans up.
  const pid_t maker_ = ::getpid();
  std::vector<std::filesystem::path> dirs_;
};

}  // namespace

std::filesystem::path freshDirectory(const std::string& name) {
  static MadeDirectories made;
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("salon-render-" + name + "-" + std::to_string(::getpid()));
  // The process id in the name keeps parallel runs apart. Within one run, asking for a name again
  // empties the directory handed out before.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.add(dir);
  return dir;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A path with no file gives an empty vector, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Bitmap solid(int width, int height, engine::Pixel pixel) {
  engine::Bitmap bitmap(width, height);
  bitmap.mutView().fill(pixel);
  return bitmap;
}

namespace {

// Returns the largest difference in any one channel, not the sum: 0xff000000 against 0xfe000003
// gives 3. The bytes become int before the subtraction because unsigned values would wrap below
// zero.
int channelGap(engine::Pixel a, engine::Pixel b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

}  // namespace

std::filesystem::path failureDirectory() {
  const auto dir = std::filesystem::temp_directory_path() / "salon-render-failures";
  std::filesystem::create_directories(dir);
  return dir;
}

::testing::AssertionResult picturesMatch(const engine::Bitmap& actual,
                                         const engine::Bitmap& expected, int tolerance,
                                         const std::string& label) {
  // Sizes are settled first because the loops below index both pictures by the actual one's
  // dimensions.
  if (actual.width() != expected.width() || actual.height() != expected.height()) {
    return ::testing::AssertionFailure() << label << ": size " << actual.width() << "x"
                                         << actual.height() << ", expected " << expected.width()
                                         << "x" << expected.height();
  }
  engine::Bitmap diff(actual.width(), actual.height());
  const engine::BitmapMutView out = diff.mutView();
  int bad = 0, worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const int gap = channelGap(actual.at(x, y), expected.at(x, y));
      // The base of 64 keeps a gap of 1 visible at red 65, and the cap keeps gaps above 191 within
      // the channel.
      out.at(x, y) = gap > tolerance ? engine::packPixel(std::min(255, 64 + gap), 0, 0, 255)
                                     : engine::packPixel(0, 0, 0, 255);
      if (gap <= tolerance) continue;
      if (bad++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, gap);
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  // Images are written only on a mismatch, and a later failure with the same label replaces them.
  const auto base = failureDirectory() / label;
  engine::savePng(base.string() + "-actual.png", actual.view());
  engine::savePng(base.string() + "-expected.png", expected.view());
  engine::savePng(base.string() + "-diff.png", diff.view());
  char pixels[64];
  // The text is always 38 characters plus the terminator, so it fits the buffer.
  std::snprintf(pixels, sizeof pixels, "actual 0x%08x, expected 0x%08x", actual.at(firstX, firstY),
                expected.at(firstX, firstY));
  return ::testing::AssertionFailure()
         << label << ": " << bad << " pixels off by up to " << worst << " (first at " << firstX
         << "," << firstY << "; " << pixels << "); images in " << base.string()
         << "-{actual,expected,diff}.png";
}

// __FILE__ is fixed when this is compiled, so the sources must still be at that path when the
// tests run.
std::filesystem::path sourceDirectory() { return std::filesystem::path(__FILE__).parent_path(); }

}  // namespace testing_support
