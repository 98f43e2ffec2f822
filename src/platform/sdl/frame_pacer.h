#pragma once
// How fast a window's frames come: at the display's refresh rate by default (vsync where the
// driver has it, and a limit with a sleep in case it has none: a software renderer swaps at once),
// at a rate of its own (--fps N: the limit alone, vsync off, so that a rate above the display's
// is reached), or as fast as the machine draws (--fps 0, for benchmarks). Never a busy wait: the
// thread sleeps until the frame's time is due.
#include <chrono>

struct SDL_Window;

namespace ld::sdl {

class FramePacer {
 public:
  static constexpr int kDisplayRate = -1;  // the display's refresh rate
  static constexpr int kUncapped = 0;
  static constexpr int kFallbackRate = 60;  // when the display does not say its rate

  explicit FramePacer(int framesPerSecond);

  // Sets the swap interval for the window's context (current) and picks the rate.
  void Start(SDL_Window* window);
  // After the frame's swap: sleeps until the next frame is due. Returns the seconds slept (the
  // next frame's interval less them is the time the frame's work took).
  double AfterSwap();

  // The frames a second aimed at (0: uncapped).
  int rate() const { return rate_; }
  bool vsync() const { return vsync_; }

  // The time until a frame due at `due` (zero when it is due already) and the next frame's due
  // time; a frame more than a whole period late starts the count again from `now`, so a stall
  // is not followed by a burst.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point NextDue(Clock::time_point due, Clock::time_point now,
                                   Clock::duration period);

 private:
  int requested_;
  int rate_ = 0;
  bool vsync_ = false;
  Clock::duration period_{};
  Clock::time_point due_{};
};

}  // namespace ld::sdl
