#pragma once
// In the browser the saves' folder lives in memory and is copied to the page's IndexedDB by the
// page (see src/app/web/). The store says when its file has changed, so the copy is made soon
// after each commit and not only on a timer. Elsewhere this does nothing.

namespace ld::prefs {

void NoteSavesWritten();

}  // namespace ld::prefs
