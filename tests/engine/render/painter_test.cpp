/*
 * Paints small node trees and checks which nodes are asked to draw, in what order and with what
 * position and opacity, and which pixels end up in the target. The draw order is read from a log
 * that recording nodes append to; those nodes leave the pixels alone, so a pixel check sees only
 * sprites and the clear colour. The later tests ask when a picture hides everything beneath it,
 * first through coversTarget directly and then through whole trees. Node positions have y up,
 * while pixel rows count from the top.
 */
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/clip_mask.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::paintOnto;
using testing_support::pictureOf;
using testing_support::picturesMatch;
using PainterTest = testing_support::RenderTest;

// A node that records its draws (name and the target point of its origin).
struct Recorder : Node {
  // The log is borrowed and must outlive the node. The size matters although no pixel is painted:
  // a node whose box misses the target is skipped, so a recorder needs a box that can be put in or
  // out of view.
  explicit Recorder(std::vector<std::string>* log, std::string label, Size size = {2, 2})
      : log_(log), label_(std::move(label)) {
    setContentSize(size);
  }
  void draw(Painter& painter) const override {
    const Vec2 origin = painter.transform().apply({0, 0});
    // The casts cut the fraction off towards zero, so an origin of 10.5 would be logged as 10;
    // expected strings are only exact for whole-number origins.
    log_->push_back(label_ + "@" + std::to_string(static_cast<int>(origin.x)) + "," +
                    std::to_string(static_cast<int>(origin.y)) + ":" +
                    std::to_string(painter.opacity()));
  }
  std::vector<std::string>* log_;
  std::string label_;
};


// A child of negative order draws before its parent and one of positive order after it, whatever
// the order of adding: "below" is added last but logged first. Positions add up down the tree, so
// (2, 3) inside a root at (1, 1) is logged as 3,4.
TEST_F(PainterTest, DrawsInDrawingOrderWithEachNodesTransformAndOpacity) {
  std::vector<std::string> log;
  auto root = std::make_unique<Recorder>(&log, "root");
  root->setPosition(1, 1);
  auto* above = root->addChild(std::make_unique<Recorder>(&log, "above"), 1);
  above->setPosition(2, 3);
  above->setOpacity(100);
  root->addChild(std::make_unique<Recorder>(&log, "below"), -1);
  (void)paintOnto(*root, 10, 10);
  const std::vector<std::string> expected = {"below@1,1:255", "root@1,1:255", "above@3,4:100"};
  EXPECT_EQ(log, expected);
}

// An invisible node takes its whole subtree with it, while a node of opacity 0 loses only its own
// draw.
TEST_F(PainterTest, SkipsWhatCannotShow) {
  std::vector<std::string> log;
  auto root = std::make_unique<Node>();
  auto* hidden = root->addChild(std::make_unique<Recorder>(&log, "hidden"));
  hidden->setVisible(false);
  hidden->addChild(std::make_unique<Recorder>(&log, "under-hidden"));
  auto* clear = root->addChild(std::make_unique<Recorder>(&log, "clear"));
  clear->setOpacity(0);
  clear->addChild(std::make_unique<Recorder>(&log, "under-clear"));  // opacity does not cascade
  // The target spans 0 to 10 both ways and each recorder is 2 x 2. This one starts past the right
  // edge; the next spans y -2.5 to -0.5, under the bottom; the last spans 9 to 11, so one pixel of
  // it is in view and it must be drawn.
  root->addChild(std::make_unique<Recorder>(&log, "outside"))->setPosition(10.5f, 0);
  root->addChild(std::make_unique<Recorder>(&log, "below"))->setPosition(0, -2.5f);
  root->addChild(std::make_unique<Recorder>(&log, "edge"))->setPosition(9, 9);
  (void)paintOnto(*root, 10, 10);
  const std::vector<std::string> expected = {"under-clear@0,0:255", "edge@9,9:255"};
  EXPECT_EQ(log, expected);
}

TEST_F(PainterTest, CascadingOpacityMultipliesIntoChildren) {
  std::vector<std::string> log;
  auto root = std::make_unique<Recorder>(&log, "root");
  root->setOpacity(128);
  root->setCascadeOpacity(true);
  // The child's 128 is scaled by the root's 128 out of 255: 128 * 128 / 255 is 64.25, logged as
  // 64.
  root->addChild(std::make_unique<Recorder>(&log, "child"))->setOpacity(128);
  (void)paintOnto(*root, 4, 4);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "child@0,0:64");
}

