#pragma once
// Work that may run beside the main thread. Where the platform has threads it starts on one at
// once; where it has none (the browser build is single-threaded) it runs in line, on the main
// thread, the first time its result is asked for. Callers that poll for a result must treat a
// deferred one as "make it now" (std::future_status::deferred), not as "not ready yet".
#include <future>

namespace ld::engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

constexpr std::launch BackgroundLaunch() {
  return kHaveThreads ? std::launch::async : std::launch::deferred;
}

}  // namespace ld::engine
