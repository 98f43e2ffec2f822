// Lane Dash: parses the command line and runs a session in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"
#ifdef LD_HAVE_SDL
#include "platform/sdl/sdl_front_end.h"
#endif

namespace {

constexpr int kHeadlessDefaultFrames = 600;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ld::app::ParseResult parsed = ld::app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "lanedash: %s\n%s", parsed.error.c_str(), ld::app::Usage().c_str());
    return 2;
  }
  const ld::app::CommandLine& options = *parsed.options;
  if (options.help) {
    std::fputs(ld::app::Usage().c_str(), stdout);
    return 0;
  }

  ld::app::SessionOptions sessionOptions;
  sessionOptions.seed = options.seed;
  sessionOptions.prefsPath = options.prefsPath;
  if (options.headless && options.sizeGiven) {
    sessionOptions.screenWidth = options.width;
    sessionOptions.screenHeight = options.height;
  }
  ld::app::Session session(sessionOptions);
  if (!session.Start(options.scene)) {
    std::fprintf(stderr, "lanedash: unknown scene '%s'\n%s", options.scene.c_str(),
                 ld::app::Usage().c_str());
    return 2;
  }

  if (options.headless) {
    session.RunHeadless(options.frames >= 0 ? options.frames : kHeadlessDefaultFrames);
    return 0;
  }

#ifdef LD_HAVE_SDL
  ld::sdl::FrontEndOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fontPath = options.fontPath;
  window.frames = options.frames;
  // A counted run steps fixed frames so that it, and its screenshot, are repeatable.
  window.fixedStep = options.frames >= 0;
  window.finalScreenshot = options.screenshot;
  window.onBackground = [&session] { session.Commit(); };
  window.overlayText = [&session] { return session.OverlayText(); };
  return ld::sdl::RunWindowed(session.engine(), window);
#else
  std::fputs("lanedash: built without a window (LD_BUILD_SDL=OFF); run with --headless\n", stderr);
  return 1;
#endif
}
