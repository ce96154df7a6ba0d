// The sounds of the spa and studio tools: water, bubbles, rubbing, clipping,
// the dryer and the clock. The game restarts a rubbing sound at a fixed
// interval while the player keeps rubbing (the towel every 0.79 s), so each
// one lasts just under its interval and the strokes never overlap. The two
// loops (dryer, stirring) hold a whole number of cycles of every tone in them,
// so their loop point does not click.

#include <cmath>

#include "tools/assetgen/sounds_encode.h"

namespace assetgen {
namespace {

using namespace synth;

Sound silence(double seconds) {
  return render(seconds, [](double) { return 0.0; });
}

// Rising blips at random times: bubbles coming up through water.
Sound bubbles(double seconds, int count, double lowHz, double highHz, std::uint32_t seed) {
  // Each bubble draws its start, pitch and level from this one generator in that order, so adding
  // or moving a draw changes every later bubble for the same seed.
  Noise pick(seed);
  Sound s = silence(seconds);
  for (int i = 0; i < count; ++i) {
    // Stopping 0.1 s short leaves room for the 0.08 s blip: with 1.0 s, starts fall before 0.9 s.
    const double at = pick.uniform() * (seconds - 0.1);
    const double hz = lowHz + (highHz - lowHz) * pick.uniform();
    mix(s, blip(0.08, hz, hz * 1.8, 0.05, 0.02), at, 0.4 + 0.6 * pick.uniform());
  }
  return s;
}

// Noise through a low-pass that closes as the water settles: the cutoff starts at 3400 Hz and is
// down to about 1820 Hz after 0.1 s. The decay is a quarter of the length, so a longer splash also
// dies away more slowly.
Sound splash(double seconds, std::uint32_t seed) {
  Noise noise(seed);
  LowPass low;
  return render(seconds, [&](double t) {
    return low.step(noise.next(), 900 + 2500 * std::exp(-t / 0.1)) * pluck(t, 0.01, seconds / 4);
  });
}

// In 2.0 s the motor makes 220 cycles, the whine 1760 and the flutter 8, all whole numbers. A new
// length or pitch has to keep them whole, or the loop point clicks.
Sound dryerHum() {
  Noise noise(3);
  BandPass air;
  Oscillator motor, whine;
  return render(2.0, [&](double t) {
    const double hum = 0.45 * softSaw(motor.step(110)) + 0.08 * sine(whine.step(880));
    const double flutter = 1.0 + 0.08 * std::sin(kTau * 4 * t);
    return hum * 0.6 + air.step(noise.next(), 1800, 0.7) * 1.4 * flutter;
  });
}

// The swirl runs from 0 to 1 and back twice a second, four times in the loop, and drives both
// loudness and the band's centre (700 to 1200 Hz). It is 0 at both ends, so the noise is silent
// where the loop joins.
Sound stirLoop() {
  Noise noise(13);
  BandPass band;
  return render(2.0, [&](double t) {
    const double swirl = 0.5 - 0.5 * std::cos(kTau * 2 * t);
    return band.step(noise.next(), 700 + 500 * swirl, 2.0) * swirl;
  });
}

Sound ticking() {
  Sound s = silence(3.5);
  // Seven beats half a second apart, from 0 to 3.0 s, the higher tick on even ones and the lower
  // tock on odd. The last beat keeps its full half second before the end. Each click gets its own
  // seed, 100 to 106.
  for (int i = 0; i < 7; ++i) {
    const bool tick = i % 2 == 0;
    mix(s, click(tick ? 2500 : 1700, 10, 0.006, 100 + i), 0.5 * i, 1.0);
    mix(s, blip(0.04, tick ? 1250 : 850, tick ? 1250 : 850, 1, 0.008), 0.5 * i, 0.4);
  }
  return s;
}

Sound glugs() {
  Sound s = silence(1.05);
  for (int i = 0; i < 8; ++i) {
    // The pitch climbs as the jar fills, from 230 Hz for the first glug to 545 Hz for the eighth.
    // That one starts at 0.84 s and lasts 0.14 s, so it fits in the 1.05 s.
    const double hz = 230 + 45 * i;
    mix(s, blip(0.14, hz, hz * 1.6, 0.09, 0.05), 0.12 * i, 0.9);
  }
  mix(s, splash(1.0, 17), 0, 0.15);
  return s;
}

Sound nibbles() {
  // Uneven gaps of 0.09 to 0.16 s keep the bites from sounding like a machine.
  const double times[] = {0.0, 0.11, 0.2, 0.36, 0.45, 0.58, 0.7};
  Sound s = silence(0.9);
  int seed = 200;
  for (double at : times) mix(s, click(2400, 2.5, 0.02, seed++), at, 1.0);
  return s;
}

Sound squeak() {
  Oscillator osc;
  LowPass soft;
  return render(0.6, [&](double t) {
    // A slow bend with a fast 30 Hz wobble of 25 Hz on top: the pitch rises from 900 to about 1250
    // Hz near 0.2 s, then sinks to about 550 Hz by the end.
    const double hz = 900 + 350 * std::sin(kTau * 1.2 * t) + 25 * std::sin(kTau * 30 * t);
    return soft.step(softSquare(osc.step(hz)), 2500) * gate(t, 0.6, 0.03, 0.15);
  });
}

Sound suction() {
  Sound s = whoosh(0.8, 1500, 500, 1.2, 23);
  // The falling thoop enters 0.02 s before the whoosh ends, so no gap parts them.
  mix(s, blip(0.25, 650, 180, 0.08, 0.05), 0.78, 1.6);
  return s;
}

Sound clip() {
  Sound s = click(4200, 2, 0.006, 7);
  // Only 4 ms behind the first click, so the two are heard as one snip.
  mix(s, click(2400, 3, 0.01, 8), 0.004, 0.7);
  mix(s, bell(3200, 0.18, 0.05), 0, 0.6);
  return s;
}

Sound peel() {
  Noise crackle(29);
  BandPass band;
  return render(0.35, [&](double t) {
    // Decided anew for each sample: the chance of a pop grows from 2% to about 11% at 0.35 s, so
    // the crackle thickens as the sticker comes away. Between pops the filter is fed zeros and
    // only rings on, while its centre climbs from 1000 to 3800 Hz.
    const bool pop = crackle.uniform() < 0.02 + 0.25 * t;
    return band.step(pop ? crackle.next() * 3 : 0.0, 1000 + 8000 * t, 3) * gate(t, 0.35, 0.02, 0.05);
  });
}

Sound pat() {
  Sound s = blip(0.2, 160, 80, 0.08, 0.05);
  mix(s, blip(0.05, 900, 1400, 0.03, 0.01), 0.01, 0.3);
  return s;
}

Sound syringe() {
  Sound s = click(3000, 4, 0.003, 41);
  mix(s, whoosh(0.4, 5200, 4200, 1.0, 43), 0.03, 0.6);
  return s;
}

// The last step for every sound that does not loop. `peak` sets how loud it is beside the others,
// so gentle or shrill ones pass less than 0.8, such as 0.45 for the squeaky ball.
Sound finished(Sound s, double peak = 0.8) {
  normalise(s, peak);
  declick(s);
  return s;
}

// A loop must not fade at its ends; only its level is set.
Sound looped(Sound s) {
  normalise(s, 0.7);
  return s;
}

// Each entry holds a function that synthesises its sound when the asset is made, so building the
// list costs no synthesis. The seeds are fixed numbers.
AssetList foleySounds() {
  return {
      soundAsset("water_bowl.mp3", "water splashing into a bowl",
                 [] {
                   Sound s = splash(1.2, 1);
                   // Starting at 0.15 s, the 1.0 s of bubbles ends inside the 1.2 s splash.
                   mix(s, bubbles(1.0, 8, 300, 700, 2), 0.15, 0.6);
                   return finished(s);
                 }),
      soundAsset("bubbling sound.mp3", "bubbles rising in water",
                 [] { return finished(bubbles(1.5, 26, 380, 1100, 4)); }),
      soundAsset("Bowldrop2.mp3", "a plop into the bowl",
                 [] {
                   Sound s = blip(0.3, 900, 240, 0.08, 0.07);
                   mix(s, splash(0.25, 6), 0.02, 0.3);
                   return finished(s);
                 }),
      soundAsset("MIx_stir.mp3", "cream stirred round a bowl (loops)", [] { return looped(stirLoop()); }),
      soundAsset("Fillt_jar.mp3", "cream glugging into a jar, higher as it fills",
                 [] { return finished(glugs()); }),
      soundAsset("close_bottle_lid.mp3", "a lid twisted shut: click, click",
                 [] {
                   Sound s = click(3000, 5, 0.004, 8);
                   mix(s, click(2600, 5, 0.005, 9), 0.12);
                   mix(s, blip(0.12, 220, 140, 0.05, 0.03), 0.12, 0.5);
                   return finished(s);
                 }),
      soundAsset("Fish_eat_carrot.mp3", "little fish nibbling", [] { return finished(nibbles()); }),
      soundAsset("MP_towel rub.mp3", "a towel rubbing, two soft strokes",
                 [] { return finished(strokes(0.78, 2, 900, 0.8, 10)); }),
      soundAsset("cream apply.mp3", "a squishy dab of cream",
                 [] {
                   Sound s = strokes(1.0, 2, 500, 1.5, 12);
                   // Two low dabs half a second apart, one in each half of the 1.0 s.
                   mix(s, blip(0.2, 300, 180, 0.15, 0.06), 0.05, 0.3);
                   mix(s, blip(0.2, 280, 170, 0.15, 0.06), 0.55, 0.3);
                   return finished(s);
                 }),
      soundAsset("creamrubbing.mp3", "cream rubbed in with soft swishes",
                 [] { return finished(strokes(3.1, 6, 1100, 1.2, 14)); }),
      soundAsset("Nailpolish_remover.mp3", "a cotton pad dabbing and rubbing",
                 [] { return finished(strokes(0.8, 3, 1500, 1.2, 15)); }),
      soundAsset("nail_clipper.mp3", "a crisp clip", [] { return finished(clip()); }),
      soundAsset("nail_Yellowbrush.mp3", "a bristly brush scrubbing",
                 [] {
                   Sound s = strokes(0.62, 2, 3500, 1.0, 16);
                   // Bristles: the level swings between 0.2 and 1.0 fourteen times a second. This
                   // comes before finished(), which sets the peak of the result.
                   for (std::size_t i = 0; i < s.samples.size(); ++i) {
                     s.samples[i] *= static_cast<float>(0.6 + 0.4 * std::sin(kTau * 14 * i / kRate));
                   }
                   return finished(s);
                 }),
      soundAsset("Nail_Polish_RUB.mp3", "a polish brush gliding over a nail",
                 [] { return finished(strokes(1.5, 3, 2200, 2.0, 18), 0.6); }),
      soundAsset("Sticker_Pick.mp3", "a sticker peeled off", [] { return finished(peel()); }),
      soundAsset("Sticker_Puct.mp3", "a sticker patted down", [] { return finished(pat()); }),
      soundAsset("injection.mp3", "a gentle syringe push: click and psst",
                 [] { return finished(syringe(), 0.6); }),
      soundAsset("na_windcup.mp3", "a suction cup: whoosh, then thoop", [] { return finished(suction()); }),
      soundAsset("na_stress_ball.mp3", "a squeaky squeezed ball", [] { return finished(squeak(), 0.45); }),
      soundAsset("dryer.mp3", "a hair dryer humming and blowing (loops)", [] { return looped(dryerHum()); }),
      soundAsset("clock_ticking.mp3", "a clock ticking while the timer turns", [] { return finished(ticking()); }),
  };
}

// Exists for its initialiser, which registers the family before main asks for it; only the
// function's address is passed, so no list is built yet.
const bool registered = registerFamily("sounds_foley", &foleySounds);

}  // namespace
}  // namespace assetgen
