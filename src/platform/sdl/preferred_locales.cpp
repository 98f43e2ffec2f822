/*
 * Copies SDL's locale array, which ends at an entry with a null language, into strings, then frees
 * the array with SDL_free.
 */
#include "platform/sdl/preferred_locales.h"

#include <SDL.h>

namespace ld::sdl {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name += std::string("_") + l->country;
    out.push_back(std::move(name));
  }
  SDL_free(locales);
  return out;
}

}  // namespace ld::sdl
