// The fish spa's pictures, cream making included, with the sizes its layout
// and hit tests need. Pictures it shares with the hand spa (the client, the
// background, the panel, the drops, the progress bar) are in the hand spa's
// table.

#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable fishspaNames() {
  NameTable t = {
      {"CM_tableShadow.png", 1024, 768},  // from the screen's centre, like the table
      // Per hand, the hand and its overlays share the hand's place; the dry
      // skin's box is where the cream's probe works.
      {"V2_Char_hand_1.png", 300, 600},
      {"V2_Char_hand_2.png", 540, 560},
      {"V2_Char_DrySkin_1.png", 300, 300},
      {"V2_Char_DrySkin_2.png", 300, 300},
      {"V2_Char_Injury_1.png", 300, 300},
      {"V2_Char_Injury_2.png", 300, 300},
      // Red marks meet the wind cup's 40 x 40 probe, 20 above the finger.
      {"V2_Char_red_injury.png", 56, 56},
      // Injection spots meet the needle's probe; the used one replaces the hint.
      {"V2_Yellowhint.png", 56, 56},
      {"V2_RedDot.png", 56, 56},
      // The raised tank's back and front share one box round both hands.
      {"V2_Bowl_Back_Big.png", 780, 470},
      {"V2_Bowl_Up.png", 780, 470},
      // Dragged tools stand on their anchor at the finger; each puts its
      // working point where its probe goes (the towel 100 above, the cup's
      // mark 30 above its foot). The syringe, turned by 30 about its centre,
      // has its tip 85 left of and 147 below it, on the spot where it is held
      // to inject.
      {"V2_FV_UseTool_1.png", 150, 140},
      {"V2_FV_UseTool_2.png", 160, 180},
      {"V2_FV_UseTool_3.png", 120, 150},
      {"V2_FV_UseTool_4.png", 120, 344},
      {"V2_FV_UseTool_5.png", 140, 160},
      // The stress ball's own box finds the swollen fingers' places.
      {"V2_FV_UseTool_6.png", 96, 96},
      {"V2_PanalThumb_3_1.png", 130, 130},
      // Cream making: the recipe board and its check mark, the shelf, the
      // mixing bowl and the jar in layers that share a box, and the spoon
      // that is touched to stir. The bowl's inside is the drop target: its
      // top (220) stays below the feet of the shelf's bottom row (227), so an
      // ingredient there is not dropped the moment it is picked up.
      {"V2_CreamMake_Panel.png", 480, 130},
      {"V2_Right.png", 60, 60},
      {"V2_shelf.png", 740, 520},
      {"V2_Bowl_back.png", 280, 160},
      {"V2_Bowl_white.png", 300, 230},
      {"V2_Bowl_mixture.png", 300, 230},
      {"V2_Bowl_upper.png", 300, 230},
      {"V2_Bottle_back.png", 180, 250},
      {"V2_Bottle_mixture.png", 180, 250},
      {"V2_Bottle_bottle_upper.png", 180, 250},
      {"V2_Bottle_cap.png", 180, 250},
      {"V2_spoon.png", 240, 70},
      {"V2_Spoon_mixture.png", 240, 70},
      {"V2_Spoon_shadow.png", 240, 70},
  };
  // Three thumbnails at a time on the hand spa's panel places.
  addRange(t, "V2_PanalThumb_%d.png", 1, 6, 130, 130);
  // The fish bowl's 40 x 40 probe finds a crack by its box.
  addRange(t, "V2_Char_hand_cracks_%d.png", 1, 6, 90, 64);
  addRange(t, "V2_swealing_finger_%d.png", 1, 10, 190, 190);
  // The syringe frames play on the dragged syringe in its place.
  addRange(t, "V2_Injection_%d.png", 1, 4, 120, 344);
  // Fish are held at their mouth, (1, 0.2) or (0, 0.2) of the picture.
  addGrid(t, "V2_Fish_%d_%d.png", 1, 3, 1, 3, 100, 70);
  // Shelf ingredients are touched by their box and dropped by it on the bowl;
  // their shadows sit under them at the same size.
  addRange(t, "V2_CreamMake_Item_%d.png", 1, 9, 100, 110);
  addRange(t, "V2_CreamMake_ItemShadow_%d.png", 1, 9, 100, 110);
  addRange(t, "V2_CreamMake_ItemPiece_%d.png", 1, 9, 44, 44);
  return t;
}

const bool registered = registerTable("fishspa", &fishspaNames);

}  // namespace
}  // namespace assets_test
