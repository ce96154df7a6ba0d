#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable shellNames() {
  return {
      // Hint layer: the hand's anchor (0.0, 0.87) is its fingertip.
      {"Hand_Indication.png", 140, 120},
      {"Round_indication.png", 150, 150},
      {"arrow.png", 70, 100},
      // Control panel at (964, 662), (839, 662) and (964, 518).
      {"NA_btn_menu.png", 100, 100},
      {"NA_btn_MoreGame.png", 100, 100},
      {"NA_btn_Next.png", 110, 110},
      // Exit popup: the blocker covers the whole screen so no touch gets through.
      {"Common_Tranferent.png", 1024, 768},
      {"NA_btn_yes.png", 120, 120},
      {"NA_btn_no.png", 120, 120},
      {"NA_btn_popupp.png", 720, 150},
      // Unlock popup: the shade covers the screen; the watch button at (534, 207) and
      // the close button at (730, 550) sit on the panel's bottom edge and top-right corner.
      {"exit_popup_tranperent_bg.png", 1024, 768},
      {"Watch_Pop_panel.png", 540, 440},
      {"Watch_Ad_button.png", 250, 86},
      {"Watch_close_button.png", 70, 70},
      {"BA_watch_lock_smfp.png", 48, 54},
      // The tools' hit probe: a fingertip.
      {"CloseNormal.png", 40, 40},
  };
}

const bool registered = registerTable("shell", &shellNames);

}  // namespace
}  // namespace assets_test