TEST_F(PainterTest, BlitsAreClippedToTheTarget) {
  // A sprite hanging over every edge still draws its visible part, and nothing wraps.
  auto sprite = Sprite::createWithPicture(std::make_shared<Picture>(
      Picture{pictureOf({"rgbw", "rgbw", "rgbw", "rgbw"}), Filter::Nearest}));
  sprite->setPosition(1, 1);  // centre; covers x -1..3, y -1..3
  // Picture column 0 lands at x -1 and column 3 at x 2, both off the target, so columns 1 and 2
  // remain and each row reads "gb".
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 2, 2), pictureOf({"gb", "gb"}), 0, "painter-clip"));
}

}  // namespace

namespace {

using testing_support::solid;

// ---- The frame's clear, skipped only under a full opaque cover ----

TEST(CoversTarget, OnlyOpaqueUnrotatedCopiesOfTheWholeTargetCount) {
  Bitmap frame(8, 6);
  const Target target{frame.mutView(), RowOrder::TopFirst, nullptr};
  Bitmap opaque = solid(8, 6, packPixel(1, 2, 3, 255));
  opaque.detectOpaque();
  Bitmap small = solid(4, 3, packPixel(1, 2, 3, 255));
  small.detectOpaque();
  const Bitmap translucent = solid(8, 6, packPixel(1, 2, 3, 200));
  struct Case {
    const char* what;
    const Bitmap* picture;
    Affine transform;
    std::uint8_t opacity;
    BlendFunc blend;
    bool covers;
  };
  const BlendFunc copy{BlendFactor::One, BlendFactor::Zero};
  const BlendFunc add{BlendFactor::One, BlendFactor::One};
  // The half turn about (4, 3) maps the 8 x 6 frame onto itself, so it counts. The picture in
  // "turned" is 32 x 24 around the same centre and would still contain the frame at 30 degrees,
  // but a turn like that is refused even when it leaves no pixel bare.
  const Case cases[] = {
      {"exact", &opaque, Affine::identity(), 255, BlendFunc::over(), true},
      {"copied", &opaque, Affine::identity(), 255, copy, true},
      {"scaled up", &small, Affine::scaling(2, 2), 255, BlendFunc::over(), true},
      {"one pixel short", &opaque, Affine::translation(1, 0), 255, BlendFunc::over(), false},
      {"too small", &small, Affine::identity(), 255, BlendFunc::over(), false},
      {"translucent picture", &translucent, Affine::identity(), 255, BlendFunc::over(), false},
      {"faded", &opaque, Affine::identity(), 254, BlendFunc::over(), false},
      {"added", &opaque, Affine::identity(), 255, add, false},
      {"upside down", &opaque, Affine::translation(4, 3) * Affine::rotation(180) * Affine::translation(-4, -3),
       255, BlendFunc::over(), true},
      {"turned", &opaque, Affine::translation(4, 3) * Affine::rotation(30) * Affine::scaling(4, 4) *
       Affine::translation(-4, -3), 255, BlendFunc::over(), false},
  };
  for (const Case& c : cases) {
    DrawOptions options;
    options.transform = c.transform;
    options.opacity = c.opacity;
    options.blend = c.blend;
    EXPECT_EQ(coversTarget(target, c.picture->view(), options), c.covers) << c.what;
  }
  // This clip spans the whole frame and cuts nothing off, yet the answer is still no: having a
  // clip at all rules out a cover.
  const ClipMask clip = ClipMask::fromRect({0, 0, 8, 6});
  const Target clipped{frame.mutView(), RowOrder::TopFirst, &clip};
  EXPECT_FALSE(coversTarget(clipped, opaque.view(), DrawOptions{})) << "clipped";
}

TEST_F(PainterTest, NothingBeforeAnOpaqueFullCoverIsDrawn) {
  // Under a cover only what comes after it draws; a cover that lets anything
  // through (a clear pixel, faded, a blend that keeps the destination, turned,
  // short of the edge) hides nothing.
  struct Case {
    const char* what;
    // Applied to a sprite already set up as a perfect cover, so that each case departs from the
    // first one.
    std::function<void(Sprite&)> spoil;
    bool hides;
  };
  const Case cases[] = {
      {"opaque cover", [](Sprite&) {}, true},
      {"faded", [](Sprite& s) { s.setOpacity(254); }, false},
      {"additive", [](Sprite& s) { s.setBlendFunc({BlendFactor::One, BlendFactor::One}); }, false},
      {"turned", [](Sprite& s) { s.setRotation(1); }, false},
      {"short of the edge", [](Sprite& s) { s.setPosition(1, 0); }, false},
      {"a clear pixel", [](Sprite& s) {
         Bitmap holed = solid(10, 10, packPixel(0, 0, 255, 255));
         holed.mutView().at(4, 4) = 0;
         s.setPicture(std::make_shared<Picture>(Picture{std::move(holed), Filter::Nearest}));
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    auto root = std::make_unique<Node>();
    root->addChild(std::make_unique<Recorder>(&log, "under"));
    Bitmap blue = solid(10, 10, packPixel(0, 0, 255, 255));
    blue.detectOpaque();
    Sprite* cover = root->addChild(
        Sprite::createWithPicture(std::make_shared<Picture>(Picture{std::move(blue), Filter::Nearest})));
    // With its anchor in the bottom-left corner the 10 x 10 sprite fills the target exactly;
    // anchored at its centre it would have three quarters of itself outside.
    cover->setAnchor({0, 0});
    c.spoil(*cover);
    root->addChild(std::make_unique<Recorder>(&log, "over"))->setPosition(5, 5);
    const Bitmap drawn = paintOnto(*root, 10, 10, packPixel(9, 9, 9, 255));
    const std::vector<std::string> all = {"under@0,0:255", "over@5,5:255"};
    const std::vector<std::string> onTop = {"over@5,5:255"};
    EXPECT_EQ(log, c.hides ? onTop : all);
    // Skipping "under" is only right if the cover itself is painted; otherwise this bottom-left
    // pixel would keep the background's 9, 9, 9.
    if (c.hides) {
      EXPECT_EQ(drawn.at(0, 9), packPixel(0, 0, 255, 255));
    }
  }
}

TEST(PainterClear, TheClearColourShowsUnderAnythingThatDoesNotCoverTheTarget) {
  constexpr Pixel kGrey = packPixel(50, 50, 50, 255);
  struct Case {
    const char* what;
    Pixel picture;
    Size size;
    Pixel expectedCorner;  // bottom-left pixel after painting
  };
  // The translucent case is red premultiplied to 128 over grey 50: 128 + 50 * 127 / 255 is about
  // 153 in red, and 50 * 127 / 255 is about 25 in green and blue.
  const Case cases[] = {
      {"nothing drawn", 0, {0, 0}, kGrey},
      {"small sprite", packPixel(255, 0, 0, 255), {1, 1}, kGrey},
      {"translucent full cover", premultiply(255, 0, 0, 128), {4, 4}, packPixel(153, 25, 25, 255)},
      {"opaque full cover", packPixel(0, 0, 255, 255), {4, 4}, packPixel(0, 0, 255, 255)},
  };
  for (const Case& c : cases) {
    Bitmap frame = solid(4, 4, packPixel(9, 9, 9, 9));  // stale contents
    Bitmap picture;
    // Size 0 keeps the bitmap empty, so only the clear can replace the stale pixels.
    if (c.size.width > 0) {
      picture = solid(static_cast<int>(c.size.width), static_cast<int>(c.size.height), c.picture);
      picture.detectOpaque();
    }
    auto sprite = Sprite::createWithPicture(std::make_shared<Picture>(Picture{std::move(picture), Filter::Nearest}));
    sprite->setAnchor({0, 0});
    sprite->setPosition(c.size.width == 1 ? 3 : 0, c.size.width == 1 ? 3 : 0);  // small: top-right
    const Target target{frame.mutView(), RowOrder::TopFirst, nullptr};
    Painter(target, kGrey).paintTree(*sprite);
    const Pixel corner = frame.at(0, 3);
    // Compared channel by channel, because the one step of rounding allowed here would be a huge
    // difference in the packed value for the higher channels.
    for (int shift = 0; shift < 32; shift += 8) {
      EXPECT_NEAR(static_cast<int>((corner >> shift) & 0xff),
                  static_cast<int>((c.expectedCorner >> shift) & 0xff), 1)
          << c.what;
    }
    // The bottom-right pixel matches the first corner under a picture 4 wide and is plain grey
    // otherwise; the 1 x 1 sprite sits at row 0, far from both.
    EXPECT_EQ(frame.at(3, 3), c.size.width == 4 ? corner : kGrey) << c.what;
  }
}

}  // namespace
