/*
 * Checks how local dates are parsed and formatted, the arithmetic on days and seconds, and the
 * clock that callers read. At turns text into a date for every test, so a parsing fault also shows
 * in the arithmetic and clock cases. The last test installs its own clock and must take it away
 * again before that clock goes out of scope.
 */
#include "platform/services/local_clock.h"

#include <gtest/gtest.h>

namespace ld::services {
namespace {

// Text that does not parse fails the test but yields a default value, so the remaining checks
// still run.
LocalDateTime At(const char* text) {
  const auto t = ParseLocalDateTime(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(LocalDateTime{});
}

TEST(LocalClockTest, ParsesOnlyRealDatesAndTimes) {
  const LocalDateTime t = At("2026-12-24T23:59:05");
  EXPECT_EQ(t, (LocalDateTime{2026, 12, 24, 23, 59, 5}));
  EXPECT_EQ(FormatLocalDateTime(t), "2026-12-24T23:59:05");
  // 2028 is a leap year: 31 days of January plus 29 make day 60. A space may replace the T.
  EXPECT_EQ(At("2028-02-29 00:00:00").DayOfYear(), 60);
  for (const char* bad :
       {"", "2026-12-24", "2026-12-24T23:59", "2026-13-01T00:00:00", "2027-02-29T00:00:00",
        "2026-12-24T24:00:00", "2026-12-24T23:60:00", "2026-12-24T23:59:60", "2026-12-24T23:59:05Z",
        "+026-12-24T23:59:05", "2026-12-24x23:59:05", "2026-1-024T23:59:05"})
    EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

TEST(LocalClockTest, DayOfYearAndSecondsToMidnight) {
  struct Case {
    const char* at;
    int dayOfYear;
    int toMidnight;
  } cases[] = {{"2026-01-01T00:00:00", 1, 86400},
               {"2026-12-31T23:59:59", 365, 1},
               {"2028-12-31T12:00:00", 366, 43200},
               {"2026-12-24T23:59:05", 358, 55},
               {"2026-02-09T10:30:20", 40, 48580}};
  // For example, 10:30:20 is 37820 seconds into the day, which leaves 86400 - 37820 = 48580.
  for (const Case& c : cases) {
    EXPECT_EQ(At(c.at).DayOfYear(), c.dayOfYear) << c.at;
    EXPECT_EQ(At(c.at).SecondsToMidnight(), c.toMidnight) << c.at;
  }
}

TEST(LocalClockTest, SettableClockMovesOnlyForwardAndCarriesFractions) {
  SettableClock clock(At("2026-12-31T23:59:58"));
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.Now(), At("2026-12-31T23:59:59"));
  clock.Advance(1.0);
  EXPECT_EQ(clock.Now(), At("2027-01-01T00:00:00"));  // the year turns too
  // A negative step and an absurdly large one both leave the time unchanged.
  clock.Advance(-5.0);
  clock.Advance(1e30);
  EXPECT_EQ(clock.Now(), At("2027-01-01T00:00:00"));
}

TEST(LocalClockTest, TheInstalledClockIsReadUntilItIsTakenAway) {
  SettableClock clock(At("2026-12-24T23:59:05"));
  SetCurrentClock(&clock);
  EXPECT_EQ(CurrentClock().Now(), At("2026-12-24T23:59:05"));
  SetCurrentClock(nullptr);
  const LocalDateTime device = CurrentClock().Now();
  EXPECT_GE(device.year, 2024);
  EXPECT_GE(device.DayOfYear(), 1);
}

}  // namespace
}  // namespace ld::services
