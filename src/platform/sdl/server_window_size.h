#pragma once
// The window's size as the display server has it. SDL keeps its own idea of the size, which a
// fullscreen switch sets to the screen's at once; without a window manager (a bare X server) nobody
// carries the switch out, the window keeps its size, and a picture drawn at SDL's size shows only
// its corner. On X11 the server is asked (through the libX11 SDL has loaded); elsewhere there is
// no answer, and SDL's size stands.
#include <optional>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace ld::sdl {

std::optional<glm::ivec2> ServerWindowSize(SDL_Window* window);

}  // namespace ld::sdl
