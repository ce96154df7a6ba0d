// The device's run of the game: what start refuses, and the frame it copies out.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/pixel.h"
#include "engine/services/recording_host.h"
#include "game/shell/Globals.h"
#include "host/android/device_session.h"

using salon::android::copyFrameBytes;
using salon::android::DeviceSession;
using salon::android::DeviceStart;

namespace {

namespace fs = std::filesystem;

// Starts sessions with a recording host and real directories, and checks what start refuses, what
// a step leaves in the caller's buffer and how pixels are laid out there. A refusal returns null
// and fills the error text, so the refusing tests spoil part of an otherwise good DeviceStart. The
// directory carries the process id, which keeps test processes running side by side apart, and it
// is removed with its contents when Dir goes out of scope.
struct Dir {
  Dir() : path(fs::temp_directory_path() / ("salon_device_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~Dir() { fs::remove_all(path); }
  fs::path path;
};

// Names the writable directory without creating it, so a successful start has to make it.
DeviceStart sound(const Dir& dir) {
  return {.frameWidth = 1280, .frameHeight = 800, .assetsDir = SALON_ASSET_DIR,
          .writableDir = (dir.path / "data").string(), .seed = 1};
}

}  // namespace

TEST(DeviceSession, StartRefusesFramesNoDeviceHas) {
  Dir dir;
  engine::RecordingHost host;
  // Each side in turn is zero, negative or far too large while the other stays ordinary, so a
  // check of one side alone would not pass.
  for (const auto [w, h] : std::vector<std::array<int, 2>>{
           {0, 768}, {1024, 0}, {-1, 768}, {1024, -5}, {100000, 768}, {1024, 100000}}) {
    DeviceStart start = sound(dir);
    start.frameWidth = w;
    start.frameHeight = h;
    std::string error;
    EXPECT_EQ(DeviceSession::start(start, host, error), nullptr) << w << " x " << h;
    EXPECT_NE(error.find("a frame of " + std::to_string(w) + " x " + std::to_string(h)),
              std::string::npos)
        << error;
  }
  EXPECT_TRUE(host.calls().empty()) << "nothing was launched";
}

TEST(DeviceSession, StartRefusesDirectoriesItCannotUse) {
  Dir dir;
  engine::RecordingHost host;
  // A plain file. A path below it can never become a directory, which forces the failure in the
  // last case.
  fs::path file = dir.path / "a-file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fclose(f);
  struct Case {
    std::string assets, writable, says;
  };
  for (const Case& c : {Case{"", "w", "no assets at ''"},
                        Case{(dir.path / "none").string(), "w", "no assets at"},
                        Case{SALON_ASSET_DIR, "", "cannot use '' as the writable directory"},
                        Case{SALON_ASSET_DIR, (file / "sub").string(),
                             "as the writable directory"}}) {
    DeviceStart start = sound(dir);
    start.assetsDir = c.assets;
    // The text "w" marks a case that keeps the good directory from sound(), which leaves the empty
    // string free to be a case of its own.
    if (c.writable != "w") start.writableDir = c.writable;
    std::string error;
    EXPECT_EQ(DeviceSession::start(start, host, error), nullptr) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(DeviceSession, ASoundStartLaunchesOnTheDevicesFrameAndStepsWithItsPicture) {
  Dir dir;
  // Declared before the session, so it is destroyed after it.
  engine::RecordingHost host;
  std::string error;
  auto session = DeviceSession::start(sound(dir), host, error);
  ASSERT_NE(session, nullptr) << error;
  EXPECT_EQ(ResolutionSize.width, 1280);
  EXPECT_EQ(ResolutionSize.height, 800);
  ASSERT_FALSE(host.calls().empty()) << "the splash asked the host at once";
  EXPECT_TRUE(fs::is_directory(dir.path / "data")) << "the writable directory is made";

  // Starts at zero, so an alpha of 255 found below must have been written by the step.
  std::vector<std::uint8_t> out(DeviceSession::kFrameBytes, 0);
  session->step(out);
  EXPECT_EQ(session->engine().frameCount(), 1u);
  std::size_t opaque = 0;
  // Alpha is the fourth byte of a pixel, hence the start at 3 and the stride of 4.
  for (std::size_t i = 3; i < out.size(); i += 4) opaque += out[i] == 255;
  EXPECT_EQ(opaque, out.size() / 4) << "every pixel of the frame is written";
}

TEST(DeviceSession, TheFrameIsCopiedAsRgbaBytesRowsTopFirst) {
  engine::Bitmap picture(2, 2);
  engine::BitmapMutView px = picture.mutView();
  // The values differ by channel and by row, so a swap of either would show. The colours next to
  // alpha 200 and 100 must come out as they went in, neither multiplied nor divided by alpha.
  px.row(0)[0] = engine::packPixel(1, 2, 3, 255);
  px.row(0)[1] = engine::packPixel(4, 5, 6, 200);
  px.row(1)[0] = engine::packPixel(7, 8, 9, 100);
  px.row(1)[1] = engine::packPixel(0, 0, 0, 0);
  // The 0xAA filling shows that the zeros of the fully transparent last pixel are really written
  // and not skipped.
  std::vector<std::uint8_t> out(16, 0xAA);
  copyFrameBytes(picture.view(), out);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 200, 7, 8, 9, 100, 0, 0, 0, 0}));
}

TEST(DeviceSession, ACopyNeverWritesPastTheBuffer) {
  engine::Bitmap picture(2, 2);
  std::vector<std::uint8_t> memory(12, 0xAA);
  // Six bytes hold one pixel of four bytes and half of the next. The whole pixel is copied as
  // zeros; the two bytes left in the span and the six behind it keep their 0xAA, so a pixel that
  // does not fit is not written in part.
  copyFrameBytes(picture.view(), std::span(memory).first(6));  // one and a half pixels
  EXPECT_EQ(memory, (std::vector<std::uint8_t>{0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
                                                 0xAA, 0xAA}));
}
