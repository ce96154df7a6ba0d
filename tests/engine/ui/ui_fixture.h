#pragma once
// A fresh engine per test with a running scene, a virtual clock, an asset
// folder of the test's own, and a finger that touches in window coordinates
// through the same queue a device uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_renderer.h"
#include "engine/services/files.h"
#include "engine/ui/button.h"

namespace engine::testing {

/// Opaque premultiplied colours for the tiny test pictures.
inline constexpr Pixel kRed = 0xffff0000u;
inline constexpr Pixel kGreen = 0xff00ff00u;
inline constexpr Pixel kBlue = 0xff0000ffu;
inline constexpr Pixel kWhite = 0xffffffffu;
inline constexpr Pixel kBlack = 0xff000000u;

class UiTest : public ::testing::Test {
 protected:
  UiTest();
  ~UiTest() override;

  /// Saves a width x height picture of one colour as the asset `name`.
  void writeAsset(const std::string& name, int width, int height, Pixel colour) const;
  /// Steps n frames of the virtual clock.
  void frames(std::uint64_t n) { clock_.advanceFrames(n); }

  // Each finger event is delivered in a frame of its own.
  void touch(TouchPhase phase, Vec2 p);
  void down(Vec2 p);
  void move(Vec2 p);
  void up(Vec2 p);
  /// Down and up at the same point.
  void tap(Vec2 p);
  /// Down at `from`, `steps` moves in a straight line to `to` (one per frame), then up there.
  void drag(Vec2 from, Vec2 to, int steps);

  /// A listener asked after every node listener; the count it returns grows by one for
  /// each touch that reaches it.
  int* addListenerBelow();

  /// Draws the running scene and returns the frame.
  BitmapView render();
  /// The frame's pixel at window point (x, y) (origin bottom-left).
  Pixel pixelAt(int x, int y);

  Engine& engine_;
  VirtualClock clock_;
  Files files_;
  std::filesystem::path assets_;
  Scene* scene_ = nullptr;

 private:
  FrameRenderer renderer_;
  int below_ = 0;
};

/// Records what a button's handler hears.
struct EventLog {
  std::vector<TouchEventType> events;
  Button::TouchHandler handler() {
    return [this](Button*, TouchEventType e) { events.push_back(e); };
  }
};

}  // namespace engine::testing
