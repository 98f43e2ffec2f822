#include "platform/sdl/app_event_mapper.h"

#include <SDL.h>

namespace ld::sdl {

std::optional<engine::AppEvent> AppEventOf(const SDL_Event& event) {
  using engine::AppEvent;
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return AppEvent::EnteredBackground;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::EnteredForeground;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return AppEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return AppEvent::FocusGained;
        // A minimised window is the desktop's background, a hidden one (a browser tab behind
        // another) too: nobody sees the game.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return AppEvent::EnteredBackground;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return AppEvent::EnteredForeground;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

}  // namespace ld::sdl
