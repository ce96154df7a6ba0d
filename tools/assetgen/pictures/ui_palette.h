#pragma once
// The colours the shell's and the front end's pictures share, so that buttons,
// popups and screens read as one game.

#include "tools/assetgen/draw.h"

namespace assetgen::ui {

inline const Colour kPink = rgb(0xff6fa8);
inline const Colour kPurple = rgb(0x9a6bff);
inline const Colour kGreen = rgb(0x4cc96b);
inline const Colour kSkin = rgb(0xffdcc4);
inline const Colour kSkinLine = rgb(0xb8745c);

}  // namespace assetgen::ui
