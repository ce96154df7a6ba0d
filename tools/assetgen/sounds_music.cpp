// The background music: a cheerful eight-bar tune in C major at 120 beats a
// minute (C, A minor, F, G, twice), 16 s long, that the game loops for as
// long as it runs. Notes that ring past the end are folded back onto the
// start, so the loop has no seam in the samples.

#include <cmath>

#include "tools/assetgen/sounds_encode.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kEighth = 0.25;
constexpr double kBar = 8 * kEighth;
constexpr int kBars = 8;
constexpr double kLength = kBars * kBar;
constexpr int kRest = -1;

// The tune, eight eighths a bar (MIDI notes).
constexpr int kMelody[kBars][8] = {
    {76, 79, 81, 79, 76, kRest, 72, 74},       {76, kRest, 76, 74, 72, kRest, 69, kRest},
    {77, kRest, 81, kRest, 79, 77, 76, kRest}, {74, 76, 74, 71, 67, kRest, kRest, kRest},
    {76, 79, 84, kRest, 83, 81, 79, kRest},    {81, kRest, 76, kRest, 72, 74, 76, kRest},
    {77, 76, 74, 72, 69, kRest, 72, kRest},    {74, kRest, 79, kRest, 71, 74, 72, kRest},
};
// Root (bass) and the three chord notes of each bar: C, Am, F, G.
constexpr int kChords[4][4] = {{36, 60, 64, 67}, {33, 57, 60, 64}, {29, 53, 57, 60}, {31, 55, 59, 62}};

Sound lead(int note) {
  const double hz = noteHz(note);
  return render(0.6, [hz](double t) {
    const double v = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) +
                     0.08 * std::sin(kTau * 3 * hz * t);
    return v * pluck(t, 0.006, 0.22);
  });
}

Sound bass(int note) {
  const double hz = noteHz(note);
  return render(0.5, [hz](double t) { return triangle(hz * t) * pluck(t, 0.005, 0.25); });
}

Sound strum(const int* notes) {
  return render(0.3, [notes](double t) {
    double v = 0;
    for (int i = 1; i < 4; ++i) v += triangle(noteHz(notes[i]) * t) * pluck(t - 0.012 * i, 0.004, 0.09);
    return v;
  });
}

Sound kick() {
  return blip(0.25, 140, 48, 0.08, 0.09);
}

void fold(Sound& s) {
  const auto loop = static_cast<std::size_t>(std::lround(kLength * s.rate));
  for (std::size_t i = loop; i < s.samples.size(); ++i) s.samples[i - loop] += s.samples[i];
  s.samples.resize(loop);
}

Sound music() {
  Sound s = render(kLength + 1.0, [](double) { return 0.0; });
  const Sound drum = kick();
  const Sound hat = click(7000, 1.5, 0.008, 90);
  for (int bar = 0; bar < kBars; ++bar) {
    const double start = bar * kBar;
    const int* chord = kChords[bar % 4];
    for (int e = 0; e < 8; ++e) {
      const double at = start + e * kEighth;
      if (kMelody[bar][e] != kRest) mix(s, lead(kMelody[bar][e]), at, 0.32);
      if (e % 2 == 1) mix(s, strum(chord), at, 0.1);
      if (e % 2 == 1) mix(s, hat, at, 0.1);
    }
    for (int beat = 0; beat < 4; ++beat) {
      mix(s, bass(chord[0] + (beat % 2 == 1 ? 7 : 0)), start + beat * 2 * kEighth, 0.35);
      if (beat % 2 == 0) mix(s, drum, start + beat * 2 * kEighth, 0.45);
    }
  }
  fold(s);
  normalise(s, 0.8);
  return s;
}

AssetList musicSounds() {
  return {soundAsset("LEVEL SCREEN MUSIC.mp3",
                     "a cheerful 16 s tune in C major that loops: bells, bass, strums, drum",
                     &music, 112)};
}

const bool registered = registerFamily("sounds_music", &musicSounds);

}  // namespace
}  // namespace assetgen
