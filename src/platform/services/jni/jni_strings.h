#pragma once
// Strings across JNI. JNI's own UTF functions speak "modified UTF-8", which differs from UTF-8 for
// characters outside the basic plane and for NUL, and a malformed byte there is undefined
// behaviour; so strings cross as UTF-16, converted here. Bad input never fails: a malformed byte
// or a lone surrogate becomes U+FFFD.
#include <jni.h>

#include <string>
#include <string_view>

namespace ld::services::jni {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// A new local reference, or null (with the JVM's OutOfMemoryError pending) when none could be made.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// Empty for a null string.
std::string ToUtf8(JNIEnv* env, jstring text);

}  // namespace ld::services::jni
