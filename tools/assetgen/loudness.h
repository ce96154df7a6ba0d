#pragma once
// How loud speech sounds, one measure for the generator that sets the spoken
// lines' level and the tests that check it on the decoded files.

#include <vector>

namespace assetgen {

// The RMS over the 20 ms windows that hold speech (within 30 dB of the
// loudest), so that pauses and a line's length do not count; 0 for silence.
double speechRms(const std::vector<float>& samples, int rate);

}  // namespace assetgen
