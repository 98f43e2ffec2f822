#include "platform/prefs/browser_saves.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ld::prefs {

void NoteSavesWritten() {
#ifdef __EMSCRIPTEN__
  // The page's copier (Module.ldSavesWritten) batches these: one copy at most every second.
  EM_ASM({
    if (Module.ldSavesWritten) Module.ldSavesWritten();
  });
#endif
}

}  // namespace ld::prefs
