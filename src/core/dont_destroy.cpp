/*
 * Asks the engine at Start to keep its own game object when scenes change.
 */
#include "core/dont_destroy.h"

#include "platform/engine/engine.h"

namespace ld {

void DontDestroy::Start() {
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace ld
