#include "tests/assets/expected.h"

namespace assets_test {
namespace {

// The girl, her closed eyes and every item share one position and are drawn
// full-size over her, so they must all have her size.
constexpr int kGirlW = 460, kGirlH = 720;

NameTable dressupNames() {
  NameTable t = {
      {"DV_Bg.png", 1024, 768},
      {"DV_Character.png", kGirlW, kGirlH},
      {"Dressup_Eye_Close.png", kGirlW, kGirlH},
  };
  addGrid(t, "DV_Ch_%d_%d.png", 1, 7, 1, 10, kGirlW, kGirlH);
  // Icons at (80, 1100 - i x h) in a content 7 x h high: all seven fit when h is 169.
  addRange(t, "DV_Main_Icon_%d.png", 1, 7, 150, 169);
  return t;
}

const bool registered = registerTable("dressup", &dressupNames);

}  // namespace
}  // namespace assets_test
