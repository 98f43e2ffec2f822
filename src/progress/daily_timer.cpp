#include "progress/daily_timer.h"

#include <algorithm>
#include <cstdio>

#include "platform/services/local_clock.h"

namespace ld {

namespace {

constexpr std::int64_t kDay = 86400;

}  // namespace

void _Timer::OnEnable() {
  counting_ = false;
  ReadClock();
  ShowFields();
  // A panel shown again must not gain a second repeating call: each would take a second off.
  CancelInvoke("UpdateTimer");
  InvokeRepeating("UpdateTimer", 1.0f, 1.0f);
}

void _Timer::UpdateTimer() {
  ReadClock();
  ShowFields();
}

void _Timer::ReadClock() {
  const std::int64_t now = services::CurrentClock().Now().CivilSeconds();
  if (!counting_) {
    dayStart_ = now - now % kDay;
    counting_ = true;
  }
  // Past midnight the count stays at zero: the next word begins at the next start of the
  // challenge, and no field ever goes negative.
  const std::int64_t left = std::clamp<std::int64_t>(dayStart_ + kDay - now, 0, kDay);
  hours = static_cast<std::int32_t>(left / 3600);
  mints = static_cast<std::int32_t>(left / 60 % 60);
  seconds = static_cast<std::int32_t>(left % 60);
}

void _Timer::ShowFields() {
  if (!timerText) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d : %02d : %02d", hours, mints, seconds);
  timerText->text = buffer;
}

}  // namespace ld
