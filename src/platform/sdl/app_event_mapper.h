#pragma once
// The application event (platform/engine/app_events.h) an SDL event stands for: the window's focus,
// its minimising and restoring on a desktop, and SDL's app lifecycle events (SDL_APP_*) on a phone.
// A front end pushes what this returns into the engine's input: PushAppEvent. The engine drops
// reports that change nothing, so the "will" and "did" forms of a lifecycle change, and a restore
// of a window that was only maximised, need no filtering here.
#include <optional>

#include "platform/engine/app_events.h"

union SDL_Event;

namespace ld::sdl {

std::optional<engine::AppEvent> AppEventOf(const SDL_Event& event);

}  // namespace ld::sdl
