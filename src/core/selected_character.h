#pragma once
// The selected character index, stored under "Santa" by the character shop. Re-read at every use.
#include <cstddef>

namespace ld {

inline constexpr const char* kSelectedCharacterKey = "Santa";

// The raw stored index (0 when absent). Only compared with 0 to pick a clip set.
int SelectedCharacterIndex();
// The stored index when it is a valid index for `count` entries, otherwise 0 (logged): the store is
// outside input.
std::size_t SelectedCharacterSlot(std::size_t count);

}  // namespace ld
