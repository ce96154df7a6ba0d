// The polish at the pixel level: what a stroke erases from the canvas, what
// the clip lets show, and what the saved nail picture holds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/png.h"
#include "engine/services/files.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

// Drives the painting scene through the harness and judges the result by its pixels at three
// stages: the stamps a stroke computes, the canvas they erase, and the picture saved when the
// scene is applied. Canvas comparisons work on clones, because the live bitmap goes on changing
// under later strokes. The saved-picture tests follow one path: open a finger, choose a tool and a
// colour where needed, rub bands, apply, then read the picture back and sample it at rows found by
// savedRow. A test that opens a scene builds its own harness and stops at once if the scene is not
// there.
engine::Bitmap canvasNow(const Nail_finger& painting) {
  return painting.Paint_Canvas->picture()->bitmap().clone();
}

// Takes straight, not premultiplied, values. It demands full opacity and a lead of more than 100
// over both other channels, so white, grey or a half-clear edge does not count as red: {200, 40,
// 40, 255} passes, while {255, 200, 200, 255} fails because 255 is not above 300.
bool redDominates(const std::array<std::uint8_t, 4>& p) {
  return p[3] == 255 && p[0] > 150 && p[0] > p[1] + 100 && p[0] > p[2] + 100;
}

// The same thresholds with blue in front. No pixel can pass both checks, since each demands a lead
// over the other's channel.
bool blueDominates(const std::array<std::uint8_t, 4>& p) {
  return p[3] == 255 && p[2] > 150 && p[2] > p[0] + 100 && p[2] > p[1] + 100;
}

TEST(StrokeStamps, OnePerUnitFromTheCurrentPointBackTowardsThePreviousOne) {
  struct Case {
    float length;
    std::size_t stamps;
  };
  // The count is the whole part of the length, but only once the length exceeds 1: 1.0 gives no
  // stamp although 1.01 gives one, 2 gives two and 10.5 gives ten.
  for (const Case& c : {Case{0, 0}, Case{0.5f, 0}, Case{1.0f, 0}, Case{1.01f, 1}, Case{2, 2},
                        Case{10.5f, 10}, Case{99.9f, 99}}) {
    const Vec2 from{300, 200};
    const Vec2 to = from + Vec2{0, c.length};
    const std::vector<Vec2> stamps = Nail_finger::strokeStamps(from, to);
    ASSERT_EQ(stamps.size(), c.stamps) << c.length;
    // Stamp 0 lies on `from` itself and stamp i lies i units away, so 10.5 units put stamps at
    // distances 0 to 9 and none at the far end.
    for (std::size_t i = 0; i < stamps.size(); ++i) {
      const Vec2 d = stamps[i] - from;
      EXPECT_NEAR(std::hypot(d.x, d.y), static_cast<float>(i), 1e-3f) << c.length << " #" << i;
    }
  }
}

TEST(PolishPixels, ATinyMoveErasesNothingAndTenAndAHalfUnitsLayTenStamps) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  const engine::Bitmap fresh = canvasNow(*painting);

  // A finger that barely moves does not paint.
  h.touchDown({600, 450});
  // Exactly 1 unit is the longest move for which strokeStamps returns nothing, so this touches the
  // boundary from below.
  h.touchMove({601, 450});
  h.touchUp({601, 450});
  EXPECT_TRUE(GameHarness::samePixels(canvasNow(*painting).view(), fresh.view()));

  // Stamps lie on whole units from the current point: 10.5 and 10 units give the same ten.
  auto strokeOf = [&](float length) {
    // Refilling the canvas gives every stroke the same start. Without it the erasures would add up
    // from call to call and the comparisons would say nothing about the stamp count.
    painting->Paint_Canvas->clear({255, 255, 255, 255});
    // Called directly and not through touches, so the exact fractional length reaches the stroke.
    painting->Smooth_Move({600, 450}, {600 + length, 450});
    return canvasNow(*painting);
  };
  const engine::Bitmap ten = strokeOf(10.5f);
  EXPECT_FALSE(GameHarness::samePixels(ten.view(), fresh.view()));
  EXPECT_TRUE(GameHarness::samePixels(strokeOf(10.0f).view(), ten.view()));
  // 9.5 and 11.0 bracket the ten stamps: one stamp fewer or more has to be visible in the pixels.
  EXPECT_FALSE(GameHarness::samePixels(strokeOf(9.5f).view(), ten.view())) << "nine stamps";
  EXPECT_FALSE(GameHarness::samePixels(strokeOf(11.0f).view(), ten.view())) << "eleven stamps";
}

