#pragma once
// What happens to the application around the game: its window loses or gains the input focus, the
// app goes to the background (minimised, another app in front on a phone) or comes back. A front
// end reports these into the input state (InputState::PushAppEvent) as they arrive; at the start of
// the next frame, after a pending scene load, the engine tells every active, enabled component, in
// the order they happened, through Component::OnApplicationFocus and OnApplicationPause. A report
// that changes nothing (focus lost while already unfocused) is dropped, so front ends may report
// freely: the components hear each change once.
#include <optional>
#include <string_view>

namespace ld::engine {

enum class AppEvent : unsigned char {
  FocusLost,
  FocusGained,
  EnteredBackground,
  EnteredForeground
};

// "focus-lost", "focus-gained", "background", "foreground" (the words of input scripts).
std::string_view ToString(AppEvent event);
std::optional<AppEvent> AppEventFromString(std::string_view word);

}  // namespace ld::engine
