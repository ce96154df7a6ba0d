#pragma once
// A tiny synthesiser for the game's sound effects and music: mono float
// samples, a few oscillators, a seeded noise source, two filters and
// envelopes. Everything is computed, nothing is sampled, and the noise is
// seeded per sound, so every run writes the same bytes.

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 6.283185307179586;

struct Sound {
  int rate = kRate;
  std::vector<float> samples;
  double seconds() const { return double(samples.size()) / rate; }
};

// A sound of `seconds` whose sample at time t (seconds) is voice(t).
Sound render(double seconds, const std::function<double(double t)>& voice);
// Adds `part` into `into` from time `at`, scaled by `gain`, growing `into` if needed.
void mix(Sound& into, const Sound& part, double at, double gain = 1.0);
// Scales the sound so that its loudest sample is `peak`; silence stays silent.
void normalise(Sound& s, double peak = 0.89);
// Short linear ramps at both ends so that no effect starts or stops with a click.
void declick(Sound& s, double seconds = 0.004);

// xorshift32: white noise in [-1, 1] that depends only on the seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double next();
  // Uniform in [0, 1).
  double uniform();

 private:
  std::uint32_t state_;
};

// A phase accumulator, so that the pitch may glide without jumps.
class Oscillator {
 public:
  // Advances by one sample at `hz` and returns the phase in [0, 1).
  double step(double hz);

 private:
  double phase_ = 0;
};

double sine(double phase);
double triangle(double phase);
// A band-limited-enough square (the first five odd harmonics), so it buzzes without aliasing.
double softSquare(double phase);
// A sawtooth of the first eight harmonics: the hum of a motor.
double softSaw(double phase);

// One-pole low-pass; `hz` is the cut-off.
class LowPass {
 public:
  double step(double in, double hz);

 private:
  double y_ = 0;
};

// Resonant band-pass (constant peak gain); q around 1 is wide, 10 narrow.
class BandPass {
 public:
  double step(double in, double hz, double q);

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelopes, all 0 outside their span.
// Rises linearly over `attack`, then falls exponentially with time constant `decay`.
double pluck(double t, double attack, double decay);
// Rises over `attack`, holds, falls over `release`, ending at `length`.
double gate(double t, double length, double attack, double release);
// A smooth hump from 0 to 1 and back over [0, length] (half a sine squared).
double hump(double t, double length);

// The frequency of a MIDI note number (69 = A 440).
double noteHz(double note);

// ---- Building blocks shared by the effects.

// A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glide`
// seconds, plucked (attack 2 ms, exponential `decay`).
Sound blip(double seconds, double fromHz, double toHz, double glide, double decay);
// A bell: a sine with a few inharmonic partials, each dying faster than the last.
Sound bell(double hz, double seconds, double decay);
// Noise through a band-pass whose centre glides from `fromHz` to `toHz`,
// shaped by a hump over the whole length: wind, swishes, whooshes.
Sound whoosh(double seconds, double fromHz, double toHz, double q, std::uint32_t seed);
// A very short band-passed noise burst: clicks, ticks, snaps.
Sound click(double hz, double q, double decay, std::uint32_t seed);
// Noise at `hz` whose loudness follows strokes: `count` humps evenly over `seconds`.
Sound strokes(double seconds, int count, double hz, double q, std::uint32_t seed);

}  // namespace assetgen::synth
