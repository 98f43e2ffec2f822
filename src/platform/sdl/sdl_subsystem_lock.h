#pragma once
// SDL counts its subsystems' users in plain integers, and the audio subsystem is started on a
// thread of its own (DeferredAudioBackend) while the main thread may start others: whoever
// starts or stops a subsystem after SDL_Init holds this lock.
#include <mutex>

namespace ld::sdl {

inline std::mutex& SdlSubsystemLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace ld::sdl
