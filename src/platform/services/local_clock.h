#pragma once
// The local date and time of day, the only way game code learns what day it is. The game uses the
// device's clock; tests and headless runs install a settable clock (`--now`) so that any local date
// and time can be played, repeatably.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ld::services {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;

  int DayOfYear() const;  // 1 to 366
  int SecondsSinceMidnight() const { return hour * 3600 + minute * 60 + second; }
  // Whole seconds until the next local midnight: 1 to 86400.
  int SecondsToMidnight() const { return 86400 - SecondsSinceMidnight(); }
  // Seconds since 1970-01-01 00:00:00 of the same wall clock (no time zone involved).
  std::int64_t CivilSeconds() const;
  static LocalDateTime FromCivilSeconds(std::int64_t seconds);

  bool operator==(const LocalDateTime&) const = default;
};

// "2026-12-24T23:59:05" (a space may stand for the T); empty for anything that is not a real date
// and time of day.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
std::string FormatLocalDateTime(const LocalDateTime& t);

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The device's clock in its own time zone.
class SystemClock final : public LocalClock {
 public:
  LocalDateTime Now() const override;
};

// A clock that says what it was told, and moves only when told to.
class SettableClock final : public LocalClock {
 public:
  explicit SettableClock(const LocalDateTime& start) { Set(start); }
  LocalDateTime Now() const override { return LocalDateTime::FromCivilSeconds(seconds_); }
  void Set(const LocalDateTime& t);
  // Moves on by a number of seconds; fractions add up across calls.
  void Advance(double seconds);

 private:
  std::int64_t seconds_ = 0;
  double fraction_ = 0.0;
};

// The clock game code reads: the installed one, else the device's clock.
const LocalClock& CurrentClock();
// Installs a clock (not owned); null goes back to the device's clock.
void SetCurrentClock(const LocalClock* clock);

}  // namespace ld::services
