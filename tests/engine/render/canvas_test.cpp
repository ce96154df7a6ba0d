/*
 * Draws small letter-coded pictures into canvases and compares the resulting pixels, mostly with
 * no tolerance. Drawing takes effect between begin() or beginWithClear() and end(). The stored
 * picture keeps its bottom row first, while saved files, encoded bytes and the canvas drawn as a
 * node come out upright, so the expected patterns for raw pictures of more than one row are
 * written upside down. Further tests cover blending, the texture cache's handling of saved files,
 * and refused names, sizes and calls.
 */
#include "engine/render/canvas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::LogCapture;
using testing_support::paintOnto;
using testing_support::pictureOf;
using testing_support::picturesMatch;
using testing_support::solid;
using CanvasTest = testing_support::RenderTest;

constexpr Pixel kRed = packPixel(255, 0, 0, 255);

// Anchor (0, 0) puts the picture's bottom-left corner at the sprite's position, so its pixels line
// up with the canvas grid. Nearest filtering keeps them unblended, which the comparisons with zero
// tolerance rely on.
std::unique_ptr<Sprite> spriteOf(Bitmap picture, Vec2 anchor = {0, 0}) {
  auto sprite = Sprite::createWithPicture(std::make_shared<Picture>(Picture{std::move(picture), Filter::Nearest}));
  sprite->setAnchor(anchor);
  return sprite;
}

// An asymmetric 3 x 2 picture: any flip or turn shows.
Bitmap asymmetric() { return pictureOf({"rgb", "wk."}); }

// A 3 x 2 canvas with asymmetric() drawn upright into it.
std::unique_ptr<Canvas> canvasWithAsymmetric() {
  auto canvas = Canvas::create(3, 2);
  const auto sprite = spriteOf(asymmetric());
  canvas->begin();
  canvas->drawNode(*sprite);
  canvas->end();
  return canvas;
}

// Row 0 of the stored bitmap is the bottom of the drawing, so "rgb", drawn on top, is found in the
// last row. Code that reads the bitmap directly has to allow for this.
TEST_F(CanvasTest, ThePictureIsStoredBottomRowFirst) {
  const auto canvas = canvasWithAsymmetric();
  EXPECT_TRUE(picturesMatch(canvas->picture()->bitmap(), pictureOf({"wk.", "rgb"}), 0, "canvas-raw"));
}

TEST_F(CanvasTest, SavedPngIsUprightAndLandsInTheWritableDirectory) {
  const auto canvas = canvasWithAsymmetric();
  const std::string path = canvas->saveToFile("Nail_Shape_Img_1.png");
  EXPECT_EQ(path, files_.writableDirectory() + "Nail_Shape_Img_1.png");
  EXPECT_TRUE(picturesMatch(loadPng(path), asymmetric(), 0, "canvas-saved"));
  // The encoded bytes must be upright as well, so the row order is corrected without going through
  // a file.
  EXPECT_TRUE(picturesMatch(decodePng(canvas->encodePng(), "bytes"), asymmetric(), 0, "canvas-bytes"));
}

TEST_F(CanvasTest, ASavedPictureIsServedAsItsFileReadsBackWhileTheFileIsAsWritten) {
  auto canvas = Canvas::create(4, 2);
  canvas->beginWithClear(Color4(255, 0, 0, 255));
  canvas->end();
  // The file stores colour not multiplied by alpha: red 200 at alpha 101 would need about 505, is
  // held to 255, and reads back as 101. The cached picture must show that 101 and not the canvas's
  // 200.
  canvas->picture()->bitmap().mutView().at(1, 0) = packPixel(200, 40, 77, 101);  // red past its alpha: clamped in the file
  canvas->picture()->bitmap().mutView().at(2, 1) = 0;
  const std::string path = canvas->saveToFile("held.png");
  ASSERT_FALSE(path.empty());
  TextureCache& cache = sharedTextureCache();
  ASSERT_TRUE(cache.contains(path));
  const PictureRef held = cache.load(path);
  // The cached picture is compared with a fresh decode of the file, not with the canvas, since the
  // two differ in row order and in the clamped pixel.
  EXPECT_TRUE(picturesMatch(held->bitmap(), loadPng(path), 0, "canvas-held"));
  ASSERT_NE(held->coverage(), nullptr);
  EXPECT_FALSE(held->bitmap().isOpaque());
  // Emptying the cache (as the nail screens do) does not make an unchanged file read again;
  // the picture kept apart still counts among the bytes the cache holds.
  cache.dropAll();
  EXPECT_EQ(cache.bytes(), 4u * 2u * sizeof(Pixel));
  // This expects the very picture held before, not just equal pixels, which shows that the
  // unchanged file was not decoded again.
  EXPECT_EQ(cache.load(path), held);
  // Still one picture's worth of bytes: loading it back must not count it a second time.
  EXPECT_EQ(cache.bytes(), 4u * 2u * sizeof(Pixel));
  // Written over by another program, the file is read afresh.
  {
    // The inner block closes the stream, so the new contents are on disk before the cache looks at
    // the file.
    std::ofstream over(path, std::ios::binary | std::ios::trunc);
    over << "not a picture";
  }
  cache.dropAll();
  LogCapture log;
  EXPECT_TRUE(cache.load(path)->bitmap().empty());
}

