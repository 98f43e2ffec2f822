/*
 * Joins the game to the web page through two sets of bodies for the same functions, picked by
 * __EMSCRIPTEN__. In the browser, the C++ functions pass C strings to small script functions,
 * which turn them into script strings and call hooks on the Module object. Control returns at once
 * except in the frame wait, which suspends the game until the browser calls back. In other builds
 * the bodies are empty or return false or an empty string.
 */
#include "platform/sdl/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "platform/engine/log.h"

// The page's side of each call, in the page's own script language. The page's script
// (src/app/web/page.js) may provide the hooks reached through the module object; a page without
// them (a bare test harness) still runs the game.
// clang-format off
EM_JS(void, ld_console_line, (int level, const char* text), {
  const line = UTF8ToString(text);
  if (level === 2) console.error(line);
  else if (level === 1) console.warn(line);
  else console.log(line);
});

// ldFrameDrawn runs before the wait and ldFrameShown inside the animation callback, just before
// the promise resolves and the C++ caller resumes.
EM_ASYNC_JS(void, ld_wait_for_animation_frame, (), {
  if (Module.ldFrameDrawn) Module.ldFrameDrawn();
  await new Promise(resolve => requestAnimationFrame(() => {
    if (Module.ldFrameShown) Module.ldFrameShown();
    resolve();
  }));
});

// The result is a _malloc buffer that the caller must free. lengthBytesUTF8 leaves out the
// terminator, hence the extra byte: a five-byte name takes six, and an empty name still yields a
// valid one-byte string.
EM_JS(char*, ld_unmasked_renderer, (), {
  let name = '';
  try {
    const gl = GLctx;
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || '') : '';
  } catch (e) {
    name = '';
  }
  const size = lengthBytesUTF8(name) + 1;
  const text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

EM_JS(void, ld_save_now, (), {
  if (Module.ldSaveNow) Module.ldSaveNow();
});

EM_JS(void, ld_offer_download, (const char* path, const char* name, const char* mime), {
  const file = UTF8ToString(path);
  try {
    // This hook is not tested for first: if it is absent the call throws, as it does for an
    // unreadable file, and the catch turns either into a console warning.
    Module.ldDownload(FS.readFile(file), UTF8ToString(name), UTF8ToString(mime));
  } catch (e) {
    console.warn('[Page] could not offer ' + file + ' for download: ' + e);
  }
});

EM_JS(void, ld_show_closed, (), {
  if (Module.ldShowClosed) Module.ldShowClosed();
});
// clang-format on
#endif

namespace ld::sdl::browser {

#ifdef __EMSCRIPTEN__
bool InPage() {
  return true;
}

void SendLogToConsole() {
  engine::SetLogSink([](engine::LogLevel level, std::string_view module, std::string_view message) {
    ld_console_line(level == engine::LogLevel::Error     ? 2
                    : level == engine::LogLevel::Warning ? 1
                                                         : 0,
                    engine::LogLine(level, module, message).c_str());
  });
}

void WaitForNextFrame() {
  ld_wait_for_animation_frame();
}

std::string UnmaskedRenderer() {
  char* name = ld_unmasked_renderer();
  std::string out = name ? name : "";
  std::free(name);
  return out;
}

void SaveNow() {
  ld_save_now();
}

void OfferDownload(const std::string& path, std::string_view name, std::string_view mime) {
  // A string_view need not end in a zero, so name and mime are copied into strings; these
  // temporaries last until the call returns.
  ld_offer_download(path.c_str(), std::string(name).c_str(), std::string(mime).c_str());
}

void ShowClosed() {
  ld_show_closed();
}
#else
bool InPage() {
  return false;
}
void SendLogToConsole() {}
void WaitForNextFrame() {}
std::string UnmaskedRenderer() {
  return {};
}
void SaveNow() {}
void OfferDownload(const std::string&, std::string_view, std::string_view) {}
void ShowClosed() {}
#endif

}  // namespace ld::sdl::browser
