/*
 * Asks the X server itself for a window's size, through the Xlib that SDL has loaded, and returns
 * nullopt on other platforms, other video drivers or failure.
 */
#include "platform/sdl/server_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define LD_ASK_X_SERVER 1
#endif

namespace ld::sdl {

std::optional<glm::ivec2> ServerWindowSize(SDL_Window* window) {
#ifdef LD_ASK_X_SERVER
  SDL_SysWMinfo info;
  // SDL reads this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return std::nullopt;
  // SDL loads libX11 itself, privately: its functions are found in that copy, not linked in.
  using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
  // Looked up once: a null result is kept too.
  static const GetAttributes getAttributes = [] {
    // RTLD_NOLOAD only finds a copy already in the process.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<GetAttributes>(dlsym(library, "XGetWindowAttributes"))
                   : nullptr;
  }();
  if (!getAttributes) return std::nullopt;
  XWindowAttributes attributes{};
  // A round trip to the server; zero means failure.
  if (!getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
  if (attributes.width <= 0 || attributes.height <= 0) return std::nullopt;
  return glm::ivec2(attributes.width, attributes.height);
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace ld::sdl
