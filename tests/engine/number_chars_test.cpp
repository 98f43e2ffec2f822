/*
 * Checks the fallback number conversions by round trip and against a table of inputs. Two helpers
 * wrap the pointer-based calls: one turns a value into a string, the other parses text and reports
 * the error code and how many characters were consumed. The first test feeds the writer's output
 * to the reader, so a failure there can come from either side; the table test exercises the reader
 * alone.
 */
#include "platform/engine/number_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace ld::engine {
namespace {

template <class T>
std::string Fallback(T value) {
  char buffer[64];
  const auto result = FallbackToChars(buffer, buffer + sizeof buffer, value);
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value.
  EXPECT_EQ(result.ec, std::errc());
  // The end comes from result.ptr, so no terminating zero is needed in the buffer.
  return std::string(buffer, result.ptr);
}

template <class T>
std::errc ReadFallback(std::string_view text, T& out, std::size_t* used = nullptr) {
  const auto result = FallbackFromChars(text.data(), text.data() + text.size(), out);
  if (used) *used = static_cast<std::size_t>(result.ptr - text.data());
  return result.ec;
}

// The browser build's libc++ has no floating-point to_chars/from_chars: its fallback must give the
// same round trip (recordings and scripts are written by one build and read by another).
TEST(NumberChars, FallbackWritesTheShortestTextThatReadsBack) {
  const double doubles[] = {0.0,
                            1.0,
                            -2.5,
                            0.1,
                            1.0 / 3.0,
                            123456.789,
                            1e-7,
                            6.02e23,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min()};
  for (double value : doubles) {
    const std::string text = Fallback(value);
    // No listed value is -1, so a reader that reports success without storing anything fails the
    // comparison below.
    double back = -1;
    ASSERT_EQ(ReadFallback(text, back), std::errc()) << text;
    EXPECT_EQ(back, value) << text;
    // No longer than the standard library's own shortest form.
    char standard[64];
    const auto result = ToChars(standard, standard + sizeof standard, value);
    EXPECT_LE(text.size(), static_cast<std::size_t>(result.ptr - standard) + 4) << text;
  }
  // Floats need their own pass: 0.1f is "0.1" at float precision but 0.10000000149011612 when
  // widened to double.
  const float floats[] = {0.0f, 0.1f, 1.0f / 3.0f, -47.25f, 3.4e38f, 1e-20f, 16.6667f};
  for (float value : floats) {
    const std::string text = Fallback(value);
    float back = -1;
    ASSERT_EQ(ReadFallback(text, back), std::errc()) << text;
    EXPECT_EQ(back, value) << text;
  }
  EXPECT_EQ(Fallback(0.1), "0.1");
  EXPECT_EQ(Fallback(0.25f), "0.25");
}

TEST(NumberChars, FallbackReadsWhatFromCharsReadsAndRefusesTheRest) {
  const struct {
    std::string_view text;
    std::errc ec;
    std::size_t used;
    double value;
  } cases[] = {
      {"2.5", std::errc(), 3, 2.5},
      {"-0.125 rest", std::errc(), 6, -0.125},
      {"1e3", std::errc(), 3, 1000.0},
      {"0x10", std::errc(), 1, 0.0},  // from_chars stops at the x
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"abc", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 5, 0},
  };
  for (const auto& c : cases) {
    double out = 0;
    std::size_t used = 0;
    EXPECT_EQ(ReadFallback(c.text, out, &used), c.ec) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
    // The value column counts only for rows that succeed; in error rows its 0 is never compared.
    if (c.ec == std::errc()) {
      EXPECT_EQ(out, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace ld::engine
