/*
 * Passes its own game object to the engine's Destroy from Awake.
 */
#include "core/destroy_on_start.h"

#include "platform/engine/engine.h"

namespace ld {

void DestroyOnStart::Awake() {
  engine::Destroy(gameObject());
}

}  // namespace ld
