#pragma once
// The game's common sound effects, its spoken praise, and the pulse that marks
// a tool or button to use next. Each cue plays its effect once at the audio
// engine's current effect volume; the game has no sound setting of its own.

#include <string>

#include "engine/services/audio_engine.h"

namespace engine {
class Node;
}

/// Plays `file` once as a single shot (no loop, pitch 1.0, pan 0.0, gain 1.0); returns its id
/// (0 when nothing was started). Screens play their own effects through this too.
engine::EffectId playEffectOnce(const std::string& file);

/// "button_press.mp3".
void TAP_SOUND();
/// "button_tap_new.mp3".
void BUTTON_TAPSOUND();
/// "tool_pick_up.mp3", when a tool is picked up.
void PICK_SOUND();
/// "Panel_Entry.mp3", when a panel slides in.
void PanalCome_SOUND();
/// "Tool_Exit.mp3", when a panel or tool leaves.
void PanalOut_SOUND();

/// Stops the praise line started last, then speaks one of the seven at random and keeps its
/// id in Stop_SFX, so two praise lines never overlap.
void Appriciation();

/// Pulses `node` forever around its resting `scale`: down by 0.1 over 0.2 s, back over 0.2 s.
/// The node's other actions go on; stop its actions to end the pulse.
void Scale_In_Out(engine::Node* node, float scale);
