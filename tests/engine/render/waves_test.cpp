/*
 * Paints small scenes under a WavesNode into bitmaps and holds them against the same children
 * painted under a plain Node. The helpers build the picture, the settings and the node, and
 * columnShift() and rowShift() then work out from two bitmaps how far a line has moved. Waves
 * along one axis move whole columns or whole rows, so the tests can demand exact pixels without
 * repeating the wave's formula. Time passes when a test calls advance(), except in the last test,
 * where the engine's frame loop drives the node.
 */
#include "engine/render/waves_node.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/clocks.h"
#include "engine/core/layer.h"
#include "engine/render/clip_mask.h"
#include "engine/render/particle_node.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/services/files.h"
#include "particle_fixture.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::paintOnto;
using testing_support::picturesMatch;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Stripes a pixel wide in both directions, so that any shift shows.
Bitmap plaid() {
  // Red alternates by column and green drops to 0 on every third row. Blue is x * 7 modulo 256,
  // which differs for all 40 columns (column 37 gives 259, so 3), so a sideways shift cannot be
  // mistaken for another.
  Bitmap picture(40, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      picture.mutView().at(x, y) = packPixel(x % 2 ? 255 : 40, y % 3 ? 200 : 0, (x * 7) & 255, 255);
    }
  }
  return picture;
}

// The 40 x 30 sprite is centred in the 64 x 48 target, which leaves 12 clear columns at each side
// and 9 clear rows above and below. That is more than the usual amplitude of 5, so no ink is lost
// at the edges. Nearest filtering keeps the source pixels unblended, which the exact comparisons
// need.
std::unique_ptr<WavesNode> wavesOver(WavesSettings settings) {
  auto waves = WavesNode::create(settings);
  auto sprite = Sprite::createWithPicture(
      std::make_shared<Picture>(Picture{plaid(), Filter::Nearest}));
  sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
  waves->addChild(std::move(sprite));
  return waves;
}

// The default amplitude of 5 is also the search limit the tests hand to columnShift() and
// rowShift(), and the 2 s duration is what their advance() times are fractions of. Change either
// and those numbers must follow.
WavesSettings setting(bool horizontal, bool vertical, float amplitude = 5) {
  WavesSettings s;
  s.gridWidth = 8;
  s.gridHeight = 6;
  s.waves = 2;
  s.amplitude = amplitude;
  s.horizontal = horizontal;
  s.vertical = vertical;
  s.duration = 2;
  return s;
}

// The shift d in [-limit, limit] with warped(x, y) == plain(x, y - d) for every
// y of column x (rows counted down), if there is one.
std::optional<int> columnShift(const Bitmap& warped, const Bitmap& plain, int x, int limit) {
  // Tries the shifts from -limit upwards and returns the first that fits the whole line. A line
  // that is clear in both bitmaps fits at once and so gives -limit.
  for (int d = -limit; d <= limit; ++d) {
    bool same = true;
    for (int y = 0; y < plain.height() && same; ++y) {
      // With d = 2, row 5 of the warped column must equal row 3 of the plain one, and rows 0 and 1
      // must be clear because their source lies above the picture. Ink that the target's edge cut
      // off therefore may not reappear when a line moves inwards.
      const int from = y - d;
      const Pixel expected = from >= 0 && from < plain.height() ? plain.at(x, from) : 0;
      same = warped.at(x, y) == expected;
    }
    if (same) return d;
  }
  return std::nullopt;
}

// The same search along a row: d > 0 means the row moved right.
std::optional<int> rowShift(const Bitmap& warped, const Bitmap& plain, int y, int limit) {
  for (int d = -limit; d <= limit; ++d) {
    bool same = true;
    for (int x = 0; x < plain.width() && same; ++x) {
      const int from = x - d;
      const Pixel expected = from >= 0 && from < plain.width() ? plain.at(from, y) : 0;
      same = warped.at(x, y) == expected;
    }
    if (same) return d;
  }
  return std::nullopt;
}

// The baseline for wavesOver(): sprite, filter and position must stay the same in both, or the
// comparisons would measure that difference instead of the warp.
Bitmap unwarped() {
  Node plain;
  auto sprite = Sprite::createWithPicture(
      std::make_shared<Picture>(Picture{plaid(), Filter::Nearest}));
  sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
  plain.addChild(std::move(sprite));
  return paintOnto(plain, kWidth, kHeight);
}

// A target wide enough for children far apart to be warped in boxes of their own.
constexpr int kWideWidth = 240;
constexpr int kWideHeight = 160;

