// The front-end tests in this program open SDL's audio and video, whose system libraries (D-Bus,
// the GL driver, X) keep allocations to the end of the process: those leak reports are not ours.
// The same list as lsan.supp, which the game processes these tests start are given.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:swrast\nleak:libLLVM\n"
         "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libfontconfig\nleak:libSDL2\n";
}
