#pragma once
// What the nail art tests share: the studio opened the way the routing opens
// it, a finger that reaches any button of a scrolling panel as a child would,
// the painting scene reached by tapping a nail, and a look at the pixels of
// the frame and of the saved nail pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/pixel.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/nailart/Nail_Art_View.h"
#include "game/nailart/Nail_finger.h"
#include "game/nailart/nail_parts.h"
#include "game/nailart/nailart_layout.h"
#include "game/shell/Globals.h"
#include "game/shell/scene_routes.h"
#include "tests/game/harness/game_harness.h"

namespace nailart_test {

using engine::Vec2;
using game_test::GameHarness;

/// Long enough for every panel slide, pulse start and input pause of a tap to be over.
inline constexpr double kSettle = 1.3;

inline Nail_Art_View* runningStudio(const GameHarness& h) {
  return dynamic_cast<Nail_Art_View*>(h.screen());
}

inline Nail_finger* runningPainting(const GameHarness& h) {
  return dynamic_cast<Nail_finger*>(h.screen());
}

/// Opens activity 3 through the routing table, with the records so far forgotten, and
/// waits until its main panel is in.
inline Nail_Art_View* openStudio(GameHarness& h) {
  isSelectedLevel = 3;
  h.clearRecords();
  auto scene = activityScene(3);
  EXPECT_NE(scene, nullptr) << "activity 3 has no scene";
  if (scene == nullptr) return nullptr;
  h.engine().scenes().replaceScene(std::move(scene));
  Nail_Art_View* view = runningStudio(h);
  EXPECT_NE(view, nullptr);
  h.advanceSeconds(kSettle);
  return view;
}

/// The part of `button` a finger can reach now: its box cut to its scroll view's window.
inline engine::Rect reachable(const engine::Button& button, const engine::ScrollView& list) {
  const engine::Rect box = GameHarness::worldBox(button);
  const engine::Rect window = GameHarness::worldBox(list);
  const float x0 = std::max(box.minX(), window.minX());
  const float x1 = std::min(box.maxX(), window.maxX());
  const float y0 = std::max(box.minY(), window.minY());
  const float y1 = std::min(box.maxY(), window.maxY());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Drags `list` with a slow finger until most of `button` shows, lets it settle, and taps it.
inline void tapInList(GameHarness& h, const engine::Button& button,
                      const engine::ScrollView& list) {
  const engine::Rect window = GameHarness::worldBox(list);
  auto inSight = [&] {
    return reachable(button, list).size.height >= 0.75f * button.contentSize().height;
  };
  for (int attempt = 0; attempt < 12 && !inSight(); ++attempt) {
    const float off = window.center().y - GameHarness::worldBox(button).center().y;
    const float reach = std::clamp(off, -window.size.height / 2 + 40, window.size.height / 2 - 40);
    const Vec2 from{window.center().x, window.center().y - reach / 2};
    h.drag(from, from + Vec2{0, reach}, 0.8);
    for (int wait = 0; wait < 150 && list.isAutoScrolling(); ++wait) h.advanceFrames(1);
  }
  ASSERT_TRUE(inSight()) << "button " << button.tag() << " cannot be brought into sight";
  h.tap(reachable(button, list).center());
}

/// Taps category `n` of the studio and waits until the side panel is in and still.
inline void openCategory(GameHarness& h, Nail_Art_View& view, int n) {
  tapInList(h, *view.Main_Btn[n], *view.Main_Scroll);
  h.advanceSeconds(kSettle);
}

/// Taps item `n` of the studio's side panel and waits until input is back.
inline void chooseItem(GameHarness& h, Nail_Art_View& view, int n) {
  tapInList(h, *view.Side_Btn[n], *view.Side_Scroll);
  h.advanceSeconds(0.3);
}

/// Taps finger `n`'s nail and waits until the painting scene takes input.
inline Nail_finger* openFinger(GameHarness& h, Nail_Art_View& view, int n) {
  h.tap(GameHarness::worldBox(*view.Nail_Base[n]).center());
  Nail_finger* painting = runningPainting(h);
  EXPECT_NE(painting, nullptr) << "finger " << n << " opened no painting scene";
  h.advanceSeconds(kSettle);
  return painting;
}

/// Opens the studio, then finger `n`'s painting scene; null (with a failure) when either
/// does not open.
inline Nail_finger* openPainting(GameHarness& h, int n) {
  Nail_Art_View* view = openStudio(h);
  return view == nullptr ? nullptr : openFinger(h, *view, n);
}

/// Taps tool `n` of the painting scene and waits until its items are in and still.
inline void chooseTool(GameHarness& h, Nail_finger& painting, int n) {
  tapInList(h, *painting.Main_Btn[n], *painting.Main_Scroll);
  h.advanceSeconds(kSettle + 2.0);
}

/// Taps item `n` of the painting scene's side panel and waits until input is back.
inline void chooseDecoration(GameHarness& h, Nail_finger& painting, int n) {
  tapInList(h, *painting.Side_Btn[n], *painting.Side_Scroll);
  h.advanceSeconds(0.4);
}

/// Where the painting scene shows the nail, and the nail picture's size.
inline constexpr Vec2 kNailCentre = nailart_layout::kNailCentre;
inline constexpr int kNailWidth = 250;
inline constexpr int kNailHeight = 490;

/// Rubs across the nail in slow strokes, one at each height from `lowest` to `highest`
/// (design y), `rows` of them.
inline void rubBand(GameHarness& h, float lowest, float highest, int rows) {
  for (int r = 0; r < rows; ++r) {
    const float y =
        rows == 1 ? lowest : lowest + (highest - lowest) * static_cast<float>(r) / (rows - 1.0f);
    h.drag({kNailCentre.x - 90, y}, {kNailCentre.x + 90, y}, 0.3);
  }
}

/// Rubs the whole middle of the nail.
inline void rubNail(GameHarness& h) { rubBand(h, kNailCentre.y - 180, kNailCentre.y + 180, 12); }

/// The saved picture's row (top first) that shows design height `y` of the painting scene.
inline int savedRow(float y) { return static_cast<int>(kNailCentre.y + kNailHeight / 2.0f - y); }

/// A straight pixel of a saved picture, {r, g, b, a}.
inline std::array<std::uint8_t, 4> straight(const engine::Bitmap& picture, int x, int row) {
  return engine::unpremultiply(picture.at(x, row));
}

/// Taps an apply button and waits until the studio runs again and has shown the nail.
inline Nail_Art_View* apply(GameHarness& h, Vec2 button) {
  h.tap(button);
  h.advanceSeconds(0.5);
  return runningStudio(h);
}

inline constexpr Vec2 kApplySingle = nailart_layout::kApplySingleAt;
inline constexpr Vec2 kApplyAll = nailart_layout::kApplyAllAt;

/// The saved nail picture of `finger` (or the shared one), read back; empty when missing.
inline engine::Bitmap savedNail(const GameHarness& h, bool shared, int finger) {
  return engine::loadPng(h.writableDir() + savedNailName(shared, finger));
}

/// Writes the current frame under `name` (into SALON_SCREENSHOT_DIR when set) and reads it.
inline engine::Bitmap screenshot(GameHarness& h, const std::string& name) {
  const char* dir = std::getenv("SALON_SCREENSHOT_DIR");
  const std::string path =
      (dir != nullptr && *dir != '\0' ? std::string(dir) + "/" : ::testing::TempDir()) + name +
      ".png";
  EXPECT_TRUE(h.screenshot(path)) << path;
  return engine::loadPng(path);
}

/// The frame pixel under a design point (the frame is 1024 x 768, rows top first).
inline engine::Pixel pixelAt(const engine::Bitmap& frame, Vec2 design) {
  return frame.at(static_cast<int>(design.x), 767 - static_cast<int>(design.y));
}

}  // namespace nailart_test
