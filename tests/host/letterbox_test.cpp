#include "host/desktop/letterbox.h"

#include <gtest/gtest.h>

#include <array>

namespace salon::host {
namespace {

TEST(Letterbox, ThePictureFillsOneSideAndIsCentredOnTheOther) {
  struct Case {
    engine::Size picture, window;
    Letterbox box;
  };
  const Case cases[] = {
      {{1024, 768}, {1024, 768}, {0, 0, 1024, 768}},     // same shape: no bars
      {{1024, 768}, {1280, 720}, {160, 0, 960, 720}},    // wider: bars left and right
      {{1024, 768}, {1024, 400}, {245, 0, 533, 400}},    // much wider
      {{1024, 768}, {800, 1000}, {0, 200, 800, 600}},    // taller: bars above and below
      {{2400, 1080}, {1024, 768}, {0, 153, 1024, 461}},  // a phone's frame on a 4:3 window
      {{1024, 768}, {0, 768}, {0, 0, 0, 0}},             // a window with no area shows nothing
  };
  for (const Case& c : cases) {
    const Letterbox b = fitPicture(c.picture, c.window);
    EXPECT_EQ((std::array{b.left, b.top, b.width, b.height}),
              (std::array{c.box.left, c.box.top, c.box.width, c.box.height}))
        << c.window.width << "x" << c.window.height;
  }
}

TEST(Letterbox, AClickMapsThroughTheBarsAndAClickOnABarReachesNothing) {
  const engine::Size frame{1024, 768};
  const Letterbox box = fitPicture(frame, {1280, 720});  // 0.9375 per pixel, 160 to the left
  // The title's play button at design (902, 292) is frame pixel (902, 476).
  const engine::Vec2 shown = windowAt(box, frame, {902, 476});
  EXPECT_FLOAT_EQ(shown.x, 160 + 902 * 0.9375f);
  EXPECT_FLOAT_EQ(shown.y, 476 * 0.9375f);
  const auto back = pictureAt(box, frame, shown);
  ASSERT_TRUE(back.has_value());
  EXPECT_NEAR(back->x, 902, 1e-3);
  EXPECT_NEAR(back->y, 476, 1e-3);

  EXPECT_FALSE(pictureAt(box, frame, {100, 360})) << "left bar";
  EXPECT_FALSE(pictureAt(box, frame, {1200, 360})) << "right bar";
  EXPECT_FALSE(pictureAt(box, frame, {1120, 10})) << "just past the picture's right edge";
  EXPECT_TRUE(pictureAt(box, frame, {160, 0})) << "the picture's first pixel";

  const engine::Vec2 edge = nearestPictureAt(box, frame, {1250, 800});
  EXPECT_FLOAT_EQ(edge.x, 1023);
  EXPECT_FLOAT_EQ(edge.y, 767);
}

}  // namespace
}  // namespace salon::host
