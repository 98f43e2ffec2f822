#pragma once
// SDL's folder for the app's own files (SDL_GetPrefPath): the app's internal storage on Android,
// %APPDATA%\lanedash on Windows, and on Linux the same XDG folder the store uses by default.
#include <filesystem>

namespace ld::sdl {

// Empty when SDL knows none (it logs why). SDL creates the folder when it is missing.
std::filesystem::path SdlPrefFolder();

}  // namespace ld::sdl
