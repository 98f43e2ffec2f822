/*
 * Reacts to a trigger touch by hiding the object or scaling it up, then queues OrignalPos by name,
 * which undoes either.
 */
#include "track/action_on_collision.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

namespace ld {

void ActionOnCollision::Start() {
  transform().localScale = glm::vec3(0.2f);
}

void ActionOnCollision::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  const engine::Transform* parent = transform().parent();
  const bool underParent = parent && parent->gameObject().name == "Parent";
  const bool collector = o.CompareTag("CoinCollector");
  // Touches from layers 10 and 11 hide nothing, nor does any touch while the direct parent is
  // named "Parent"; the delayed call is queued regardless.
  if (!underParent && !collector && o.layer != 10 && o.layer != 11) gameObject().SetActive(false);
  if (collector) engine::Tween::ScaleTo(gameObject(), glm::vec3(5.0f), 0.5f);
  // Delayed calls fire on an inactive object: this is what brings it back.
  Invoke("OrignalPos", 5.0f);
}

void ActionOnCollision::OrignalPos() {
  gameObject().SetActive(true);
  engine::Tween::ScaleTo(gameObject(), glm::vec3(0.2f), 0.5f);
}

}  // namespace ld