// The sprite shows the stored rows as they are, so it appears upside down until setFlipY(true)
// turns it over. Callers of makeSprite() have to do this themselves; the canvas drawn as a node
// needs no flip.
TEST_F(CanvasTest, ASpriteOfThePictureIsUprightOnlyWhenFlippedVertically) {
  const auto canvas = canvasWithAsymmetric();
  auto sprite = canvas->makeSprite();
  sprite->setAnchor({0, 0});
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 3, 2), pictureOf({"wk.", "rgb"}), 0, "canvas-sprite"));
  sprite->setFlipY(true);
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 3, 2), asymmetric(), 0, "canvas-sprite-flipped"));
}

TEST_F(CanvasTest, TheCanvasDrawsItselfUpright) {
  auto canvas = canvasWithAsymmetric();
  canvas->setAnchor({0, 0});
  EXPECT_TRUE(picturesMatch(paintOnto(*canvas, 3, 2), asymmetric(), 0, "canvas-itself"));
}

TEST_F(CanvasTest, ACanvasDrawnIntoAnotherStaysUpright) {
  // The nail is saved by drawing a layer that holds a canvas into a second canvas.
  auto layer = std::make_unique<Node>();
  // The layer owns the inner canvas from here on, so this plain pointer is good only while the
  // layer lives.
  Canvas* inner = layer->addChild(canvasWithAsymmetric());
  inner->setAnchor({0, 0});
  auto outer = Canvas::create(3, 2);
  outer->begin();
  outer->drawNode(*layer);
  outer->end();
  EXPECT_TRUE(picturesMatch(decodePng(outer->encodePng(), "outer"), asymmetric(), 0, "canvas-in-canvas"));
  // And a flipped sprite of a canvas, drawn into a canvas, too.
  auto shot = inner->makeSprite();
  shot->setAnchor({0, 0});
  shot->setFlipY(true);
  // Clearing to transparent first matters because the expected picture is the same as before:
  // without it, leftovers of the first drawing could pass for the second.
  outer->beginWithClear(Color4(0, 0, 0, 0));
  outer->drawNode(*shot);
  outer->end();
  EXPECT_TRUE(picturesMatch(decodePng(outer->encodePng(), "shot"), asymmetric(), 0, "canvas-shot"));
}

TEST_F(CanvasTest, ATintedFadedSpriteLandsUprightWithItsColour) {
  auto canvas = Canvas::create(3, 2);
  auto sprite = spriteOf(asymmetric());
  // The tint multiplies each channel, so white turns red, green and blue turn black, and red,
  // black and clear pixels stay as they were: "rgb" over "wk." becomes "rkk" over "rk.".
  sprite->setTint(Color3(255, 0, 0));  // keeps only red
  canvas->begin();
  canvas->drawNode(*sprite);
  canvas->end();
  EXPECT_TRUE(picturesMatch(decodePng(canvas->encodePng(), "tinted"), pictureOf({"rkk", "rk."}), 0,
                            "canvas-tinted"));
  sprite->setOpacity(0);
  // Plain begin() keeps the earlier pixels, so the comparison below shows that a sprite with
  // opacity 0 alters none of them.
  canvas->begin();
  canvas->drawNode(*sprite);  // nothing changes
  canvas->end();
  EXPECT_TRUE(picturesMatch(decodePng(canvas->encodePng(), "faded"), pictureOf({"rkk", "rk."}), 0,
                            "canvas-faded"));
}

