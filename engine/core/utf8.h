#pragma once
// Reading UTF-8, for every place that takes text apart: labels and the hosts' JSON.

#include <cstddef>
#include <string_view>

namespace engine {

/// One character read from UTF-8 text.
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 0;  // bytes it took; 0 when the bytes there are not well-formed UTF-8
};

/// The character starting at byte `i` of `text` (i < text.size()). A stray continuation
/// byte, an overlong form, a surrogate, a code point past U+10FFFF or a sequence cut short
/// gives length 0.
Utf8Char readUtf8(std::string_view text, std::size_t i);

}  // namespace engine
