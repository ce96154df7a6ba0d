#pragma once
// Texts across the JNI boundary. The JNI's own "UTF" calls speak a modified
// UTF-8 (a NUL and every character beyond the 16-bit plane are spelled
// differently), so texts go across as UTF-16 and are converted here to and
// from the standard UTF-8 the game keeps. A byte sequence that is not UTF-8,
// or a lone surrogate, becomes U+FFFD rather than being passed on.

#include <jni.h>

#include <string>
#include <string_view>


namespace salon::android {

/// Standard UTF-8 as UTF-16.
std::u16string utf8ToUtf16(std::string_view text);
/// UTF-16 as standard UTF-8.
std::string utf16ToUtf8(std::u16string_view text);

/// A Java string's text as UTF-8; a null string is empty.
std::string readJavaString(JNIEnv* env, jstring text);
/// A new local Java string of `text`; null (with a pending exception) when out of memory.
jstring newJavaString(JNIEnv* env, std::string_view text);

}  // namespace salon::android
