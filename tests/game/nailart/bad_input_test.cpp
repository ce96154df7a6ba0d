// The nail art with what a device can throw at it: saved nail pictures that
// are broken or of the wrong size, a writable directory that goes away, and a
// child tapping and dragging anywhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input_dispatcher.h"
#include "engine/core/scene_manager.h"
#include "engine/render/canvas.h"
#include "engine/services/random.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

// These tests break the nail pictures on disk, or the directory that holds them, and then drive
// the studio and painting scene through the harness to see that both carry on. The helpers build
// the faulty bytes and write them over a saved picture once the studio is open, so the fault is
// met on the next load. Records are cleared just before the action under test, which lets the log
// lines be counted exactly. The last test sends seeded random touches instead and checks after
// each one that a known scene is still running.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> pngOf(int width, int height) {
  engine::Canvas canvas(width, height);
  canvas.clear({200, 40, 40, 255});
  return canvas.encodePng();
}

struct BadPicture {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

// Each case fails at a different point: the truncated file starts as a real PNG but ends early,
// the text has no PNG signature, and the 100 by 100 picture decodes well but is not 250 by 490.
std::vector<BadPicture> badPictures() {
  std::vector<std::uint8_t> truncated = pngOf(kNailWidth, kNailHeight);
  truncated.resize(truncated.size() / 2);
  const std::string text = "not a picture at all";
  return {{"truncated", truncated},
          {"not a PNG", {text.begin(), text.end()}},
          {"another size", pngOf(100, 100)}};
}

TEST(NailBadInput, ABrokenSavedPictureGivesTheStudioAPlainNailAndOneLogLine) {
  for (const BadPicture& bad : badPictures()) {
    SCOPED_TRACE(bad.what);
    // A new harness for each case keeps one picture's files and log lines out of the next.
    GameHarness h;
    Nail_Art_View* view = openStudio(h);
    ASSERT_NE(view, nullptr);
    // Set before PopScene_Action, which is called directly here in place of a real return from the
    // painting scene. The picture written is the one for this same finger.
    Selected_Finger = 2;
    writeBytes(h.writableDir() + savedNailName(false, 2), bad.bytes);
    h.clearRecords();
    view->PopScene_Action();
    EXPECT_EQ(GameHarness::pictureOf(*view->Nail_Img[2]), "Nail_Shape_1.png");
    EXPECT_GT(view->Nail_Img[2]->contentSize().width, 0);
    EXPECT_EQ(h.logLines().size(), 1u);
  }
}

TEST(NailBadInput, ABrokenSavedPictureGivesThePaintingSceneABareNailAndOneLogLine) {
  for (const BadPicture& bad : badPictures()) {
    SCOPED_TRACE(bad.what);
    GameHarness h;
    Nail_Art_View* view = openStudio(h);
    ASSERT_NE(view, nullptr);
    writeBytes(h.writableDir() + savedNailName(false, 4), bad.bytes);
    h.clearRecords();
    h.tap(GameHarness::worldBox(*view->Nail_Base[4]).center());
    Nail_finger* painting = runningPainting(h);
    ASSERT_NE(painting, nullptr);
    h.advanceSeconds(kSettle);
    long pictureLines = 0;
    // Counts lines that name the picture, leaving out those that begin with "File path"; rfind
    // with position 0 is a starts-with test.
    for (const std::string& line : h.logLines())
      pictureLines +=
          line.find("Nail_Shape_Img_4.png") != std::string::npos && line.rfind("File path", 0) != 0;
    EXPECT_EQ(pictureLines, 1);
    // The scene wrote the bare nail back, so the next visit starts clean.
    const engine::Bitmap saved = savedNail(h, false, 4);
    EXPECT_EQ(saved.width(), kNailWidth);
    EXPECT_EQ(saved.height(), kNailHeight);
    // Rubbing and applying afterwards shows that the scene is still usable, not merely open.
    rubNail(h);
    ASSERT_NE(apply(h, kApplySingle), nullptr);
  }
}

TEST(NailBadInput, AWritableDirectoryGoneWhilePaintingStillClosesTheScene) {
  GameHarness h;
  Nail_finger* painting = openPainting(h, 3);
  ASSERT_NE(painting, nullptr);
  rubNail(h);
  const std::string dir = h.writableDir();
  // Removed only after the rub, so the painting scene is already open and the apply that follows
  // has nowhere to save.
  std::filesystem::remove_all(dir);
  h.clearRecords();
  Nail_Art_View* view = apply(h, kApplySingle);
  ASSERT_NE(view, nullptr) << "the painting scene closed";
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
  // The save must not recreate the directory either.
  EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing was written elsewhere to make up";
  long failures = 0;
  for (const std::string& line : h.logLines())
    failures += line.find("Nail_Shape_Img_3") != std::string::npos;
  EXPECT_EQ(failures, 1) << "the failed save, once";
  // With no saved picture to read, the studio falls back to the plain nail shape.
  EXPECT_EQ(GameHarness::pictureOf(*view->Nail_Img[3]), "Nail_Shape_1.png");
  EXPECT_TRUE(h.engine().input().isDispatchEnabled());

  // The studio goes on: another finger opens and closes as before.
  ASSERT_NE(openFinger(h, *view, 5), nullptr);
  EXPECT_NE(apply(h, kApplyAll), nullptr);
}

TEST(NailBadInput, RandomTapsAndDragsNeverCrashNorLeaveTheActivityStuck) {
  GameHarness h;
  Nail_Art_View* view = openStudio(h);
  ASSERT_NE(view, nullptr);
  // The fixed seed repeats the same choices, so a step number in a failure message can be reached
  // again.
  engine::RandomGenerator random(7);
  // Anywhere but on the next button, which would leave the activity for good.
  const engine::Rect next = GameHarness::worldBox(*view->Next_Btn);
  // Draws points over the 1024 by 768 design area and draws again whenever one falls on the next
  // button.
  auto anywhere = [&random, next] {
    for (;;) {
      const Vec2 at{static_cast<float>(random.uniformInt(0, 1023)),
                    static_cast<float>(random.uniformInt(0, 767))};
      if (!next.contains(at)) return at;
    }
  };
  int paintingVisits = 0;
  for (int i = 0; i < 400; ++i) {
    const Vec2 at = anywhere();
    if (random.uniformInt(0, 2) == 0)
      h.drag(at, anywhere(), 0.1);
    else
      h.tap(at);
    // A random tap may have opened the exit popup. Once open_check is 1 it is answered with no, so
    // that the run goes on in the activity.
    if (h.findFirst<Exit_PopUp_Ad_View>() != nullptr && open_check == 1) h.tap({955, 450});
    // Waits of 0 to 20 frames let some touches land while panels or scenes are still moving.
    h.advanceFrames(static_cast<std::uint64_t>(random.uniformInt(0, 20)));
    ASSERT_FALSE(h.engine().scenes().hasEnded()) << "step " << i;
    ASSERT_TRUE(runningStudio(h) != nullptr || runningPainting(h) != nullptr) << "step " << i;
    // Adds one for every step that ends in the painting scene, so a long stay counts many times.
    // The check after the loop only needs to know that the scene was reached.
    paintingVisits += runningPainting(h) != nullptr;
  }
  EXPECT_GT(paintingVisits, 0);
  // Longer than kSettle, so an input pause begun by the last touch has run out before dispatch is
  // checked.
  h.advanceSeconds(2.0);
  ASSERT_FALSE(h.engine().scenes().hasEnded());
  EXPECT_TRUE(h.engine().input().isDispatchEnabled()) << "input came back";
  if (runningPainting(h) != nullptr) {
    h.tap(kApplySingle);
    h.advanceSeconds(0.5);
    EXPECT_NE(runningStudio(h), nullptr) << "the painting scene still closes";
  }
}

}  // namespace
}  // namespace nailart_test
