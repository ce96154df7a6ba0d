#pragma once
// What each fuzz target does with one input; the corpus test replays kept
// inputs through the same functions, so a fixed crash stays fixed.

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzzing {

/// Decodes the bytes as a PNG, then draws and re-encodes what it got.
void pngInput(std::span<const std::uint8_t> bytes);
/// Parses the bytes as a property list, reads it as a particle description
/// (with any embedded picture) and runs the effect for a few frames.
void plistInput(std::span<const std::uint8_t> bytes);
/// Uses the bytes as a font file and renders a line of text with it.
void fontInput(std::span<const std::uint8_t> bytes);

/// Reads the bytes as a key-value store copy, and again as the payload of a
/// copy whose header and checksum are made right; whatever decodes must
/// encode and decode back to itself. False when that round trip fails.
bool storeInput(std::span<const std::uint8_t> bytes);

}  // namespace fuzzing
