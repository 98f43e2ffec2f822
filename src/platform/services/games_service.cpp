/*
 * Holds one process-wide client pointer; setting it replaces the old client without deleting it.
 */
#include "platform/services/games_service.h"

namespace ld::services {

namespace {
GamesServiceClient* g_client = nullptr;
}

GamesServiceClient* CurrentGamesService() {
  return g_client;
}
void SetCurrentGamesService(GamesServiceClient* client) {
  g_client = client;
}

}  // namespace ld::services
