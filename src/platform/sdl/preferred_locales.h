#pragma once
// SDL's list of the user's preferred locales, as "language" or "language_COUNTRY" names, most
// preferred first (empty when the platform says nothing).
#include <string>
#include <vector>

namespace ld::sdl {

std::vector<std::string> PreferredLocales();

}  // namespace ld::sdl
