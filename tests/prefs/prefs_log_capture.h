/*
 * Swaps in a log handler that copies each line into a public vector and puts the previous handler
 * back on destruction, so nested captures must end in reverse order.
 */
#pragma once
// Collects the preferences library's log lines while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_log.h"

namespace ld::prefs::testing {

class PrefsLogCapture {
 public:
  PrefsLogCapture() {
    previous_ = SetLogHandler([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~PrefsLogCapture() { SetLogHandler(previous_); }
  // The installed handler holds this object's address, and a copy would restore the previous
  // handler a second time.
  PrefsLogCapture(const PrefsLogCapture&) = delete;
  PrefsLogCapture& operator=(const PrefsLogCapture&) = delete;

  bool Contains(std::string_view text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  LogHandler previous_;
};

}  // namespace ld::prefs::testing
