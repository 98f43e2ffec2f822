#pragma once
// The GL driver is the largest thing a start loads: Mesa's driver and the LLVM it links take most
// of the tens of milliseconds SDL_CreateWindow spends. GlDriverPreload loads those libraries on a
// thread of its own, so the main thread can do its own start-up work meanwhile; the window then
// finds them loaded. It loads only what the window would load itself (the same files), and where
// they are not found it does nothing: the window loads its driver as before.
#include <thread>

namespace ld::sdl {

class GlDriverPreload {
 public:
  // Starts loading, on an X11 desktop (not when another video driver is asked for by name);
  // with start false it does nothing.
  explicit GlDriverPreload(bool start = true);
  ~GlDriverPreload();  // waits for the loading to end; the libraries stay loaded
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

  // Returns once the loading is over (at once when none was started).
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace ld::sdl
