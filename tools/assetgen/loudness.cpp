/*
 * Measures loudness by cutting samples into windows, gating out quiet ones and averaging the power
 * of the rest.
 */
#include "tools/assetgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace assetgen {

double speechRms(const std::vector<float>& samples, int rate) {
  const auto window = static_cast<std::size_t>(std::max(1, rate / 50));
  std::vector<double> power;
  for (std::size_t at = 0; at + window <= samples.size(); at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
    power.push_back(sum / double(window));
  }
  if (power.empty()) return 0;
  // A power ratio of 1e-3 is 30 dB. The loudest window passes its own gate, so count ends above
  // zero.
  const double gate = *std::max_element(power.begin(), power.end()) * 1e-3;
  double sum = 0;
  int count = 0;
  for (double p : power) {
    if (p < gate) continue;
    sum += p;
    ++count;
  }
  return std::sqrt(sum / count);
}

}  // namespace assetgen
