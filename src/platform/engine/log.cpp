/*
 * Sends each log line to one process-wide sink, or to stderr while that sink is empty. The three
 * level functions share a single write path, and capture and silencing work by swapping the sink
 * and putting the old one back. Nested swaps must therefore end in reverse order.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <utility>

namespace ld::engine {
namespace {

LogSink& CurrentSink() {
  // Built on first use, so logging works even during static initialisation.
  static LogSink sink;
  return sink;
}

void Write(LogLevel level, std::string_view module, std::string_view message) {
  if (const LogSink& sink = CurrentSink()) {
    sink(level, module, message);
    return;
  }
  std::fprintf(stderr, "%s\n", LogLine(level, module, message).c_str());
}

}  // namespace

std::string LogLine(LogLevel level, std::string_view module, std::string_view message) {
  const std::string_view prefix = level == LogLevel::Error     ? "error: "
                                  : level == LogLevel::Warning ? "warning: "
                                                               : "";
  std::string line;
  // The 3 covers both brackets and the space after them.
  line.reserve(module.size() + prefix.size() + message.size() + 3);
  line.append("[").append(module).append("] ").append(prefix).append(message);
  return line;
}

void Log(std::string_view module, std::string_view message) {
  Write(LogLevel::Info, module, message);
}
void LogWarning(std::string_view module, std::string_view message) {
  Write(LogLevel::Warning, module, message);
}
void LogError(std::string_view module, std::string_view message) {
  Write(LogLevel::Error, module, message);
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
  previous_ = SetLogSink([this](LogLevel level, std::string_view module, std::string_view message) {
    // Copies the text, since the views may not outlive the call.
    lines_.push_back({level, std::string(module), std::string(message)});
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  // Counts matching lines, not occurrences: "aa" adds one for "a". Empty text matches every line.
  for (const Line& line : lines_)
    if (line.message.find(text) != std::string::npos) ++n;
  return n;
}

LogSilencer::LogSilencer() {
  // A sink that does nothing, because an empty one would write to stderr.
  previous_ = SetLogSink([](LogLevel, std::string_view, std::string_view) {});
}

LogSilencer::~LogSilencer() {
  SetLogSink(std::move(previous_));
}

}  // namespace ld::engine
