// The window's mixer back end on SDL's silent audio driver: the contract the
// game relies on (music state, effect ids, stopping what has ended).

#include "host/desktop/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace salon::host {
namespace {

// The engine holds a plain pointer to files_, so it has to be reset before the fixture and its
// members go.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this when it opens audio, so it must be set before the mixer is built; the 1
    // replaces an inherited value.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([](std::string_view) {});
    files_.setAssetSearchPath({SALON_ASSET_DIR});
    engine::Engine::reset().services().files = &files_;
    audio_ = std::make_unique<MixerAudio>();
    // A skip here leaves out the test body, but TearDown still runs.
    if (!audio_->ok()) GTEST_SKIP() << "SDL's silent audio driver could not be opened";
  }
  void TearDown() override {
    // The mixer goes first, while the engine and the files it was built with still stand.
    audio_.reset();
    engine::Engine::reset();
    // No sink that captures a test's local variables may stay installed for the next test.
    engine::setLogSink({});
  }
  engine::Files files_;
  std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, MusicCountsAsPlayingUntilStoppedPausedIncluded) {
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->playMusic("LEVEL SCREEN MUSIC.mp3", true);
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->pauseMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->resumeMusic();
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->playMusic("no such music.mp3", true);
  EXPECT_FALSE(audio_->isMusicPlaying()) << "a missing file plays nothing";
}

TEST_F(MixerAudioTest, EffectsGetTheirOwnIdsAndAMissingFileGetsNone) {
  const engine::EffectId a = audio_->playEffect("button_press.mp3", false, 1, 0, 1);
  const engine::EffectId b = audio_->playEffect("button_press.mp3", true, 1, -1, 0.5f);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(audio_->playEffect("no such sound.mp3", false, 1, 0, 1), 0u);
  audio_->stopEffect(a);
  // Zero is what a failed play returns, and 987654 was not handed out here: both must be accepted
  // quietly.
  audio_->stopEffect(0);
  audio_->stopEffect(987654);
  audio_->pauseAllEffects();
  audio_->resumeAllEffects();
  audio_->stopAllEffects();
  audio_->end();
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_TRUE(audio_->ok()) << "the device stays for a game started again";
  EXPECT_NE(audio_->playEffect("button_press.mp3", false, 1, 0, 1), 0u);
}

TEST_F(MixerAudioTest, AFileThatCannotBeLoadedIsLoggedOnceSayingWhy) {
  // The process id keeps test programs running side by side out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("salon-mixer-test-" + std::to_string(::getpid()));
  // A folder with a sound's name is found on the search path yet cannot be read as a file.
  std::filesystem::create_directories(dir / "folder.mp3");
  std::ofstream(dir / "broken.mp3") << "not a sound at all";
  files_.addAssetDirectory(dir.string());
  std::vector<std::string> lines;
  // The view may not outlast the call, so the line is copied.
  engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  const std::pair<const char*, const char*> cases[] = {
      {"broken.mp3", "cannot decode"}, {"folder.mp3", "a folder"}, {"absent.mp3", "no file"}};
  for (const auto& [file, why] : cases) {
    lines.clear();
    // Six attempts, three as an effect and three as music, may leave one line between them.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(audio_->playEffect(file, false, 1, 0, 1), 0u) << file;
      audio_->playMusic(file, false);
      EXPECT_FALSE(audio_->isMusicPlaying()) << file;
    }
    // Must be an ASSERT: lines[0] below needs the element to exist.
    ASSERT_EQ(lines.size(), 1u) << file;
    EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(why), std::string::npos) << lines[0];
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salon::host
