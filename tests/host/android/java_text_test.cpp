// Texts to and from Java: standard UTF-8 on our side, UTF-16 on Java's.

#include <gtest/gtest.h>

#include <string>

#include "host/android/java_text.h"

using salon::android::utf16ToUtf8;
using salon::android::utf8ToUtf16;

TEST(JavaText, WellFormedTextCrossesBothWaysUnchanged) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"YES", u"YES"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // a NUL is a character like any
      {"Nägel", u"Nägel"},
      {"\u2728 glitter", u"\u2728 glitter"},
      {"\U0001F485", u"\U0001F485"},  // beyond 16 bits: a surrogate pair in Java
      {"\U0010FFFF", u"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(JavaText, WhatIsNotUtf8BecomesTheReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xff", u"\uFFFD"},
      {"a\x80z", u"a\uFFFDz"},              // a continuation byte alone
      {"\xc3", u"\uFFFD"},                  // cut short at the end
      {"\xc3(", u"\uFFFD("},                // cut short by another character
      {"\xc0\xaf", u"\uFFFD\uFFFD"},        // an overlong '/'
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate spelled in UTF-8
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.bytes), c.expected);
}

TEST(JavaText, ALoneSurrogateFromJavaBecomesTheReplacementCharacter) {
  EXPECT_EQ(utf16ToUtf8(std::u16string(1, u'\xD83D')), "\uFFFD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', u'\xDC85', u'b'}), "a\uFFFDb");
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'\xD83D', u'x'}), "\uFFFDx");
}
