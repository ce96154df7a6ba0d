#include "host/common/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/png.h"
#include "engine/services/log.h"
#include "game/library/salon_library.h"
#include "game/shell/quorvix_natives.h"
#include "host/common/assets_folder.h"

namespace salon::host {

namespace fs = std::filesystem;

// Members are built in declaration order: the clock before the logs that take it, and the logs
// before audio_ and host_. Reordering the fields in the class would hand over objects not yet
// built.
GameSession::GameSession(const Options& options, engine::AudioEngine& audio)
    : options_(options),
      clock_([this] { return now(); }),
      hostLog_(options.hostLog, clock_),
      audioLog_(options.audioLog, clock_),
      audio_(audio, audioLog_),
      host_(options.ads, hostLog_, options.frame) {}

GameSession::~GameSession() {
  if (launched_) salonStopLibrary();
  engine::Engine::reset();
  // The sink writes to debugLog_, so it is removed before the file is closed.
  engine::setLogSink({});
  if (debugLog_) std::fclose(debugLog_);
  std::error_code ignored;
  if (ownsWritableDir_) fs::remove_all(writableDir_, ignored);
}

bool GameSession::openWritableDir(std::string& error) {
  writableDir_ = options_.writableDir;
  if (writableDir_.empty() && options_.headless) {
    std::string pattern = (fs::temp_directory_path() / "salon-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so pattern then holds the real
    // path.
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a temporary writable directory";
      return false;
    }
    writableDir_ = pattern;
    ownsWritableDir_ = true;
  } else if (writableDir_.empty()) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. With HOME=/home/u the folder is then
    // /home/u/.local/share/salon; with neither variable it is salon-data under the current
    // directory.
    writableDir_ = data && *data ? std::string(data) + "/salon"
                   : home        ? std::string(home) + "/.local/share/salon"
                                 : "salon-data";
  }
  std::error_code ec;
  fs::create_directories(writableDir_, ec);
  // What decides is whether the folder exists now, not what create_directories reported, so one
  // that was already there is accepted.
  if (!fs::is_directory(writableDir_)) {
    error = "cannot use '" + writableDir_ + "' as the writable directory";
    return false;
  }
  return true;
}

bool GameSession::start(std::string& error) {
  if (!hostLog_.ok() || !audioLog_.ok()) {
    const bool host = !hostLog_.ok();
    error = std::string("cannot write the ") + (host ? "host" : "audio") + " log '" +
            (host ? options_.hostLog : options_.audioLog) + "'";
    return false;
  }
  if (!options_.log.empty()) {
    debugLog_ = std::fopen(options_.log.c_str(), "w");
    if (!debugLog_) {
      error = "cannot write the debug log '" + options_.log + "'";
      return false;
    }
    engine::setLogSink([this](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), debugLog_);
      std::fputc('\n', debugLog_);
      std::fflush(debugLog_);
    });
  }
  const std::string assets = assetsFolder(options_.assetsDir);
  if (error = checkAssetsFolder(assets); !error.empty()) return false;
  if (!openWritableDir(error)) return false;
  overlayPainter_ = OverlayPainter((fs::path(assets) / "arial.ttf").string());

  files_.setWritableDirectory(writableDir_);
  files_.setAssetSearchPath({assets});
  // Without a given seed it is 1, so both generators start from the same state in each run.
  const std::uint64_t seed = options_.seed.value_or(1);
  random_.seed(seed);
  randomBits_.seed(seed);
  store_ = std::make_unique<engine::KeyValueStore>(files_.writableDirectory());
  const engine::ServiceSlots services{.audio = &audio_, .store = store_.get(),
                                      .files = &files_, .random = &random_,
                                      .randomBits = &randomBits_, .host = &host_};
  engine::Engine& e = salonFreshEngine(services, options_.frame, seed);
  salonStartLibrary();
  // Set only here, so a start that returned false earlier leaves the destructor no library to
  // stop.
  launched_ = true;
  salonLaunch(e);
  return true;
}

void GameSession::frame() {
  if (ended()) return;  // the host's clock stops with the game
  host_.tick(now(), *this);
  engine().step();
  // Counted after the step, so the first frame runs at time 0 and the 61st at 60 x 1/60 = 1 s.
  ++frames_;
}

bool GameSession::ended() const { return engine::Engine::current().scenes().hasEnded(); }

void GameSession::touch(engine::TouchPhase phase, engine::Vec2 framePixel) {
  if (host_.coversGame()) {
    host_.touchWhileCovered(phase, framePixel);
    return;
  }
  engine().queueTouch(phase, 0, framePixel);
}

void GameSession::back() { engine().queueKeyRelease(kBackKeyCode); }

void GameSession::deliverReward(RewardResult result) {
  host_.logCallback(result);
  switch (result) {
    case RewardResult::Loaded:
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(nullptr, nullptr);
      break;
    case RewardResult::Failed:
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad(nullptr, nullptr);
      break;
    case RewardResult::Earned:
      Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(nullptr, nullptr);
      break;
  }
}

void GameSession::enterBackground() {
  if (!engine().isInBackground()) engine().enterBackground();
}

// While an advert covers the game it stays in the background, whatever the window or a
// script says; the advert's own end brings it back.
void GameSession::enterForeground() {
  if (engine().isInBackground() && !host_.coversGame()) engine().enterForeground();
}

engine::BitmapView GameSession::composedFrame() {
  renderer_.drawFrame(engine().scenes());
  const auto overlays = host_.overlays();
  const engine::BitmapView frame = renderer_.frame();
  if (overlays.empty()) return frame;
  if (composed_.width() != frame.width() || composed_.height() != frame.height())
    composed_ = engine::Bitmap(frame.width(), frame.height());
  engine::BitmapMutView out = composed_.mutView();
  // Overlays go onto a copy, leaving the renderer's own picture as drawn. The returned view points
  // into composed_, which the next call with overlays overwrites.
  for (int y = 0; y < frame.height(); ++y) std::copy_n(frame.row(y), frame.width(), out.row(y));
  overlayPainter_.paint(out, engine().scenes().frameSize(), overlays);
  return composed_.view();
}

bool GameSession::shot(const std::string& path) { return engine::savePng(path, composedFrame()); }

}  // namespace salon::host
