/*
 * Draws one index and sets every piece's active state from it, so the piece hidden by the previous
 * call comes back unless drawn again.
 */
#include "track/active_random_line.h"

#include "platform/engine/random.h"

namespace ld {

void ActiveRandomLine::ActiveRandom() {
  if (trainsPath.empty()) return;
  currentDeactive = engine::Random::Range(0, static_cast<int>(trainsPath.size()));
  for (int j = 0; j < static_cast<int>(trainsPath.size()); ++j) {
    if (engine::GameObject* piece = trainsPath[static_cast<size_t>(j)])
      piece->SetActive(j != currentDeactive);
  }
}

}  // namespace ld
