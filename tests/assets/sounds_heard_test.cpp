// The spoken lines and the music as a player hears them: decoded by mpg123,
// which drops the encoder's delay and padding as the LAME info frame tells,
// so the first and last samples here are the first and last the child hears.

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/loudness.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_ASSET_DIR;

struct Pcm {
  long rate = 0;
  std::vector<float> samples;
  double seconds() const { return rate > 0 ? double(samples.size()) / double(rate) : 0; }
};

struct HandleCloser {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

// Mono float samples of an MP3; empty when it does not decode.
Pcm decode(const fs::path& file) {
  Pcm pcm;
  std::unique_ptr<mpg123_handle, HandleCloser> h(mpg123_new(nullptr, nullptr));
  if (!h) return pcm;
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS, 0);
  mpg123_format_none(h.get());
  for (long rate : {22050L, 32000L, 44100L, 48000L})
    mpg123_format(h.get(), rate, MPG123_MONO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(h.get(), file.c_str()) != MPG123_OK) return pcm;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(h.get(), &pcm.rate, &channels, &encoding) != MPG123_OK) return pcm;
  std::vector<float> buffer(8192);
  size_t done = 0;
  int status = MPG123_OK;
  while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
    status = mpg123_read(h.get(), buffer.data(), buffer.size() * sizeof(float), &done);
    pcm.samples.insert(pcm.samples.end(), buffer.begin(), buffer.begin() + done / sizeof(float));
  }
  if (status != MPG123_DONE) pcm.samples.clear();
  return pcm;
}

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

double speechLevelDb(const Pcm& pcm) {
  return decibels(assetgen::speechRms(pcm.samples, static_cast<int>(pcm.rate)));
}

const char* const kPraise[] = {
    "Appriciation_awesome.mp3",       "Appriciation_New_Excellent.mp3",
    "Appriciation_New_beautiful.mp3", "Appriciation_New_owsomegreat_look.mp3",
    "Appriciation_New_perfect.mp3",   "Appriciation_New_Vary_Good.mp3",
    "Appriciation_New_Well_Done.mp3",
};

// Each praise line starts at once, never clips, and all seven sound equally loud,
// whichever one the game picks.
TEST(SoundsHeard, PraiseLinesAreCleanPromptAndEquallyLoud) {
  std::vector<double> levels;
  for (const char* file : kPraise) {
    SCOPED_TRACE(file);
    const Pcm pcm = decode(kAssets / file);
    ASSERT_FALSE(pcm.samples.empty()) << "does not decode";
    EXPECT_GT(pcm.seconds(), 0.3);
    EXPECT_LT(pcm.seconds(), 2.5);
    float peak = 0;
    for (float v : pcm.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(decibels(peak), -0.3) << "too close to clipping";
    const auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(),
                                    [](float v) { return std::fabs(v) > 0.01f; });  // -40 dB
    EXPECT_LE(double(first - pcm.samples.begin()) / double(pcm.rate), 0.05) << "silence before the word";
    levels.push_back(speechLevelDb(pcm));
  }
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LE(*loudest - *quietest, 3.0) << "from " << *quietest << " to " << *loudest << " dB";
  EXPECT_GT(*quietest, -24.0) << "too quiet beside the music";
}

const fs::path kMusic = kAssets / "LEVEL SCREEN MUSIC.mp3";

// The music loops for the whole session: it lasts long enough not to wear thin,
// and its end runs into its start as smoothly as any two neighbouring samples.
TEST(SoundsHeard, MusicIsALongLoopWithoutAClickAtTheSeam) {
  const Pcm pcm = decode(kMusic);
  ASSERT_FALSE(pcm.samples.empty()) << "does not decode";
  EXPECT_GE(pcm.seconds(), 90.0);
  const std::vector<float>& s = pcm.samples;
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  const float usual = steps[steps.size() * 999 / 1000];
  const float seam = std::fabs(s.front() - s.back());
  EXPECT_LE(seam, usual) << "the seam jumps " << seam << "; 99.9 % of steps are under " << usual;
  // The slope carries on too: the step into the seam is like the steps beside it.
  const float before = s[s.size() - 1] - s[s.size() - 2], across = s.front() - s.back(),
              after = s[1] - s[0];
  EXPECT_LE(std::fabs(across - (before + after) / 2), usual);
}

// A long loop that only repeats a short one would wear as thin as the short one.
TEST(SoundsHeard, MusicDoesNotRepeatAShorterLoop) {
  const Pcm pcm = decode(kMusic);
  ASSERT_FALSE(pcm.samples.empty());
  const std::vector<float>& s = pcm.samples;
  double energy = 0;
  for (float v : s) energy += double(v) * v;
  for (double period : {8.0, 16.0, 24.0, 32.0}) {
    const auto shift = static_cast<std::size_t>(period * double(pcm.rate));
    if (shift >= s.size()) continue;
    double difference = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double d = double(s[i]) - s[(i + shift) % s.size()];
      difference += d * d;
    }
    EXPECT_GT(difference / energy, 0.5) << "the music repeats every " << period << " s";
  }
}

}  // namespace
}  // namespace assets_test
