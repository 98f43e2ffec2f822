#pragma once
// Where the window was and how big, so the next start opens it the same way: the size and position
// of the window while not fullscreen (a fullscreen window keeps the size to come back to), and
// whether it filled the screen.
struct SDL_Window;

namespace ld::sdl {

struct WindowPlacement {
  int x = 0, y = 0;  // screen coordinates of the top left corner
  int width = 450, height = 800;
  bool fullscreen = false;
};

// Whether a remembered placement can be used as it is: a sane size, and its title bar on a screen
// that is there now (a monitor unplugged since must not hide the window). Needs SDL's video.
bool PlacementFits(const WindowPlacement& placement);
// The first half of that, which needs nothing open: a size the window could be opened at.
bool PlacementSizeUsable(const WindowPlacement& placement);

// Follows the window's moves, resizes and fullscreen changes (call for every window event and
// after a fullscreen change); `placement()` is what to remember at the end.
class PlacementTracker {
 public:
  PlacementTracker(SDL_Window* window, const WindowPlacement& start);
  void Update();
  const WindowPlacement& placement() const { return placement_; }

 private:
  SDL_Window* window_;
  WindowPlacement placement_;
};

}  // namespace ld::sdl