// The sprite is made before anything is drawn and still shows the red, so it shares the canvas's
// picture and does not hold a copy from the time it was made.
TEST_F(CanvasTest, SpritesOfThePictureSeeLaterDrawing) {
  auto canvas = Canvas::create(2, 1);
  auto sprite = canvas->makeSprite();
  sprite->setAnchor({0, 0});
  canvas->beginWithClear(Color4(255, 0, 0, 255));
  canvas->end();
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 2, 1), pictureOf({"rr"}), 0, "canvas-shared"));
}

TEST_F(CanvasTest, BeginKeepsWhatIsThereAndBeginWithClearStartsAfresh) {
  auto canvas = Canvas::create(2, 1);
  auto left = spriteOf(pictureOf({"g"}));
  auto right = spriteOf(pictureOf({"b"}));
  right->setPosition(1, 0);
  canvas->begin();
  canvas->drawNode(*left);
  canvas->end();
  canvas->begin();
  canvas->drawNode(*right);
  canvas->end();
  EXPECT_TRUE(picturesMatch(canvas->picture()->bitmap(), pictureOf({"gb"}), 0, "canvas-kept"));
  canvas->beginWithClear(Color4(0, 0, 0, 0));
  // Only the right sprite is drawn this time, so a green pixel on the left would mean that the
  // clear had not happened.
  canvas->drawNode(*right);
  canvas->end();
  EXPECT_TRUE(picturesMatch(canvas->picture()->bitmap(), pictureOf({".b"}), 0, "canvas-cleared"));
}

TEST_F(CanvasTest, NodesLandByTheirTransformWithYUp) {
  auto canvas = Canvas::create(4, 4);
  auto dot = spriteOf(pictureOf({"r"}), {0.5f, 0.5f});
  // With the anchor at its centre, the one-pixel dot covers x from 3 to 4 and y from 0 to 1. As y
  // points up, that is the last row of the upright pattern.
  dot->setPosition(3.5f, 0.5f);  // bottom-right pixel
  canvas->begin();
  canvas->drawNode(*dot);
  canvas->end();
  canvas->setAnchor({0, 0});
  EXPECT_TRUE(picturesMatch(paintOnto(*canvas, 4, 4), pictureOf({"....", "....", "....", "...r"}), 0,
                            "canvas-placed"));
}

TEST_F(CanvasTest, DrawingWithinABoxChangesItsWholePixelsAlone) {
  auto canvas = Canvas::create(4, 4);
  auto red = spriteOf(solid(4, 4, kRed));
  canvas->beginWithClear(Color4(0, 255, 0, 255));
  // The box spans x from 1.5 to 2.5 and y from 0.2 to 1.2. Widened to whole pixels, it covers
  // columns 1 and 2 of the two lowest rows, which turn red entirely, without partial blending at
  // the edges.
  canvas->drawNodeWithin(*red, {1.5f, 0.2f, 1.0f, 1.0f});  // y up: the lower rows
  canvas->end();
  canvas->setAnchor({0, 0});
  EXPECT_TRUE(picturesMatch(paintOnto(*canvas, 4, 4), pictureOf({"gggg", "gggg", "grrg", "grrg"}), 0,
                            "canvas-within"));
}

