// Taps, panel whooshes and the celebration chimes: the sounds every screen
// shares. All short (well under a second, the fanfare under two) so that a
// quick run of taps never piles up.

#include <cmath>

#include "tools/assetgen/sounds_encode.h"

namespace assetgen {
namespace {

using namespace synth;

// C major pentatonic from C6 up: sparkles never clash with the music.
constexpr double kTwinkleNotes[] = {84, 86, 88, 91, 93, 96, 98, 100};

// The pitch drops from 1.3 times `hz` within 20 ms, 988 to 760 Hz for the button press, under a
// quiet 24 ms noise click. Decay is a quarter of the length, so little is left at the cut.
Sound tap(double hz, double seconds) {
  Sound s = blip(seconds, hz * 1.3, hz, 0.02, seconds / 4);
  mix(s, click(2600, 3, 0.003, 11), 0, 0.25);
  return s;
}

Sound twinkles(double seconds, int count, std::uint32_t seed) {
  Noise pick(seed);
  Sound s = render(seconds, [](double) { return 0.0; });
  for (int i = 0; i < count; ++i) {
    // Bells start in the first 60 percent and ring until the end, so with 0.8 s the latest still
    // has 0.32 s. Time, pitch and loudness are drawn in this order; reordering them changes the
    // sound a seed gives.
    const double at = pick.uniform() * seconds * 0.6;
    // uniform() stays below 1, so the index is 0 to 7; the 8 must match the array's length.
    const double note = kTwinkleNotes[static_cast<int>(pick.uniform() * 8)];
    mix(s, bell(noteHz(note), seconds - at, 0.12), at, 0.5 + 0.5 * pick.uniform());
  }
  return s;
}

Sound fanfare() {
  // Starts empty and grows with the mixes: single notes at 0, 0.11, 0.22 and 0.33 s, then the
  // chord on the next step at 0.44, ending at 1.59 s.
  Sound s;
  const double arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) mix(s, bell(noteHz(arpeggio[i]), 0.5, 0.2), 0.11 * i, 0.8);
  const double chord[] = {60, 64, 67, 72};
  for (double note : chord) {
    Oscillator osc;
    const double hz = noteHz(note);
    mix(s, render(1.15, [&](double t) {
          const double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
          // Both waves read one phase, so they stay locked together while the vibrato bends the
          // pitch.
          const double phase = osc.step(hz * vibrato);
          return (0.6 * softSquare(phase) + 0.4 * triangle(phase)) * gate(t, 1.15, 0.04, 0.6);
        }), 0.44, 0.22);
  }
  mix(s, twinkles(1.1, 9, 77), 0.45, 0.5);
  return s;
}

// A shape that a child hears as a button growing: a pitch that overshoots and settles.
Sound boing() {
  Oscillator osc;
  return render(0.26, [&](double t) {
    // Starts at 320 Hz, passes 520 after about 10 ms, then wobbles around it as both exponentials
    // die away. The oscillator accumulates the changing pitch, so the phase never jumps.
    const double hz = 520 + 160 * std::sin(kTau * 16 * t) * std::exp(-t / 0.07) - 200 * std::exp(-t / 0.02);
    return sine(osc.step(hz)) * pluck(t, 0.004, 0.08);
  });
}

// Works on its own copy. The ramps come after the scaling and only lower samples, so the level
// stays within `peak`.
Sound finished(Sound s, double peak = 0.85) {
  normalise(s, peak);
  declick(s);
  return s;
}

AssetList uiSounds() {
  // Each recipe ends in finished(), so the gains inside it set the balance between layers, not the
  // final loudness.
  AssetList list = {
      soundAsset("button_press.mp3", "a soft bubbly tap", [] { return finished(tap(760, 0.1)); }),
      soundAsset("button_tap_new.mp3", "a bright rising pop",
                 [] { return finished(blip(0.13, 420, 1150, 0.05, 0.035)); }),
      soundAsset("button_sound.mp3", "a low soft click, for closing",
                 [] { return finished(tap(420, 0.09), 0.7); }),
      soundAsset("button_touch123k.mp3", "a happy double blip, for saying yes",
                 [] {
                   Sound s = blip(0.1, 880, 880, 1, 0.03);
                   // Starts 20 ms before the first blip ends. Equal start and end pitches keep
                   // both tones steady, whatever the glide.
                   mix(s, blip(0.14, 1320, 1320, 1, 0.04), 0.08);
                   return finished(s);
                 }),
      soundAsset("otherbutton.mp3", "a wooden tick",
                 [] {
                   Sound s = click(1800, 8, 0.01, 5);
                   mix(s, blip(0.06, 1200, 1100, 0.05, 0.012), 0, 0.6);
                   return finished(s, 0.7);
                 }),
      soundAsset("tap_item.mp3", "a marimba tap",
                 [] {
                   Sound s = bell(660, 0.28, 0.07);
                   mix(s, blip(0.05, 1980, 1980, 1, 0.008), 0, 0.3);
                   return finished(s);
                 }),
      soundAsset("Button_Scale.mp3", "a springy boing as a button pops up",
                 [] { return finished(boing(), 0.75); }),
      soundAsset("tool_pick_up.mp3", "a rising bloop as a tool is lifted",
                 [] {
                   Sound s = blip(0.24, 300, 900, 0.16, 0.09);
                   mix(s, whoosh(0.2, 800, 2400, 1.2, 21), 0, 0.3);
                   return finished(s);
                 }),
      soundAsset("Panel_Entry.mp3", "a rising whoosh as a panel slides in",
                 [] { return finished(whoosh(0.45, 400, 2600, 1.4, 31), 0.7); }),
      soundAsset("Tool_Exit.mp3", "a falling whoosh as a tool flies away",
                 [] { return finished(whoosh(0.4, 2600, 380, 1.4, 41), 0.7); }),
      soundAsset("Popup_close.mp3", "a short swish as a panel goes",
                 [] {
                   Sound s = whoosh(0.3, 1600, 600, 2, 51);
                   // Begins 0.1 s before the swish ends and outlasts it, so mix() grows the sound
                   // to 0.32 s.
                   mix(s, blip(0.12, 180, 90, 0.1, 0.04), 0.2, 0.5);
                   return finished(s, 0.7);
                 }),
      soundAsset("Sparkle_SFx.mp3", "twinkling sparkles", [] { return finished(twinkles(0.8, 10, 61)); }),
      soundAsset("fix_success.mp3", "a two-note success chime",
                 [] {
                   Sound s = bell(noteHz(79), 0.7, 0.25);
                   // Starts 0.12 s late and is 0.12 s shorter, so both bells end together at 0.7
                   // s.
                   mix(s, bell(noteHz(84), 0.58, 0.25), 0.12);
                   return finished(s);
                 }),
      soundAsset("character give star.mp3", "a bright star ding with a shimmer",
                 [] {
                   Sound s = bell(noteHz(88), 0.9, 0.3);
                   mix(s, twinkles(0.6, 6, 71), 0.1, 0.45);
                   return finished(s);
                 }),
      soundAsset("View_Complete_Sfx.mp3", "a cheerful fanfare for a finished activity",
                 [] { return finished(fanfare()); }),
  };
  return list;
}

// Initialising this constant makes the registration; uiSounds is handed over as a function, not
// called here.
const bool registered = registerFamily("sounds_ui", &uiSounds);

}  // namespace
}  // namespace assetgen
