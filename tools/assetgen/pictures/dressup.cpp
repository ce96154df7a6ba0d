// Pictures of the dress-up: the room, the girl, her closed eyes, the ten
// pictures of each of her seven item categories (all cut at her position, so
// each lands on her), and the seven category icons of the side panel.

#include <string>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/pictures/girl.h"

namespace assetgen {
namespace {

// The icons sit at (80, 1100 - i x h), i = 0..6, in a scroll content 7 x h
// high: the top icon fits (1100 + h / 2 <= 7 h) and the bottom one stays
// above 0 (1100 - 6 h >= h / 2) when h = 169. Width: the content is 165 wide
// and the icon is centred at 80.
constexpr int kIconWidth = 150;
constexpr int kIconHeight = 169;

const char* const kCategoryNames[girl::kCategories + 1] = {
    "", "dress", "hair", "glasses", "lips", "hair accessory", "bag", "shoes"};
constexpr std::uint32_t kIconColours[girl::kCategories + 1] = {
    0, 0xff8fc0, 0xffb86b, 0x6bc1ff, 0xff6b8a, 0xb58cff, 0x7be0a0, 0xffd23f};

void room(Canvas& c) {
  cairo_t* cr = c.cr();
  // Wall with soft stripes, a wardrobe on the right, a round rug on the floor.
  cairo_rectangle(cr, 0, 0, 1024, 560);
  fillLinear(cr, {0, 0}, rgb(0xffe6f2), {0, 560}, rgb(0xffd0e6));
  for (int x = 0; x < 1024; x += 64) {
    cairo_rectangle(cr, x, 0, 26, 560);
    fill(cr, rgb(0xffffff, 0.28));
  }
  cairo_rectangle(cr, 0, 560, 1024, 208);
  fillLinear(cr, {0, 560}, rgb(0xe8b48a), {0, 768}, rgb(0xc98f68));
  for (int x = -40; x < 1024; x += 90) {
    cairo_move_to(cr, x, 560);
    cairo_line_to(cr, x - 60, 768);
  }
  stroke(cr, rgb(0xa8704c, 0.35), 2);
  ellipse(cr, 600, 690, 300, 52);
  paintShape(cr, soft(rgb(0xc9a0ff), 4));
  ellipse(cr, 600, 690, 230, 36);
  stroke(cr, rgb(0xffffff, 0.7), 4);
  // Wardrobe with open doors and hanging clothes.
  roundedRect(cr, 850, 150, 160, 430, 12);
  paintShape(cr, soft(rgb(0xf5c6a5), 4));
  roundedRect(cr, 866, 170, 128, 380, 6);
  fill(cr, rgb(0x8a5a4a));
  cairo_move_to(cr, 872, 200);
  cairo_line_to(cr, 988, 200);
  stroke(cr, rgb(0xd0d0e0), 4);
  for (int k = 0; k < 4; ++k) {
    const double x = 884 + k * 30;
    polygon(cr, {{x, 206}, {x + 14, 206}, {x + 22, 320}, {x - 8, 320}});
    paintShape(cr, soft(rgb(k % 2 ? 0x6bc1ff : 0xff8fc0), 2));
  }
  // Window with curtains, top left of the girl.
  roundedRect(cr, 300, 70, 180, 200, 16);
  paintShape(cr, flat(rgb(0xbfe8ff), kWhite, 10));
  cairo_move_to(cr, 390, 72);
  cairo_line_to(cr, 390, 268);
  cairo_move_to(cr, 302, 170);
  cairo_line_to(cr, 478, 170);
  stroke(cr, kWhite, 8);
  for (double x : {300.0, 480.0}) {
    blob(cr, {{x - 40, 50}, {x + 40, 50}, {x + 20, 180}, {x + 34, 300}, {x - 34, 300}, {x - 20, 180}});
    paintShape(cr, soft(rgb(0xff9fc8), 3));
  }
  for (Point s : {Point{250, 380}, Point{780, 110}, Point{700, 300}, Point{200, 200}})
    sparkle(cr, s.x, s.y, 26, rgb(0xffffff, 0.9));
}

Asset girlAsset() {
  return sheetPicture("DV_Character.png", "the dress-up girl, arms out, no hair or clothes items",
                      girl::kPlacement, [](Sheet& s) { girl::body(s.cr()); });
}

Asset closedEyesAsset() {
  return sheetPicture("Dressup_Eye_Close.png", "the girl's closed eyelids, drawn over her open eyes",
                      girl::kPlacement, [](Sheet& s) { girl::closedEyes(s.cr()); });
}

Asset itemAsset(int category, int number) {
  return sheetPicture("DV_Ch_" + std::to_string(category) + "_" + std::to_string(number) + ".png",
                      std::string(kCategoryNames[category]) + " " + std::to_string(number) +
                          ", full size over the girl",
                      girl::kPlacement,
                      [category, number](Sheet& s) { girl::item(s.cr(), category, number); });
}

// The icons stand on one strip that runs from the first to the last (the
// pictures tile it exactly, h apart); where the list's edge cuts it, the strip
// runs on out of sight, and a chevron under each icon but the last points on
// down, so the list reads as one that scrolls. Only the ends are rounded.
void listStrip(cairo_t* cr, int category, Point centre) {
  const double top = category == 1 ? centre.y - 40 : -40;
  const double bottom = category == girl::kCategories ? centre.y + 40 : kIconHeight + 40;
  roundedRect(cr, centre.x - 24, top, 48, bottom - top, 24);
  paintShape(cr, flat(rgb(0xff8fbf), rgb(0xc8407e), 3));
  if (category == girl::kCategories) return;
  const double y = kIconHeight - 10;
  polygon(cr, {{centre.x - 15, y - 7}, {centre.x + 15, y - 7}, {centre.x, y + 7}});
  paintShape(cr, flat(kWhite, rgb(0xc8407e), 2));
}

// One pair of lips, big and glossy: a zoomed face would show her nose as a second mouth.
void lipsSymbol(cairo_t* cr, Point c) {
  const Colour red = rgb(0xf0385e);
  cairo_new_path(cr);
  cairo_move_to(cr, c.x - 46, c.y + 2);
  cairo_curve_to(cr, c.x - 30, c.y - 16, c.x - 22, c.y - 24, c.x - 12, c.y - 22);
  cairo_curve_to(cr, c.x - 6, c.y - 21, c.x - 2, c.y - 16, c.x, c.y - 13);
  cairo_curve_to(cr, c.x + 2, c.y - 16, c.x + 6, c.y - 21, c.x + 12, c.y - 22);
  cairo_curve_to(cr, c.x + 22, c.y - 24, c.x + 30, c.y - 16, c.x + 46, c.y + 2);
  cairo_curve_to(cr, c.x + 30, c.y + 32, c.x - 30, c.y + 32, c.x - 46, c.y + 2);
  cairo_close_path(cr);
  paintShape(cr, soft(red, 3));
  cairo_new_path(cr);
  cairo_move_to(cr, c.x - 44, c.y + 2);
  cairo_curve_to(cr, c.x - 20, c.y + 8, c.x + 20, c.y + 8, c.x + 44, c.y + 2);
  stroke(cr, darker(red, 0.45), 3);
  gloss(cr, c.x - 14, c.y + 14, 12, 4.5, 0.7);
  gloss(cr, c.x + 16, c.y - 12, 7, 3, 0.6);
}

// A round badge showing picture 2 of the category, blown up to fill it.
void categoryPicture(cairo_t* cr, int category, Point centre) {
  if (category == 4) return lipsSymbol(cr, centre);
  const girl::Focus f = girl::focusOf(category);
  const Point at = Sheet::at(f.centre);
  const double scale = 96 / f.size;
  cairo_save(cr);
  ellipse(cr, centre.x, centre.y, 56, 56);
  cairo_clip(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -at.x, -at.y);
  if (category == 2 || category == 3) girl::body(cr);
  girl::item(cr, category, 2);
  cairo_restore(cr);
}

Asset iconAsset(int category) {
  return picture("DV_Main_Icon_" + std::to_string(category) + ".png",
                 std::string("side panel icon: ") + kCategoryNames[category], kIconWidth, kIconHeight,
                 [category](Canvas& c) {
                   cairo_t* cr = c.cr();
                   const Point centre = c.centre();
                   listStrip(cr, category, centre);
                   roundButton(cr, centre.x, centre.y, 70, rgb(kIconColours[category]));
                   ellipse(cr, centre.x, centre.y, 56, 56);
                   fill(cr, rgb(0xffffff, 0.85));
                   categoryPicture(cr, category, centre);
                 });
}

AssetList dressupAssets() {
  AssetList list;
  list.push_back(picture("DV_Bg.png", "dress-up room: wall, window, wardrobe, rug", 1024, 768, room));
  list.push_back(girlAsset());
  list.push_back(closedEyesAsset());
  for (int c = 1; c <= girl::kCategories; ++c) {
    list.push_back(iconAsset(c));
    for (int n = 1; n <= girl::kItemsPerCategory; ++n) list.push_back(itemAsset(c, n));
  }
  return list;
}

// The screen as it opens (the scroll list shows its top four icons), wearing
// picture n of every category, hair accessory included.
PreviewList dressupPreviews() {
  PreviewList list;
  for (int n = 1; n <= girl::kItemsPerCategory; ++n) {
    Preview p{"outfit_" + std::to_string(n), {{"DV_Bg.png", 512, 384}, {"Nail_Main_Panel.png", 107, 382}}};
    const double visibleBottom = girl::kCategories * kIconHeight - 600;  // content y at the view's foot
    for (int i = 0; i < girl::kCategories; ++i) {
      const double y = 85 + (1100 - i * kIconHeight) - visibleBottom;
      if (y - kIconHeight / 2.0 < 685) p.pictures.push_back({"DV_Main_Icon_" + std::to_string(i + 1) + ".png", 105, y});
    }
    const auto& at = girl::kPlacement;
    p.pictures.push_back({"DV_Character.png", at.x, at.y});
    for (int c : {4, 7, 1, 2, 3, 5, 6})
      p.pictures.push_back({"DV_Ch_" + std::to_string(c) + "_" + std::to_string(n) + ".png", at.x, at.y});
    list.push_back(std::move(p));
  }
  Preview blink{"blink", {{"DV_Bg.png", 512, 384}}};
  for (const char* f : {"DV_Character.png", "Dressup_Eye_Close.png", "DV_Ch_4_1.png", "DV_Ch_7_1.png",
                        "DV_Ch_1_1.png", "DV_Ch_2_1.png", "DV_Ch_3_1.png", "DV_Ch_6_1.png"})
    blink.pictures.push_back({f, girl::kPlacement.x, girl::kPlacement.y});
  list.push_back(std::move(blink));
  return list;
}

const bool registered = registerFamily("pictures/dressup", &dressupAssets);
const bool previewed = registerPreviews("dressup", &dressupPreviews);

}  // namespace
}  // namespace assetgen
