// The nail art played from launch: splash, title, the carousel's third
// picture, a nail painted by finger and applied to all five, the hand checked
// in a screenshot against the saved picture, then the next button and the
// loading screen on to the dress-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/recording_audio.h"
#include "game/dressup/DressUp_View.h"
#include "game/frontend/Loading_AD.h"
#include "game/frontend/Loding_Screen_Zembrix.h"
#include "game/frontend/NA_LevelScreen.h"
#include "game/frontend/NA_Main_Screen.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

constexpr Vec2 kTitlePlay{902, 292};
constexpr Vec2 kCarouselNext{853, 398};
constexpr Vec2 kCarouselPicture{512, 413};
constexpr Vec2 kNextButton = nailart_layout::kNextAt;

template <class Screen>
bool showing(const GameHarness& h) {
  return dynamic_cast<Screen*>(h.screen()) != nullptr;
}

bool waitFor(GameHarness& h, const std::function<bool()>& done, double limit) {
  const double start = h.seconds();
  while (!done()) {
    if (h.seconds() - start > limit) return false;
    h.advanceFrames(1);
  }
  return true;
}

// True when `wanted` appears in `seen` from entry `from` on, in this order, other entries
// between allowed.
bool inOrder(const std::vector<std::string>& seen, std::size_t from,
             const std::vector<std::string>& wanted) {
  auto at = seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, seen.size()));
  for (const std::string& w : wanted) {
    at = std::find(at, seen.end(), w);
    if (at == seen.end()) return false;
    ++at;
  }
  return true;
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
  ASSERT_TRUE(waitFor(
      h, [&h] { return showing<NA_Main_Screen>(h); }, 15));
  h.advanceSeconds(1.1);
  h.tap(kTitlePlay);
  ASSERT_TRUE(waitFor(
      h, [&h] { return showing<NA_LevelScreen>(h); }, 3));
  ASSERT_TRUE(waitFor(
      h, [&h] { return !h.engine().scenes().fade().has_value(); }, 2));
  h.advanceSeconds(1.1);
  for (int level = 2; level <= 3; ++level) {
    h.tap(kCarouselNext);
    ASSERT_EQ(isSelectedLevel, level);
    h.advanceSeconds(1.05);
  }
  const std::size_t hostMark = h.hostMethods().size();
  const std::size_t soundMark = h.effectsPlayed().size();
  h.tap(kCarouselPicture);
  ASSERT_TRUE(waitFor(
      h, [&h] { return runningStudio(h) != nullptr; }, 2));
  EXPECT_EQ(h.host().callsTo("interstitialAd").size(), 1u);
  EXPECT_TRUE(
      inOrder(h.hostMethods(), hostMark, {"interstitialAd", "rectangleBannerHide", "bannerAdTop"}));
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
  EXPECT_TRUE(inOrder(h.effectsPlayed(), soundMark,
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
  ASSERT_TRUE(waitFor(
      h, [&h] { return showing<DressUp_View>(h); }, 10));
  EXPECT_EQ(h.engine().scenes().depth(), 1u);
  EXPECT_TRUE(inOrder(h.effectsPlayed(), nextMark, {"button_press.mp3"}));

  for (const std::string& line : h.logLines()) {
    EXPECT_EQ(line.find(": no file "), std::string::npos) << line;
  }
  for (const engine::AudioCall& call : h.audio().calls()) {
    if (call.file.empty()) continue;
    EXPECT_FALSE(h.files().resolve(call.file).empty()) << call.file;
  }
}

}  // namespace
}  // namespace nailart_test
