#include "support.h"

#include <fstream>
#include <iterator>

#include "engine/services/log.h"

namespace testing_support {

LogCapture::LogCapture() {
  engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

bool LogCapture::contains(std::string_view part) const {
  for (const auto& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::filesystem::path freshDirectory(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("salon-render-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Bitmap solid(int width, int height, engine::Pixel pixel) {
  engine::Bitmap bitmap(width, height);
  bitmap.mutView().fill(pixel);
  return bitmap;
}

std::filesystem::path sourceDirectory() { return std::filesystem::path(__FILE__).parent_path(); }

}  // namespace testing_support
