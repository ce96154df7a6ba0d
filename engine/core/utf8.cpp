/*
 * Decodes one character: the lead byte fixes the length and the second byte's range, then each
 * continuation byte adds six bits.
 */
#include "engine/core/utf8.h"

namespace engine {

Utf8Char readUtf8(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  // 0xc0 and 0xc1 are refused because they could only spell values below 0x80.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, cp = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, cp = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;   // no overlong forms
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return {};
  }
  // The length test comes first, so a cut-short sequence is never read past its end.
  if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high) return {};
  for (std::size_t k = i + 1; k < i + length; ++k) {
    if (at(k) < 0x80 || at(k) > 0xbf) return {};
    // For e2 82 ac, cp goes 0x2, 0x82, 0x20ac.
    cp = (cp << 6) | (at(k) & 0x3f);
  }
  return {cp, length};
}

}  // namespace engine
