#pragma once
// The preferences library's own log line: it sits below the engine, so it cannot use the engine's
// log. Lines go to stderr as "[prefs] ..." unless the app installs a handler (it routes them into
// the engine's log; tests capture them).
#include <functional>
#include <string_view>

namespace ld::prefs {

using LogHandler = std::function<void(std::string_view message)>;

// Replaces the handler; an empty one restores stderr. Returns the previous handler.
LogHandler SetLogHandler(LogHandler handler);
void Log(std::string_view message);

}  // namespace ld::prefs
