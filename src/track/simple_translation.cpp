/*
 * Scales each step by the frame time; direction is not normalised, so its length multiplies speed.
 */
#include "track/simple_translation.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace ld {

void SimpleTranslation::Update() {
  transform().SetPosition(transform().position() + direction * speed * engine::Time::deltaTime());
}

}  // namespace ld
