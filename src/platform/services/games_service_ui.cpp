/*
 * Keeps the installed interface in one global pointer; setting null uninstalls it.
 */
#include "platform/services/games_service_ui.h"

namespace ld::services {

namespace {
GamesServiceUi* g_ui = nullptr;
}

GamesServiceUi* CurrentGamesServiceUi() {
  return g_ui;
}

void SetCurrentGamesServiceUi(GamesServiceUi* ui) {
  g_ui = ui;
}

}  // namespace ld::services
