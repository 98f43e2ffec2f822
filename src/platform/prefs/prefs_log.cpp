/*
 * Passes each message to the one installed handler, or to stderr while that is empty.
 */
#include "platform/prefs/prefs_log.h"

#include <cstdio>
#include <utility>

namespace ld::prefs {

namespace {
LogHandler& Handler() {
  static LogHandler handler;
  return handler;
}
}  // namespace

LogHandler SetLogHandler(LogHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void Log(std::string_view message) {
  if (const LogHandler& handler = Handler()) {
    handler(message);
    return;
  }
  // A view need not end in a null, so the precision bounds the print.
  std::fprintf(stderr, "[prefs] %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace ld::prefs
