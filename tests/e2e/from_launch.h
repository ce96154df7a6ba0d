#pragma once
// The road every end-to-end test takes first: the launch, the splash filling
// its bar, the title's play button and the fade to the carousel, which then
// listens, on activity 1; the check that calls or sounds came in order; and
// the check that nothing the game asked for was missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "tests/game/harness/game_harness.h"

namespace e2e_test {

inline constexpr engine::Vec2 kTitlePlay{902, 292};
inline constexpr engine::Vec2 kCarouselNext{853, 398};
inline constexpr engine::Vec2 kCarouselPicture{512, 413};

template <class Screen>
bool showing(const game_test::GameHarness& h) {
  return dynamic_cast<Screen*>(h.screen()) != nullptr;
}

/// From the launch of `h` to the carousel, ready for a tap.
inline void reachCarousel(game_test::GameHarness& h) {
  ASSERT_TRUE(showing<Loding_Screen_Zembrix>(h));
  ASSERT_TRUE(h.advanceUntil([&h] { return showing<NA_Main_Screen>(h); }, 15));
  h.advanceSeconds(1.1);
  h.tap(kTitlePlay);
  ASSERT_TRUE(h.advanceUntil([&h] { return showing<NA_LevelScreen>(h); }, 3));
  ASSERT_TRUE(h.advanceUntil([&h] { return !h.engine().scenes().fade().has_value(); }, 2));
  h.advanceSeconds(1.1);
}

/// True when `wanted` appears in `seen` in this order (other entries may come between).
inline bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& s : seen)
    if (next < wanted.size() && s == wanted[next]) ++next;
  return next == wanted.size();
}

/// Every picture, particle description and sound the game asked for was there to load.
inline void expectEveryFileThere(game_test::GameHarness& h) {
  for (const std::string& line : h.logLines()) {
    EXPECT_EQ(line.find(": no file "), std::string::npos) << line;
  }
  for (const engine::AudioCall& call : h.audio().calls()) {
    if (call.file.empty()) continue;
    EXPECT_FALSE(h.files().resolve(call.file).empty()) << call.file;
  }
}

}  // namespace e2e_test