TEST_F(CanvasTest, AnEraserBrushClearsByItsAlphaAndAMaskKeepsPolishInsideTheNail) {
  // Erase: (zero, one minus source alpha) with a half-transparent brush pixel.
  auto canvas = Canvas::create(3, 1);
  canvas->beginWithClear(Color4(255, 0, 0, 255));
  Bitmap brushPicture(2, 1);
  brushPicture.mutView().at(0, 0) = packPixel(0, 0, 0, 255);
  brushPicture.mutView().at(1, 0) = premultiply(255, 255, 255, 128);
  auto brush = spriteOf(std::move(brushPicture));
  // The source factor is zero, so the brush's own colour does not matter, only its alpha. Alpha
  // 255 leaves nothing of the red; alpha 128 leaves 255 times 127/255, about 127, in both red and
  // alpha. The third pixel lies beyond the two-pixel brush and stays as it was.
  brush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  canvas->drawNode(*brush);
  canvas->end();
  const Bitmap& erased = canvas->picture()->bitmap();
  EXPECT_EQ(erased.at(0, 0), 0u);
  EXPECT_NEAR(static_cast<int>(alphaOf(erased.at(1, 0))), 127, 1);
  EXPECT_NEAR(static_cast<int>(redOf(erased.at(1, 0))), 127, 1);
  EXPECT_EQ(erased.at(2, 0), kRed);

  // Mask: the nail shape is in the canvas, polish drawn with (destination alpha, zero).
  auto nail = Canvas::create(3, 1);
  auto shape = spriteOf(pictureOf({".k."}));
  auto polish = spriteOf(pictureOf({"ggg"}));
  polish->setBlendFunc({BlendFactor::DestinationAlpha, BlendFactor::Zero});
  nail->beginWithClear(Color4(0, 0, 0, 0));
  // The shape has to go in before the polish, because the polish is scaled by the alpha already in
  // the canvas: full over the middle pixel, nothing over the clear ones. The zero destination
  // factor then removes the shape's black.
  nail->drawNode(*shape);
  nail->drawNode(*polish);
  nail->end();
  EXPECT_TRUE(picturesMatch(nail->picture()->bitmap(), pictureOf({".g."}), 0, "canvas-mask"));

  // Copy: (one, zero) replaces, transparency included.
  auto copy = Canvas::create(2, 1);
  auto stamp = spriteOf(pictureOf({".b"}));
  stamp->setBlendFunc({BlendFactor::One, BlendFactor::Zero});
  copy->beginWithClear(Color4(255, 0, 0, 255));
  copy->drawNode(*stamp);
  copy->end();
  EXPECT_TRUE(picturesMatch(copy->picture()->bitmap(), pictureOf({".b"}), 0, "canvas-copy"));
}

TEST_F(CanvasTest, UnsafeNamesAreRefusedAndNothingIsWritten) {
  const auto canvas = canvasWithAsymmetric();
  std::filesystem::create_directories(writable_ / "sub");  // a name must not reach even a real folder
  // An absolute path beside the writable directory, so a save that accepted it would leave a file
  // that the checks at the end can find.
  const std::string absolute = (writable_.parent_path() / "absolute.png").string();
  for (const std::string& name :
       std::vector<std::string>{"", "../escape.png", "sub/dir.png", absolute, ".", ".."}) {
    LogCapture log;
    EXPECT_EQ(canvas->saveToFile(name), "") << name;
    // Each refusal must log exactly once, so a bad name is neither passed over in silence nor
    // reported by several layers.
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(writable_.parent_path() / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(writable_ / "sub" / "dir.png"));
  EXPECT_FALSE(std::filesystem::exists(absolute));
}

TEST_F(CanvasTest, WithoutAWritableDirectoryNothingIsSaved) {
  // Drawing still works without the file service; only saving needs it, and it must then return an
  // empty path and log the reason.
  engine_.services().files = nullptr;
  LogCapture log;
  EXPECT_EQ(canvasWithAsymmetric()->saveToFile("Nail_Shape_Img.png"), "");
  EXPECT_TRUE(log.contains("writable"));
}

TEST_F(CanvasTest, DrawingOutsideBeginAndEndIsIgnored) {
  auto canvas = Canvas::create(1, 1);
  const auto dot = spriteOf(pictureOf({"r"}));
  LogCapture log;
  canvas->drawNode(*dot);
  // The pixel must still be clear: a draw before begin() is dropped with one log line, not kept
  // for later.
  EXPECT_EQ(canvas->picture()->bitmap().at(0, 0), 0u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(canvas->isDrawing());
  // No end() follows, so the canvas is also destroyed in the middle of drawing.
  canvas->begin();
  EXPECT_TRUE(canvas->isDrawing());
}

TEST_F(CanvasTest, AnImpossibleSizeGivesAnEmptyHarmlessCanvas) {
  // A negative width and an oversized height still give a usable object, not null. It has size 0
  // by 0, so callers can go on drawing, painting and saving without a check, and nothing comes of
  // it.
  auto canvas = Canvas::create(-1, 100000);
  EXPECT_EQ(canvas->contentSize(), Size(0, 0));
  canvas->begin();
  canvas->drawNode(*spriteOf(pictureOf({"r"})));
  canvas->end();
  EXPECT_TRUE(picturesMatch(paintOnto(*canvas, 2, 2), solid(2, 2, 0), 0, "canvas-empty"));
  LogCapture log;
  EXPECT_EQ(canvas->saveToFile("empty.png"), "");
}

}  // namespace
