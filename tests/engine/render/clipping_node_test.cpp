/*
 * Paints small node trees holding a ClippingNode and compares them with pictures spelled out in
 * letters. The node shows its children where the stencil's alpha is above the threshold, or
 * everywhere else when inverted. The stencil is either handed over through create or shared from
 * elsewhere in the tree, and it follows the node's own position. The last tests compare a clipped
 * turned child with its unclipped self, and paint one node repeatedly with changes in between, so
 * that a mask kept from an earlier paint cannot go stale unnoticed.
 */
#include "engine/render/clipping_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/layer.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;
using ClippingNodeTest = RenderTest;

// With the anchor at (0, 0) the picture starts at the sprite's position, so column n of the
// letters lands in column n of the painting.
std::unique_ptr<Sprite> spriteOf(Bitmap picture) {
  auto sprite = spriteShowing(std::move(picture));
  sprite->setAnchor({0, 0});
  return sprite;
}

// A 6 x 1 stencil whose alpha steps through 0, 51 (= 0.2), 52, 200, 252 (< 0.99), 255.
Bitmap alphaSteps() {
  Bitmap b(6, 1);
  const std::uint32_t alphas[] = {0, 51, 52, 200, 252, 255};
  for (int x = 0; x < 6; ++x) b.mutView().at(x, 0) = packPixel(0, 0, 0, alphas[x]);
  return b;
}

// A clipping node over a white 6 x 1 child, with the alpha-step stencil.
std::unique_ptr<ClippingNode> clippedWhite(float threshold, bool inverted = false) {
  auto clip = ClippingNode::create(spriteOf(alphaSteps()));
  clip->setAlphaThreshold(threshold);
  clip->setInverted(inverted);
  clip->addChild(spriteOf(solid(6, 1, kWhite)));
  return clip;
}

TEST_F(ClippingNodeTest, ChildrenShowOnlyWhereTheStencilAlphaIsAboveTheThreshold) {
  struct Case {
    float threshold;
    bool inverted;
    const char* shown;
  };
  // Alpha 51 equals the 0.2 threshold and counts as not above it, so it is hidden here and shown
  // when inverted. Each inverted row is the exact complement of the plain row with the same
  // threshold.
  const Case cases[] = {
      {0.2f, false, "..wwww"},
      {0.99f, false, ".....w"},
      {0, false, ".wwwww"},
      {0.2f, true, "ww...."},
      {0.99f, true, "wwwww."},
  };
  for (const Case& c : cases) {
    const auto clip = clippedWhite(c.threshold, c.inverted);
    EXPECT_TRUE(picturesMatch(paintOnto(*clip, 6, 1), pictureOf({c.shown}), 0,
                              "clip-" + std::to_string(c.threshold) + (c.inverted ? "-inv" : "")));
  }
}

TEST_F(ClippingNodeTest, TheStencilMovesWithTheClippingNodeAndIsNotDrawn) {
  auto clip = ClippingNode::create(spriteOf(pictureOf({"rr"})));
  clip->addChild(spriteOf(pictureOf({"bbbb"})));
  // Stencil and child shift together: the stencil then covers columns 1 and 2, the child columns 1
  // to 4, and blue is left in the two they share. No red appears, as the stencil is not painted.
  clip->setPosition(1, 0);
  EXPECT_TRUE(picturesMatch(paintOnto(*clip, 5, 1), pictureOf({".bb.."}), 0, "clip-moved"));
}

TEST_F(ClippingNodeTest, NestedClipsShowOnlyWhereBothAllow) {
  auto outer = ClippingNode::create(spriteOf(pictureOf({"kkk.."})));
  // The outer stencil allows columns 0 to 2 and the inner one columns 1 to 4, so green is left in
  // columns 1 and 2.
  auto inner = ClippingNode::create(spriteOf(pictureOf({".kkkk"})));
  inner->addChild(spriteOf(pictureOf({"ggggg"})));
  outer->addChild(std::move(inner));
  EXPECT_TRUE(picturesMatch(paintOnto(*outer, 5, 1), pictureOf({".gg.."}), 0, "clip-nested"));
}

