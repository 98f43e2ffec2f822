#pragma once
// The letter pick-up of the daily word on the track: the capital letter built of gold blocks,
// standing at a runner's height in its lane, tagged "Alphabet" and removed once passed.
#include "platform/engine/engine.h"

namespace ld::scenes {

// The letter's template. The placement puts the pick-up's root high above the track; the letter
// and its trigger hang below it, where a runner in the lane meets them.
engine::ObjectTemplate LetterPickupTemplate(char letter);

// How far below the root the letter's middle hangs.
inline constexpr float kLetterDrop = 6.3f;

}  // namespace ld::scenes
