// The background music, which the game loops for as long as it runs: 96 s
// at 120 beats a minute, six sections of eight bars so that a session does
// not hear the same 16 s over and over. The bell tune (A) comes back three
// times with a new accompaniment each time, between a livelier variation (B),
// a legato flute bridge (C) and a quiet music-box interlude (D):
//   A  B  C  A'  D  A''
// Notes that ring past the end are folded back onto the start, so the loop
// has no seam in the samples.

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "tools/assetgen/sounds_encode.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kEighth = 0.25;
constexpr int kBarEighths = 8;
constexpr double kBar = kBarEighths * kEighth;
constexpr int kSectionBars = 8;
constexpr double kSection = kSectionBars * kBar;
constexpr int kRest = -1;

// One note of a tune: a MIDI pitch (or kRest) held for a number of eighths.
struct Note {
  int pitch;
  int eighths = 1;
};
using Tune = std::vector<Note>;

// Chords as a root (bass) and three chord notes.
using Chord = std::array<int, 4>;
constexpr Chord kC{36, 60, 64, 67}, kAm{33, 57, 60, 64}, kF{29, 53, 57, 60}, kG{31, 55, 59, 62},
    kEm{28, 55, 59, 64}, kDm{38, 57, 62, 65};

// Eighth notes, a bar at a time; rests hold nothing.
Tune eighths(std::initializer_list<int> pitches) {
  Tune t;
  for (int p : pitches) t.push_back({p, 1});
  return t;
}

const Tune kThemeA = eighths({
    76, 79, 81, 79, 76, kRest, 72, 74,      76, kRest, 76, 74, 72, kRest, 69, kRest,
    77, kRest, 81, kRest, 79, 77, 76, kRest, 74, 76, 74, 71, 67, kRest, kRest, kRest,
    76, 79, 84, kRest, 83, 81, 79, kRest,    81, kRest, 76, kRest, 72, 74, 76, kRest,
    77, 76, 74, 72, 69, kRest, 72, kRest,    74, kRest, 79, kRest, 71, 74, 72, kRest,
});
// The theme again, busier and higher, then an answer that climbs to the top C.
const Tune kThemeB = eighths({
    76, 77, 79, 81, 79, 77, 76, 74,         72, 74, 76, kRest, 76, 74, 72, 69,
    77, 79, 81, 84, 81, 79, 77, kRest,      79, kRest, 74, 76, 77, 76, 74, 71,
    84, kRest, 83, 81, 79, kRest, 76, 79,   81, kRest, 84, kRest, 81, 79, 76, kRest,
    77, 81, 84, 81, 77, 76, 74, 72,         71, 74, 79, 77, 74, 71, 67, kRest,
});
const Tune kBridge = {
    {81, 4}, {79, 2}, {77, 2}, {79, 6}, {74, 2}, {76, 4}, {79, 2}, {83, 2}, {81, 8},
    {77, 4}, {81, 2}, {77, 2}, {79, 4}, {74, 2}, {71, 2}, {72, 4}, {76, 2}, {79, 2}, {74, 6}, {kRest, 2},
};
const Tune kInterlude = {
    {76, 2}, {81, 2}, {84, 4}, {81, 2}, {77, 2}, {72, 4}, {79, 2}, {76, 2}, {72, 2}, {76, 2}, {74, 8},
    {72, 2}, {76, 2}, {81, 2}, {76, 2}, {77, 2}, {81, 2}, {84, 2}, {81, 2}, {83, 4}, {79, 4},
    {74, 2}, {77, 2}, {79, 2}, {83, 2},
};

const std::vector<Chord> kThemeChords = {kC, kAm, kF, kG, kC, kAm, kF, kG};
const std::vector<Chord> kBridgeChords = {kF, kG, kEm, kAm, kDm, kG, kC, kG};
const std::vector<Chord> kInterludeChords = {kAm, kF, kC, kG, kAm, kF, kG, kG};

// ---- Instruments. Each note is rendered once per pitch and length, then mixed in.

Sound bellLead(int note, double) {
  const double hz = noteHz(note);
  return render(0.6, [hz](double t) {
    const double v = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) +
                     0.08 * std::sin(kTau * 3 * hz * t);
    return v * pluck(t, 0.006, 0.22);
  });
}

