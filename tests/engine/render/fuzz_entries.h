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

}  // namespace fuzzing