// Small measured plaids with a clear frame, half transparent, on the wide
// target: two overlap, two sit far off, two hang over its edges.
void addScattered(Node& parent) {
  // Each picture is 16 x 12 and centred on its point. The first two span columns 12 to 28 and 19
  // to 35, the fifth runs to 246 on a target 240 wide, and the sixth to 164 on one 160 high.
  const Vec2 at[] = {{20, 20}, {27, 24}, {120, 80}, {180, 30}, {238, 100}, {60, 158}};
  for (const Vec2& p : at) {
    Bitmap picture(16, 12);
    const Bitmap core = plaid();
    for (int y = 3; y < 9; ++y) {
      // Ink fills columns 3 to 12 and rows 3 to 8, leaving three clear pixels on each side. The
      // largest source read is (36, 16), inside the 40 x 30 plaid.
      for (int x = 3; x < 13; ++x) picture.mutView().at(x, y) = core.at(x * 3, y * 2);
    }
    auto shown = std::make_shared<Picture>(std::move(picture), Filter::Nearest);
    shown->measure();
    auto sprite = Sprite::createWithPicture(shown);
    sprite->setPosition(p.x, p.y);
    // Half transparency makes a double draw visible: a child blended twice would come out stronger
    // than in the plain picture.
    sprite->setOpacity(160);
    parent.addChild(std::move(sprite));
  }
}

TEST(Waves, HorizontalWavesMoveEachColumnUpOrDownWithinTheAmplitude) {
  const Bitmap plain = unwarped();
  // Painted at time 0, so the difference between columns comes from their place along the wave and
  // not from elapsed time.
  const Bitmap warped = paintOnto(*wavesOver(setting(true, false)), kWidth, kHeight);
  std::set<int> shifts;
  for (int x = 0; x < kWidth; ++x) {
    const auto d = columnShift(warped, plain, x, 5);
    ASSERT_TRUE(d.has_value()) << "column " << x << " is not a shifted copy";
    shifts.insert(*d);
  }
  // The set is sorted, so last minus first is the spread of the shifts.
  EXPECT_GE(*shifts.rbegin() - *shifts.begin(), 2) << "the columns should not all move alike";
}

TEST(Waves, VerticalWavesMoveEachRowSideways) {
  const Bitmap plain = unwarped();
  auto waves = wavesOver(setting(false, true));
  waves->advance(0.3f);
  const Bitmap warped = paintOnto(*waves, kWidth, kHeight);
  std::set<int> shifts;
  for (int y = 0; y < kHeight; ++y) {
    const auto d = rowShift(warped, plain, y, 5);
    ASSERT_TRUE(d.has_value()) << "row " << y << " is not a shifted copy";
    shifts.insert(*d);
  }
  EXPECT_GE(shifts.size(), 3u);
}

TEST(Waves, TheWarpFollowsTimeAndRepeatsEachCycle) {
  auto waves = wavesOver(setting(true, true));
  const Bitmap start = paintOnto(*waves, kWidth, kHeight);
  waves->advance(0.5f);
  const Bitmap quarter = paintOnto(*waves, kWidth, kHeight);
  EXPECT_FALSE(picturesMatch(quarter, start, 0, "waves-moved"));
  // 0.5 and 1.5 add up to exactly 2 in floating point, so the node is back at its starting phase
  // and a tolerance of 0 is fair.
  waves->advance(1.5f);  // one whole cycle of 2 s
  EXPECT_TRUE(picturesMatch(paintOnto(*waves, kWidth, kHeight), start, 0, "waves-cycle"));
}

TEST(Waves, NoAmplitudeOrAFinishedCycleDrawsTheChildrenAsTheyAre) {
  const Bitmap plain = unwarped();
  EXPECT_TRUE(picturesMatch(paintOnto(*wavesOver(setting(true, true, 0)), kWidth, kHeight), plain,
                            0, "waves-flat"));
  auto once = wavesOver(setting(true, true));
  once->setLooping(false);
  once->advance(1);
  EXPECT_TRUE(once->isWarping());
  EXPECT_FALSE(picturesMatch(paintOnto(*once, kWidth, kHeight), plain, 0, "waves-once-on"));
  // Goes to 2.01 s, just past the 2 s duration, so that the end does not hang on how the exact
  // boundary is treated.
  once->advance(1.01f);
  EXPECT_FALSE(once->isWarping());
  EXPECT_TRUE(picturesMatch(paintOnto(*once, kWidth, kHeight), plain, 0, "waves-once-off"));
}

