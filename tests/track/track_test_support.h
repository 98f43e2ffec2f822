#pragma once
// Helpers of the track tests: what the pools hold, obstacles placed by hand in the real scene, and
// the real run scene with a few of its track settings changed.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "scenes/game_play/game_play_scene.h"
#include "support/run_scene_fixture.h"
#include "track/object_pooling.h"
#include "track/object_pooling_manager.h"

namespace ld::testing {

inline ObjectPoolingManager& Pools() {
  return *ObjectPoolingManager::instance;
}

inline std::vector<ObjectPooling*> AllPools() {
  return {Pools().coinPool,       Pools().redTrainPool,      Pools().greenTrainPool,
          Pools().slantTrainPool, Pools().smallBarigadePool, Pools().largeBarigadePool};
}

// The objects of a pool in use now.
inline std::vector<engine::GameObject*> InUse(const ObjectPooling& pool) {
  std::vector<engine::GameObject*> out;
  for (const auto& entry : pool.objectArrayList)
    if (engine::GameObject* o = entry.get(); o && o->activeSelf()) out.push_back(o);
  return out;
}

// Frees every object of the six pools, so that a test starts from a clear track.
inline void ClearTrack() {
  for (ObjectPooling* pool : AllPools())
    for (engine::GameObject* o : InUse(*pool)) o->SetActive(false);
}

// Takes an object from a pool as the game does: get, place, activate.
inline engine::GameObject& PlaceFrom(ObjectPooling& pool, glm::vec3 at) {
  engine::GameObject* o = pool.GetObject();
  o->transform().SetPosition(at);
  o->SetActive(true);
  return *o;
}

// Loads the real run scene with its track adjusted by `adjust` once the scene is built (before
// any component starts), and steps its first frame.
inline void LoadAdjusted(RunScene& scene, std::function<void()> adjust) {
  scene.engine().RegisterScene("Track Test", 7, [adjust = std::move(adjust)] {
    scenes::BuildGamePlay();
    adjust();
  });
  scene.engine().LoadScene("Track Test");
  scene.Step();
}

// A component of the scene object of that name (active or not).
template <class T>
T& Named(const std::string& name) {
  for (engine::GameObject* o : engine::Engine::current()->objects())
    if (o->name == name && !o->destroyed())
      if (T* c = o->GetComponent<T>()) return *c;
  throw std::runtime_error("no " + name);
}

}  // namespace ld::testing
