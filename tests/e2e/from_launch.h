#pragma once
// The road every end-to-end test takes first: the launch, the splash filling
// its bar, the title's play button and the fade to the carousel, which then
// listens, on activity 1.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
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

}  // namespace e2e_test
