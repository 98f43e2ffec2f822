#include "platform/engine/number_chars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace ld::engine {

namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  // The fewest significant digits that read back as the same value; %g picks fixed or exponent
  // form as to_chars would for short texts.
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  char buffer[64];
  int length = 0;
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (ReadBack<T>(buffer) == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  // strtod takes more than from_chars does: blanks, a '+' and hex texts are refused first.
  if (first == last) return {first, std::errc::invalid_argument};
  const char lead = *first;
  if (lead == '+' || lead == ' ' || (lead >= '\t' && lead <= '\r')) {
    return {first, std::errc::invalid_argument};
  }
  std::string text(first, last);
  const std::size_t digitsAt = text[0] == '-' ? 1 : 0;
  if (text.size() > digitsAt + 1 && text[digitsAt] == '0' &&
      (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X')) {
    // from_chars reads the "0" and stops at the x.
    value = text[0] == '-' ? -T(0) : T(0);
    return {first + digitsAt + 1, std::errc()};
  }
  errno = 0;
  char* end = nullptr;
  T parsed;
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  const std::size_t used = static_cast<std::size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = parsed;
  return {first + used, std::errc()};
}

}  // namespace

// The fallback is compiled everywhere, so it is tested where the library has both too.
std::to_chars_result FallbackToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
std::to_chars_result FallbackToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}
std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
// The library has neither (the browser build's libc++): the fallback stands in.
std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return FallbackToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return FallbackToChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return FallbackFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return FallbackFromChars(first, last, value);
}
#endif

}  // namespace ld::engine