TEST(Waves, ABottomFirstTargetGetsTheSameWarpUpright) {
  // Half a cycle in, where the swing changes fastest along the grid.
  auto waves = wavesOver(setting(true, true, 12));
  // An amplitude of 12 exceeds the 9 clear rows around the sprite, so the warp may also carry ink
  // to the edge of the target.
  waves->advance(0.5f);
  const Bitmap topFirst = paintOnto(*waves, kWidth, kHeight);
  Bitmap bottomFirst(kWidth, kHeight);
  Painter(Target{bottomFirst.mutView(), RowOrder::BottomFirst, nullptr}).paintTree(*waves);
  Bitmap flipped(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Turns the stored rows round: row 0 of the flipped picture comes from row 47, the top of a
    // bottom-first bitmap.
    for (int x = 0; x < kWidth; ++x) flipped.mutView().at(x, y) = bottomFirst.at(x, kHeight - 1 - y);
  }
  EXPECT_TRUE(picturesMatch(flipped, topFirst, 0, "waves-bottom-first"));
}

TEST(Waves, ScatteredChildrenAreEachMovedWholeAndDrawnOnce) {
  Node plainRoot;
  addScattered(plainRoot);
  const Bitmap plain = paintOnto(plainRoot, kWideWidth, kWideHeight);
  struct Case {
    bool horizontal;
    const char* name;
  };
  for (const Case& c : {Case{true, "up and down"}, Case{false, "sideways"}}) {
    SCOPED_TRACE(c.name);
    auto waves = WavesNode::create(setting(c.horizontal, !c.horizontal));
    addScattered(*waves);
    // A few moments of the cycle, so that every child meets its largest swing.
    for (int step = 0; step < 8; ++step) {
      // Eight steps of 0.25 s cover the whole 2 s cycle, and the last one lands on its starting
      // phase again.
      waves->advance(0.25f);
      const Bitmap warped = paintOnto(*waves, kWideWidth, kWideHeight);
      EXPECT_FALSE(picturesMatch(warped, plain, 0, "waves-scattered-moved"));
      const int lines = c.horizontal ? kWideWidth : kWideHeight;
      for (int i = 0; i < lines; ++i) {
        // One shift has to explain the full line, so children that share a column or row must move
        // together, while overlapping ones must still blend as they did unwarped.
        const auto d = c.horizontal ? columnShift(warped, plain, i, 5) : rowShift(warped, plain, i, 5);
        ASSERT_TRUE(d.has_value()) << "line " << i << " at step " << step;
      }
    }
  }
}

TEST(Waves, ThroughAClipOnlyTheClipChangesAndItShowsTheWholeWarp) {
  constexpr Pixel kBlue = packPixel(0, 0, 255, 255);
  auto waves = WavesNode::create(setting(true, true));
  addScattered(*waves);
  waves->advance(0.7f);
  // Rectangles cutting through the children's boxes, so the warp reads from outside them.
  const ClipMask clip = ClipMask::fromRects(
      {{15, 136, 9, 7}, {100, 78, 40, 3}, {25, 0, 3, kWideHeight}, {230, 50, 10, 20}});
  // The clip is checked against stored rows in both orders, while the children's y counts upwards.
  // Top first, the child at (20, 20) lies around row 140, where the first rectangle covers rows
  // 136 to 142; bottom first it lies around row 20 and the tall rectangle cuts it.
  for (const RowOrder rows : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
    SCOPED_TRACE(rows == RowOrder::TopFirst ? "top first" : "bottom first");
    Bitmap whole = testing_support::solid(kWideWidth, kWideHeight, kBlue);
    Painter(Target{whole.mutView(), rows, nullptr}).paintTree(*waves);
    Bitmap clipped = testing_support::solid(kWideWidth, kWideHeight, kBlue);
    Painter(Target{clipped.mutView(), rows, &clip}).paintTree(*waves);
    for (int y = 0; y < kWideHeight; ++y) {
      for (int x = 0; x < kWideWidth; ++x) {
        ASSERT_EQ(clipped.at(x, y), clip.contains(x, y) ? whole.at(x, y) : kBlue) << x << "," << y;
      }
    }
  }
}

TEST(Waves, WhatIsUnderTheWavesStaysWhereNothingIsDrawn) {
  constexpr Pixel kBlue = packPixel(0, 0, 255, 255);
  const Bitmap out = paintOnto(*wavesOver(setting(true, true)), kWidth, kHeight, kBlue);
  // The sprite covers columns 12 to 51 and rows 9 to 38, so a swing of 5 cannot bring it to the
  // corners.
  EXPECT_EQ(out.at(0, 0), kBlue);
  EXPECT_EQ(out.at(kWidth - 1, kHeight - 1), kBlue);
}

