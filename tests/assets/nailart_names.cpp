// The nail studio's and the painting scene's pictures, with the sizes their
// layouts and hit tests need. Side-panel item heights follow from each row's
// (top, gap, extra, count): the first item's top meets the scroll content's
// top, which is (count + extra) item heights high.

#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable nailartNames() {
  NameTable t = {
      // The reset button sits between the menu (672) and next (416) buttons.
      {"NA_Reset_Nail.png", 110, 110},
      // Apply buttons at x 964, y 532 and 402.
      {"Nail_Apply_Single.png", 116, 116},
      {"Nail_Apply_All.png", 116, 116},
      // Panels behind the scroll views (165 x 588 or 600 at (25, 85), 165 x 520 at (190, 125)).
      {"Nail_Main_Panel.png", 200, 640},
      {"Nail_Side_Panel.png", 200, 600},
      // Polish: the brush stamp, the fills under the canvas (at scale 0.88 they
      // still cover a whole nail), the bottles and their button (rows of 108
      // from 5450, 7 apart, in a content 51 rows high; the bottle at (30, 55)).
      {"Nail_Draw_Dummy.png", 48, 48},
      {"Nail_Simple_Color.png", 300, 620},
      {"Nail_Glitter_Color.png", 300, 620},
      {"Nail_Bottle_Simple_Color.png", 46, 88},
      {"Nail_Bottle_Glitter_Color.png", 46, 88},
      {"Nail_Polish_Thumb_Tool.png", 60, 108},
  };
  // Backdrops fill the screen from its centre; rows from 930, 5 apart, 11.2 rows.
  addRange(t, "Nail_Bg_%d.png", 1, 10, 1024, 768);
  addRange(t, "Nail_Bg_Thumb_%d.png", 1, 10, 116, 87);
  // The hand at (685, 309) with its fingertips under the five nails; the
  // painting scene's finger at (647, 215) under the nail at (652, 485).
  addRange(t, "Nail_Hand_Color_%d.png", 1, 5, 760, 900);
  addRange(t, "Nail_Finger_Color_%d.png", 1, 5, 420, 1160);
  addRange(t, "Nail_Hand_Color_Thumb_%d.png", 1, 5, 110, 109);  // from 600, no gap, 6 rows
  // Every nail picture shares one 250 x 490 frame: the shape is the stencil
  // and the mask (and, scaled by the finger table, the studio's hit area), and
  // the sticker slides at x 124 from y 75 to 415 inside it.
  addRange(t, "Nail_Shape_%d.png", 1, 10, 250, 490);
  addRange(t, "Nail_Shape_Upper_%d.png", 1, 10, 250, 490);
  addRange(t, "Nail_Shape_Thumb_%d.png", 1, 10, 100, 102);  // from 1070, 3 apart, 11 rows
  addRange(t, "Nail_Full_Pattern_%d.png", 1, 10, 250, 490);
  addRange(t, "Nail_Half_Pattern_%d.png", 1, 10, 250, 490);
  addRange(t, "Nail_Full_Pattern_Thumb_%d.png", 1, 10, 110, 112);  // from 1180, no gap, 11 rows
  addRange(t, "Nail_Half_Pattern_Thumb_%d.png", 1, 10, 110, 114);  // from 1080, no gap, 10 rows
  addRange(t, "Nail_Stiker_Use_%d.png", 1, 10, 150, 150);
  addRange(t, "Nail_Stiker_Thumb_%d.png", 1, 10, 120, 124);  // from 1300, 3 apart, 11 rows
  // The ring at (666, 332) on the middle finger; rows from 1300, 10 apart, 11.2 rows.
  addRange(t, "Nail_Ring_Use_%d.png", 1, 10, 180, 140);
  addRange(t, "Nail_Ring_Thumb_%d.png", 1, 10, 120, 121);
  // Main panels: rows h apart from 820 (studio) or 800 (painting) in a content
  // 5.5 h high.
  addRange(t, "Nail_Art_Panel_Thumb_%d.png", 1, 5, 150, 164);
  addRange(t, "Nail_Thumb_Tool_%d.png", 1, 5, 150, 160);
  return t;
}

const bool registered = registerTable("nailart", &nailartNames);

}  // namespace
}  // namespace assets_test
