/*
 * Reads the stored character choice, raw or checked against a list's size.
 */
#include "core/selected_character.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld {

int SelectedCharacterIndex() {
  return prefs::PlayerPrefs::GetInt(kSelectedCharacterKey, 0);
}

std::size_t SelectedCharacterSlot(std::size_t count) {
  const int index = SelectedCharacterIndex();
  // The sign is tested before the cast to an unsigned type. A count of 0 still yields 0, so
  // callers must not index an empty list with it.
  if (index >= 0 && static_cast<std::size_t>(index) < count) return static_cast<std::size_t>(index);
  engine::LogWarning("GameManager", "stored character index " + std::to_string(index) +
                                        " is out of range; using character 0");
  return 0;
}

}  // namespace ld
