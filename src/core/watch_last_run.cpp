/*
 * Passes the button's call on; Application only logs it when no replay hook is installed.
 */
#include "core/watch_last_run.h"

#include "platform/engine/application.h"

namespace ld {

void WatchLastRun::Watch() {
  engine::Application::WatchLastRun();
}

}  // namespace ld