// A soft flute: a sine with a touch of breath and a slow vibrato, held for its length.
Sound flute(int note, double seconds) {
  const double hz = noteHz(note);
  return render(seconds + 0.15, [hz, seconds](double t) {
    const double vibrato = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3);
    const double v = std::sin(kTau * hz * vibrato * t) + 0.18 * std::sin(kTau * 2 * hz * vibrato * t);
    return v * gate(t, seconds + 0.15, 0.05, 0.15);
  });
}

Sound musicBox(int note, double) { return bell(noteHz(note), 1.2, 0.5); }

Sound bass(int note, double) {
  const double hz = noteHz(note);
  return render(0.5, [hz](double t) { return triangle(hz * t) * pluck(t, 0.005, 0.25); });
}

// A sustained chord tone with a slow swell, under the bridge and the interlude.
Sound pad(int note, double seconds) {
  const double hz = noteHz(note);
  return render(seconds + 0.4, [hz, seconds](double t) {
    return (triangle(hz * t) + 0.5 * std::sin(kTau * hz * 1.003 * t)) * gate(t, seconds + 0.4, 0.35, 0.5);
  });
}

Sound pluckedChordTone(int note, double) {
  const double hz = noteHz(note);
  return render(0.3, [hz](double t) { return triangle(hz * t) * pluck(t, 0.004, 0.09); });
}

enum class Instrument { BellLead, Flute, MusicBox, Bass, Pad, ChordTone };

Sound renderNote(Instrument instrument, int pitch, double seconds) {
  switch (instrument) {
    case Instrument::BellLead: return bellLead(pitch, seconds);
    case Instrument::Flute: return flute(pitch, seconds);
    case Instrument::MusicBox: return musicBox(pitch, seconds);
    case Instrument::Bass: return bass(pitch, seconds);
    case Instrument::Pad: return pad(pitch, seconds);
    case Instrument::ChordTone: break;
  }
  return pluckedChordTone(pitch, seconds);
}

// Mixes notes into the music, rendering each distinct note once.
class Band {
 public:
  explicit Band(Sound& into) : into_(into) {}
  void play(Instrument instrument, int pitch, double at, double seconds, double gain) {
    const auto key = std::make_tuple(instrument, pitch, seconds);
    auto found = cache_.find(key);
    if (found == cache_.end()) found = cache_.emplace(key, renderNote(instrument, pitch, seconds)).first;
    mix(into_, found->second, at, gain);
  }
  void tune(Instrument instrument, const Tune& tune, double start, double gain, int transpose = 0) {
    double at = start;
    for (const Note& n : tune) {
      if (n.pitch != kRest) play(instrument, n.pitch + transpose, at, n.eighths * kEighth, gain);
      at += n.eighths * kEighth;
    }
  }

 private:
  Sound& into_;
  std::map<std::tuple<Instrument, int, double>, Sound> cache_;
};

// ---- Accompaniments, one bar each.

void strums(Band& band, const Chord& c, double bar) {
  for (int e = 1; e < kBarEighths; e += 2)
    for (int i = 1; i < 4; ++i) band.play(Instrument::ChordTone, c[i], bar + e * kEighth + 0.012 * i, 0, 0.1);
}

void arpeggio(Band& band, const Chord& c, double bar) {
  static constexpr int kOrder[kBarEighths] = {1, 2, 3, 2, 1, 2, 3, 2};
  for (int e = 0; e < kBarEighths; ++e)
    band.play(Instrument::ChordTone, c[kOrder[e]] + 12, bar + e * kEighth, 0, 0.12);
}

void walkingBass(Band& band, const Chord& c, double bar) {
  for (int beat = 0; beat < 4; ++beat)
    band.play(Instrument::Bass, c[0] + (beat % 2 == 1 ? 7 : 0), bar + beat * 2 * kEighth, 0, 0.35);
}

void heldChord(Band& band, const Chord& c, double bar, double gain) {
  band.play(Instrument::Bass, c[0], bar, 0, 0.3);
  for (int i = 1; i < 4; ++i) band.play(Instrument::Pad, c[i], bar, kBar, gain);
}