TEST(PolishPixels, RubbingOutsideTheNailChangesNothingOnScreen) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  // An opaque canvas everywhere, so that the stroke has something to erase off the nail too.
  painting->Paint_Canvas->clear({255, 255, 255, 255});
  // Taken after the refill, so that the refill itself does not count as a change on screen.
  const engine::Bitmap before = screenshot(h, "rub_outside_before");
  const Vec2 offNail{652, 150};  // on the finger, below the nail
  const Vec2 onNail{652, 400};
  // One drag crosses the edge of the nail. It starts on the finger at y 120 and ends on the nail
  // at y 420, so both sample points, at y 150 and y 400, lie on its path.
  h.drag({652, 120}, {652, 420}, 0.5);
  h.advanceSeconds(0.5);
  const engine::Bitmap after = screenshot(h, "rub_outside_after");

  const engine::Bitmap& canvas = painting->Paint_Canvas->picture()->bitmap();  // bottom row first
  // Alpha 0 proves that the stroke reached this spot. Without that, the unchanged screen pixel
  // checked next could simply mean that nothing was rubbed there. The scene point indexes the
  // bitmap directly because both count y from the bottom.
  EXPECT_EQ(engine::alphaOf(canvas.at(static_cast<int>(offNail.x), static_cast<int>(offNail.y))),
            0u)
      << "the canvas was erased off the nail";
  EXPECT_EQ(pixelAt(after, offNail), pixelAt(before, offNail));
  EXPECT_EQ(pixelAt(after, {600, 150}), pixelAt(before, {600, 150}));
  EXPECT_NE(pixelAt(after, onNail), pixelAt(before, onNail)) << "the polish shows on the nail";
}

TEST(PolishPixels, ColourOneIsRedGlitterFromTheStart) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  EXPECT_EQ(GameHarness::pictureOf(*painting->Polish_Fill), "Nail_Glitter_Color.png");
  EXPECT_EQ(painting->Polish_Fill->tint(), engine::Color3(255, 0, 0));
  const engine::Bitmap before = screenshot(h, "red_before");
  // The nail must not look red beforehand, or the same check after the rub would prove nothing.
  // Screen pixels are premultiplied and have to be converted before the thresholds apply.
  EXPECT_FALSE(redDominates(engine::unpremultiply(pixelAt(before, kNailCentre))));
  rubBand(h, kNailCentre.y - 10, kNailCentre.y + 10, 2);
  EXPECT_TRUE(
      redDominates(engine::unpremultiply(pixelAt(screenshot(h, "red_after"), kNailCentre))));
}

TEST(SavedNail, UprightNailSizedCutByTheShapeAndRedOnlyWhereRubbed) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 1);
  chooseDecoration(h, *painting, 2);  // simple red
  ASSERT_EQ(GameHarness::pictureOf(*painting->Polish_Fill), "Nail_Simple_Color.png");
  rubBand(h, 300, 340, 3);  // the bottom of the nail only
  ASSERT_NE(apply(h, kApplySingle), nullptr);

  const engine::Bitmap saved = savedNail(h, false, 3);
  ASSERT_EQ(saved.width(), kNailWidth);
  ASSERT_EQ(saved.height(), kNailHeight);
  // Row 320 lies inside the rubbed band of 300 to 340 and row 600 far above it, so a picture saved
  // upside down would have its red at the wrong end.
  EXPECT_TRUE(redDominates(straight(saved, kNailWidth / 2, savedRow(320)))) << "rubbed, low";
  EXPECT_FALSE(redDominates(straight(saved, kNailWidth / 2, savedRow(600)))) << "not rubbed, high";

  // Clear outside the shape, and the nail whole inside it, to its very edges.
  const engine::Bitmap shape = engine::loadPng(h.files().resolve("Nail_Shape_1.png"));
  // Equal widths let the same x index both bitmaps in the loop below.
  ASSERT_EQ(shape.width(), kNailWidth);
  int outside = 0;
  for (int y = 0; y < kNailHeight; ++y) {
    for (int x = 0; x < kNailWidth; ++x) {
      // Alpha 255 in the shape demands a fully opaque saved pixel and alpha 0 a fully clear one.
      // Values in between are passed over.
      const std::uint32_t shapeAlpha = engine::alphaOf(shape.at(x, y));
      if (shapeAlpha == 255) {
        ASSERT_EQ(engine::alphaOf(saved.at(x, y)), 255u) << x << ", " << y;
      }
      if (shapeAlpha != 0) continue;
      ++outside;
      ASSERT_EQ(engine::alphaOf(saved.at(x, y)), 0u) << x << ", " << y;
    }
  }
  // If the shape had no clear pixel, the alpha 0 check would not have run once and the cut would
  // go untested.
  EXPECT_GT(outside, 0) << "the shape has transparent corners";
}

