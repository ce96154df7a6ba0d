#pragma once
// Internal: the picture a widget shows for its state.
//
// Buttons and menu items draw their state's picture themselves instead of
// holding sprites as children, so the children a game adds (lock icons,
// bottles) are the only children, and a tag or name lookup finds only them.

#include <string>

#include "engine/core/geometry.h"
#include "engine/render/painter.h"
#include "engine/render/picture.h"

namespace engine::ui {

/// The picture of an asset file through the texture cache; null for an empty or unknown name
/// (a picture that could not be read but has an indexed size stands in, showing nothing).
PictureRef loadFace(const std::string& file);
/// The picture's size in units (0 x 0 for null).
Size faceSize(const PictureRef& picture);
/// Draws `picture` at its own size centred on the node's content, grown by `scale`
/// around the centre, with the node's displayed opacity and `tint`.
void drawFace(Painter& painter, const Picture& picture, Size content, float scale, Color3 tint);

}  // namespace engine::ui