struct Kit {
  Sound kick = blip(0.25, 140, 48, 0.08, 0.09);
  Sound hat = click(7000, 1.5, 0.008, 90);
  Sound clap = click(1500, 0.8, 0.03, 77);
};

// Kick on beats 1 and 3, hats on the off-beats, a clap on 2 and 4 when `clap`.
void drums(Sound& s, const Kit& kit, double bar, bool clap) {
  for (int e = 0; e < kBarEighths; ++e) {
    const double at = bar + e * kEighth;
    if (e % 4 == 0) mix(s, kit.kick, at, 0.45);
    if (e % 2 == 1) mix(s, kit.hat, at, 0.1);
    if (clap && e % 4 == 2) mix(s, kit.clap, at, 0.16);
  }
}

// ---- The sections.

enum class Backing { Strums, StrumsAndClaps, Arpeggio, Full };

void themeSection(Band& band, Sound& s, const Kit& kit, double start, const Tune& tune, Backing backing) {
  band.tune(Instrument::BellLead, tune, start, 0.32);
  if (backing == Backing::Full) band.tune(Instrument::BellLead, tune, start, 0.1, 12);  // a sparkle an octave up
  for (int b = 0; b < kSectionBars; ++b) {
    const double bar = start + b * kBar;
    const Chord& c = kThemeChords[b];
    walkingBass(band, c, bar);
    if (backing != Backing::Arpeggio) strums(band, c, bar);
    if (backing == Backing::Arpeggio || backing == Backing::Full) arpeggio(band, c, bar);
    drums(s, kit, bar, backing == Backing::StrumsAndClaps || backing == Backing::Full);
  }
}

void bridgeSection(Band& band, Sound& s, const Kit& kit, double start) {
  band.tune(Instrument::Flute, kBridge, start, 0.26);
  for (int b = 0; b < kSectionBars; ++b) {
    const double bar = start + b * kBar;
    heldChord(band, kBridgeChords[b], bar, 0.05);
    for (int e = 1; e < kBarEighths; e += 2) mix(s, kit.hat, bar + e * kEighth, 0.06);
    mix(s, kit.kick, bar, 0.3);
  }
}

// Quiet, no drums; the last bar's kicks on every eighth lead the band back in.
void interludeSection(Band& band, Sound& s, const Kit& kit, double start) {
  band.tune(Instrument::MusicBox, kInterlude, start, 0.3);
  for (int b = 0; b < kSectionBars; ++b) heldChord(band, kInterludeChords[b], start + b * kBar, 0.04);
  const double last = start + (kSectionBars - 1) * kBar;
  for (int e = 0; e < kBarEighths; ++e) mix(s, kit.kick, last + e * kEighth, 0.15 + 0.04 * e);
}

constexpr int kSections = 6;
constexpr double kLength = kSections * kSection;

void fold(Sound& s) {
  const auto loop = static_cast<std::size_t>(std::lround(kLength * s.rate));
  for (std::size_t i = loop; i < s.samples.size(); ++i) s.samples[i - loop] += s.samples[i];
  s.samples.resize(loop);
}

Sound music() {
  Sound s = render(kLength + 2.0, [](double) { return 0.0; });
  Band band(s);
  const Kit kit;
  themeSection(band, s, kit, 0 * kSection, kThemeA, Backing::Strums);
  themeSection(band, s, kit, 1 * kSection, kThemeB, Backing::StrumsAndClaps);
  bridgeSection(band, s, kit, 2 * kSection);
  themeSection(band, s, kit, 3 * kSection, kThemeA, Backing::Arpeggio);
  interludeSection(band, s, kit, 4 * kSection);
  themeSection(band, s, kit, 5 * kSection, kThemeA, Backing::Full);
  fold(s);
  normalise(s, 0.8);
  return s;
}

AssetList musicSounds() {
  return {soundAsset("LEVEL SCREEN MUSIC.mp3",
                     "a cheerful 96 s loop in C major: bell tune, variation, flute bridge, "
                     "music-box interlude, the tune twice more with new backings",
                     &music, 112)};
}

const bool registered = registerFamily("sounds_music", &musicSounds);

}  // namespace
}  // namespace assetgen
