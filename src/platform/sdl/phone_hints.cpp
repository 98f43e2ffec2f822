/*
 * Passes three settings to SDL as hints, whose values are strings even for switches.
 */
#include "platform/sdl/phone_hints.h"

#include <SDL.h>

namespace ld::sdl {

void ApplyPhoneHints() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
}

}  // namespace ld::sdl
