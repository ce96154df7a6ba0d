/*
 * Plays the game's named effects through gameAudio, so they work unchanged on the silent fallback.
 * The spoken praise also shares the global Stop_SFX, which carries the last line's id from one
 * call to the next.
 */
#include "game/shell/sound_cues.h"

#include <array>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/services/random.h"
#include "game/shell/Globals.h"
#include "game/shell/game_services.h"

namespace {

constexpr std::array<const char*, 7> kPraiseLines = {
    "Appriciation_awesome.mp3",
    "Appriciation_New_Excellent.mp3",
    "Appriciation_New_beautiful.mp3",
    "Appriciation_New_owsomegreat_look.mp3",
    "Appriciation_New_perfect.mp3",
    "Appriciation_New_Vary_Good.mp3",
    "Appriciation_New_Well_Done.mp3",
};

}  // namespace

engine::EffectId playEffectOnce(const std::string& file) {
  return gameAudio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void TAP_SOUND() { playEffectOnce("button_press.mp3"); }
void BUTTON_TAPSOUND() { playEffectOnce("button_tap_new.mp3"); }
void PICK_SOUND() { playEffectOnce("tool_pick_up.mp3"); }
void PanalCome_SOUND() { playEffectOnce("Panel_Entry.mp3"); }
void PanalOut_SOUND() { playEffectOnce("Tool_Exit.mp3"); }

void Appriciation() {
  // Must come before Stop_SFX is overwritten below, as that is the only record of the line still
  // playing.
  gameAudio().stopEffect(static_cast<engine::EffectId>(Stop_SFX));
  // Picks 1 to 7 map to entries 0 to 6, so the upper bound has to change together with
  // kPraiseLines.
  const int pick = gameRandom().uniformInt(1, 7);
  Stop_SFX = static_cast<int>(playEffectOnce(kPraiseLines[pick - 1]));
}

void Scale_In_Out(engine::Node* node, float scale) {
  // Both targets are absolute, so the pulse does not drift: a scale of 1.0 swings between 0.9 and
  // 1.0, one round every 0.4 s. The action never finishes, so parts::runsAction stays true for the
  // node until it is stopped.
  if (node == nullptr) return;
  node->runAction(engine::forever(
      engine::chain(engine::scaleTo(0.2f, scale - 0.1f), engine::scaleTo(0.2f, scale))));
}
