// Window focus, minimise and restore, and SDL's app lifecycle events become the engine's
// application events; nothing else does.
#include "platform/sdl/app_event_mapper.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

namespace {

using ld::engine::AppEvent;

// Sets just the type and the window change, so a case passes only if the mapping needs nothing
// else from the event, such as a window id.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// For events told apart by their type alone, such as the lifecycle ones.
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Both the "will" and the "did" event of a change map to the same value, so one trip to the
// background yields two equal events. The last three cases guard the other side: unrelated window
// changes and keys must give an empty optional.
TEST(AppEventMapper, FocusMinimiseAndLifecycleEventsMapToAppEvents) {
  const struct {
    const char* what;
    SDL_Event event;
    std::optional<AppEvent> expected;
  } cases[] = {
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusGained},
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), AppEvent::EnteredBackground},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), AppEvent::EnteredForeground},
      {"hidden (a browser tab behind another)", Window(SDL_WINDOWEVENT_HIDDEN),
       AppEvent::EnteredBackground},
      {"shown again", Window(SDL_WINDOWEVENT_SHOWN), AppEvent::EnteredForeground},
      {"will enter background", Plain(SDL_APP_WILLENTERBACKGROUND), AppEvent::EnteredBackground},
      {"did enter background", Plain(SDL_APP_DIDENTERBACKGROUND), AppEvent::EnteredBackground},
      {"will enter foreground", Plain(SDL_APP_WILLENTERFOREGROUND), AppEvent::EnteredForeground},
      {"did enter foreground", Plain(SDL_APP_DIDENTERFOREGROUND), AppEvent::EnteredForeground},
      {"resized", Window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
      {"mouse left the window", Window(SDL_WINDOWEVENT_LEAVE), std::nullopt},
      {"key", Plain(SDL_KEYDOWN), std::nullopt},
  };
  // EXPECT lets the loop go on after a mismatch, and the label names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(ld::sdl::AppEventOf(c.event), c.expected) << c.what;
}

}  // namespace
