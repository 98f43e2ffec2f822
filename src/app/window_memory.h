#pragma once
// The window's placement remembered in the preferences store between launches (keys of the desktop
// front end's own: "WindowX", "WindowY", "WindowWidth", "WindowHeight", "WindowFullscreen").
#include <optional>

#include "platform/sdl/window_placement.h"

namespace ld::app {

// The last saved placement, or nothing before the first (or when the stored size is unusable).
std::optional<sdl::WindowPlacement> LoadWindowPlacement();
void SaveWindowPlacement(const sdl::WindowPlacement& placement);

}  // namespace ld::app
