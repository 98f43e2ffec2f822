#include "platform/sdl/window_placement.h"

#include <SDL.h>

namespace ld::sdl {

bool PlacementSizeUsable(const WindowPlacement& p) {
  return p.width >= 64 && p.height >= 64 && p.width <= 16384 && p.height <= 16384;
}

bool PlacementFits(const WindowPlacement& p) {
  if (!PlacementSizeUsable(p)) return false;
  // A strip along the top of the window, where the title bar is, must be on a display.
  const SDL_Rect titleBar{p.x, p.y, p.width, 32};
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    SDL_Rect overlap;
    if (SDL_IntersectRect(&titleBar, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 16)
      return true;
  }
  return false;
}

PlacementTracker::PlacementTracker(SDL_Window* window, const WindowPlacement& start)
    : window_(window), placement_(start) {
  Update();
}

void PlacementTracker::Update() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  placement_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  // Only a plain window's size and place are worth coming back to.
  if (placement_.fullscreen || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
}

}  // namespace ld::sdl
