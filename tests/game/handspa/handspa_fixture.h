#pragma once
// What the hand spa tests share: the screen opened the way the routing opens
// it, and a finger that uses each tool as a child would: it picks the tool
// from its thumbnail and keeps moving so that the tool's working point
// sweeps over what it cleans, until that is done.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/harness/game_harness.h"

namespace handspa_test {

using engine::Vec2;
using game_test::GameHarness;
using View = View_1_HandSpa;

/// From the build until the back key listens too.
inline constexpr double kSettle = 2.05;

inline View* runningHandSpa(const GameHarness& h) { return dynamic_cast<View*>(h.screen()); }

/// Forgets the records so far and opens activity 1 through the routing table; waits until
/// it listens when `settle`.
inline View* openHandSpa(GameHarness& h, bool settle = true) {
  isSelectedLevel = 1;
  h.clearRecords();
  auto scene = activityScene(1);
  EXPECT_NE(scene, nullptr) << "activity 1 has no scene";
  if (scene == nullptr) return nullptr;
  h.engine().scenes().replaceScene(std::move(scene));
  View* view = runningHandSpa(h);
  EXPECT_NE(view, nullptr);
  if (settle) h.advanceSeconds(kSettle);
  return view;
}

inline Vec2 centreOf(const engine::Node& node) { return GameHarness::worldBox(node).center(); }

/// Where each tool works, from the finger (the probes' offsets; tool 1 and 9 work with the
/// tool's own box, which starts at the finger and rises from it).
inline Vec2 workingOffset(int tool) {
  switch (tool) {
    case 1:
      return {0, 20};
    case 2:
      return {200, 70};
    case 4:
    case 5:
      return {0, 50};
    case 6:
      return {30, 70};
    case 7:
      return {130, -30};
    case 8:
      return {-90, -60};
    case 9:
      return {0, 40};
    default:
      return {0, 0};
  }
}

/// True once step `n` can be picked from the panel.
inline bool pickable(const View& view, int n) {
  const engine::Sprite& thumb = *view.Thumb[n];
  return view.Tool_No == n && view.Tool_Open[n] && thumb.isVisible() && thumb.scaleX() > 0.99f &&
         view.Tool_Sprite->numberOfRunningActions() == 0;
}

/// Waits until tool `n` can be picked, then puts the finger down on its thumbnail.
inline void pickTool(GameHarness& h, View& view, int n) {
  ASSERT_TRUE(h.advanceUntil([&] { return pickable(view, n); }, 12))
      << "tool " << n << " never opens";
  h.touchDown(centreOf(*view.Thumb[n]));
  ASSERT_TRUE(view.Tool_In_Hand) << "tool " << n << " was not picked";
}

/// With the finger down, keeps the working point of `tool` moving on a small patch round
/// `target` until `done` holds; false when `limit` seconds pass first.
inline bool rubOver(GameHarness& h, int tool, Vec2 target, const std::function<bool()>& done,
                    double limit = 20) {
  return h.rubOver({target - Vec2{4, 4}, {8, 8}}, done, limit, workingOffset(tool));
}

/// The places the tool of step `n` works on, in the order a child would take them.
inline std::vector<engine::Sprite*> targetsOf(const View& view, int n) {
  auto all = [](const auto& from1) {
    return std::vector<engine::Sprite*>(from1.begin() + 1, from1.end());
  };
  switch (n) {
    case 1:
      return {view.Bowl_Target};
    case 2:
    case 3:
      return all(view.Wrinkle);
    case 4:
      return all(view.Polish);
    case 5:
      return all(view.Nail_Cut);
    case 6:
      return all(view.Yellow);
    case 7:
      return all(view.White);
    case 8:
      return all(view.Wax_Cream);
    default:
      return {};
  }
}

/// True once the tool of step `n` has finished with `target`.
inline bool finishedWith(const View& view, int n, const engine::Sprite& target) {
  switch (n) {
    case 1:
      return !view.Tool_In_Hand;
    case 2:
      return target.tag() == 1;
    case 5:
      return target.opacity() != 255;
    case 8:
      return target.opacity() == 254 && target.numberOfRunningActions() == 0;
    default:
      return target.opacity() == 0;
  }
}

/// Picks tool `n` (1 to 8) and works every one of its targets; lifts the finger only if the
/// tool is still in hand.
inline void useTool(GameHarness& h, View& view, int n) {
  pickTool(h, view, n);
  for (engine::Sprite* target : targetsOf(view, n)) {
    const Vec2 at = target->position();
    ASSERT_TRUE(rubOver(h, n, at, [&] { return finishedWith(view, n, *target); }))
        << "tool " << n << " does not finish at (" << at.x << ", " << at.y << ")";
  }
  h.touchUp(view.Touch_Point);
}

/// Turns the chooser to the page of design `d` with the arrows.
inline void turnToPageOf(GameHarness& h, View& view, int d) {
  const int page = (d - 1) / 4 + 1;
  while (view.Wex_Page != page) {
    ASSERT_TRUE(h.advanceUntil([&] { return view.Wex_Panel->numberOfRunningActions() == 0; }, 2));
    const int before = view.Wex_Page;
    h.tap(centreOf(view.Wex_Page < page ? *view.Wex_Down : *view.Wex_Up));
    ASSERT_NE(view.Wex_Page, before) << "the arrow did not turn the page";
  }
  h.advanceSeconds(0.45);  // the page's thumbnails grow back
}

/// Picks design `d` from the chooser and drags it onto hand `hand`'s slot.
inline void layStrip(GameHarness& h, View& view, int d, int hand) {
  ASSERT_TRUE(h.advanceUntil(
      [&] {
        return view.Tool_No == 9 && view.Tool_Sprite->numberOfRunningActions() == 0 &&
               view.Wex_Panel->numberOfRunningActions() == 0;
      },
      10));
  turnToPageOf(h, view, d);
  h.touchDown(centreOf(*view.Wex_Thumb[d]));
  ASSERT_TRUE(view.Tool_In_Hand) << "design " << d << " was not picked";
  const Vec2 from = view.Touch_Point;
  const Vec2 to = view.Wex_Strip[hand]->position() - workingOffset(9);
  for (int i = 1; i <= 20 && view.Tool_In_Hand; ++i)
    h.touchMove(from + (to - from) * (static_cast<float>(i) / 20));
  h.touchUp(view.Touch_Point);
}

/// Waits for the clock to end, then takes strip `hand` off its hand onto the plate.
inline void pullStrip(GameHarness& h, View& view, int hand) {
  ASSERT_TRUE(h.advanceUntil(
      [&] {
        return !view.Dim_Layer->isVisible() && view.Tool_Sprite->numberOfRunningActions() == 0 &&
               view.Plate->numberOfRunningActions() == 0 && view.Plate->position().x < 1024;
      },
      15));
  h.touchDown(centreOf(*view.Wex_Strip[hand]));
  ASSERT_TRUE(view.Tool_In_Hand) << "strip " << hand << " was not picked";
  const Vec2 from = view.Touch_Point;
  const Vec2 to = centreOf(*view.Plate);
  for (int i = 1; i <= 20 && view.Tool_In_Hand; ++i)
    h.touchMove(from + (to - from) * (static_cast<float>(i) / 20));
  h.touchUp(view.Touch_Point);
}

/// Plays every step from the panel's first tool to the second strip on the plate.
inline void playToTheEnd(GameHarness& h, View& view,
                         const std::function<void(int step)>& afterStep = {}) {
  for (int n = 1; n <= 8; ++n) {
    useTool(h, view, n);
    if (afterStep) afterStep(n);
  }
  layStrip(h, view, 1, 1);
  layStrip(h, view, 2, 2);
  if (afterStep) afterStep(9);
  pullStrip(h, view, 1);
  pullStrip(h, view, 2);
  if (afterStep) afterStep(10);
}

/// A test on the hand spa, opened and listening.
class HandSpaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = openHandSpa(h);
    ASSERT_NE(view, nullptr);
  }
  /// Uses tools 1 to `upTo` to their end.
  void playTools(int upTo) {
    for (int n = 1; n <= upTo; ++n) useTool(h, *view, n);
  }

  GameHarness h;
  View* view = nullptr;
};

/// How many of the effects played are `file`.
inline long timesPlayed(const GameHarness& h, const std::string& file) {
  const std::vector<std::string> played = h.effectsPlayed();
  return std::count(played.begin(), played.end(), file);
}

}  // namespace handspa_test
