#pragma once
// What the fish spa tests share: the screen opened the way the routing opens
// it, and a finger that uses each tool as a child would: it picks the tool on
// its thumbnail and brings the tool's working point (the towel's cloth 100
// above the finger, the needle 85 left of and 120 below it...) onto a target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/sprite.h"
#include "game/fishspa/View_2_CreamMaking.h"
#include "game/fishspa/View_2_FishSpa.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/harness/game_harness.h"

namespace fishspa_test {

using engine::Vec2;
using game_test::GameHarness;

/// The running fish spa, or null.
inline View_2_FishSpa* runningFishSpa(const GameHarness& h) {
  return dynamic_cast<View_2_FishSpa*>(h.screen());
}

/// The open cream-making overlay, or null.
inline View_2_CreamMaking* creamOverlay(const GameHarness& h) {
  return h.findFirst<View_2_CreamMaking>();
}

/// When the first thumbnails have popped in and the game listens.
inline constexpr double kPanelReady = 1.6;

/// Forgets the records so far, opens activity 2 through the routing table and waits until
/// its first tool can be picked.
inline View_2_FishSpa* openFishSpa(GameHarness& h) {
  isSelectedLevel = 2;
  h.clearRecords();
  auto scene = activityScene(2);
  EXPECT_NE(scene, nullptr) << "activity 2 has no scene";
  if (scene == nullptr) return nullptr;
  h.engine().scenes().replaceScene(std::move(scene));
  View_2_FishSpa* view = runningFishSpa(h);
  EXPECT_NE(view, nullptr);
  h.advanceSeconds(kPanelReady);
  return view;
}

/// Where each tool works, from the finger that drags it.
inline Vec2 reach(int tool) {
  switch (tool) {
    case 2:
      return {0, 100};
    case 4:
      return {-85, -120};
    case 5:
      return {0, 20};
    default:
      return {0, 0};
  }
}

/// The finger's place that brings the current tool's working point onto `target`.
inline Vec2 fingerFor(const View_2_FishSpa& view, Vec2 target) {
  return target - reach(view.Tool_No);
}

inline Vec2 thumbAt(const View_2_FishSpa& view, int k) {
  return GameHarness::worldBox(*view.Thumb[k]).center();
}

/// Puts a finger down on the current tool's thumbnail.
inline void pick(GameHarness& h, const View_2_FishSpa& view) {
  h.touchDown(thumbAt(view, view.Tool_No));
}

/// Picks the current tool, jumps its working point onto `target` and lifts the finger.
inline void useOn(GameHarness& h, const View_2_FishSpa& view, Vec2 target) {
  pick(h, view);
  h.touchMove(fingerFor(view, target));
  h.touchUp(fingerFor(view, target));
}

/// How far apart two points are.
inline float apart(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// Waits until the tool is back and the game listens again (a thumbnail can be picked).
inline bool waitUntilPickable(GameHarness& h, const View_2_FishSpa& view, double limit = 10) {
  return h.advanceUntil([&h, &view] {
        const int k = view.Tool_No;
        return k <= View_2_FishSpa::kTools && view.Tool_Sprite->numberOfRunningActions() == 0 &&
               view.Thumb[k]->isVisible() && view.Thumb[k]->scaleX() > 0.5f &&
               h.engine().input().isDispatchEnabled() && !view.Popup_Open;
      },
      limit);
}

/// With the towel in hand, rubs over the stretch drop `drop` falls through (from its resting
/// place `rest` 50 down) until it is wiped; false after `limit` seconds.
inline bool wipeDrop(GameHarness& h, const engine::Sprite& drop, Vec2 rest, double limit = 3) {
  const engine::Rect fall{{rest.x - 12, rest.y - 66}, {24, 82}};
  return h.rubOver(
      fall, [&drop] { return drop.opacity() == 0; }, limit, reach(2));
}

/// How many of the effects played are `file`.
inline long timesPlayed(const GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

}  // namespace fishspa_test
