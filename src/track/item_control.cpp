/*
 * Removes its object after a delay and swaps the main texture of its material. InitBullet and
 * DestroyItem each start their own countdown and cancel no earlier one, so the first to run out
 * decides.
 */
#include "track/item_control.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace ld {

void ItemControl::InitBullet() {
  if (coll) coll->SetEnabled(true);
  StartCoroutine(Remove(waitTime));
}

void ItemControl::DestroyItem(float wait) {
  StartCoroutine(Remove(wait));
}

engine::Routine ItemControl::Remove(float wait) {
  co_await engine::WaitForSeconds{wait};
  if (coll) coll->SetEnabled(false);
  engine::Destroy(gameObject());
}

void ItemControl::ChangeTexture(int idx) {
  if (tex.empty() || !mat) {
    engine::LogWarning("ItemControl", "'" + gameObject().name +
                                          "' has no textures or no renderer to change; unchanged");
    return;
  }
  // An index outside the list, negative ones included, falls back to the first texture.
  const bool inRange = idx >= 0 && static_cast<std::size_t>(idx) < tex.size();
  mat->material().mainTexture = tex[inRange ? static_cast<std::size_t>(idx) : 0];
}

void ItemControl::ChangeTextureRandom() {
  ChangeTexture(engine::Random::Range(0, static_cast<int>(tex.size())));
}

}  // namespace ld
