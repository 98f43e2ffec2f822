#include "app/system_locales.h"

namespace ld::app {

std::vector<std::string> SystemLocales(const EnvironmentReader& getenv,
                                       const std::vector<std::string>& platformLocales) {
  std::vector<std::string> out;
  // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG; only the first set counts.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = getenv(name); v && *v) {
      out.emplace_back(v);
      break;
    }
  }
  out.insert(out.end(), platformLocales.begin(), platformLocales.end());
  return out;
}

}  // namespace ld::app
