/*
 * Pins down how the texture cache loads, shares, budgets and drops pictures, and what it hands out
 * when a file is bad. Tests write files into the fixture's directories, load them by name and then
 * look at the returned picture, the cache's contents and byte count, and the captured log. A
 * failed load still returns a picture, but an empty one, so the checks ask for an empty bitmap and
 * not for null. A held reference keeps its picture alive after the cache lets go, and protects it
 * from being evicted for room.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using namespace testing_support;
using TextureCacheTest = RenderTest;

TEST_F(TextureCacheTest, OneFileIsDecodedOnceAndShared) {
  writeAsset("dot.png", solid(3, 2, kRed));
  TextureCache cache;
  const PictureRef first = cache.load("dot.png");
  ASSERT_EQ(first->bitmap().width(), 3);
  EXPECT_EQ(first->bitmap().at(2, 1), kRed);
  EXPECT_TRUE(first->bitmap().isOpaque());  // lets opaque pictures be copied
  // References compare by pointer, so this asks for the very same picture, not an equal copy.
  EXPECT_EQ(cache.load("dot.png"), first);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, AMissingOrBrokenFileGivesAnEmptyPictureAndOneLogLine) {
  testing_support::writeFile(assets_ / "junk.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  TextureCache cache;
  for (const char* name : {"absent.png", "junk.png"}) {
    // Capturing anew for each file makes the count below cover a single load.
    LogCapture log;
    const PictureRef picture = cache.load(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_TRUE(picture->bitmap().empty()) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
    EXPECT_TRUE(log.contains(name)) << name;
  }
  EXPECT_FALSE(cache.contains("absent.png"));
  // A file that appears later is found: failures are not remembered.
  writeAsset("absent.png", solid(1, 1, kRed));
  EXPECT_EQ(cache.load("absent.png")->bitmap().width(), 1);
}

TEST_F(TextureCacheTest, AfterDropAllALoadReadsTheChangedFile) {
  writeAsset("nail.png", solid(2, 2, kRed));
  TextureCache cache;
  const PictureRef before = cache.load("nail.png");
  // The file changes behind the cache's back; nothing but dropAll makes the next load look at it
  // again.
  writeAsset("nail.png", solid(4, 1, kGreen));
  EXPECT_EQ(cache.load("nail.png")->bitmap().at(0, 0), kRed);  // still cached
  cache.dropAll();
  const PictureRef after = cache.load("nail.png");
  EXPECT_EQ(after->bitmap().width(), 4);
  EXPECT_EQ(after->bitmap().at(3, 0), kGreen);
  // Whoever held the old picture keeps it intact.
  EXPECT_EQ(before->bitmap().width(), 2);
  EXPECT_EQ(before->bitmap().at(1, 1), kRed);
}

TEST_F(TextureCacheTest, APictureHeldAgainAfterDropAllIsServedWithoutReadingTheFile) {
  writeAsset("button.png", solid(2, 2, kRed));
  writeAsset("other.png", solid(1, 1, kBlue));
  TextureCache cache;
  const PictureRef kept = cache.load("button.png");
  const PictureRef other = cache.load("other.png");
  cache.dropAll();
  std::filesystem::remove(assets_ / "button.png");  // a read now would find nothing
  cache.holdAgain("button.png", kept);
  EXPECT_EQ(cache.load("button.png"), kept);
  // Only the picture held again counts, 2 * 2 * 4 = 16 bytes. The dropped other.png is still alive
  // through its reference but no longer charged to the cache.
  EXPECT_EQ(cache.bytes(), 2u * 2u * sizeof(Pixel));
  // A picture loaded afresh under the name is not replaced by an older one.
  const PictureRef fresh = cache.load("other.png");
  cache.holdAgain("other.png", other);
  EXPECT_EQ(cache.load("other.png"), fresh);
  // An empty picture is not taken in; otherwise later loads would be answered with it and never
  // reach the file.
  cache.holdAgain("empty.png", std::make_shared<Picture>());
  EXPECT_FALSE(cache.contains("empty.png"));
}

TEST_F(TextureCacheTest, DropUnusedKeepsOnlyPicturesSomeoneHolds) {
  writeAsset("held.png", solid(1, 1, kRed));
  writeAsset("loose.png", solid(1, 1, kGreen));
  TextureCache cache;
  // The sprite is the only holder outside the cache, since the reference returned by load ends
  // with this statement.
  const auto sprite = Sprite::createWithPicture(cache.load("held.png"));
  // The result is discarded at once, which leaves the cache as the sole holder and makes the
  // picture unused.
  cache.load("loose.png");
  cache.dropUnused();
  EXPECT_TRUE(cache.contains("held.png"));
  EXPECT_FALSE(cache.contains("loose.png"));
  // Unlike dropUnused, drop forgets a picture even while a sprite holds it; the sprite keeps its
  // pixels.
  cache.drop("held.png");
  EXPECT_FALSE(cache.contains("held.png"));
  EXPECT_EQ(sprite->picture()->bitmap().at(0, 0), kRed);
}

// Pictures of 10 x 10 (400 bytes) in a budget of two.
class TextureBudgetTest : public TextureCacheTest {
 protected:
  void SetUp() override {
    TextureCacheTest::SetUp();
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
      writeAsset(name, solid(10, 10, kRed));
    writeAsset("wide.png", solid(30, 10, kGreen));
    // Two pictures of 10 * 10 * 4 = 400 bytes fill the budget exactly, while wide.png needs 30 *
    // 10 * 4 = 1200 and would not fit even an empty cache.
    cache_.setBudget(800);
  }
  TextureCache cache_;
};

TEST_F(TextureBudgetTest, TheLeastRecentlyLoadedUnusedPictureMakesRoomFirst) {
  cache_.load("a.png");
  cache_.load("b.png");
  // A load answered from the cache also counts as use. The order becomes b, a, so loading c with
  // 800 bytes taken evicts b and ends at 800 again.
  cache_.load("a.png");  // a is now the more recent of the two
  EXPECT_EQ(cache_.load("c.png")->bitmap().width(), 10);
  EXPECT_TRUE(cache_.contains("a.png"));
  EXPECT_FALSE(cache_.contains("b.png"));
  EXPECT_TRUE(cache_.contains("c.png"));
  EXPECT_EQ(cache_.bytes(), 800u);
}

TEST_F(TextureBudgetTest, PicturesOnScreenStayAndOneThatWouldNotFitIsRefusedLoggedOnce) {
  // These references keep both pictures in use, so the full 800 bytes cannot be freed for c.png.
  const PictureRef a = cache_.load("a.png"), b = cache_.load("b.png");
  LogCapture log;
  // The load is refused on each pass, but only the first refusal is logged.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(cache_.load("c.png")->bitmap().empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("c.png")) << log.lines()[0];
  EXPECT_EQ(a->bitmap().at(0, 0), kRed) << "the held pictures are untouched";
  EXPECT_TRUE(cache_.contains("a.png") && cache_.contains("b.png"));
  EXPECT_TRUE(cache_.load("wide.png")->bitmap().empty()) << "larger than the whole budget";
}

TEST_F(TextureBudgetTest, ARefusedPictureIsNeverDecoded) {
  writeAsset("huge.png", solid(2048, 2048, kRed));
  // Reset after the asset is written, so that building and encoding the big picture does not
  // count.
  resetLargestAllocation();
  EXPECT_TRUE(cache_.load("huge.png")->bitmap().empty());
  // Decoding would need 2048 * 2048 * 4 bytes, or 16 MiB; the 4 MiB limit leaves room for smaller
  // work on the file. Where the probe is inactive it reads 0 and this check passes trivially.
  EXPECT_LT(largestAllocation(), std::size_t{4} << 20) << "no 16 MB of pixels for it";
  cache_.setBudget(TextureCache::kDefaultBudget);
  EXPECT_EQ(cache_.load("huge.png")->bitmap().width(), 2048) << "it loads once there is room";
}

// One unreadable file must not take its node's room away (a button would stop answering).
TEST_F(TextureCacheTest, AnUnreadablePictureStandsInAtItsIndexedSizeShowingNothing) {
  testing_support::writeFile(assets_ / "empty.png", {});
  testing_support::writeFile(assets_ / "unlisted.png", {});
  writeAsset("good.png", solid(3, 2, kRed));
  const std::string index =
      "empty.png\tpicture\t40\t30\tfamily\twhat\n"
      "absent.png\tpicture\t12\t8\n"
      "good.png\tpicture\t99\t99\n"
      "tune.mp3\tsound\t50\t50\n"
      "bent.png\tpicture\t-1\tx\n"
      "no tabs at all\n";
  testing_support::writeFile(assets_ / "index.tsv", {index.begin(), index.end()});
  TextureCache cache;
  cache.readIndex((assets_ / "index.tsv").string());
  struct Case {
    const char* file;
    Size size;
  };
  const Case cases[] = {{"empty.png", {40, 30}}, {"absent.png", {12, 8}}, {"good.png", {3, 2}},
                        {"unlisted.png", {0, 0}}, {"bent.png", {0, 0}}, {"tune.mp3", {0, 0}}};
  for (const Case& c : cases) {
    const PictureRef picture = cache.load(c.file);
    EXPECT_EQ(pictureSize(*picture), c.size) << c.file;
    EXPECT_EQ(Sprite::createWithPicture(picture)->contentSize(), c.size) << c.file;
  }
  const auto standIn = Sprite::createWithPicture(cache.load("empty.png"));
  standIn->setPosition({2, 2});
  EXPECT_EQ(paintOnto(*standIn, 8, 8, kGreen).at(4, 4), kGreen) << "it draws nothing";

  LogCapture log;
  // Reading an index replaces the earlier one even when the new file is missing, so empty.png
  // falls back to no size.
  cache.readIndex((assets_ / "no-index.tsv").string());
  EXPECT_TRUE(log.contains("no-index.tsv"));
  EXPECT_EQ(pictureSize(*cache.load("empty.png")), Size(0, 0)) << "the old index is gone";
}

TEST_F(TextureCacheTest, SavedPicturesAreFoundByTheirFullPathInTheWritableDirectory) {
  const std::string path = files_.writableDirectory() + "Nail_Shape_Img.png";
  ASSERT_TRUE(savePng(path, solid(2, 3, kGreen).view()));
  TextureCache cache;
  EXPECT_EQ(cache.load(path)->bitmap().height(), 3);
}

// The first half of a PNG file of a 40 x 30 picture: a good header, half the pixels.
std::vector<std::uint8_t> cutInHalf() {
  Bitmap noisy(40, 30);
  // Varied pixels compress poorly, so the cut at half the bytes lands in the pixel data and leaves
  // the header whole. The factors keep red and green within a byte (39 * 6 = 234, 29 * 8 = 232); x
  // * y can reach 1131 and needs the remainder.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) noisy.mutView().at(x, y) = packPixel(x * 6, y * 8, (x * y) % 256, 255);
  std::vector<std::uint8_t> bytes = encodePng(noisy.view());
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// A file whose header is good and whose pixels are not ends, once decoded, as a broken file
// does, whether the frame's collection or a reader finds it first.
TEST_F(TextureCacheTest, ADecodeFailingAfterAGoodHeaderEndsAsABrokenFile) {
  testing_support::writeFile(assets_ / "cut.png", cutInHalf());
  testing_support::writeFile(assets_ / "unlisted.png", cutInHalf());
  const std::string index = "cut.png\tpicture\t40\t30\n";
  testing_support::writeFile(assets_ / "index.tsv", {index.begin(), index.end()});
  TextureCache cache;
  cache.readIndex((assets_ / "index.tsv").string());
  struct Case {
    const char* file;
    bool readFirst;
    Size standIn;
  };
  // Both files hold the same bytes, but only cut.png is in the index. Its listed size equals the
  // header's, so it is unlisted.png that shows the size changing once decoding fails, from 40 x 30
  // to nothing. Repeating a file in one cache works because a failed picture is removed.
  for (const Case& c : {Case{"cut.png", false, {40, 30}}, Case{"cut.png", true, {40, 30}},
                        Case{"unlisted.png", false, {0, 0}}, Case{"unlisted.png", true, {0, 0}}}) {
    SCOPED_TRACE(std::string(c.file) + (c.readFirst ? ", read first" : ", collected"));
    LogCapture log;
    const PictureRef picture = cache.load(c.file);
    EXPECT_EQ(pictureSize(*picture), Size(40, 30)) << "the header's size, at once";
    // The pixels are charged from the header's size at load, 40 * 30 * 4 = 4800 bytes, before the
    // decode is known to succeed; the failure must give them back.
    EXPECT_EQ(cache.bytes(), 40u * 30u * sizeof(Pixel));
    if (c.readFirst) {
      // Asking for the bitmap settles the decode here, ahead of finishDecoding, which must then
      // not log the failure a second time.
      EXPECT_TRUE(picture->bitmap().empty());
    }
    cache.finishDecoding();
    EXPECT_TRUE(picture->bitmap().empty());
    EXPECT_EQ(pictureSize(*picture), c.standIn);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.file));
    EXPECT_FALSE(cache.contains(c.file));
    EXPECT_EQ(cache.bytes(), 0u);
  }
  writeAsset("cut.png", solid(2, 2, kRed));
  EXPECT_EQ(cache.load("cut.png")->bitmap().at(1, 1), kRed) << "mended, it is read afresh";
}

// The game looks at a picture it saved as soon as it shows it: a broken one is empty at once.
TEST_F(TextureCacheTest, ABrokenSavedPictureIsEmptyAsSoonAsItIsLoaded) {
  const std::string path = files_.writableDirectory() + "Nail_Shape_Img.png";
  testing_support::writeFile(path, cutInHalf());
  TextureCache cache;
  LogCapture log;
  const PictureRef picture = cache.load(path);
  // Unlike the asset in the test above, a picture from the writable directory is fully decoded
  // when load returns, so its failure shows without finishDecoding. No index was read, so its size
  // is zero.
  EXPECT_FALSE(picture->decoding());
  EXPECT_EQ(pictureSize(*picture), Size(0, 0));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(cache.contains(path));
}

}  // namespace
