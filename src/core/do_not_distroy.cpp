/*
 * Marks its own game object as persistent in Start, not in Awake.
 */
#include "core/do_not_distroy.h"

#include "platform/engine/engine.h"

namespace ld {

void DoNotDistroy::Start() {
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace ld
