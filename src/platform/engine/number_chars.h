#pragma once
// Numbers to and from text without locale or allocation: std::to_chars and std::from_chars, and for
// floating-point values where the standard library lacks them (the browser build's libc++) a
// fallback with the same contract: the shortest text that reads back as the same value, and a
// reader that takes exactly what from_chars takes (no leading blanks, no '+', no hex prefix).
#include <charconv>
#include <concepts>
#include <system_error>

namespace ld::engine {

std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The fallback itself, whichever the library has, so that it is tested where std has both.
std::to_chars_result FallbackToChars(char* first, char* last, double value);
std::to_chars_result FallbackToChars(char* first, char* last, float value);
std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value);
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value);

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  if constexpr (std::floating_point<T>) {
    return FloatToChars(first, last, value);
  } else {
    return std::to_chars(first, last, value);
  }
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::floating_point<T>) {
    return FloatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace ld::engine
