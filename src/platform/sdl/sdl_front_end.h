#pragma once
// The SDL front end: a window with a GLES 3 context, sound, input, and the frame loop that steps
// the engine and draws it. The only public entry of src/platform/sdl/.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/sdl/window_placement.h"

namespace ld::sdl {

struct FrontEndOptions {
  int width = 450;  // window size in screen coordinates: a portrait phone shape by default
  int height = 800;
  std::string fontPath;    // empty: the system's WenQuanYi Micro Hei
  int frames = -1;         // stop after this many frames; -1 runs until quit or the window closes
  bool fixedStep = false;  // step 1/60 s per frame instead of the measured time (repeatable runs)
  std::string finalScreenshot;         // PNG of the last frame, when not empty
  std::function<void()> onBackground;  // the app lost focus or is going to the background
  // Text shown over a dimmed game while not empty (the desktop host's stand-in advert).
  std::function<std::string()> overlayText;
  // Called once the frame's input is read and before the frame is stepped, with the frame's number
  // and time; returns the time to step with (a played script may replace both).
  std::function<float(int frame, float dt)> beforeStep;
  // The window's size, place and fullscreen state of the last time, to open with instead of
  // width x height (left out when it no longer fits on a screen), and where to hand the window's
  // placement at the end, to remember it.
  std::optional<WindowPlacement> placement;
  std::function<void(const WindowPlacement&)> onPlacement;
  // Where compiled shader programs are kept between starts (empty: compiled on every start).
  std::string programFolder;
  // Print the session's frame figures at the end (frame times, draw calls, start-up, memory).
  bool stats = false;
  // Frames a second: -1 the display's refresh rate (vsync, and a limit where it does not hold),
  // 0 as fast as the machine draws, N a limit of N (FramePacer).
  int framesPerSecond = -1;
};

// The font used when none is given, from the package fonts-wqy-microhei.
const char* DefaultFontPath();

// Runs the engine in a window. Returns the process's exit code: 0 after a normal end, 1 when no
// window could be opened (a one-line message suggesting --headless is printed to stderr) or the
// final screenshot could not be written.
int RunWindowed(engine::Engine& engine, const FrontEndOptions& options);

}  // namespace ld::sdl