TEST(SavedNail, ASecondColourLiesOverTheFirst) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 1);
  chooseDecoration(h, *painting, 2);  // simple red
  rubBand(h, 300, 420, 5);
  chooseDecoration(h, *painting, 6);  // simple blue
  // The two bands overlap from 400 to 420, so row 410 gets red first and blue second. Row 320 gets
  // red alone, row 490 blue alone and row 650 neither.
  rubBand(h, 400, 500, 4);
  ASSERT_NE(apply(h, kApplySingle), nullptr);

  const engine::Bitmap saved = savedNail(h, false, 3);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(redDominates(straight(saved, kNailWidth / 2, savedRow(320))));
  EXPECT_TRUE(blueDominates(straight(saved, kNailWidth / 2, savedRow(410)))) << "over the red";
  EXPECT_TRUE(blueDominates(straight(saved, kNailWidth / 2, savedRow(490))));
  EXPECT_FALSE(redDominates(straight(saved, kNailWidth / 2, savedRow(650))));
  EXPECT_FALSE(blueDominates(straight(saved, kNailWidth / 2, savedRow(650))));
}

TEST(SavedNail, PatternsAndStickersAreNeverInThePicture) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 2);
  ASSERT_NE(painting, nullptr);
  // Applied without any rubbing, to get a reference picture free of patterns and stickers.
  ASSERT_NE(apply(h, kApplySingle), nullptr);
  const engine::Bitmap plain = savedNail(h, false, 2);
  ASSERT_FALSE(plain.empty());

  Nail_Art_View* view = runningStudio(h);
  ASSERT_NE(view, nullptr);
  painting = openFinger(h, *view, 2);
  ASSERT_NE(painting, nullptr);
  // These tools put on the full pattern, the half pattern and the sticker. No brush is used
  // between the two saves, so a difference inside the nail could come only from them.
  for (int tool : {3, 4, 5}) {
    chooseTool(h, *painting, tool);
    chooseDecoration(h, *painting, 2);
  }
  // Shows that the sticker really went on; otherwise two equal pictures would prove nothing.
  ASSERT_NE(Nail_Sticker_Show[2], 0);
  ASSERT_NE(apply(h, kApplySingle), nullptr);

  // Inside the nail the picture is what it was without them.
  const engine::Bitmap decorated = savedNail(h, false, 2);
  const engine::Bitmap shape = engine::loadPng(h.files().resolve("Nail_Shape_1.png"));
  ASSERT_EQ(decorated.width(), plain.width());
  ASSERT_EQ(shape.width(), plain.width());
  int inside = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (engine::alphaOf(shape.at(x, y)) != 255) continue;
      ++inside;
      ASSERT_EQ(decorated.at(x, y), plain.at(x, y)) << x << ", " << y;
    }
  }
  // More than half of the picture must have been compared, so a mostly clear shape cannot let the
  // loop pass by skipping nearly everything.
  EXPECT_GT(inside, kNailWidth * kNailHeight / 2);
}

}  // namespace
}  // namespace nailart_test

namespace nailart_test {
namespace {

// Under a top banner the scene is squeezed; the painting and the picture stay in its own space.
TEST(SavedNail, UnderABannerThePictureIsStillTheUnsqueezedNail) {
  GameHarness h;
  // Set before the scene opens, so that the painting is already squeezed when the rubbing starts.
  h.host().setAnswer("bannerHeight", "90");
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  // Confirms that the squeeze took hold; at full scale the rest would only repeat the ordinary
  // case.
  ASSERT_LT(painting->scaleY(), 0.9f);
  chooseTool(h, *painting, 1);
  chooseDecoration(h, *painting, 2);
  for (float y : {300.0f, 320.0f, 340.0f}) {
    // Touches arrive in world space, so rows given in the painting's own space must be converted.
    // With a scale below 0.9 and the bottom edge fixed, a raw y of 320 would land above 355 on the
    // nail.
    const Vec2 from = painting->convertToWorldSpace({kNailCentre.x - 90, y});
    const Vec2 to = painting->convertToWorldSpace({kNailCentre.x + 90, y});
    h.drag(from, to, 0.3);
  }
  // The squeeze moves the button away from its usual place, so the tap point is taken from its box
  // on screen.
  ASSERT_NE(apply(h, GameHarness::worldBox(*painting->Apply_Single_Btn).center()), nullptr);
  const engine::Bitmap saved = savedNail(h, false, 3);
  ASSERT_EQ(saved.width(), kNailWidth);
  ASSERT_EQ(saved.height(), kNailHeight);
  EXPECT_TRUE(redDominates(straight(saved, kNailWidth / 2, savedRow(320))));
  // Row 400 is 60 units above the last stroke; red here would mean that the strokes or the picture
  // had shifted with the squeeze.
  EXPECT_FALSE(redDominates(straight(saved, kNailWidth / 2, savedRow(400))));
}

}  // namespace
}  // namespace nailart_test
