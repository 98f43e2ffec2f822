#pragma once
// Debug log of the engine and the game: lines go to stderr unless a sink is installed (tests
// capture them, benchmarks silence them). Never shown to the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ld::engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view module, std::string_view message)>;

void Log(std::string_view module, std::string_view message);
void LogWarning(std::string_view module, std::string_view message);
void LogError(std::string_view module, std::string_view message);

// A line as the log writes it: "[module] warning: message" (no prefix for Info).
std::string LogLine(LogLevel level, std::string_view module, std::string_view message);

// Replaces the current sink; an empty sink restores stderr. Returns the previous sink.
LogSink SetLogSink(LogSink sink);

// Collects every line written while it lives (RAII); restores the previous sink afterwards.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string module;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any message containing text
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink previous_;
};

// Drops every line while it lives (benchmarks, soak runs).
class LogSilencer {
 public:
  LogSilencer();
  ~LogSilencer();
  LogSilencer(const LogSilencer&) = delete;
  LogSilencer& operator=(const LogSilencer&) = delete;

 private:
  LogSink previous_;
};

}  // namespace ld::engine
