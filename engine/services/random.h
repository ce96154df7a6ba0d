#pragma once
// The game's two random sources. Each is its own seedable stream, so a test
// that seeds one gets the same draws whatever the other is asked for, and the
// same seed gives the same sequence on every platform: no standard library
// distribution (their outputs differ between implementations) is involved.

#include <cstdint>

namespace engine {

/// A small permuted congruential generator: 64 bits of state, 32-bit outputs.
class Pcg32 {
 public:
  /// Starts the stream `stream` (any value; streams never overlap) at `seed`.
  Pcg32(uint64_t seed, uint64_t stream);
  /// The next uniformly distributed 32-bit value.
  uint32_t next();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};

/// The shared generator: whole numbers drawn uniformly from a closed range.
class RandomGenerator {
 public:
  /// A generator with a fixed default seed.
  RandomGenerator() : RandomGenerator(0) {}
  explicit RandomGenerator(uint64_t seed) : bits_(seed, kStream) {}
  /// Restarts the sequence from `seed`.
  void seed(uint64_t seed) { bits_ = Pcg32(seed, kStream); }
  /// A whole number in [lo, hi], every value equally likely; needs lo <= hi.
  int uniformInt(int lo, int hi);

 private:
  static constexpr uint64_t kStream = 0x5a1017;
  Pcg32 bits_;
};

/// The uniform 32-bit source: every value 0 to 4294967295 equally likely.
class RandomBits {
 public:
  /// A source with a fixed default seed.
  RandomBits() : RandomBits(0) {}
  explicit RandomBits(uint64_t seed) : bits_(seed, kStream) {}
  /// Restarts the sequence from `seed`.
  void seed(uint64_t seed) { bits_ = Pcg32(seed, kStream); }
  /// The next 32-bit value.
  uint32_t next() { return bits_.next(); }

 private:
  static constexpr uint64_t kStream = 0xd7093;
  Pcg32 bits_;
};

}  // namespace engine
