#pragma once
// The library's entry points for a host (the Android activity, the desktop
// window, the headless runner, the game tests).
//
// A host makes a fresh engine with its services and frame size
// (salonFreshEngine), then starts the library and reports "launch finished"
// with salonLaunch. After that it only talks to the Engine
// (touches in frame pixels, key releases, background, foreground, step) and
// delivers rewarded-video results through the three exported natives of
// game/shell/quorvix_natives.h, from any thread: the game hears them at the
// start of the next frame.

#include <cstdint>

#include "engine/core/engine.h"

class GameApp;

/// Library initialisation (a Java host reaches it through JNI_OnLoad, JNI_OnUnload for the
/// unload, in host/android): makes the one GameApp; an earlier one is destroyed after the new
/// one is stored. Returns it (owned by the library).
GameApp& salonStartLibrary();
/// Library unload: destroys the GameApp (which shuts the audio engine down). Safe to repeat.
void salonStopLibrary();
/// The live GameApp, or null before start and after stop.
GameApp* salonApp();

/// Starts the library if needed and reports "launch finished" to `engine`; returns the
/// game's answer (true).
bool salonLaunch(engine::Engine& engine);

/// Resets the engine for a new session and returns it, with `services` lent to it,
/// `frame` as its frame size, the game-wide variables at their load-time values, no
/// rewarded-video result queued and the particle effects seeded with `particleSeed`. The
/// variables and that seed outlive an engine reset; without this a session would start
/// where an earlier one in the same process left off.
engine::Engine& salonFreshEngine(const engine::ServiceSlots& services, engine::Size frame,
                                 std::uint64_t particleSeed);
