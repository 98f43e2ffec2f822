/*
 * Compares the texture's name once, at Start; a missing material, texture or object leaves things
 * as they are.
 */
#include "core/checking.h"

namespace ld {

void Checking::Start() {
  if (!currentMaterial || !currentMaterial->mainTexture) return;
  if (currentMaterial->mainTexture->name == "3" && Objects) Objects->SetActive(false);
}

}  // namespace ld
