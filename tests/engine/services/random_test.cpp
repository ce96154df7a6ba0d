/*
 * Tests the two random sources for repeatable sequences, independence from each other, correct
 * ranges and an even spread. The draws helpers turn a source into a vector, so whole sequences can
 * be compared, and they advance the source they are given. Comparisons therefore start from fresh
 * or reseeded sources. Fixed seeds make the statistical checks give the same result on every run.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

using engine::RandomBits;
using engine::RandomGenerator;

namespace {
std::vector<int> draws(RandomGenerator& random, int lo, int hi, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.uniformInt(lo, hi));
  return out;
}

std::vector<uint32_t> draws(RandomBits& bits, int count) {
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(bits.next());
  return out;
}
}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  const auto first = draws(a, 1, 7, 200);
  EXPECT_EQ(first, draws(b, 1, 7, 200));
  EXPECT_NE(first, draws(c, 1, 7, 200));
  a.seed(42);
  EXPECT_EQ(draws(a, 1, 7, 200), first);

  RandomBits x(9), y(9);
  const auto bits = draws(x, 100);
  EXPECT_EQ(bits, draws(y, 100));
  x.seed(9);
  EXPECT_EQ(draws(x, 100), bits);
}

TEST(Random, TheTwoSourcesAreSeparateStreams) {
  RandomGenerator alone(5), shared(5);
  RandomBits bits(5);
  std::vector<int> interleaved;
  for (int i = 0; i < 100; ++i) {
    // An extra draw from the other source between integer draws would shift the sequence if the
    // two shared any state.
    bits.next();
    interleaved.push_back(shared.uniformInt(INT_MIN, INT_MAX));
  }
  EXPECT_EQ(interleaved, draws(alone, INT_MIN, INT_MAX, 100));
  RandomBits sameSeed(5);
  std::vector<uint32_t> asInts;
  // The cast keeps the bit pattern, so -1 compares as 0xffffffff and both streams can be matched
  // as unsigned values.
  for (const int v : interleaved) asInts.push_back(static_cast<uint32_t>(v));
  EXPECT_NE(asInts, draws(sameSeed, 100));
}

TEST(Random, DrawsStayInTheClosedRangeAndReachBothEnds) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{1, 7}, {1, 9}, {0, 1}, {-3, 3}, {5, 5}, {INT_MAX - 2, INT_MAX},
                        {INT_MIN, INT_MIN + 2}};
  RandomGenerator random(1);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.uniformInt(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // The asserts above keep values inside the range, so a full count means each one was drawn,
    // both ends included. For -3..3 that is 7 values; the widest case has 9, so 2000 draws leave
    // no realistic chance of a miss.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
  }
}

// A fixed seed makes these deterministic; the bounds are far past what a fair
// source shows (chi-square of 6 degrees of freedom above 40 is a 1e-6 event).
TEST(Random, SevenPraiseLinesAreEquallyLikely) {
  RandomGenerator random(2024);
  const int n = 70000;
  // Eight slots let the drawn value 1..7 be the index itself; slot 0 stays empty.
  std::vector<int> counts(8, 0);
  for (int i = 0; i < n; ++i) ++counts[random.uniformInt(1, 7)];
  double chi = 0;
  for (int v = 1; v <= 7; ++v) chi += (counts[v] - n / 7.0) * (counts[v] - n / 7.0) / (n / 7.0);
  EXPECT_LT(chi, 40.0);
}

TEST(Random, WideSpansAreNotBiasedTowardsLowValues) {
  // A span of 3 * 2^30 values: reducing 32 random bits by plain modulo would put
  // half of the draws, not a third, into the lowest 2^30 values.
  RandomGenerator random(7);
  const int n = 60000;
  int lowest = 0;
  for (int i = 0; i < n; ++i) {
    // Adds 1 for a draw in the lowest third. About 20000 of 60000 are expected, and the tolerance
    // below allows roughly 19400 to 20600, far from the 30000 of a biased reduction.
    lowest += random.uniformInt(INT_MIN, (1 << 30) - 1) < INT_MIN + (1 << 30);
  }
  EXPECT_NEAR(lowest / double(n), 1.0 / 3.0, 0.01);
}

TEST(Random, BitsCoverEveryBitAndBothHalves) {
  RandomBits bits(3);
  uint32_t ones = 0, zeros = 0;
  int high = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const uint32_t v = bits.next();
    ones |= v;
    // A bit stuck at 0 leaves a gap in ones, and a bit stuck at 1 leaves a gap in zeros, so both
    // masks must fill up.
    zeros |= ~v;
    high += v >= 0x80000000u;
  }
  EXPECT_EQ(ones, 0xffffffffu);
  EXPECT_EQ(zeros, 0xffffffffu);
  EXPECT_NEAR(high / double(n), 0.5, 0.02);
}

TEST(Random, DefaultSourcesStartFromAFixedSeed) {
  RandomGenerator a, b(0);
  EXPECT_EQ(draws(a, 1, 100, 50), draws(b, 1, 100, 50));
  RandomBits x, y(0);
  EXPECT_EQ(draws(x, 50), draws(y, 50));
}
