#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartCoroutine(SomeRoutine());
// inside it, `co_await WaitForSeconds{s}` waits on scaled time and `co_await NextFrame{}` waits one
// frame. The engine resumes a routine at most once per frame, in the routines stage of the frame.
// The first step runs at once inside StartCoroutine, up to the first wait. A routine stops when its
// component is destroyed or its scene object is deactivated.
#include <cstddef>
#include <utility>
#include "platform/engine/coroutine_support.h"

namespace ld::engine {

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame };
    Wait wait = Wait::None;
    float seconds = 0.0f;  // for Wait::Seconds: time still to wait, set when suspending

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    // Routine frames are kept for reuse once finished: a routine started mid-run (a flight's
    // coin line) then costs no allocation after the first of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frame;
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = unsigned;

}  // namespace ld::engine
