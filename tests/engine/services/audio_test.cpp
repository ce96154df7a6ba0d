/*
 * Drives the recording audio engine through its calls and checks two things it keeps side by side:
 * a log of the calls and the state of the music and effects. Effects are known by the ids that
 * playEffect() returns, while there is one music track at a time. No sound runs out by itself
 * here; a test says so with finishMusic() or finishEffect(), and looping or paused music ignores
 * it. The last test checks that the null engine plays nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/null_audio.h"
#include "engine/services/recording_audio.h"

using engine::AudioCall;
using engine::EffectId;
using engine::RecordingAudio;
using engine::SoundState;

namespace {
// Turns the log into text, one line per call, so that a failed comparison prints readable calls.
std::vector<std::string> lines(const RecordingAudio& audio) {
  std::vector<std::string> out;
  for (const AudioCall& call : audio.calls()) out.push_back(engine::formatAudioCall(call));
  return out;
}
}  // namespace

TEST(RecordingAudio, LogsEveryCallInOrderWithItsArguments) {
  RecordingAudio audio;
  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  audio.setMusicVolume(0.7f);
  const EffectId praise = audio.playEffect("Appriciation_awesome.mp3", false, 1.0f, 0.0f, 1.0f);
  const EffectId dryer = audio.playEffect("dryer.mp3", true, 1.5f, -0.25f, 0.5f);
  audio.stopEffect(praise);
  audio.pauseAllEffects();
  audio.pauseMusic();
  audio.resumeMusic();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.stopMusic();
  audio.end();
  // 0 is the id that stands for no effect, as the null engine returns it, so a real effect must
  // get another.
  EXPECT_NE(praise, 0u);
  EXPECT_NE(dryer, praise);
  // The ids are spliced in from the returned values, so the test does not depend on how they are
  // numbered. Volume, pitch, pan and gain are written with two decimals: 0.7 becomes 0.70.
  const std::vector<std::string> expected = {
      "playMusic \"LEVEL SCREEN MUSIC.mp3\" loop=1",
      "setMusicVolume 0.70",
      "playEffect \"Appriciation_awesome.mp3\" loop=0 pitch=1.00 pan=0.00 gain=1.00 -> " +
          std::to_string(praise),
      "playEffect \"dryer.mp3\" loop=1 pitch=1.50 pan=-0.25 gain=0.50 -> " +
          std::to_string(dryer),
      "stopEffect " + std::to_string(praise),
      "pauseAllEffects",
      "pauseMusic",
      "resumeMusic",
      "resumeAllEffects",
      "stopAllEffects",
      "stopMusic",
      "end",
  };
  EXPECT_EQ(lines(audio), expected);
}

TEST(RecordingAudio, MusicIsPlayingFromPlayUntilStopPausedIncluded) {
  RecordingAudio audio;
  EXPECT_FALSE(audio.isMusicPlaying());
  // Resuming with no track loaded must not start anything.
  audio.resumeMusic();
  EXPECT_EQ(audio.musicState(), SoundState::Stopped);
  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_EQ(audio.musicState(), SoundState::Paused);
  // A paused track still counts as playing; musicState() is what tells the two apart.
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_EQ(audio.musicState(), SoundState::Playing);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  // After a stop, pause and resume have nothing to act on, so this pair must not bring the track
  // back. Its file name and loop flag remain readable.
  audio.pauseMusic();
  audio.resumeMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicFile(), "LEVEL SCREEN MUSIC.mp3");
  EXPECT_TRUE(audio.musicLoops());
}

TEST(RecordingAudio, OnlyMusicThatDoesNotLoopEnds) {
  RecordingAudio audio;
  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  // A looping track has no end, so this changes nothing.
  audio.finishMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.playMusic("title.mp3", false);
  audio.pauseMusic();
  // A paused track cannot reach its end either: it stays paused, and the same call takes effect
  // once it has been resumed.
  audio.finishMusic();
  EXPECT_EQ(audio.musicState(), SoundState::Paused);
  audio.resumeMusic();
  audio.finishMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(RecordingAudio, VolumeOutlivesTheTrack) {
  RecordingAudio audio;
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  // Set before any track exists, the volume must hold through a play, a stop and the next play.
  audio.setMusicVolume(0.7f);
  audio.playMusic("a.mp3", true);
  audio.stopMusic();
  audio.playMusic("b.mp3", true);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);
}

TEST(RecordingAudio, EffectsPauseAndResumeTogetherAndStopOneByOne) {
  RecordingAudio audio;
  const EffectId clock = audio.playEffect("clock.mp3", true, 1, 0, 1);
  const EffectId rub = audio.playEffect("Nail_Polish_RUB.mp3", false, 1, 0, 1);
  audio.pauseAllEffects();
  // Started after the pause, so it plays: pauseAllEffects() touches the effects live at that
  // moment and does not hold back later ones.
  const EffectId tap = audio.playEffect("button_press.mp3", false, 1, 0, 1);
  EXPECT_EQ(audio.effectState(clock), SoundState::Paused);
  EXPECT_EQ(audio.effectState(rub), SoundState::Paused);
  EXPECT_EQ(audio.effectState(tap), SoundState::Playing);
  audio.resumeAllEffects();
  EXPECT_EQ(audio.effectState(clock), SoundState::Playing);
  audio.stopEffect(rub);
  EXPECT_EQ(audio.effectState(rub), SoundState::Stopped);
  // Live effects are listed in the order they started, and the stopped one drops out.
  EXPECT_EQ(audio.liveEffects(), (std::vector<EffectId>{clock, tap}));
  EXPECT_EQ(audio.effectFile(clock), "clock.mp3");
  audio.stopAllEffects();
  EXPECT_TRUE(audio.liveEffects().empty());
}

TEST(RecordingAudio, StoppingAnEndedUnknownOrZeroIdChangesNothing) {
  RecordingAudio audio;
  const EffectId praise = audio.playEffect("Appriciation_New_perfect.mp3", false, 1, 0, 1);
  const EffectId loop = audio.playEffect("dryer.mp3", true, 1, 0, 1);
  // The one-shot effect ends here, while the looping one ignores the next call and plays on.
  audio.finishEffect(praise);
  audio.finishEffect(loop);
  EXPECT_EQ(audio.effectState(praise), SoundState::Stopped);
  EXPECT_EQ(audio.effectState(loop), SoundState::Playing);
  // An id that has ended, the zero id and one never handed out: none may disturb the loop, yet the
  // calls are still logged, as the last check shows.
  for (const EffectId id : {praise, EffectId{0}, EffectId{999}}) audio.stopEffect(id);
  EXPECT_EQ(audio.liveEffects(), std::vector<EffectId>{loop});
  EXPECT_EQ(audio.calls().back().op, "stopEffect");
}

TEST(RecordingAudio, EndSilencesEverything) {
  RecordingAudio audio;
  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  audio.playEffect("dryer.mp3", true, 1, 0, 1);
  // Ends music and effects together, looping ones included.
  audio.end();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.liveEffects().empty());
}

TEST(RecordingAudio, ClearingTheLogKeepsTheState) {
  RecordingAudio audio;
  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  // Clears the history alone; the track goes on playing.
  audio.clearCalls();
  EXPECT_TRUE(audio.calls().empty());
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST(NullAudio, PlaysNothingAndNamesNoEffect) {
  engine::NullAudio audio;
  // Called through the base class, the way code that does not know which engine it has would do
  // it.
  engine::AudioEngine& device = audio;
  device.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  EXPECT_FALSE(device.isMusicPlaying());
  EXPECT_EQ(device.playEffect("button_press.mp3", false, 1, 0, 1), 0u);
}