TEST_F(ClippingNodeTest, ASharedStencilCanBeDrawnElsewhereToo) {
  auto root = std::make_unique<Node>();
  // The root owns the shape, and the clipping node gets only a bare pointer to it, so the shape
  // has to stay in the tree as long as the clip is painted. Being added first, it is painted under
  // the clipped child: red in columns 0 and 1, then blue over column 1.
  Sprite* shape = root->addChild(spriteOf(pictureOf({"rr.."})));
  auto clip = std::make_unique<ClippingNode>();
  clip->setSharedStencil(shape);
  clip->addChild(spriteOf(pictureOf({".bbb"})));
  root->addChild(std::move(clip));
  EXPECT_TRUE(picturesMatch(paintOnto(*root, 4, 1), pictureOf({"rb.."}), 0, "clip-shared"));
}

TEST_F(ClippingNodeTest, WithoutAStencilNothingShowsUnlessInverted) {
  ClippingNode clip;
  clip.addChild(spriteOf(pictureOf({"gg"})));
  EXPECT_TRUE(picturesMatch(paintOnto(clip, 2, 1), solid(2, 1, 0), 0, "clip-none"));
  // The same node has already been painted once without inversion, so this also checks that the
  // second paint takes up the new setting.
  clip.setInverted(true);
  EXPECT_TRUE(picturesMatch(paintOnto(clip, 2, 1), pictureOf({"gg"}), 0, "clip-none-inverted"));
}

TEST_F(ClippingNodeTest, AStencilSubtreeClipsByEveryPartOfIt) {
  auto stencil = spriteOf(pictureOf({"k...."}));
  auto part = spriteOf(pictureOf({"k"}));
  // The part's position is relative to the stencil it hangs from, so the mask is column 0 from the
  // parent and column 3 from the part.
  part->setPosition(3, 0);
  stencil->addChild(std::move(part));
  auto clip = ClippingNode::create(std::move(stencil));
  clip->addChild(spriteOf(pictureOf({"ggggg"})));
  EXPECT_TRUE(picturesMatch(paintOnto(*clip, 5, 1), pictureOf({"g..g."}), 0, "clip-subtree"));
}

TEST_F(ClippingNodeTest, ClipsInsideACanvasToo) {
  // Children of a clipped node drawn into a bottom-first target land in the right rows.
  auto clip = ClippingNode::create(spriteOf(pictureOf({"k.", ".."})));
  clip->addChild(spriteOf(pictureOf({"gg", "gg"})));
  Bitmap target(2, 2);
  // The Painter gets its target directly, so the row order can be chosen here. A mask built in the
  // other row order than the children would leave the green pixel in the first stored row.
  const Target canvas{target.mutView(), RowOrder::BottomFirst, nullptr};
  Painter(canvas).paintTree(*clip);
  // Stored bottom row first: the top-left pixel is in the last stored row.
  EXPECT_TRUE(picturesMatch(target, pictureOf({"..", "g."}), 0, "clip-canvas"));
}

}  // namespace

namespace {

TEST_F(ClippingNodeTest, ATurnedSmoothChildIsClippedPixelForPixel) {
  // The turned bilinear path has its own loop; under a clip it must change exactly
  // the mask's pixels, each as it would without the clip.
  const auto turned = [] {
    Bitmap picture(12, 12);
    for (int y = 0; y < 12; ++y) {
      // Colour and alpha vary from texel to texel, and alpha stays between 100 and 232, so a
      // sample taken from the wrong place or blended twice gives a different pixel.
      for (int x = 0; x < 12; ++x) picture.mutView().at(x, y) = premultiply(20 * x, 20 * y, 90, 100 + 12 * x);
    }
    auto child = spriteShowing(std::move(picture), Filter::Bilinear);
    child->setPosition(8, 8);
    child->setRotation(33);
    return child;
  };
  auto plain = turned();
  const Bitmap reference = paintOnto(*plain, 16, 16, packPixel(0, 0, 0, 255));
  // Stencil: the left half, with a hole at column 3.
  Bitmap half(16, 16);
  // The hole splits each row into two runs, columns 0 to 2 and 4 to 7, so the turned loop has to
  // pick up its sampling position in the middle of a row. Columns 8 to 15 are left unwritten and
  // count as clear.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) half.mutView().at(x, y) = x == 3 ? 0 : packPixel(0, 0, 0, 255);
  }
  auto clip = ClippingNode::create(spriteOf(std::move(half)));
  clip->addChild(turned());
  const Bitmap clipped = paintOnto(*clip, 16, 16, packPixel(0, 0, 0, 255));
  // Starts from the bare background and takes the unclipped pixels only where the stencil is
  // opaque, so a write into column 3 or to the right of column 7 fails as well.
  Bitmap expected = solid(16, 16, packPixel(0, 0, 0, 255));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (x != 3) expected.mutView().at(x, y) = reference.at(x, y);
    }
  }
  EXPECT_TRUE(picturesMatch(clipped, expected, 0, "clip-turned"));
}

}  // namespace

