/*
 * Holds frames to a steady pace by moving a due time on one period per swap and sleeping until it.
 * Start comes first, with the window's GL context current, since it fixes the rate and the period.
 * AfterSwap then follows each swap.
 */
#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

#include <string>
#include <thread>

#include "platform/engine/log.h"

namespace ld::sdl {

FramePacer::FramePacer(int framesPerSecond) : requested_(framesPerSecond) {}

void FramePacer::Start(SDL_Window* window) {
  if (requested_ == kDisplayRate) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL gives a refresh rate of 0 when it is unspecified, so that takes the fallback as well.
    rate_ =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : kFallbackRate;
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) engine::Log("Window", "no vsync");
  } else {
    rate_ = requested_ < 0 ? kFallbackRate : requested_;
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
  // Under a working vsync the swap keeps the time; the limit, a little above the display's rate,
  // only holds a driver whose swap does not wait.
  const double seconds = rate_ > 0 ? (vsync_ ? 0.97 : 1.0) / rate_ : 0.0;
  // At 60 under vsync this is about 16.17 ms against the display's 16.67, so a swap that waits
  // ends past the due time and no sleep is added.
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  due_ = Clock::now();
  engine::Log("Window", rate_ > 0 ? "frames a second: " + std::to_string(rate_) +
                                        (vsync_ ? " (vsync, and a limit)" : " (a limit)")
                                  : std::string("frames a second: uncapped"));
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point due, Clock::time_point now,
                                                  Clock::duration period) {
  const Clock::time_point next = due + period;
  // With a period of 10 and a frame due at 100, a swap ending at 115 gives 110, letting the next
  // frame catch up; one ending at 125 gives 125.
  return next + period < now ? now : next;
}

double FramePacer::AfterSwap() {
  if (rate_ <= 0) return 0.0;
  const Clock::time_point now = Clock::now();
  due_ = NextDue(due_, now, period_);
  if (due_ <= now) return 0.0;
  std::this_thread::sleep_until(due_);
  // Measured rather than planned, so waking late counts; due_ keeps the planned time and the
  // lateness does not add up.
  return std::chrono::duration<double>(Clock::now() - now).count();
}

}  // namespace ld::sdl
