#pragma once
// What the dress-up tests share: the screen opened on the harness the way the
// routing opens it, and a finger that reaches any icon of the scrolling list
// as a child would, dragging the list first when the icon is out of sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/dressup/DressUp_View.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/harness/game_harness.h"

namespace dressup_test {

using game_test::GameHarness;

/// The running dress-up, or null.
inline DressUp_View* runningDressUp(const GameHarness& h) {
  return dynamic_cast<DressUp_View*>(h.screen());
}

/// Forgets the records so far and opens activity 4 through the routing table.
inline DressUp_View* openDressUp(GameHarness& h) {
  isSelectedLevel = 4;
  h.clearRecords();
  auto scene = activityScene(4);
  EXPECT_NE(scene, nullptr) << "activity 4 has no scene";
  if (scene == nullptr) return nullptr;
  h.engine().scenes().replaceScene(std::move(scene));
  DressUp_View* view = runningDressUp(h);
  EXPECT_NE(view, nullptr);
  return view;
}

/// The part of icon `n` a finger can reach now: its box cut to the list's visible window.
inline engine::Rect reachable(const DressUp_View& view, int n) {
  const engine::Rect icon = GameHarness::worldBox(*view.icon(n));
  const engine::Rect window = GameHarness::worldBox(*view.iconList());
  const float x0 = std::max(icon.minX(), window.minX());
  const float x1 = std::min(icon.maxX(), window.maxX());
  const float y0 = std::max(icon.minY(), window.minY());
  const float y1 = std::min(icon.maxY(), window.maxY());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

/// True when most of icon `n` shows in the list.
inline bool inSight(const DressUp_View& view, int n) {
  return reachable(view, n).size.height >= 0.75f * view.icon(n)->contentSize().height;
}

/// Drags the list with a slow finger until icon `n` is in sight, and lets it settle.
inline void bringIntoSight(GameHarness& h, DressUp_View& view, int n) {
  const engine::Rect window = GameHarness::worldBox(*view.iconList());
  for (int attempt = 0; attempt < 6 && !inSight(view, n); ++attempt) {
    const float off = window.center().y - GameHarness::worldBox(*view.icon(n)).center().y;
    const float reach = std::clamp(off, -window.size.height / 2 + 40, window.size.height / 2 - 40);
    const engine::Vec2 from{window.center().x, window.center().y - reach / 2};
    h.drag(from, from + engine::Vec2{0, reach}, 0.8);
    for (int wait = 0; wait < 120 && view.iconList()->isAutoScrolling(); ++wait) h.advanceFrames(1);
  }
  ASSERT_TRUE(inSight(view, n)) << "icon " << n << " cannot be brought into sight";
}

/// Taps icon `n` where it shows, dragging it into sight first when needed.
inline void tapIcon(GameHarness& h, DressUp_View& view, int n) {
  bringIntoSight(h, view, n);
  h.tap(reachable(view, n).center());
}

/// How long the game stays deaf after a tap on an icon.
inline constexpr double kTapPause = 0.3;
/// A little more than that: when the next tap is heard again.
inline constexpr double kAfterPause = kTapPause + 0.05;

/// Taps icon `n` and waits until the game listens again.
inline void changeCategory(GameHarness& h, DressUp_View& view, int n) {
  tapIcon(h, view, n);
  h.advanceSeconds(kAfterPause);
}

/// How many of the effects played are `file`.
inline long timesPlayed(const GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

/// How many praise lines were spoken.
inline long praisesSpoken(const GameHarness& h) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count_if(played.begin(), played.end(),
                       [](const std::string& file) { return file.rfind("Appriciation_", 0) == 0; });
}

/// The picture item `n` shows.
inline std::string wearing(const DressUp_View& view, int n) {
  return GameHarness::pictureOf(*view.item(n));
}

inline std::string itemPicture(int n, int picture) {
  return "DV_Ch_" + std::to_string(n) + "_" + std::to_string(picture) + ".png";
}

}  // namespace dressup_test
