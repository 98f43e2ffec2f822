#pragma once
// What the window's loop does at once when SDL reports the app's lifecycle on a phone. The engine
// hears of going to the background and coming back too (AppEventOf, at the start of its next
// frame: a run pauses itself), but that frame may never come: once the app is in the background
// SDL holds the loop in its very next poll, and the system may end the process there without
// another word. So the saves are made durable here, inside the poll loop, and a finger held as the
// app leaves is forgotten (its lift may never be reported).
#include <functional>

#include "platform/engine/input.h"

union SDL_Event;

namespace ld::sdl {

class InputMapper;

struct AppLifecycleHooks {
  std::function<void()> saveNow;     // commit the store and fold its log in
  std::function<void()> dropCaches;  // free what can be rebuilt (text and texture caches)
};

class AppLifecycle {
 public:
  AppLifecycle(InputMapper& mapper, AppLifecycleHooks hooks);

  // Acts on SDL_APP_WILLENTERBACKGROUND, _DIDENTERBACKGROUND, _TERMINATING and _LOWMEMORY; false
  // for any other event (the caller passes it on).
  bool Handle(const SDL_Event& event, engine::InputState& input);

 private:
  InputMapper& mapper_;
  AppLifecycleHooks hooks_;
};

}  // namespace ld::sdl
