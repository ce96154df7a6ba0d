#pragma once
// What the studio and the painting scene share: the saved nail pictures in
// the writable directory and the one way both load such a picture back, the
// panels' scroll views, and putting a row of pulsing buttons to rest.
//
// A saved nail is read from a file a player's device keeps between visits, so
// it is checked before it is shown: a file that is missing, broken or of
// another size than the nail shape gives a bare nail, never a stretched one.

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

class ScreenLayer;

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

/// Where a parked node waits out of sight until it is needed.
inline constexpr engine::Vec2 kNailParked{100000000, 100000000};

/// The saved nail picture's file name: "Nail_Shape_Img.png" when the design is shared by
/// all fingers, else "Nail_Shape_Img_%d.png" with the finger.
std::string savedNailName(bool shared, int finger);
/// The same file's full path in the writable directory (empty when there is none).
std::string savedNailPath(bool shared, int finger);

/// Shows the picture file at `path` on `sprite` when it is a nail picture of `size`; true
/// when it does. A file that is not there leaves the sprite empty (a failed save has said
/// so already); a broken one or one of another size leaves it empty with one log line.
bool showSavedNail(engine::Sprite& sprite, const std::string& path, engine::Size size);

/// Forgets every cached picture, so that a nail picture saved under the same name is read
/// afresh next time; the game files `screen` keeps loaded go back in at once.
void forgetCachedPictures(ScreenLayer& screen);

/// A vertical scroll view of `view` at `at` in `parent`, bouncing, without a scroll bar.
engine::ScrollView* addPanelScroll(engine::Node& parent, engine::Size view, engine::Vec2 at);

/// Stops what every button of `buttons` runs (a pulse, a press) and gives it scale `sx`, `sy`;
/// empty entries are skipped.
template <class Buttons>
void restButtons(const Buttons& buttons, float sx = 1.0f, float sy = 1.0f) {
  for (engine::Node* button : buttons) {
    if (button == nullptr) continue;
    button->stopAllActions();
    button->setScale(sx, sy);
  }
}
