/*
 * Computes sounds as arrays of mono float samples, calling a voice function once per sample. The
 * builders further down hand render() a lambda that multiplies a wave or filtered noise by an
 * envelope, and mix() layers the results. Oscillators, noise and filters carry state between
 * samples, so their voices depend on render() running them once per sample in time order. Nothing
 * limits levels on the way; normalise() rescales a sound to a chosen peak.
 */
#include "tools/assetgen/sounds_synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

Sound render(double seconds, const std::function<double(double t)>& voice) {
  Sound s;
  const auto count = static_cast<std::size_t>(std::lround(seconds * s.rate));
  s.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    s.samples[i] = static_cast<float>(voice(double(i) / s.rate));
  }
  return s;
}

void mix(Sound& into, const Sound& part, double at, double gain) {
  // `at` must not be negative, because the start index is unsigned. Growth is filled with silence,
  // so a sound can be built up from an empty one.
  const auto start = static_cast<std::size_t>(std::lround(at * into.rate));
  if (into.samples.size() < start + part.samples.size()) {
    into.samples.resize(start + part.samples.size(), 0.0f);
  }
  for (std::size_t i = 0; i < part.samples.size(); ++i) {
    into.samples[start + i] += static_cast<float>(part.samples[i] * gain);
  }
}

void normalise(Sound& s, double peak) {
  float loudest = 0;
  for (float v : s.samples) loudest = std::max(loudest, std::fabs(v));
  if (loudest <= 0) return;
  const auto gain = static_cast<float>(peak / loudest);
  for (float& v : s.samples) v *= gain;
}

void declick(Sound& s, double seconds) {
  // Capped at half the sound so that the two ramps never overlap; an empty sound gives 0 and skips
  // the division below. The default 0.004 s is 176 samples.
  const auto ramp = std::min(s.samples.size() / 2, static_cast<std::size_t>(seconds * s.rate));
  for (std::size_t i = 0; i < ramp; ++i) {
    const auto g = static_cast<float>(double(i) / ramp);
    s.samples[i] *= g;
    s.samples[s.samples.size() - 1 - i] *= g;
  }
}

double Noise::next() { return uniform() * 2.0 - 1.0; }

// A non-zero state never becomes zero here, and dividing by 2^32 keeps the result below 1, so it
// can be scaled into an array index.
double Noise::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_ / 4294967296.0;
}

double Oscillator::step(double hz) {
  const double now = phase_;
  phase_ += hz / kRate;
  phase_ -= std::floor(phase_);
  return now;
}

double sine(double phase) { return std::sin(kTau * phase); }

// Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1, so a voice needs an attack
// to begin from silence.
double triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - std::floor(phase + 0.5)); }

double softSquare(double phase) {
  double v = 0;
  for (int k = 1; k <= 9; k += 2) v += std::sin(kTau * phase * k) / k;
  return v * 1.1;
}

double softSaw(double phase) {
  double v = 0;
  for (int k = 1; k <= 8; ++k) v += std::sin(kTau * phase * k) / k;
  return v * 0.55;
}

double LowPass::step(double in, double hz) {
  const double a = 1.0 - std::exp(-kTau * hz / kRate);
  y_ += a * (in - y_);
  return y_;
}

double BandPass::step(double in, double hz, double q) {
  // The clamp keeps w between 0 and pi, so alpha stays positive for a positive q.
  const double w = kTau * std::clamp(hz, 20.0, kRate * 0.45) / kRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  const double out =
      (alpha * in - alpha * x2_ + 2.0 * std::cos(w) * y1_ - (1.0 - alpha) * y2_) / a0;
  x2_ = x1_;
  x1_ = in;
  y2_ = y1_;
  y1_ = out;
  return out;
}

double pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double gate(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0;
  const double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double down = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return std::min(up, down);
}

double hump(double t, double length) {
  if (t < 0 || t > length) return 0;
  const double s = std::sin(kTau * 0.5 * t / length);
  return s * s;
}

double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Sound blip(double seconds, double fromHz, double toHz, double glide, double decay) {
  Oscillator osc;
  const double ratio = toHz / fromHz;
  return render(seconds, [&](double t) {
    // Past `glide` the pitch holds at `toHz`; `glide` must not be zero, as it divides.
    const double hz = fromHz * std::pow(ratio, std::min(1.0, t / glide));
    return sine(osc.step(hz)) * pluck(t, 0.002, decay);
  });
}

Sound bell(double hz, double seconds, double decay) {
  static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}};
  return render(seconds, [&](double t) {
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      v += kPartials[k][1] * std::sin(kTau * hz * kPartials[k][0] * t) *
           pluck(t, 0.003, decay / (1.0 + k));
    }
    return v * 0.55;
  });
}

Sound whoosh(double seconds, double fromHz, double toHz, double q, std::uint32_t seed) {
  Noise noise(seed);
  BandPass band;
  const double ratio = toHz / fromHz;
  return render(seconds, [&](double t) {
    const double hz = fromHz * std::pow(ratio, t / seconds);
    return band.step(noise.next(), hz, q) * hump(t, seconds);
  });
}

Sound click(double hz, double q, double decay, std::uint32_t seed) {
  Noise noise(seed);
  BandPass band;
  // After eight decay times the envelope is down to about 0.0003, so the cut is inaudible; a decay
  // of 0.003 lasts 0.024 s.
  return render(decay * 8, [&](double t) {
    return band.step(noise.next(), hz, q) * pluck(t, 0.0005, decay) * 2.0;
  });
}

Sound strokes(double seconds, int count, double hz, double q, std::uint32_t seed) {
  Noise noise(seed);
  BandPass band;
  const double each = seconds / count;
  return render(seconds, [&](double t) {
    // Time restarts at 0 in each stroke while the centre sweeps from 0.85 to 1.15 of `hz`; the
    // jump back falls where the hump is zero.
    const double within = t - each * std::floor(t / each);
    return band.step(noise.next(), hz * (0.85 + 0.3 * within / each), q) * hump(within, each);
  });
}

}  // namespace assetgen::synth
