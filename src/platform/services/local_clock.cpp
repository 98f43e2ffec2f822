/*
 * Converts between calendar fields and a count of civil seconds, and hands out the clock in use.
 * Calendar arithmetic goes through the day count of std::chrono, without time zones; only
 * SystemClock asks the platform for local time. SettableClock stores the count instead of the
 * fields, so Advance is an addition and Now rebuilds the date from it. CurrentClock chooses
 * between the installed clock and the device's through one file-level pointer.
 */
#include "platform/services/local_clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ld::services {

namespace {

// Borrowed: a clock has to stay alive until another one, or null, is installed in its place.
const LocalClock* installed = nullptr;

std::chrono::year_month_day Date(const LocalDateTime& t) {
  return std::chrono::year_month_day{std::chrono::year{t.year},
                                     std::chrono::month{static_cast<unsigned>(t.month)},
                                     std::chrono::day{static_cast<unsigned>(t.day)}};
}

bool Field(std::string_view text, std::size_t at, std::size_t width, int& out) {
  if (at + width > text.size()) return false;
  const char* begin = text.data() + at;
  const char* end = begin + width;
  // Digits are checked by hand because from_chars would also take a minus sign, and "-1" is no
  // month.
  for (const char* c = begin; c != end; ++c)
    if (*c < '0' || *c > '9') return false;
  return std::from_chars(begin, end, out).ptr == end;
}

}  // namespace

int LocalDateTime::DayOfYear() const {
  using namespace std::chrono;
  const sys_days date{Date(*this)};
  const sys_days firstOfYear{
      year_month_day{std::chrono::year{this->year}, January, std::chrono::day{1}}};
  // Days are counted from 1, hence the addition: 1 March 2024 lies 60 days after 1 January and
  // gives 61.
  return static_cast<int>((date - firstOfYear).count()) + 1;
}

std::int64_t LocalDateTime::CivilSeconds() const {
  const std::chrono::sys_days date{Date(*this)};
  return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 +
         SecondsSinceMidnight();
}

LocalDateTime LocalDateTime::FromCivilSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Division truncates towards zero, so a time before 1970 borrows a day: -1 becomes day -1 with
  // 86399 seconds left, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};
  LocalDateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS, nothing more and nothing less.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  LocalDateTime t;
  if (!Field(text, 0, 4, t.year) || !Field(text, 5, 2, t.month) || !Field(text, 8, 2, t.day) ||
      !Field(text, 11, 2, t.hour) || !Field(text, 14, 2, t.minute) || !Field(text, 17, 2, t.second))
    return std::nullopt;
  // ok() knows month lengths and leap years, so 30 February is refused here. The fields were read
  // from digits alone, so the time of day needs no lower bounds.
  if (!Date(t).ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string FormatLocalDateTime(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the conversion fails, the default fields are returned: midnight on 1970-01-01.
  if (!localtime_r(&now, &local)) return {};
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second reads as the last second of its minute.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return t;
}

void SettableClock::Set(const LocalDateTime& t) {
  seconds_ = t.CivilSeconds();
  // A part of a second left from earlier steps must not carry over into the new time.
  fraction_ = 0.0;
}

void SettableClock::Advance(double seconds) {
  // Time never runs backwards, and a step of more than a year is no frame's time.
  if (!(seconds > 0.0) || seconds > 366.0 * 86400.0) return;
  // NaN has been turned away above as well, since it fails the comparison. Whole seconds move to
  // the counter and the rest is carried: 0.75 and then 0.5 make 1.25, so one second passes and
  // 0.25 stays.
  fraction_ += seconds;
  const double whole = std::floor(fraction_);
  seconds_ += static_cast<std::int64_t>(whole);
  fraction_ -= whole;
}

const LocalClock& CurrentClock() {
  static const SystemClock device;
  return installed ? *installed : device;
}

void SetCurrentClock(const LocalClock* clock) {
  installed = clock;
}

}  // namespace ld::services
