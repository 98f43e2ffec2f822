#include "platform/sdl/gl_driver_preload.h"

#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#endif

namespace ld::sdl {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
bool IsFile(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Mesa's DRI drivers folder: the first of LIBGL_DRIVERS_PATH, else "dri" beside Mesa's GLX.
std::string DriverFolder(void* mesaGlx) {
  if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
    const std::string all(path);
    return all.substr(0, all.find(':'));
  }
  char origin[4096] = {};
  if (!mesaGlx || dlinfo(mesaGlx, RTLD_DI_ORIGIN, origin) != 0) return {};
  return std::string(origin) + "/dri";
}

void Preload() {
  // As SDL and the GL dispatch library open them; a later dlopen of the same file returns these.
  dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  void* mesaGlx = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
  // Mesa builds its drivers as one library under many names, the software one among them: which
  // name the display asks for, the file is the same.
  const std::string folder = DriverFolder(mesaGlx);
  if (folder.empty()) return;
  const std::string driver = folder + "/swrast_dri.so";
  if (IsFile(driver)) dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
bool OnX11() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  return (!driver || !*driver || std::string(driver) == "x11") && display && *display;
}
#else
void Preload() {}
bool OnX11() {
  return false;
}
#endif

}  // namespace

GlDriverPreload::GlDriverPreload(bool start) {
  if (start && OnX11()) thread_ = std::thread(Preload);
}

GlDriverPreload::~GlDriverPreload() {
  Wait();
}

void GlDriverPreload::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace ld::sdl
