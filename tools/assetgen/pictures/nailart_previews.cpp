// Painting-scene previews for the contact sheets: the finger of each skin
// tone with a nail shape, its outline and a sticker at the place a new
// sticker takes, as the scene lays them out (tinting and clipping aside).

#include <string>

#include "tools/assetgen/pictures/nailart_draw.h"

namespace assetgen::nailart {
namespace {

// The painting scene's side list, scrolled to its top: content 51 x 108 high.
constexpr double kPolishRow = 108, kPolishGap = 7, kPolishContent = 51 * kPolishRow;

PreviewList paintingPreviews() {
  PreviewList list;
  for (int tone = 1; tone <= kTones; ++tone) {
    const std::string shape = std::to_string(2 * tone - 1);
    Preview p{"painting_" + std::to_string(tone),
              {{"Nail_Bg_" + std::to_string(2 * tone) + ".png", 512, 384},
               {"Nail_Apply_Single.png", 964, 532},
               {"Nail_Apply_All.png", 964, 402},
               {"Nail_Finger_Color_" + std::to_string(tone) + ".png", 647, 215, 0.5, 0.5, 0.95},
               {"Nail_Shape_" + shape + ".png", 652, 485},
               {"Nail_Shape_Upper_" + shape + ".png", 652, 485},
               {"Nail_Stiker_Use_" + std::to_string(tone) + ".png", 652 - kNailW / 2.0 + 124,
                485 - kNailH / 2.0 + 208},
               {"Nail_Side_Panel.png", 290, 382},
               {"Nail_Main_Panel.png", 107, 382}}};
    for (int n = 1; n <= 4; ++n) {
      const double y = 125 + 520 - (kPolishContent - (5450 - (kPolishRow + kPolishGap) * (n - 1)));
      p.pictures.push_back({n % 2 ? "Nail_Bottle_Glitter_Color.png" : "Nail_Bottle_Simple_Color.png",
                            240 + 30, y - kPolishRow / 2 + 55});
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

const bool previewed = registerPreviews("nailart", &paintingPreviews);

}  // namespace
}  // namespace assetgen::nailart
