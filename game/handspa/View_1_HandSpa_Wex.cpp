// The wax-strip chooser: eleven designs, four a page over three pages, with
// up and down arrows; designs 3 to 11 wait behind a rewarded video while one
// is available and the player has not yet watched one here.

#include "engine/core/actions.h"
#include "engine/render/sprite.h"
#include "game/handspa/View_1_HandSpa.h"
#include "game/handspa/handspa_layout.h"
#include "game/shell/Globals.h"
#include "game/shell/WatchPopupHost.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;
using namespace handspa_layout;
using parts::addSprite;
using parts::numberedName;

namespace {

constexpr float kDesignScale = 1.0f;
constexpr int kPerPage = 4;
constexpr int kPages = 3;
constexpr float kOffScreen = 500;
constexpr float kSlideSeconds = 0.5f;
constexpr int kArrowOn = 255;
constexpr int kArrowOff = 150;
constexpr float kTurnLock = 0.5f;

// Designs count from 1, so 4 gives page 1, 5 gives page 2 and 11 gives (11 - 1) / 4 + 1 = 3.
int pageOf(int design) { return (design - 1) / kPerPage + 1; }

}  // namespace

// Everything is built to the left of its place and waits there for WexPanal_Come.
void View_1_HandSpa::WexPanalCreate() {
  // Designs four apart share a place: 2, 6 and 10 all stand at height 436. Only visibility tells
  // which of them is on show.
  for (int d = 1; d <= kStrips; ++d) Wex_Thumb_Pos[d] = {kWexThumbX, kWexThumbY[(d - 1) % kPerPage]};
  const Vec2 away{-kOffScreen, 0};

  Wex_Panel = addSprite(*this, "CM_panel.png", kToolPanel + away, kDesignScale);
  for (int d = 1; d <= kStrips; ++d) {
    Sprite* thumb = addSprite(*this, numberedName("V1_WexThumb_%d.png", d), Wex_Thumb_Pos[d] + away,
                              kDesignScale);
    // Later pages start shrunk and hidden, the same state WexNext_Previous leaves a page in when
    // it is turned away.
    if (pageOf(d) > 1) {
      thumb->setScale(0);
      thumb->setVisible(false);
    }
    const Size size = thumb->contentSize();
    // The lock is a child of its thumbnail, placed from the centre of that picture, so it slides,
    // shrinks and hides with it.
    Wex_Lock[d] =
        addSprite(*thumb, "BA_watch_lock_smfp.png",
                  {size.width / 2 + 45 * kDesignScale, size.height / 2 + 25 * kDesignScale});
    Wex_Lock[d]->setVisible(showsLock(d, kHandSpaStripKey));
    Wex_Thumb[d] = thumb;
  }
  Wex_Up = addSprite(*this, "CM_up.png", kWexUp + away, kDesignScale);
  Wex_Up->setAnchor({0.5f, 0});
  // The first page is on show, so there is nothing above. The opacity is also what turnPage
  // checks, not just a look.
  Wex_Up->setOpacity(kArrowOff);
  Wex_Down = addSprite(*this, "CM_down.png", kWexDown + away, kDesignScale);
  Wex_Down->setAnchor({0.5f, 1});
}

void View_1_HandSpa::WexPanal_Come() {
  PanalCome_SOUND();
  // A relative move from where WexPanalCreate left the pieces, so it must run just once for each
  // time the chooser is brought in.
  const Vec2 by{kOffScreen - IPHONEHEIGHT, 0};
  for (Sprite* piece : {Wex_Panel, Wex_Up, Wex_Down}) piece->runAction(moveBy(kSlideSeconds, by));
  for (int d = 1; d <= kStrips; ++d) Wex_Thumb[d]->runAction(moveBy(kSlideSeconds, by));
}

void View_1_HandSpa::WexPanal_Out() {
  PanalOut_SOUND();
  const Vec2 by{-(IPHONEHEIGHT + kOffScreen), 0};
  for (Sprite* piece : {Wex_Panel, Wex_Up, Wex_Down}) piece->runAction(moveBy(kSlideSeconds, by));
  for (int d = 1; d <= kStrips; ++d)
    Wex_Thumb[d]->runAction(moveBy(kSlideSeconds, {-kOffScreen, 0}));
}

void View_1_HandSpa::WexNext_Previous() {
  for (int d = 1; d <= kStrips; ++d) {
    // One sequence a thumbnail, so the shrink always ends before the next page grows.
    if (pageOf(d) == Wex_Page)
      Wex_Thumb[d]->runAction(chain(scaleTo(0.2f, 0), hide(), show(), scaleTo(0.2f, kDesignScale)));
    else
      Wex_Thumb[d]->runAction(chain(scaleTo(0.2f, 0), hide()));
  }
  // Dimming the arrow at either end also disables it, which keeps Wex_Page between 1 and kPages.
  Wex_Up->setOpacity(Wex_Page == 1 ? kArrowOff : kArrowOn);
  Wex_Down->setOpacity(Wex_Page == kPages ? kArrowOff : kArrowOn);
}

bool View_1_HandSpa::turnPage() {
  // -1 is the up arrow and the previous page, 1 the down arrow and the next.
  for (int way : {-1, 1}) {
    Sprite& arrow = way < 0 ? *Wex_Up : *Wex_Down;
    if (!parts::touched(arrow, Touch_Point) || arrow.opacity() != kArrowOn ||
        Wex_Panel->numberOfRunningActions() > 0)
      continue;
    // An empty delay on the panel locks the arrows for 0.5 seconds, longer than the 0.4 that a
    // page takes to change. The same check refuses arrows while the panel slides in or out.
    Wex_Panel->runAction(delay(kTurnLock));
    BUTTON_TAPSOUND();
    Wex_Page += way;
    WexNext_Previous();
    arrow.runAction(chain(scaleTo(0.2f, kDesignScale * 0.9f), scaleTo(0.2f, kDesignScale)));
    return true;
  }
  return false;
}

void View_1_HandSpa::pickStrip() {
  // Finds the first thumbnail that is both touched and visible; without the second test, a hidden
  // design on another page would answer for the same spot. When none fits, d ends at kStrips + 1.
  int d = 1;
  while (d <= kStrips && !(parts::touched(*Wex_Thumb[d], Touch_Point) && Wex_Thumb[d]->isVisible()))
    ++d;
  if (d > kStrips) return;

  PICK_SOUND();
  // A locked design opens the popup and leaves the step untouched, with nothing in hand.
  if (Wex_Lock[d]->isVisible()) {
    watchPopupOpen();
    return;
  }
  Tool_Pick_Indication(9);
  Char_Animation(3);
  Tool_In_Hand = true;
  Probe->setScale(kDesignScale);
  Tool_Sprite->setAnchor({0.5f, 0});
  Tool_Sprite->setPosition(Touch_Point);
  Tool_Sprite->setVisible(true);
  Tool_Sprite->setPictureFile(numberedName("V1_WexUse_%d.png", d));
  // The tag carries the design to layStrip, which picks the hand's picture by it, and to
  // returnOffPanel, which finds the way home. The thumbnail stays in view, so both hands may take
  // the same design.
  Tool_Sprite->setTag(d);
}
