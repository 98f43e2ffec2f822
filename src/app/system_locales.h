#pragma once
// The system's locales, most preferred first: the POSIX variables (LC_ALL, then LC_MESSAGES, then
// LANG, the first one set) and after them whatever list the platform adds (SDL's preferred locales
// on a phone or in a browser). The game's first start picks its language from these.
#include <functional>
#include <string>
#include <vector>

namespace ld::app {

using EnvironmentReader = std::function<const char*(const char*)>;

std::vector<std::string> SystemLocales(const EnvironmentReader& getenv,
                                       const std::vector<std::string>& platformLocales);

}  // namespace ld::app
