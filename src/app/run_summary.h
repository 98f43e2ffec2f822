#pragma once
// The one line a headless or --bot session prints when it ends, so a scripted run says what
// happened without a window: frames stepped, the run's state, and the run's distance, final score,
// coins and gems (or that no run was in the scene).
#include <string>

namespace ld::app {

std::string RunSummaryLine(int frames);

}  // namespace ld::app
