#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable frontendNames() {
  NameTable t = {
      {"load_bg_2.png", 1024, 768},
      {"load_tittle.png"},
      {"load_progress_back.png", 640, 72},
      {"load_Progress_Bar_Up.png", 612, 44},  // fills inside its frame
      {"load_loading_ani_1.png"},
      {"NA_MS_bg.png", 1024, 768},
      {"NA_MS_playback.png", 170, 170},  // 165 below more games: the two must not overlap
      {"NA_MS_play.png"},
      {"NA_MS_more_games.png", 120, 120},
      {"NA_MS_title_back.png"},
      {"NA_MS_fancy.png"},
      {"NA_MS_nail_art.png"},
      {"NA_MS_chair.png"},
      {"NA_MS_character.png"},
      {"NA_MS_table2.png"},
      {"NA_MS_upper_table.png"},
      {"Ad_frame_New.png", 120, 120},  // around the 100 x 100 icon advert
      {"NA_LS_BG.png", 1024, 768},
      // Cards at (512, 413) must stay clear of the arrows at 173 and 853 and of the
      // more-games button at (100, 100).
      {"NA_LS_next.png", 130, 140},
      {"NA_LS_previous.png", 130, 140},
      {"NA_btn_home.png", 100, 100},
      // The fill sits inside the frame, 1 to 5 above its centre.
      {"V1_Progress_Back.png", 420, 64},
      {"V1_Progress_Front.png", 392, 36},
  };
  addRange(t, "NA_LS_Level_%d.png", 1, 4, 480, 440);
  return t;
}

const bool registered = registerTable("frontend", &frontendNames);

}  // namespace
}  // namespace assets_test
