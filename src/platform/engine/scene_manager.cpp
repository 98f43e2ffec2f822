/*
 * Passes scene requests on to the running engine, looked up again on each call; when there is
 * none, a load does nothing, the name reads as empty and the build index as -1.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"

namespace ld::engine {

void SceneManager::LoadScene(std::string_view name) {
  if (Engine* e = RunningEngine("SceneManager", "LoadScene")) e->LoadScene(name);
}

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = RunningEngine("SceneManager", "LoadScene")) e->LoadScene(buildIndex);
}

std::string_view SceneManager::activeSceneName() {
  Engine* e = RunningEngine("SceneManager");
  return e ? std::string_view(e->activeSceneName()) : std::string_view();
}

int SceneManager::activeSceneBuildIndex() {
  Engine* e = RunningEngine("SceneManager");
  return e ? e->activeSceneBuildIndex() : -1;
}

}  // namespace ld::engine
