/*
 * Answers phone lifecycle events on the spot by cancelling the held pointer and running the
 * caller's hooks; the mapper is held by reference, so it must outlive this object.
 */
#include "platform/sdl/app_lifecycle.h"

#include <utility>

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/sdl/input_mapper.h"

namespace ld::sdl {

AppLifecycle::AppLifecycle(InputMapper& mapper, AppLifecycleHooks hooks)
    : mapper_(mapper), hooks_(std::move(hooks)) {}

bool AppLifecycle::Handle(const SDL_Event& event, engine::InputState& input) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      mapper_.CancelPointer(input);
      // An empty std::function throws when called, so an unset hook is skipped; the event still
      // counts as handled.
      if (hooks_.saveNow) hooks_.saveNow();
      return true;
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      // Writes made since the "will" (a frame may have run in between) are saved too.
      if (hooks_.saveNow) hooks_.saveNow();
      return true;
    case SDL_APP_LOWMEMORY:
      engine::LogWarning("App", "the system is short of memory: text and textures dropped");
      if (hooks_.dropCaches) hooks_.dropCaches();
      return true;
    default:
      return false;
  }
}

}  // namespace ld::sdl
