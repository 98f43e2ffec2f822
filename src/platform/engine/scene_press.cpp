// Presses on 3D objects: a ray from the main camera through the pointer, the nearest collider it
// meets, and that collider's object told of the press. Only on the frame of a press, so walking
// every collider costs nothing on the frames of a run.
#include <vector>

#include "platform/engine/engine_impl.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"

namespace ld::engine {

void Engine::Impl::PressInScene(glm::vec2 screenPoint) {
  if (ui.CoversPoint(screenPoint)) return;  // the interface is in front of the scene
  const Camera* camera = MainCamera();
  if (!camera) return;
  const Camera::Ray ray = camera->ScreenPointToRay(screenPoint);
  Collider* hit = physics.Raycast(ray.origin, ray.direction, camera->farClip);
  if (!hit) return;
  // Checked handles: a handler may destroy its object or switch off the others.
  GameObject& object = hit->gameObject();
  std::vector<Ref<Component>>& handlers = pressHandlers;
  handlers.clear();
  for (const auto& c : object.components()) handlers.emplace_back(c.get());
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    Component* c = handlers[i].get();
    if (c && c->isActiveAndEnabled() && object.activeInHierarchy()) c->OnMouseDown();
  }
  handlers.clear();
}

}  // namespace ld::engine