TEST(Waves, AChildThatMovesLeavesNoTrace) {
  // Up-and-down waves only, so columns stay where they are; the child moves
  // right by its own width, to where its old place is still in reach.
  auto waves = wavesOver(setting(true, false));
  Node* child = waves->children()[0].get();
  child->setScale(0.25f);  // 10 x 7.5
  child->setPosition(20, 20);
  // The result is dropped on purpose: this paint gives the node a chance to keep something of the
  // old place, which the second paint would then show.
  paintOnto(*waves, kWidth, kHeight);
  child->setPosition(30, 20);
  const Bitmap out = paintOnto(*waves, kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // At x = 30 the child starts at column 25, so everything left of it, including its old place
    // from 15 to 25, must be clear.
    for (int x = 0; x < 25; ++x) ASSERT_EQ(out.at(x, y), 0u) << x << "," << y;
  }
  EXPECT_NE(alphaOf(out.at(30, kHeight - 20)), 0u);
}

TEST(Waves, AnEffectUnderTheWavesIsDrawnWhereverItsParticlesAre) {
  {
    Engine::reset();
    Files files;
    const auto dir = testing_support::freshDirectory("waves-particles");
    files.setAssetSearchPath({dir.string()});
    Engine::current().services().files = &files;
    ASSERT_TRUE(savePng((dir / "dot.png").string(), testing_support::solid(4, 4, packPixel(255, 255, 255, 255)).view()));
    const std::string text = testing_support::plistText(
        {{"maxParticles", "1"}, {"particleLifespan", "100"}, {"emissionRate", "100"},
         {"speed", "800"}, {"angle", "0"}, {"startParticleSize", "4"},
         {"finishParticleSize", "-1"}, {"textureFileName", "dot.png"}});
    testing_support::writeFile(dir / "fx.plist", std::vector<std::uint8_t>(text.begin(), text.end()));
    // The tiny amplitude keeps the warp switched on while moving nothing by a visible amount, so
    // the pixel count below stays exact.
    auto waves = WavesNode::create(setting(true, false, 0.0001f));
    ParticleNode* effect = waves->addChild(ParticleNode::create("fx.plist"));
    effect->setPosition(4, 20);
    // 800 units a second for 3/60 s gives the 40, and the lifespan of 100 keeps the single
    // particle alive throughout.
    for (int i = 0; i < 3; ++i) effect->advance(1.0f / 60);  // flown 40 to the right
    const Vec2 at = effect->convertToWorldSpace({});
    ASSERT_EQ(effect->particleCount(), 1);
    const Bitmap out = paintOnto(*waves, kWidth, kHeight);
    int ink = 0;
    for (int y = 0; y < kHeight; ++y) {
      // Counts pixels with any ink, not their alpha: a particle of size 4 should give 4 x 4 = 16.
      for (int x = 0; x < kWidth; ++x) ink += alphaOf(out.at(x, y)) != 0;
    }
    EXPECT_EQ(ink, 16) << "the particle, far from its emitter at " << at.x;
    // The engine's services hold a plain pointer to the local Files, so the engine is reset before
    // that object goes out of scope.
    Engine::reset();
  }
}

TEST(Waves, TheFrameLoopPlaysTheEffectWhileTheNodeRuns) {
  Engine& engine = Engine::reset();
  VirtualClock clock(engine);
  auto scene = std::make_unique<Scene>();
  Scene* raw = scene.get();
  engine.scenes().runWithScene(std::move(scene));
  auto node = WavesNode::create(setting(true, false));
  // Ownership moves to the scene below, and this pointer stays good until the last reset.
  WavesNode* waves = node.get();
  clock.advanceFrames(6);
  // Frames that pass before the node joins the running scene do not count towards its time.
  EXPECT_EQ(waves->elapsed(), 0);
  raw->addChild(std::move(node));
  clock.advanceFrames(60);
  // 60 frames make one second; the tolerance allows for rounding in the summed steps.
  EXPECT_NEAR(waves->elapsed(), 1.0, 1e-6);
  engine.scenes().pause();
  clock.advanceFrames(30);
  EXPECT_NEAR(waves->elapsed(), 1.0, 1e-6);
  Engine::reset();
}

}  // namespace
