/*
 * Converts application events to script words and back through one shared table, so both
 * directions agree.
 */
#include "platform/engine/app_events.h"

#include <array>
#include <utility>

namespace ld::engine {
namespace {

constexpr std::array<std::pair<AppEvent, std::string_view>, 4> kWords{{
    {AppEvent::FocusLost, "focus-lost"},
    {AppEvent::FocusGained, "focus-gained"},
    {AppEvent::EnteredBackground, "background"},
    {AppEvent::EnteredForeground, "foreground"},
}};

}  // namespace

std::string_view ToString(AppEvent event) {
  for (const auto& [e, word] : kWords)
    if (e == event) return word;
  return "unknown";
}

// Words must match exactly, including case; an unknown one yields an empty optional, not a default
// event.
std::optional<AppEvent> AppEventFromString(std::string_view word) {
  for (const auto& [e, w] : kWords)
    if (w == word) return e;
  return std::nullopt;
}

}  // namespace ld::engine
