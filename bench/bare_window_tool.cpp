// The yardstick for the game's start-up and memory: a bare SDL window with a GLES 3 context made
// as the game makes its own, cleared and swapped for a number of frames, with the same figures the
// game's --stats prints (first frame after launch, peak resident memory).
//
//   bare_window_tool [--size WxH] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/sdl/frame_stats.h"
#include "platform/sdl/startup_timeline.h"

// Opens a window, draws nothing but a clear, and prints timings, so that a fuller program's
// start-up and frame cost can be set against it. Start-up is marked stage by stage up to the first
// swap, while every frame's time goes to the stats object, whose report ends the run. Bad
// arguments exit with 2, a failed SDL, window or context with 1.
int main(int argc, char** argv) {
  ld::sdl::StartupTimeline::Mark("libraries");
  ld::sdl::FrameStats stats;
  int width = 450, height = 800, frames = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size") == 0) {
      // "450x800" converts two numbers and passes; "450" converts one and is refused, as is a side
      // under 64.
      if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
        std::fprintf(stderr, "bare_window_tool: --size needs WIDTHxHEIGHT\n");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: bare_window_tool [--size WxH] [--frames N]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window_tool: %s\n", SDL_GetError());
    return 1;
  }
  ld::sdl::StartupTimeline::Mark("video");
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL);
  ld::sdl::StartupTimeline::Mark("window");
  // A failed window leaves the context null too, so the one check below covers both.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  ld::sdl::StartupTimeline::Mark("gl context");
  if (!context) {
    std::fprintf(stderr, "bare_window_tool: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // With no wait for the display's refresh, frame times show the work done, not the refresh rate.
  SDL_GL_SetSwapInterval(0);
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    // Events are drained and dropped, so a close request does not end the run; only the frame
    // count does.
    while (SDL_PollEvent(&event)) {
    }
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Uint64 swapStart = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Counter ticks over ticks per second: 2,000 ticks at 1,000,000 a second give 0.002 s. The
    // first value runs from the previous swap's end, so it includes the swap time passed second.
    stats.AddFrame(static_cast<double>(now - last) / frequency,
                   static_cast<double>(now - swapStart) / frequency, 1, 0);
    last = now;
    if (frame == 0) {
      ld::sdl::StartupTimeline::Mark("swap");
      ld::sdl::StartupTimeline::Finish();
    }
  }
  // glGetString needs a current context, so this comes before the teardown.
  std::printf("stats: %dx%d pixels, %s (a bare window)\n%s", width, height,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), stats.Report().c_str());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
