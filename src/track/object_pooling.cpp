/*
 * Hands out reusable track objects by a linear search and grows the pool by one copy when none is
 * free. An inactive object is returned without being marked as taken, so the caller must activate
 * it before the next GetObject call, or the same object comes back.
 */
#include "track/object_pooling.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"

namespace ld {

void ObjectPooling::Awake() {
  objectArrayList.clear();
  // Room for a working size up front, so growing to it does not reallocate on the run.
  objectArrayList.reserve(64);
}

engine::GameObject* ObjectPooling::GetObject() {
  for (const auto& entry : objectArrayList) {
    engine::GameObject* object = entry.get();
    if (object && !object->destroyed() && !object->activeSelf()) return object;
  }
  if (objectToPool.empty()) {
    engine::LogError("ObjectPooling", "pool '" + gameObject().name + "' has no templates");
    return nullptr;
  }
  // The field is public, so a value outside the list goes back to 0 before it serves as a
  // subscript.
  if (index < 0 || index >= static_cast<int>(objectToPool.size())) index = 0;
  const engine::ObjectTemplate& tmpl = objectToPool[static_cast<std::size_t>(index)];
  // With three templates the values run 0, 1, 2, 0.
  index = (index + 1) % static_cast<int>(objectToPool.size());
  engine::GameObject& copy =
      engine::Instantiate(tmpl, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.transform().SetParent(&transform(), true);
  objectArrayList.emplace_back(&copy);
  return &copy;
}

int ObjectPooling::inUseCount() const {
  int n = 0;
  for (const auto& entry : objectArrayList)
    if (const engine::GameObject* o = entry.get(); o && o->activeSelf()) ++n;
  return n;
}

}  // namespace ld
