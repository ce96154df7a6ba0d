/*
 * Tests text labels and bar progress indicators, both by the sizes they report and by the pixels
 * they paint. Each test builds a node from assets written for it, sets its properties, and either
 * reads a measurement or paints it with paintOnto onto a small bitmap. Label checks allow a few
 * pixels of slack because glyph shapes decide where ink falls. Bar checks use tiny pictures whose
 * cut falls on whole pixels, so they can demand an exact match.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/actions.h"
#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/text.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public RenderTest {
 protected:
  // The base class is constructed first, so assets_ can be used here. The font is stored under the
  // name the tests ask for, and copy_file throws if the copy fails.
  LabelTest() { std::filesystem::copy_file(kSystemFont, assets_ / "arial.ttf"); }
};

// Columns holding ink, as [first, last]; {w, -1} when none.
std::pair<int, int> inkColumns(const Bitmap& b) {
  int first = b.width(), last = -1;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (alphaOf(b.at(x, y)) > 0) first = std::min(first, x), last = std::max(last, x);
    }
  }
  return {first, last};
}

TEST_F(LabelTest, ContentSizeIsTheTextExtentAndFollowsTheText) {
  auto label = Label::create("Salon", "arial.ttf", 30);
  // Rendered straight from the system file, which has the same bytes as the copy the label uses,
  // so both extents must agree exactly.
  const TextPicture expected = renderText(kSystemFont, 30, Color3::white(), "Salon");
  EXPECT_EQ(label->contentSize(), expected.extent);
  const float before = label->contentSize().width;
  label->setText("Salon salon");
  EXPECT_GT(label->contentSize().width, before);
  label->setFontFile("missing.ttf");
  EXPECT_EQ(label->contentSize(), Size(0, 0));
}

TEST_F(LabelTest, AMissingFontShowsNothingAndIsLoggedOnce) {
  testing_support::LogCapture log;
  auto label = Label::create("1", "Marker Felt.ttf", 30);
  // Each new text needs the font again, yet the log must still hold a single line afterwards.
  for (const char* text : {"2", "3", "4"}) label->setText(text);
  EXPECT_EQ(label->contentSize(), Size(0, 0));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Marker Felt.ttf"));
  std::filesystem::copy_file(kSystemFont, assets_ / "Marker Felt.ttf");
  // Switching to another font first makes the next call a real change of file rather than a repeat
  // of the name already set.
  label->setFontFile("arial.ttf");
  label->setFontFile("Marker Felt.ttf");  // found now
  EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, InkStaysInsideTheBoundingBoxAroundTheAnchor) {
  auto label = Label::create("Hi", "arial.ttf", 40, Color3(255, 0, 0));
  label->setPosition(50, 30);  // anchored at its centre
  const Bitmap out = paintOnto(*label, 100, 60);
  const auto [first, last] = inkColumns(out);
  const Rect box = label->boundingBox();
  // A blank picture gives first = 100 and last = -1, which would satisfy both bounds below, so it
  // has to be ruled out first.
  ASSERT_LE(first, last);
  EXPECT_GE(first, static_cast<int>(box.minX()));
  EXPECT_LE(last, static_cast<int>(box.maxX()));
  // Centred: equal margins within a pixel or two of glyph side bearings.
  EXPECT_NEAR(first, 99 - last, 4);
  label->setAnchor({0, 0});
  label->setPosition(0, 0);
  EXPECT_LE(inkColumns(paintOnto(*label, 100, 60)).first, 4);
}

TEST_F(LabelTest, HorizontalAlignmentPlacesTheTextInAWiderBox) {
  struct Case {
    TextAlign align;
    int expectFirstBelow, expectFirstAbove;
  };
  // A narrow letter in a box 100 wide keeps the ranges for the three alignments well apart.
  auto label = Label::create("i", "arial.ttf", 20);
  label->setAnchor({0, 0});
  label->setBoxSize({100, 30});
  // Both bounds are exclusive: the first ink column must be 0 to 5 for left, 41 to 55 for centre,
  // and 89 or more for right.
  const Case cases[] = {{TextAlign::Left, 6, -1}, {TextAlign::Center, 56, 40}, {TextAlign::Right, 101, 88}};
  for (const Case& c : cases) {
    label->setHorizontalAlign(c.align);
    const auto [first, last] = inkColumns(paintOnto(*label, 100, 30));
    EXPECT_LT(first, c.expectFirstBelow) << static_cast<int>(c.align);
    EXPECT_GT(first, c.expectFirstAbove) << static_cast<int>(c.align);
  }
}

TEST_F(LabelTest, VerticalAlignmentPlacesTheTextInATallerBox) {
  // Rows holding ink, as [first, last] from the top.
  const auto inkRows = [](const Bitmap& b) {
    int first = b.height(), last = -1;
    for (int y = 0; y < b.height(); ++y) {
      for (int x = 0; x < b.width(); ++x) {
        if (alphaOf(b.at(x, y)) > 0) first = std::min(first, y), last = std::max(last, y);
      }
    }
    return std::pair{first, last};
  };
  auto label = Label::create("H", "arial.ttf", 20);
  label->setAnchor({0, 0});
  label->setBoxSize({40, 100});
  label->setVerticalAlign(VerticalAlign::Top);
  EXPECT_LT(inkRows(paintOnto(*label, 40, 100)).first, 10);
  label->setVerticalAlign(VerticalAlign::Bottom);
  EXPECT_GT(inkRows(paintOnto(*label, 40, 100)).second, 85);
  label->setVerticalAlign(VerticalAlign::Center);
  const auto [top, bottom] = inkRows(paintOnto(*label, 40, 100));
  // The mean of the first and last ink rows is compared with the middle of the box; the slack of 6
  // is there because a letter need not sit in the exact middle of its line.
  EXPECT_NEAR((top + bottom) / 2.0, 50, 6);
}

// ---- Bar progress indicators ----

using ProgressBarTest = RenderTest;

TEST_F(ProgressBarTest, ShownPartFollowsPercentageMidpointAndRate) {
  struct Case {
    float percent;
    Vec2 midpoint, rate;
    Rect expected;
  };
  // Along each axis the shown size is 1 - rate * (1 - percent / 100), and it starts at midpoint *
  // (1 - size). At 50 percent with midpoint 0.5 and rate 1 that gives size 0.5 starting at 0.25.
  // An axis with rate 0 stays fully shown.
  const Case cases[] = {
      {50, {0, 0.5f}, {1, 0}, {0, 0, 0.5f, 1}},       // grows rightwards from the left
      {50, {1, 0.5f}, {1, 0}, {0.5f, 0, 0.5f, 1}},    // grows leftwards from the right
      {25, {0.5f, 0}, {0, 1}, {0, 0, 1, 0.25f}},      // grows up from the bottom
      {50, {0.5f, 0.5f}, {1, 1}, {0.25f, 0.25f, 0.5f, 0.5f}},
      {150, {0, 0}, {1, 0}, {0, 0, 1, 1}},            // clamped to 100
      {-5, {0, 0}, {1, 0}, {0, 0, 0, 1}},             // clamped to 0
  };
  writeAsset("bar.png", solid(4, 2, packPixel(255, 0, 0, 255)));
  for (const Case& c : cases) {
    auto bar = ProgressBar::create("bar.png");
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const Rect r = bar->shownFraction();
    EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-6) << c.percent;
    EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-6) << c.percent;
    EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-6) << c.percent;
    EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-6) << c.percent;
  }
}

TEST_F(ProgressBarTest, DrawsOnlyTheShownPartOfThePictureInPlace) {
  struct Case {
    float percent;
    Vec2 midpoint, rate;
    std::initializer_list<const char*> expected;
  };
  // Rows are listed from the top, while a midpoint y of 0 means the bottom edge; that is why the
  // third case keeps the lower row.
  const Case cases[] = {
      {50, {0, 0.5f}, {1, 0}, {"rg..", "bw.."}},
      {50, {1, 0.5f}, {1, 0}, {"..gr", "..wb"}},
      {50, {0.5f, 0}, {0, 1}, {"....", "bwwb"}},
      {100, {0, 0}, {1, 1}, {"rggr", "bwwb"}},
      {0, {0, 0}, {1, 1}, {"....", "...."}},
  };
  writeAsset("bar.png", pictureOf({"rggr", "bwwb"}));
  for (const Case& c : cases) {
    auto bar = ProgressBar::create("bar.png");
    bar->setAnchor({0, 0});
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    // The bar measures the whole picture at every percentage, so layout does not shift as it
    // fills.
    EXPECT_EQ(bar->contentSize(), Size(4, 2));
    EXPECT_TRUE(picturesMatch(paintOnto(*bar, 4, 2), pictureOf(c.expected), 0,
                              "bar-" + std::to_string(static_cast<int>(c.percent)) + "-" +
                                  std::to_string(static_cast<int>(c.midpoint.x * 2))));
  }
}

TEST_F(ProgressBarTest, AFlippedSpriteKeepsItsMirrorInTheBar) {
  writeAsset("bar.png", pictureOf({"rgbw"}));
  auto sprite = Sprite::create("bar.png");
  sprite->setFlipX(true);
  ProgressBar bar(std::move(sprite));
  bar.setAnchor({0, 0});
  bar.setMidpoint({0, 0});
  bar.setBarChangeRate({1, 0});
  bar.setPercentage(50);
  // Mirrored, the picture reads w b g r, and the left half of that is kept. Cutting before
  // mirroring would show r and g instead.
  EXPECT_TRUE(picturesMatch(paintOnto(bar, 4, 1), pictureOf({"wb.."}), 0, "bar-flipped"));
}

TEST_F(ProgressBarTest, AProgressActionFillsTheBarOverItsDuration) {
  writeAsset("bar.png", pictureOf({"rrrr"}));
  auto scene = std::make_unique<Scene>();
  ProgressBar* bar = scene->addChild(ProgressBar::create("bar.png"));
  engine_.scenes().runWithScene(std::move(scene));
  bar->runAction(progressFromTo(1.0f, 20, 80));
  VirtualClock clock(engine_);
  clock.advanceSeconds(0.5);
  // Halfway from 20 to 80 is 50. One frame at 60 per second moves the bar by 1 percent, so the
  // tolerance covers two frames.
  EXPECT_NEAR(bar->percentage(), 50, 2);
  // This brings the total to 1.1 seconds, past the end of the action, so the bar must rest exactly
  // on its final value without overshooting.
  clock.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->percentage(), 80);
  // No start value is given here, so the action sets out from the 80 where the first one ended.
  bar->runAction(progressTo(0.5f, 100));
  clock.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->percentage(), 100);
}

TEST_F(ProgressBarTest, AnUpsideDownSpriteFillsFromTheSameEdge) {
  // Rows from the top: red, green, blue, white. Flipped, white is on top.
  writeAsset("column.png", pictureOf({"r", "g", "b", "w"}));
  auto sprite = Sprite::create("column.png");
  sprite->setFlipY(true);
  ProgressBar bar(std::move(sprite));
  bar.setAnchor({0, 0});
  bar.setMidpoint({0.5f, 0});
  bar.setBarChangeRate({0, 1});
  bar.setPercentage(50);
  // Turned over, the column reads w b g r from the top, and filling from the bottom edge keeps g
  // and r. The flip changes the picture but not the edge the bar grows from.
  EXPECT_TRUE(picturesMatch(paintOnto(bar, 1, 4), pictureOf({".", ".", "g", "r"}), 0, "bar-flipped-y"));
}

TEST_F(ProgressBarTest, AMissingPictureMeasuresNothingAndDrawsNothing) {
  auto bar = ProgressBar::create("none.png");
  // A full bar makes sure that the empty result comes from the missing picture and not from a
  // percentage of 0.
  bar->setPercentage(100);
  EXPECT_EQ(bar->contentSize(), Size(0, 0));
  EXPECT_TRUE(picturesMatch(paintOnto(*bar, 2, 2), solid(2, 2, 0), 0, "bar-missing"));
}

}  // namespace
