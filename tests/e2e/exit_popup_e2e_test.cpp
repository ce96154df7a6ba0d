// Every screen that can open the exit popup has its pictures decoded before the
// back key: opening it then costs no frame of decoding, even after the nail
// screens empty the texture cache.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/texture_cache.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "tests/game/dressup/dressup_fixture.h"
#include "tests/game/fishspa/fishspa_play.h"
#include "tests/game/handspa/handspa_fixture.h"
#include "tests/game/nailart/nailart_fixture.h"

namespace {

using game_test::GameHarness;

constexpr const char* kPopupPictures[] = {"Common_Tranferent.png", "NA_btn_popupp.png", "NA_btn_yes.png",
                                          "NA_btn_no.png", "NA_btn_MoreGame.png"};

TEST(ExitPopupPictures, AreDecodedBeforeTheBackKeyOnEveryScreenThatOpensIt) {
  struct Screen {
    const char* name;
    std::function<void(GameHarness&)> show;
  };
  const Screen screens[] = {
      {"dress-up", [](GameHarness& h) { dressup_test::openDressUp(h); }},
      {"hand spa", [](GameHarness& h) { handspa_test::openHandSpa(h); }},
      {"fish spa", [](GameHarness& h) { fishspa_test::openFishSpa(h); }},
      {"nail studio", [](GameHarness& h) { nailart_test::openStudio(h); }},
      // The painting scene empties the cache at its first refresh.
      {"nail painting", [](GameHarness& h) {
         nailart_test::openPainting(h, 1);
         h.advanceSeconds(2);
       }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    GameHarness h;
    s.show(h);
    h.advanceSeconds(1.5);
    engine::TextureCache& cache = engine::sharedTextureCache();
    for (const char* file : kPopupPictures) EXPECT_TRUE(cache.contains(file)) << file;
    const std::size_t held = cache.size();
    h.back();
    ASSERT_NE(h.findFirst<Exit_PopUp_Ad_View>(), nullptr);
    EXPECT_EQ(cache.size(), held);  // nothing decoded to open it
  }
}

}  // namespace
