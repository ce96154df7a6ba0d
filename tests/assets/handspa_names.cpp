// The hand spa's pictures, with the sizes its layout and hit tests need. The
// client's face layers and the bowl's layers overlay each other at one
// position, so each set shares one size. Pictures the hand spa shares with the
// fish spa are listed here, the family that draws them.

#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable handspaNames() {
  NameTable t = {
      {"V2_BG.png", 1024, 768},  // fills the screen from its centre at scale 1
      // The client: one box, so the face layers land on her face.
      {"CM_white_part.png", 580, 424},
      {"CM_character.png", 580, 424},
      {"CM_eyebro_sad.png", 580, 424},
      {"CM_sad_lips.png", 580, 424},
      {"CM_eye_close.png", 580, 424},
      {"CM_eye_ball_left.png"},
      {"CM_eye_ball_right.png"},
      {"CM_table.png", 1024, 768},
      {"CM_Char_hands.png", 740, 640},
      {"CM_Char_shadow.png", 740, 640},
      // Ten drops per hand, tested against the towel's probe in the fish spa.
      {"V1_water_drop.png", 24, 32},
      // Wax cream grows from 0.2 to 1.0 under the strip that covers it.
      {"V1_waxCream.png", 230, 150},
      // The soaking bowl's three layers share one box round both hands.
      {"V1_Bowl_back.png", 780, 490},
      {"V1_Bowl_normal.png", 780, 490},
      {"V1_Bowl_Front.png", 780, 490},
      {"CM_Plate.png", 300, 110},  // the strips' landing area in the corner
      // The clock's hand turns 2 left of and 20 below the face's centre.
      {"V1_Timer.png", 150, 190},
      {"V1_Timer_nip.png", 12, 48},
      // The panel holds three 130-high thumbnails between 145 and 564 and the
      // chooser's arrows at 667 and 54.
      {"CM_panel.png", 240, 610},
      {"CM_up.png", 90, 60},
      {"CM_down.png", 90, 60},
      {"V1_PanalThumb_3_1.png", 130, 130},
      // Each tool's working point is where its probe lies: the dryer's nozzle
      // 200 right of its anchor at 0.2 of its width, the brushes' tips at the
      // offsets of their probes.
      {"V1_HS_UseTool_1.png", 170, 120},
      {"V1_HS_UseTool_2.png", 260, 200},
      {"V1_HS_UseTool_3.png", 110, 180},
      {"V1_HS_UseTool_4.png", 130, 200},
      {"V1_HS_UseTool_5.png", 110, 180},
      {"V1_HS_UseTool_5_1.png", 110, 180},
      {"V1_HS_UseTool_6.png", 160, 220},
      {"V1_HS_UseTool_7.png", 200, 150},
      {"V1_HS_UseTool_8.png", 200, 200},
  };
  addRange(t, "V1_PanalThumb_%d.png", 1, 8, 130, 130);
  // The dryer's hit area for a hand is its wrinkles' box.
  addRange(t, "V1_hand_wrinkes_%d.png", 1, 2, 250, 250);
  addRange(t, "V1_hand_Dirt_%d.png", 1, 2, 250, 250);
  addRange(t, "V1_hand_hair_%d.png", 1, 2, 200, 130);
  // Nail overlays, tested against the 40 x 40 probe and the clipper's 20 x 20.
  addRange(t, "V1_White_%d.png", 1, 10, 56, 56);
  addRange(t, "V1_Yellow_%d.png", 1, 10, 56, 56);
  addRange(t, "V1_polish_%d.png", 1, 10, 56, 56);
  addRange(t, "V1_NailCut_%d.png", 1, 10, 76, 76);
  addRange(t, "V1_Bowl_rose_leaf%d.png", 1, 5);
  // A laid strip covers its cream; the chooser's thumbnails sit 150 apart.
  addRange(t, "V1_WexUse_%d.png", 1, 11, 260, 160);
  addRange(t, "V1_WexThumb_%d.png", 1, 11, 130, 130);
  return t;
}

const bool registered = registerTable("handspa", &handspaNames);

}  // namespace
}  // namespace assets_test
