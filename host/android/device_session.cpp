#include "host/android/device_session.h"

#include <filesystem>

#include "engine/render/pixel.h"
#include "game/shell/salon_library.h"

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
  std::error_code ec;
  if (start.assetsDir.empty() || !fs::is_directory(start.assetsDir, ec)) {
    error = "no assets at '" + start.assetsDir + "'";
    return nullptr;
  }
  if (!start.writableDir.empty()) fs::create_directories(start.writableDir, ec);
  if (start.writableDir.empty() || !fs::is_directory(start.writableDir, ec)) {
    error = "cannot use '" + start.writableDir + "' as the writable directory";
    return nullptr;
  }
  std::unique_ptr<DeviceSession> session(new DeviceSession(start));
  const engine::ServiceSlots services{.audio = &session->audio_, .store = session->store_.get(),
                                      .files = &session->files_, .random = &session->random_,
                                      .randomBits = &session->randomBits_, .host = &host,
                                      .display = &session->renderer_};
  engine::Engine& e = Salon_Fresh_Engine(
      services, {static_cast<float>(start.frameWidth), static_cast<float>(start.frameHeight)},
      start.seed);
  Salon_Launch(e);
  return session;
}

DeviceSession::DeviceSession(const DeviceStart& start)
    : random_(start.seed), randomBits_(start.seed) {
  files_.setWritableDirectory(start.writableDir);
  files_.setAssetSearchPath({start.assetsDir});
  store_ = std::make_unique<engine::KeyValueStore>(files_.writableDirectory());
}

DeviceSession::~DeviceSession() {
  Salon_Stop_Library();
  engine::Engine::reset();  // the scenes go before the services they were lent
}

void DeviceSession::step(std::span<std::uint8_t> out) {
  engine().step();
  copyFrameBytes(renderer_.frame(), out);
}

bool DeviceSession::ended() const { return engine::Engine::current().scenes().hasEnded(); }

void copyFrameBytes(const engine::BitmapView& frame, std::span<std::uint8_t> out) {
  std::size_t at = 0;
  for (int y = 0; y < frame.height(); ++y) {
    const engine::Pixel* row = frame.row(y);
    for (int x = 0; x < frame.width() && at + 4 <= out.size(); ++x, at += 4) {
      out[at] = static_cast<std::uint8_t>(engine::redOf(row[x]));
      out[at + 1] = static_cast<std::uint8_t>(engine::greenOf(row[x]));
      out[at + 2] = static_cast<std::uint8_t>(engine::blueOf(row[x]));
      out[at + 3] = static_cast<std::uint8_t>(engine::alphaOf(row[x]));
    }
  }
}

}  // namespace salon::android
