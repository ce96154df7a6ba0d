// Nail art previews for the contact sheets: the studio with the hand of each
// skin tone, its five nails placed by the finger table, a ring and the ring
// list with its locks; and the painting scene with the finger of each tone,
// a nail shape, its outline and a sticker at the place a new sticker takes.
// Both as the screens lay them out, clipping aside.

#include <string>

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {

namespace L = nailart_layout;

// The painting scene's side list, scrolled to its top: content 51 x 108 high.
constexpr double kPolishRow = 108, kPolishGap = 7, kPolishContent = 51 * kPolishRow;
// Its first four items: red glitter, red, green glitter, green.
constexpr unsigned kPolishShown[4] = {0xff0000, 0xff0000, 0x00ff00, 0x00ff00};

// The studio's side list of rings scrolled to its top (rows of 121 from
// 1300, 10 apart, in a content 11.2 rows high), each lock at (45, 25) of its
// button.
constexpr double kRingRow = 121, kRingGap = 10, kRingContent = 11.2 * kRingRow;
constexpr double kSideTop = 125 + 520, kSideX = 190 + 80;
// The studio's main list, 5.5 rows of 164 from 820, in a view 588 high at (25, 85).
constexpr double kCategoryRow = 164, kMainTop = 85 + 588;

Preview studioPreview(int tone) {
  const std::string n = std::to_string(tone);
  Preview p{"studio_" + n,
            {{"Nail_Bg_" + std::to_string(2 * tone - 1) + ".png", 512, 384},
             {"NA_btn_menu.png", L::kMenuAt.x, L::kMenuAt.y},
             {"NA_Reset_Nail.png", L::kResetAt.x, L::kResetAt.y},
             {"NA_btn_Next.png", L::kNextAt.x, L::kNextAt.y},
             {"Nail_Hand_Color_" + n + ".png", kHandAt.x, kHandAt.y}}};
  for (const NailPlace& nail : studioNails())
    for (const char* pattern : {"Nail_Shape_%d.png", "Nail_Shape_Upper_%d.png"})
      p.pictures.push_back({numbered(pattern, 2 * tone), nail.at.x, nail.at.y, 0.5, 0.5,
                            nail.scaleX, nail.scaleY / nail.scaleX, nail.rotation});
  p.pictures.push_back({"Nail_Ring_Use_" + n + ".png", kRingAt.x, kRingAt.y});
  p.pictures.push_back({"Nail_Side_Panel.png", L::kStudioSidePanelAt.x, L::kStudioSidePanelAt.y});
  for (int item = 1; item <= 4; ++item) {
    const double y = kSideTop - (kRingContent - (1300 - (kRingRow + kRingGap) * (item - 1)));
    p.pictures.push_back({numbered("Nail_Ring_Thumb_%d.png", item), kSideX, y});
    if (item >= 3)
      p.pictures.push_back({"BA_watch_lock_smfp.png", kSideX - 60 + 45, y - kRingRow / 2 + 25});
  }
  p.pictures.push_back({"Nail_Main_Panel.png", L::kMainPanelAt.x, L::kMainPanelAt.y});
  for (int item = 1; item <= 4; ++item) {
    const double y = kMainTop - (5.5 * kCategoryRow - (820 - kCategoryRow * (item - 1)));
    p.pictures.push_back({numbered("Nail_Art_Panel_Thumb_%d.png", item), 25 + 80, y});
  }
  return p;
}

PreviewList nailartPreviews() {
  PreviewList list;
  for (int tone = 1; tone <= kTones; ++tone) list.push_back(studioPreview(tone));
  // The reset question over the studio: shade, question, yes and no.
  Preview reset = studioPreview(1);
  reset.name = "reset_popup";
  reset.pictures.insert(reset.pictures.end(),
                        {{"Common_Tranferent.png", 512, 384},
                         {"NA_btn_popupp.png", L::kResetQuestionAt.x, L::kResetQuestionAt.y},
                         {"NA_btn_yes.png", L::kResetYesAt.x, L::kResetYesAt.y},
                         {"NA_btn_no.png", L::kResetNoAt.x, L::kResetNoAt.y}});
  list.push_back(std::move(reset));
  for (int tone = 1; tone <= kTones; ++tone) {
    const std::string shape = std::to_string(2 * tone - 1);
    Preview p{"painting_" + std::to_string(tone),
              {{"Nail_Bg_" + std::to_string(2 * tone) + ".png", 512, 384},
               {"Nail_Apply_Single.png", L::kApplySingleAt.x, L::kApplySingleAt.y},
               {"Nail_Apply_All.png", L::kApplyAllAt.x, L::kApplyAllAt.y},
               {"Nail_Finger_Color_" + std::to_string(tone) + ".png", L::kFingerAt.x,
                L::kFingerAt.y, 0.5, 0.5, L::kFingerScale},
               {"Nail_Shape_" + shape + ".png", L::kNailCentre.x, L::kNailCentre.y},
               {"Nail_Shape_Upper_" + shape + ".png", L::kNailCentre.x, L::kNailCentre.y},
               {"Nail_Stiker_Use_" + std::to_string(tone) + ".png",
                L::kNailCentre.x - kNailW / 2.0 + L::kStickerStart.x,
                L::kNailCentre.y - kNailH / 2.0 + L::kStickerStart.y},
               {"Nail_Side_Panel.png", L::kPaintingSidePanelAt.x, L::kPaintingSidePanelAt.y},
               {"Nail_Main_Panel.png", L::kMainPanelAt.x, L::kMainPanelAt.y}}};
    for (int n = 1; n <= 4; ++n) {
      const double y = 125 + 520 - (kPolishContent - (5450 - (kPolishRow + kPolishGap) * (n - 1)));
      Placed bottle{n % 2 ? "Nail_Bottle_Glitter_Color.png" : "Nail_Bottle_Simple_Color.png",
                    240 + 30, y - kPolishRow / 2 + 55};
      bottle.tint = kPolishShown[n - 1];
      p.pictures.push_back(bottle);
      p.pictures.push_back({"Nail_Polish_Thumb_Tool.png", 270, y});
    }
    for (int n = 1; n <= 4; ++n) {
      p.pictures.push_back({"Nail_Thumb_Tool_" + std::to_string(n) + ".png", 105,
                            85 + 600 - (5.5 * 160 - (800 - 160 * (n - 1)))});
    }
    list.push_back(std::move(p));
  }
  return list;
}

const bool previewed = registerPreviews("nailart", &nailartPreviews);

}  // namespace
}  // namespace assetgen::nailart
