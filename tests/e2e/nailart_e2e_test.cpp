// The nail art played from launch: splash, title, the carousel's third
// picture, a nail painted by finger and applied to all five, the hand checked
// in a screenshot against the saved picture, then the next button and the
// loading screen on to the dress-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/dressup/DressUp_View.h"
#include "game/frontend/Loading_AD.h"
#include "tests/e2e/from_launch.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

constexpr Vec2 kNextButton = nailart_layout::kNextAt;

using e2e_test::inOrder;
using e2e_test::showing;

// True when `wanted` appears in order in what was `seen` after its first `from` entries.
bool inOrderFrom(const std::vector<std::string>& seen, std::size_t from,
                 const std::vector<std::string>& wanted) {
  return inOrder({seen.begin() + static_cast<long>(std::min(from, seen.size())), seen.end()},
                 wanted);
}

bool near(engine::Pixel a, engine::Pixel b, int tolerance) {
  for (int shift : {0, 8, 16, 24}) {
    const int ca = static_cast<int>((a >> shift) & 0xff);
    const int cb = static_cast<int>((b >> shift) & 0xff);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

TEST(NailArtEndToEnd, FromLaunchPaintAllFiveNailsThenOnToTheDressUp) {
  GameHarness h;
  h.host().setAnswer("isLoadinterstitialAd", "YES");
  e2e_test::reachCarousel(h);
  for (int level = 2; level <= 3; ++level) {
    h.tap(e2e_test::kCarouselNext);
    ASSERT_EQ(isSelectedLevel, level);
    h.advanceSeconds(1.05);
  }
  const std::size_t hostMark = h.hostMethods().size();
  const std::size_t soundMark = h.effectsPlayed().size();
  h.tap(e2e_test::kCarouselPicture);
  ASSERT_TRUE(h.advanceUntil([&h] { return runningStudio(h) != nullptr; }, 2));
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 1u);
  EXPECT_TRUE(inOrderFrom(h.hostMethods(), hostMark,
                          {"interstitialAd", "rectangleBannerHide", "bannerAdTop"}));
  Nail_Art_View* view = runningStudio(h);
  h.advanceSeconds(kSettle);

  // The middle finger by finger, simple red polish rubbed over the whole nail.
  Nail_finger* painting = openFinger(h, *view, 3);
  ASSERT_NE(painting, nullptr);
  chooseTool(h, *painting, 1);
  chooseDecoration(h, *painting, 2);
  rubBand(h, kNailCentre.y - 230, kNailCentre.y + 230, 24);
  view = apply(h, kApplyAll);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
  h.advanceSeconds(1.5);  // the bursts are over
  EXPECT_TRUE(inOrderFrom(h.effectsPlayed(), soundMark,
                          {"Panel_Entry.mp3", "button_press.mp3", "Panel_Entry.mp3",
                           "Nail_Polish_RUB.mp3", "button_press.mp3"}));

  const engine::Bitmap saved = savedNail(h, true, 0);
  ASSERT_EQ(saved.width(), kNailWidth);
  const engine::Pixel polish = saved.at(kNailWidth / 2, kNailHeight / 2);
  EXPECT_GT(engine::redOf(polish), 150u);
  EXPECT_LT(engine::greenOf(polish), 60u);
  const engine::Bitmap hand = screenshot(h, "e2e_nailart_hand");
  for (int n = 1; n <= 5; ++n) {
    const Vec2 middle = view->Nail_Img[n]->position();
    EXPECT_TRUE(near(pixelAt(hand, middle), polish, 24))
        << "finger " << n << ": " << std::hex << pixelAt(hand, middle) << " vs " << polish;
  }

  const std::size_t nextMark = h.effectsPlayed().size();
  h.tap(kNextButton);
  EXPECT_EQ(isSelectedLevel, 4);
  EXPECT_TRUE(showing<Loading_AD>(h));
  ASSERT_TRUE(h.advanceUntil([&h] { return showing<DressUp_View>(h); }, 10));
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
  EXPECT_TRUE(inOrderFrom(h.effectsPlayed(), nextMark, {"button_press.mp3"}));

  e2e_test::expectEveryFileThere(h);
}

}  // namespace
}  // namespace nailart_test
