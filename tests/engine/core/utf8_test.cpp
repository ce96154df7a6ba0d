#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8, WellFormedCharactersReadWholeAndEveryMalformedOneIsRefused) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xc3\xa9", U'\u00e9', 2},              // é
      {"\xe2\x82\xac", U'\u20ac', 3},          // €
      {"\xf0\x9f\x92\x85", U'\U0001f485', 4},  // nail polish
      {"\xf4\x8f\xbf\xbf", U'\U0010ffff', 4},  // the last code point
      {"\x80", 0, 0},                          // a stray continuation byte
      {"\xc0\xaf", 0, 0},                      // overlong '/'
      {"\xe0\x80\xaf", 0, 0},                  // overlong, three bytes
      {"\xf0\x80\x80\xaf", 0, 0},              // overlong, four bytes
      {"\xed\xa0\x80", 0, 0},                  // a surrogate
      {"\xf4\x90\x80\x80", 0, 0},              // past U+10FFFF
      {"\xe2\x82", 0, 0},                      // cut short at the end
      {"\xe2\x28\xa1", 0, 0},                  // a continuation byte missing
      {"\xff", 0, 0},
  };
  for (const Case& c : cases) {
    const Utf8Char read = readUtf8(c.bytes, 0);
    EXPECT_EQ(read.length, c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(read.codePoint, c.codePoint) << c.bytes;
    }
  }
  EXPECT_EQ(readUtf8("x\xc3\xa9", 1).codePoint, U'\u00e9') << "read from the middle";
}

}  // namespace
}  // namespace engine
