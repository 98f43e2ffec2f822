#pragma once
// The words of the daily letter challenge, in the order the days take them, with their letter
// pick-ups and letter tiles.
#include <string_view>
#include <vector>

#include "progress/words.h"

namespace ld::scenes {

// The word list as text: one word a day, 5 to 8 capital letters each (the row fits eight tiles).
std::vector<std::string_view> DailyWordTexts();
// The list as the daily challenge takes it.
std::vector<Words> DailyWords();

}  // namespace ld::scenes
