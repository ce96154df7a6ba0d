/*
 * Checks a wrapper that sits between the game and an audio back end: a call goes on to the wrapped
 * object and leaves one JSON line stamped by the log's clock. One test compares the whole log file
 * with the lines expected; the other uses a default-built log and checks that the music state is
 * asked of the wrapped object.
 */
#include "host/common/logging_audio.h"

#include <gtest/gtest.h>

#include "engine/services/recording_audio.h"
#include "log_reader.h"

namespace salon::host {
namespace {

TEST(LoggingAudio, OneLinePerCallWithTheFieldsThatApplyAndNullOtherwise) {
  test::TempDir dir;
  // The log reads this variable through a reference, so the first two lines carry 0.25 and the
  // eight after the change carry 1.
  double now = 0.25;
  JsonLines log(dir / "audio.jsonl", [&] { return now; });
  engine::RecordingAudio inner;
  LoggingAudio audio(inner, log);

  audio.playMusic("LEVEL SCREEN MUSIC.mp3", true);
  audio.setMusicVolume(0.7f);
  now = 1;
  const engine::EffectId id = audio.playEffect("button_press.mp3", false, 1, 0, 0.5f);
  audio.stopEffect(id);
  audio.pauseMusic();
  audio.resumeMusic();
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.stopMusic();

  EXPECT_EQ(inner.calls().size(), 10u);  // every call reached the back end
  EXPECT_NE(id, 0u);
  const auto lines = test::readJsonLines(dir / "audio.jsonl");
  std::string expected = R"([
    {"t": 0.25, "op": "playMusic", "file": "LEVEL SCREEN MUSIC.mp3", "id": null, "loop": true, "volume": null},
    {"t": 0.25, "op": "setMusicVolume", "file": null, "id": null, "loop": null, "volume": 0.7},
    {"t": 1, "op": "playEffect", "file": "button_press.mp3", "id": @, "loop": false, "volume": 0.5},
    {"t": 1, "op": "stopEffect", "file": null, "id": @, "loop": null, "volume": null},
    {"t": 1, "op": "pauseMusic", "file": null, "id": null, "loop": null, "volume": null},
    {"t": 1, "op": "resumeMusic", "file": null, "id": null, "loop": null, "volume": null},
    {"t": 1, "op": "pauseAllEffects", "file": null, "id": null, "loop": null, "volume": null},
    {"t": 1, "op": "resumeAllEffects", "file": null, "id": null, "loop": null, "volume": null},
    {"t": 1, "op": "stopAllEffects", "file": null, "id": null, "loop": null, "volume": null},
    {"t": 1, "op": "stopMusic", "file": null, "id": null, "loop": null, "volume": null}
  ])";
  // The id is known only once playEffect has returned, so it is filled in here.
  for (auto at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
    expected.replace(at, 1, std::to_string(id));
  // As a double, 0.7f is 0.699999988, not 0.7, so this passes only if the log writes the float in
  // its short form.
  EXPECT_EQ(nlohmann::json(lines), nlohmann::json::parse(expected));
}

TEST(LoggingAudio, TheGameHearsTheBackEndsMusicState) {
  JsonLines disabled;
  engine::RecordingAudio inner;
  LoggingAudio audio(inner, disabled);
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.playMusic("m.mp3", false);
  EXPECT_TRUE(audio.isMusicPlaying());
  // Told to the back end directly, so a state remembered by the wrapper would still say true.
  inner.finishMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
}  // namespace salon::host
