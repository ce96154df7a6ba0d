// Fish spa screens composed as the game places its pictures, for the contact
// sheets: the sore hands at the start, the fish nibbling in the raised tank,
// the later tools held on their targets, and the cream-making overlay.

#include <string>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/pictures/fishspa_layout.h"
#include "tools/assetgen/pictures/handspa_draw.h"

namespace assetgen {
namespace {

using namespace fishspa;
using spa::numbered;

void add(Preview& p, const std::string& file, Point at, double ax = 0.5, double ay = 0.5) {
  p.pictures.push_back({file, at.x, at.y, ax, ay, 1});
}

void client(Preview& p) {
  add(p, "V2_BG.png", kScreenCentre);
  add(p, "CM_white_part.png", kClient);
  add(p, "CM_eye_ball_right.png", kEyeRightPos);
  add(p, "CM_eye_ball_left.png", kEyeLeftPos);
  add(p, "CM_character.png", kClient);
  add(p, "CM_tableShadow.png", kScreenCentre);
}

// The hands and whichever of their troubles are still there.
void hands(Preview& p, bool tank, bool drySkin, bool cracks, bool marks) {
  if (tank) add(p, "V2_Bowl_Back_Big.png", kBowl);
  for (int h = 0; h < 2; ++h) add(p, numbered("V2_Char_hand_%d.png", h + 1), kHandPos[h]);
  for (int f = 0; f < 10; ++f) add(p, numbered("V2_swealing_finger_%d.png", f + 1), kSwellingPos[f]);
  for (int h = 0; h < 2; ++h) {
    if (drySkin) add(p, numbered("V2_Char_DrySkin_%d.png", h + 1), kHandPos[h]);
    add(p, numbered("V2_Char_Injury_%d.png", h + 1), kHandPos[h]);
  }
  for (int c = 0; c < 6; ++c) {
    if (cracks) add(p, numbered("V2_Char_hand_cracks_%d.png", c + 1), kCrackPos[c]);
    if (marks) add(p, "V2_Char_red_injury.png", kRedInjuryPos[c]);
  }
}

void toolPanel(Preview& p, int first) {
  add(p, "CM_panel.png", kPanel);
  for (int k = first; k < first + 3; ++k)
    add(p, numbered("V2_PanalThumb_%d.png", k), kThumbPos[k - 1]);
}

PreviewList fishspaPreviews() {
  Preview start{"start", {}};
  client(start);
  add(start, "CM_eyebro_sad.png", kClient);
  add(start, "CM_sad_lips.png", kClient);
  hands(start, false, true, true, true);
  toolPanel(start, 1);

  // The fish at crack 2, their mouths on it, in the raised tank.
  Preview fish{"fish", {}};
  client(fish);
  hands(fish, true, true, true, true);
  const Point at = kCrackPos[1];
  add(fish, "V2_Fish_1_1.png", {at.x, at.y + 7}, 1, 0.2);
  add(fish, "V2_Fish_2_2.png", {at.x - 15, at.y - 7}, 1, 0.2);
  add(fish, "V2_Fish_3_3.png", {at.x + 15, at.y - 7}, 0, 0.2);
  add(fish, "V2_Bowl_Up.png", kBowl);
  toolPanel(fish, 1);

  // The towel on a drop, the cup on mark 4, the ball landing on finger 3,
  // the syringe in hand 1.
  Preview later{"tools", {}};
  client(later);
  hands(later, false, false, false, true);
  for (int d = 0; d < 10; ++d) add(later, "V1_water_drop.png", kDropB[d]);
  for (int h = 0; h < 2; ++h) add(later, "V2_Yellowhint.png", kInjectionSpot[h]);
  toolPanel(later, 4);
  add(later, "V2_FV_UseTool_2.png", {kDropB[8].x, kDropB[8].y - 100}, 0.5, 0);
  add(later, "V2_FV_UseTool_5.png", {kRedInjuryPos[3].x, kRedInjuryPos[3].y - 30}, 0.5, 0);
  add(later, "V2_FV_UseTool_6.png", kBallStart[2]);
  // The syringe injecting hand 1, turned by 30 as it is held.
  add(later, "V2_RedDot.png", kInjectionSpot[0]);
  later.pictures.push_back({"V2_Injection_3.png", kInjectionAt[0].x, kInjectionAt[0].y, 0.5, 0.5, 1, 1, 30});

  Preview cream{"cream", {}};
  client(cream);
  hands(cream, false, true, false, false);
  add(cream, "Common_Tranferent.png", kScreenCentre);
  add(cream, "V2_shelf.png", kShelf);
  add(cream, "V2_CreamMake_Panel.png", kRecipePanel);
  const int recipe[3] = {2, 5, 9};
  for (int j = 0; j < 3; ++j) add(cream, numbered("V2_CreamMake_Item_%d.png", recipe[j]), kRecipeItem[j]);
  add(cream, "V2_Right.png", {kRecipeItem[0].x, kRecipeItem[0].y - 25});
  for (int i = 0; i < 9; ++i) {
    add(cream, numbered("V2_CreamMake_ItemShadow_%d.png", i + 1), kShelfPos[i]);
    if (i + 1 != recipe[0]) add(cream, numbered("V2_CreamMake_Item_%d.png", i + 1), kShelfPos[i]);
  }
  for (const char* f : {"V2_Bowl_back.png", "V2_Bowl_white.png", "V2_Bowl_mixture.png",
                        "V2_Bowl_upper.png"})
    add(cream, f, kMixBowl);
  for (const char* f : {"V2_Bottle_back.png", "V2_Bottle_mixture.png",
                        "V2_Bottle_bottle_upper.png", "V2_Bottle_cap.png"})
    add(cream, f, kBottle);
  add(cream, "V2_Spoon_shadow.png", kSpoonHome);
  add(cream, "V2_spoon.png", kSpoonHome);
  add(cream, "V2_CreamMake_ItemPiece_2.png", {481, 190});

  return {start, fish, later, cream};
}

const bool previewed = registerPreviews("fishspa", &fishspaPreviews);

}  // namespace
}  // namespace assetgen
