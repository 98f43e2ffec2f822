#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {

void SceneManager::LoadScene(std::string_view name) {
  if (Engine* e = Engine::current())
    e->LoadScene(name);
  else
    LogError("SceneManager", "LoadScene with no engine running");
}

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::current())
    e->LoadScene(buildIndex);
  else
    LogError("SceneManager", "LoadScene with no engine running");
}

std::string_view SceneManager::activeSceneName() {
  if (Engine* e = Engine::current()) return e->activeSceneName();
  LogError("SceneManager", "no engine is running");
  return {};
}

int SceneManager::activeSceneBuildIndex() {
  if (Engine* e = Engine::current()) return e->activeSceneBuildIndex();
  LogError("SceneManager", "no engine is running");
  return -1;
}

}  // namespace ld::engine