namespace {

// A stencil with a picture stamped as a loaded file's is, so that its mask may be kept.
std::unique_ptr<Sprite> stampedSpriteOf(Bitmap picture) {
  auto sprite = spriteOf(std::move(picture));
  sprite->picture()->measure();
  return sprite;
}

std::unique_ptr<ClippingNode> clippedByStampedStencil() {
  // The two rows differ from each other, so a flip, a shift or a swap of the picture changes which
  // pixels show.
  auto clip = ClippingNode::create(stampedSpriteOf(pictureOf({"rr..r", ".rr.."})));
  clip->addChild(spriteOf(solid(5, 2, kWhite)));
  return clip;
}

TEST_F(ClippingNodeTest, AKeptMaskIsMadeAgainWheneverTheStencilDrawsOtherwise) {
  struct Case {
    const char* name;
    std::function<void(ClippingNode&)> change;
  };
  // At threshold 1.0 not even alpha 255 is above it, so everything vanishes. The clip moved by (2,
  // 1) still fits, because the paintings are 7 x 3 for a 5 x 2 picture.
  const Case cases[] = {
      {"threshold", [](ClippingNode& c) { c.setAlphaThreshold(1.0f); }},
      {"inverted", [](ClippingNode& c) { c.setInverted(true); }},
      {"stencil moved", [](ClippingNode& c) { c.stencil()->setPosition(1, 0); }},
      {"stencil flipped", [](ClippingNode& c) { static_cast<Sprite*>(c.stencil())->setFlipY(true); }},
      {"stencil's picture", [](ClippingNode& c) {
         // The new picture has the same size as the old one, so size alone cannot tell a kept mask
         // that it is out of date.
         auto other = std::make_shared<Picture>(pictureOf({"....r", "r...."}));
         other->measure();
         static_cast<Sprite*>(c.stencil())->setPicture(other);
       }},
      {"stencil hidden", [](ClippingNode& c) { c.stencil()->setVisible(false); }},
      {"clip moved", [](ClippingNode& c) { c.setPosition(2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto kept = clippedByStampedStencil();
    const Bitmap before = paintOnto(*kept, 7, 3);
    // The second paint of an unchanged node may use the kept mask and has to give the same picture
    // as the first.
    EXPECT_TRUE(picturesMatch(paintOnto(*kept, 7, 3), before, 0, "clip-kept-same"));
    c.change(*kept);
    // This node gets the change before its first paint, so it has no earlier mask and its painting
    // can serve as the reference.
    auto fresh = clippedByStampedStencil();
    c.change(*fresh);
    const Bitmap expected = paintOnto(*fresh, 7, 3);
    // Without this check a change with no visible effect would pass even if the old mask were used
    // again. It reads 21 pixels in one run, which takes the rows to be stored without gaps.
    EXPECT_NE(std::vector<Pixel>(expected.view().data(), expected.view().data() + 7 * 3),
              std::vector<Pixel>(before.view().data(), before.view().data() + 7 * 3))
        << "the change shows";
    EXPECT_TRUE(picturesMatch(paintOnto(*kept, 7, 3), expected, 0, "clip-kept"));
  }
}

}  // namespace
