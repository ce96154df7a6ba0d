/*
 * Builds one game run from the host's start values and tears it down again. start checks the
 * values, constructs the session that holds the services, lends them to a fresh engine and
 * launches the game; step then advances the engine and converts the rendered frame into the
 * caller's bytes. The engine keeps pointers into the session, so the destructor resets the engine
 * before the members go.
 */
#include "host/android/device_session.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>

#include "engine/render/pixel.h"
#include "game/library/salon_library.h"

namespace salon::android {

namespace fs = std::filesystem;

std::unique_ptr<DeviceSession> DeviceSession::start(const DeviceStart& start,
                                                    engine::HostBridge& host,
                                                    std::string& error) {
  const auto sane = [](int side) { return side > 0 && side <= kMaxFrameSide; };
  if (!sane(start.frameWidth) || !sane(start.frameHeight)) {
    error = "a frame of " + std::to_string(start.frameWidth) + " x " +
            std::to_string(start.frameHeight) + " pixels (each side 1 to " +
            std::to_string(kMaxFrameSide) + ")";
    return nullptr;
  }
  // The error_code overloads report failure without throwing, so an unreadable path ends in the
  // same refusal as a missing one.
  std::error_code ec;
  if (start.assetsDir.empty() || !fs::is_directory(start.assetsDir, ec)) {
    error = "no assets at '" + start.assetsDir + "'";
    return nullptr;
  }
  // The outcome is not read here, because the directory check that follows decides whether the
  // path can be used.
  if (!start.writableDir.empty()) fs::create_directories(start.writableDir, ec);
  if (start.writableDir.empty() || !fs::is_directory(start.writableDir, ec)) {
    error = "cannot use '" + start.writableDir + "' as the writable directory";
    return nullptr;
  }
  // The session lives on the heap, so the addresses lent below stay valid when the unique_ptr is
  // returned. The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<DeviceSession> session(new DeviceSession(start));
  const engine::ServiceSlots services{.audio = &session->audio_, .store = session->store_.get(),
                                      .files = &session->files_, .random = &session->random_,
                                      .randomBits = &session->randomBits_, .host = &host,
                                      .display = &session->renderer_};
  engine::Engine& e = salonFreshEngine(
      services, {static_cast<float>(start.frameWidth), static_cast<float>(start.frameHeight)},
      start.seed);
  salonLaunch(e);
  return session;
}

DeviceSession::DeviceSession(const DeviceStart& start)
    : random_(start.seed), randomBits_(start.seed) {
  files_.setWritableDirectory(start.writableDir);
  files_.setAssetSearchPath({start.assetsDir});
  // Comes after setWritableDirectory, since the store is given the directory that files_ reports.
  store_ = std::make_unique<engine::KeyValueStore>(files_.writableDirectory());
}

DeviceSession::~DeviceSession() {
  // The app goes first, while the engine and the lent services still exist; the members are
  // destroyed only after this body ends.
  salonStopLibrary();
  engine::Engine::reset();  // the scenes go before the services they were lent
}

void DeviceSession::step(std::span<std::uint8_t> out) {
  engine().step();
  copyFrameBytes(renderer_.frame(), out);
}

bool DeviceSession::ended() const { return engine::Engine::current().scenes().hasEnded(); }

void copyFrameBytes(const engine::BitmapView& frame, std::span<std::uint8_t> out) {
  // Each row is turned into whole words, red and blue swapped, then copied out; the
  // word loop runs wide (see the CMake file): 0.29 ms a frame against 0.93 ms for a
  // byte at a time (bench_device_frame).
  static_assert(std::endian::native == std::endian::little);
  std::vector<std::uint32_t> words(static_cast<std::size_t>(std::max(frame.width(), 0)));
  std::size_t at = 0;
  // Stops when not even one pixel fits, so a short buffer gets the top of the picture and nothing
  // is written past its end.
  for (int y = 0; y < frame.height() && at + 4 <= out.size(); ++y) {
    const engine::Pixel* row = frame.row(y);
    for (std::size_t x = 0; x < words.size(); ++x) {
      const engine::Pixel p = row[x];
      // Alpha and green stay in place while red and blue trade theirs: 0xFF102030 becomes
      // 0xFF302010, which lies in little-endian memory as 10 20 30 FF, that is R, G, B, A.
      words[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    // Rounded down to whole pixels: with 10 bytes left, 8 are copied, so no pixel is split.
    const std::size_t bytes = std::min(words.size() * 4, (out.size() - at) / 4 * 4);
    std::memcpy(out.data() + at, words.data(), bytes);
    at += bytes;
  }
}

}  // namespace salon::android
