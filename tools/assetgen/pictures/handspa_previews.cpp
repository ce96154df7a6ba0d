// Hand spa screens composed as the game places its pictures, for the contact
// sheets: the client at the start, soaking, mid-way through the nail tools
// (each tool held so that its probe lies on a target) and during the wax.

#include <string>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/pictures/handspa_draw.h"
#include "tools/assetgen/pictures/handspa_layout.h"

namespace assetgen {
namespace {

using namespace handspa;
using spa::numbered;

void add(Preview& p, const std::string& file, Point at, double ax = 0.5, double ay = 0.5,
         double scale = 1) {
  p.pictures.push_back({file, at.x, at.y, ax, ay, scale});
}

void client(Preview& p, bool sad) {
  add(p, "V2_BG.png", kScreenCentre);
  add(p, "CM_white_part.png", kClient);
  add(p, "CM_eye_ball_right.png", kEyeRightPos);
  add(p, "CM_eye_ball_left.png", kEyeLeftPos);
  add(p, "CM_character.png", kClient);
  if (sad) {
    add(p, "CM_eyebro_sad.png", kClient);
    add(p, "CM_sad_lips.png", kClient);
  }
  add(p, "CM_table.png", kScreenCentre);
}

void hands(Preview& p) {
  add(p, "CM_Char_shadow.png", kHands);
  add(p, "CM_Char_hands.png", kHands);
}

void handOverlays(Preview& p, bool wrinkles, bool dirt, bool hair) {
  for (int h = 0; h < 2; ++h) {
    if (wrinkles) add(p, numbered("V1_hand_wrinkes_%d.png", h + 1), kWrinklePos[h]);
    if (dirt) add(p, numbered("V1_hand_Dirt_%d.png", h + 1), kWrinklePos[h]);
    if (hair) add(p, numbered("V1_hand_hair_%d.png", h + 1), kHairPos[h]);
  }
}

// `from` picks per layer the first finger (1-based) that still carries it.
void nails(Preview& p, int whiteFrom, int cutFrom, int yellowFrom, int polishFrom) {
  for (int k = 0; k < 10; ++k) {
    if (k + 1 >= whiteFrom) add(p, numbered("V1_White_%d.png", k + 1), kNailPos[k]);
    if (k + 1 >= cutFrom) add(p, numbered("V1_NailCut_%d.png", k + 1), kNailCutPos[k]);
    if (k + 1 >= yellowFrom) add(p, numbered("V1_Yellow_%d.png", k + 1), kNailPos[k]);
    if (k + 1 >= polishFrom) add(p, numbered("V1_polish_%d.png", k + 1), kNailPos[k]);
  }
}

void drops(Preview& p) {
  for (int d = 0; d < 10; ++d) {
    add(p, "V1_water_drop.png", kDropA[d]);
    add(p, "V1_water_drop.png", kDropB[d]);
  }
}

void toolPanel(Preview& p, int first, int count) {
  add(p, "CM_panel.png", kPanel);
  for (int k = first; k < first + count; ++k)
    add(p, numbered("V1_PanalThumb_%d.png", k), kThumbPos[k - 1]);
}

// A dragged tool placed by its anchor at the finger, so that its working
// tip lands on `target`: finger = target - probe offset.
void tool(Preview& p, int k, Point target, Point probe, double ax, double ay) {
  add(p, numbered("V1_HS_UseTool_%d.png", k), {target.x - probe.x, target.y - probe.y}, ax, ay);
}

PreviewList handspaPreviews() {
  Preview start{"start", {}};
  client(start, true);
  hands(start);
  handOverlays(start, true, true, true);
  nails(start, 1, 1, 1, 1);
  toolPanel(start, 1, 3);

  Preview soak{"soak", {}};
  client(soak, false);
  add(soak, "V1_Bowl_back.png", kBowl);
  hands(soak);
  handOverlays(soak, true, false, true);
  nails(soak, 1, 1, 1, 1);
  for (int n = 0; n < 5; ++n) add(soak, numbered("V1_Bowl_rose_leaf%d.png", n + 1), kRoseLeaf[n]);
  add(soak, "V1_Bowl_Front.png", kBowl);
  toolPanel(soak, 1, 3);

  // Drying hand 2, the polish off hand 1's nails and clipping finger 7.
  Preview nailTools{"tools", {}};
  client(nailTools, false);
  hands(nailTools);
  handOverlays(nailTools, true, false, true);
  drops(nailTools);
  nails(nailTools, 1, 7, 1, 6);
  toolPanel(nailTools, 4, 3);
  tool(nailTools, 2, kWrinklePos[1], {200, 70}, 0.2, 0);
  tool(nailTools, 4, kNailPos[2], {0, 50}, 0.5, 0);
  tool(nailTools, 5, kNailCutPos[6], {0, 50}, 0.5, 0.5);
  tool(nailTools, 6, kNailPos[4], {30, 70}, 0.5, 0.5);

  Preview wax{"wax", {}};
  client(wax, false);
  hands(wax);
  handOverlays(wax, false, false, true);
  for (int h = 0; h < 2; ++h) add(wax, "V1_waxCream.png", kCreamHome[h]);
  add(wax, "V1_WexUse_3.png", kStripHome[0]);
  add(wax, "V1_WexUse_7.png", kStripHome[1]);
  add(wax, "CM_panel.png", kPanel);
  for (int d = 0; d < 4; ++d)
    add(wax, numbered("V1_WexThumb_%d.png", d + 1), {kWexThumbX, kWexThumbY[d]});
  add(wax, "CM_up.png", kWexUp, 0.5, 0);
  add(wax, "CM_down.png", kWexDown, 0.5, 1);
  add(wax, "V1_Timer.png", kTimerIn);
  add(wax, "V1_Timer_nip.png", {kTimerIn.x - 2, kTimerIn.y - 20}, 0.5, 0);
  add(wax, "CM_Plate.png", kPlateIn);
  tool(wax, 8, kCreamHome[0], {-90, -60}, 0.7, 0.7);

  return {start, soak, nailTools, wax};
}

const bool previewed = registerPreviews("handspa", &handspaPreviews);

}  // namespace
}  // namespace assetgen
