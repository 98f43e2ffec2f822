#include "platform/sdl/sdl_pref_folder.h"

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/engine/log.h"

namespace ld::sdl {

std::filesystem::path SdlPrefFolder() {
  // No organisation folder: on Linux this is then $XDG_DATA_HOME/lanedash/ (or
  // ~/.local/share/lanedash/), where the saves have always been.
  const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath(nullptr, "lanedash"),
                                                        &SDL_free);
  if (!path) {
    engine::LogWarning("Storage", std::string("no folder for the app's files: ") + SDL_GetError());
    return {};
  }
  return std::filesystem::path(path.get());
}

}  // namespace ld::sdl
